// Feeds arbitrary bytes to the record reader.
//
// The reader either refuses the bytes with a RecordError whose message is one
// sentence, or gives a record that, written and read again, is the same record,
// and written again gives the same bytes, with or without scores beside it, in
// the earliest version that holds it. A record with a photo (version 2 or 3) has
// a photo that decodes at its size and every point on it, and no origin for a
// point not placed. A record with a video's summary is version 3, and the
// summary is one the record file holds as it is.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "core/posture_geometry.h"
#include "record/photo.h"
#include "record/record_file.h"

namespace {

using kintora::record::Record;
using kintora::record::RecordError;

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Record record;
    try {
        record = kintora::record::fromJson(bytes);
    } catch (const RecordError& e) {
        check(e.message().startsWith(QStringLiteral("No se puede leer la evaluación: ")));
        check(e.message().endsWith(u'.'));
        return 0;
    }

    if (record.photo) {
        const QImage image = kintora::record::photoImage(*record.photo);  // throws: a crash
        check(image.size() == record.photo->size);
        for (const auto& point : record.photo->posture.points)
            check(!point || (point->x >= 0 && point->y >= 0 && point->x <= image.width() &&
                             point->y <= image.height()));
        // A point not placed has no origin to speak of.
        for (kintora::posture::Joint j : kintora::posture::kJoints)
            check(record.photo->posture[j] ||
                  record.photo->posture.origin(j) == kintora::posture::Origin::Placed);
    }

    const QByteArray written = kintora::record::toJson(record, std::nullopt);
    const int version = kintora::record::formatVersionOf(record);
    if (record.video) {
        check(version == 3);
        check(kintora::record::videoProblem(*record.video).isEmpty());
        check(written.contains("\"video\": {"));
    }
    check(version == 3 || version == (record.photo ? 2 : 1));
    check(written.contains("\"version\": " + QByteArray::number(version) + ','));
    const Record again = kintora::record::fromJson(written);  // throws: not caught, a crash
    check(again == record);
    check(kintora::record::toJson(again, std::nullopt) == written);

    kintora::ScoreReport scores;
    scores.postureA = 3;
    scores.grand = 5;
    check(kintora::record::fromJson(kintora::record::toJson(record, scores)) == record);
    return 0;
}
