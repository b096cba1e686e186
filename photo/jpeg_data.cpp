#include "photo/jpeg_data.h"

// clang-format off
#include <csetjmp>
#include <cstdio>  // jpeglib.h uses FILE and size_t without including them
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "photo/photo_error.h"

namespace kintora::photo::detail {

namespace {

using Kind = PhotoError::Kind;

// The library stops a decoding by calling error_exit, which must not return: it
// jumps back into decodeAll(), which holds only plain data in its frame, so the
// jump skips no destructor. A warning of damaged data stops it the same way, as
// soon as it is given.
struct Messages {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    Kind kind = Kind::Undecodable;  // why the decoding stopped
};

extern "C" void stopOnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<Messages*>(info->err)->jump, 1);
}

extern "C" void stopOnDamage(j_common_ptr info, int level) {
    if (level >= 0) return;  // trace messages
    ++info->err->num_warnings;
    auto* messages = reinterpret_cast<Messages*>(info->err);
    switch (info->err->msg_code) {
        case JWRN_JPEG_EOF:
            messages->kind = Kind::Truncated;
            break;
        case JWRN_ARITH_BAD_CODE:
        case JWRN_BOGUS_PROGRESSION:
        case JWRN_EXTRANEOUS_DATA:
        case JWRN_HIT_MARKER:
        case JWRN_HUFF_BAD_CODE:
        case JWRN_MUST_RESYNC:
        case JWRN_NOT_SEQUENTIAL:
            messages->kind = Kind::CorruptData;
            break;
        default:
            return;  // says nothing of the pixels
    }
    std::longjmp(messages->jump, 1);
}

// Every scan decoded at an eighth of the size, into one row of the library's
// own memory; the grey of a colour image is enough, and its colour components'
// data is read all the same. False when the library stopped.
bool decodeAll(jpeg_decompress_struct* info, Messages* messages, const QByteArray& jpeg) {
    if (setjmp(messages->jump)) return false;
    jpeg_mem_src(info, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(info, TRUE);
    info->scale_num = 1;
    info->scale_denom = 8;
    info->dct_method = JDCT_IFAST;
    info->do_fancy_upsampling = FALSE;
    info->do_block_smoothing = FALSE;
    if (info->jpeg_color_space == JCS_YCbCr || info->jpeg_color_space == JCS_GRAYSCALE)
        info->out_color_space = JCS_GRAYSCALE;
    jpeg_start_decompress(info);
    JSAMPARRAY row = (*info->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE,
                                                info->output_width * info->output_components, 1);
    while (info->output_scanline < info->output_height) jpeg_read_scanlines(info, row, 1);
    jpeg_finish_decompress(info);  // reads to the end of the image: the scans after the last row's
    return true;
}

}  // namespace

void checkJpegData(const QByteArray& jpeg) {
    jpeg_decompress_struct info{};
    Messages messages{};
    info.err = jpeg_std_error(&messages.pub);
    messages.pub.error_exit = stopOnError;
    messages.pub.emit_message = stopOnDamage;
    jpeg_create_decompress(&info);
    const bool whole = decodeAll(&info, &messages, jpeg);
    jpeg_destroy_decompress(&info);
    if (!whole) throw PhotoError(messages.kind);
}

}  // namespace kintora::photo::detail
