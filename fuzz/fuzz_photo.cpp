// Feeds arbitrary bytes to the photo readers: the check of a photo's bytes (as a
// file or a drop gives them) followed by decoding at a small display size, and
// the strict decoder of the photo a record keeps.
//
// Each either refuses the bytes with a PhotoError that gives a reason, or gives
// an image within its limits: a display image within its box, a kept photo no
// longer than its long side.
//
// The seeds in fuzz/corpus/photo are a 16 x 12 gradient written by Qt's JPEG and
// PNG writers (baseline, progressive, grey, with transparency, with an EXIF
// orientation block written in), and the baseline one with bytes of its data
// overwritten, its structure whole.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "photo/photo_error.h"
#include "photo/photo_file.h"
#include "photo/stored_photo.h"

namespace {

namespace photo = kintora::photo;

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const photo::EncodedPhoto p = photo::checkPhotoBytes(bytes);
        check(p.format == "jpeg" || p.format == "png");
        check(!p.size.isEmpty() && qint64(p.size.width()) * p.size.height() <= photo::kMaxPixels);
        const QSize box(64, 64);
        const QImage shown = photo::decodeForDisplay(p, box);
        check(!shown.isNull() && shown.width() <= box.width() && shown.height() <= box.height());
        // The full size, for photos small enough to decode quickly.
        if (qint64(p.size.width()) * p.size.height() <= 256 * 256)
            check(photo::decodeFullSize(p).size() == p.size);
    } catch (const photo::PhotoError& e) {
        check(!e.reason().isEmpty());
    }
    try {
        const QImage kept = photo::decodeStoredPhoto(bytes);
        check(kept.width() <= photo::kStoredLongSide && kept.height() <= photo::kStoredLongSide);
    } catch (const photo::PhotoError& e) {
        check(!e.reason().isEmpty());
    }
    return 0;
}
