#include "app/jpeg_image.h"

// clang-format off
#include <cstdio>  // jpeglib.h uses FILE and size_t without including them
#include <jpeglib.h>
// clang-format on

#include <QFile>
#include <bit>
#include <csetjmp>
#include <stdexcept>
#include <string>

namespace kintora::app {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return.
// It jumps back into the step that was running; those steps hold only plain data
// in their frames, so the jump skips no destructor.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

extern "C" void onJpegError(j_common_ptr info) {
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

extern "C" void onJpegWarning(j_common_ptr info, int level) {
    // Warnings (damaged or short data) are counted and checked after decoding;
    // nothing is printed.
    if (level < 0) {
        auto* err = reinterpret_cast<ErrorManager*>(info->err);
        if (info->err->num_warnings == 0) (*info->err->format_message)(info, err->message);
        ++info->err->num_warnings;
    }
}

// QImage::Format_RGB32 holds each pixel as one 32-bit word 0xffRRGGBB, the layout
// Qt's raster paint engine and its X11 and offscreen backing stores draw from, so
// a picture decoded into it is shown without a conversion. In memory that word is
// B, G, R, 0xff on a little-endian machine and 0xff, R, G, B on a big-endian one.
// The alpha layouts are asked for because only they make libjpeg-turbo write the
// 0xff that Format_RGB32 requires; with the X layouts that byte is left undefined.
static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big,
              "a mixed-endian machine needs its own byte order for Format_RGB32");
constexpr J_COLOR_SPACE kRgb32Layout =
    std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;

bool startDecoding(jpeg_decompress_struct* info, ErrorManager* err, const unsigned char* data,
                   unsigned long size) {
    if (setjmp(err->jump)) return false;
    jpeg_mem_src(info, data, size);
    jpeg_read_header(info, TRUE);
    info->out_color_space = kRgb32Layout;
    jpeg_start_decompress(info);
    return true;
}

bool readRows(jpeg_decompress_struct* info, ErrorManager* err, unsigned char* bits,
              std::size_t stride) {
    if (setjmp(err->jump)) return false;
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = bits + std::size_t(info->output_scanline) * stride;
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

// Largest side accepted, far above any picture the program ships.
constexpr JDIMENSION kMaxSide = 16384;

}  // namespace

QImage decodeJpeg(const QByteArray& bytes) {
    if (bytes.isEmpty()) throw std::runtime_error("JPEG data is empty");

    jpeg_decompress_struct info{};
    ErrorManager err{};
    info.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onJpegError;
    err.pub.emit_message = onJpegWarning;
    jpeg_create_decompress(&info);

    auto fail = [&](const std::string& what) {
        jpeg_destroy_decompress(&info);
        throw std::runtime_error("Cannot decode JPEG picture: " + what);
    };

    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    if (!startDecoding(&info, &err, data, static_cast<unsigned long>(bytes.size())))
        fail(err.message);
    if (info.output_width == 0 || info.output_height == 0 || info.output_width > kMaxSide ||
        info.output_height > kMaxSide || info.output_components != 4)
        fail("unsupported picture size or colour layout");

    QImage image(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    if (image.isNull()) fail("out of memory");
    if (!readRows(&info, &err, image.bits(), std::size_t(image.bytesPerLine()))) fail(err.message);
    if (err.pub.num_warnings > 0) fail(err.message);
    jpeg_destroy_decompress(&info);
    return image;
}

QImage loadJpeg(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot open picture " + path.toStdString());
    return decodeJpeg(file.readAll());
}

}  // namespace kintora::app
