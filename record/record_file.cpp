/*
 * Turns a Record into JSON text and back, and refuses on reading what breaks a type, range or
 * order it checks. toJson() lets formatVersionOf() choose the version and hands each part to a
 * write function; parse() goes the other way, part by part, with later parts checked against
 * earlier ones: points against the photo's size, a draft against its photo, a clip's times against
 * its length. A failed check throws a Reason from deep inside the reading, and the public
 * functions catch it and rethrow it as a RecordError with a whole sentence. A key added on one
 * side needs its counterpart on the other.
 */
#include "record/record_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "core/action_level.h"
#include "core/answer_fields.h"
#include "core/posture_geometry.h"
#include "core/posture_lists.h"
#include "files/whole_file.h"
#include "photo/photo_error.h"
#include "photo/stored_photo.h"
#include "pose/pose.h"
#include "record/error_reasons.h"
#include "record/json_writer.h"

namespace kintora::record {

namespace {

// What is wrong with a file's bytes or the file itself, without the file's name:
// load() and fromJson() put it into their sentences.
struct Reason {
    // Has no full stop, since the sentences it is put into end with their own.
    QString text;
};

// The identification's texts, in the order the file holds them.
struct TextKey {
    const char* key;
    // The pointer to member lets one table drive both toJson() and parse().
    QString Identification::*field;
    // Compared with QString::size() on reading, so a character outside the basic plane, such as an
    // emoji, counts as two.
    int maxLength;
};
const std::array<TextKey, 6> kTexts{{
    {"company", &Identification::company, kMaxFieldLength},
    {"workstation", &Identification::workstation, kMaxFieldLength},
    {"task", &Identification::task, kMaxFieldLength},
    {"worker", &Identification::worker, kMaxFieldLength},
    {"evaluator", &Identification::evaluator, kMaxFieldLength},
    {"observations", &Identification::observations, kMaxObservationsLength},
}};

constexpr char kDateFormat[] = "yyyy-MM-dd";

// Base64 writes four characters for each group of three bytes begun: 4 bytes give (4 + 2) / 3 * 4
// = 8 characters. readPhoto() refuses a longer text before decoding it, so a smaller limit would
// turn away photos that may be kept.
static_assert(kMaxPhotoTextSize == (photo::kMaxStoredBytes + 2) / 3 * 4,
              "the file holds the largest kept photo in base64");

// ---- Writing ----------------------------------------------------------------

// A date as the file holds it: yyyy-MM-dd, or empty for none (and for a year the
// four digits cannot hold).
QString dateText(const QDate& date) {
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) return {};
    return date.toString(QString::fromLatin1(kDateFormat));
}

void writePoint(JsonWriter& w, const char* key, const std::optional<posture::Point>& point) {
    // A missing point is written as null and not left out, because readPhoto() asks for the key of
    // each joint and takes a missing key as an error.
    if (!point) return w.null(key);
    w.begin(key);
    w.real("x", point->x);
    w.real("y", point->y);
    w.end();
}

// withOrigins goes with version 3: readPhoto() requires the origins from that version on and does
// not look for them in version 2.
void writePhoto(JsonWriter& w, const Photo& photo, bool withOrigins) {
    const posture::Posture& p = photo.posture;
    w.begin("photo");
    w.number("width", photo.size.width());
    w.number("height", photo.size.height());
    w.text("view", QString::fromLatin1(posture::viewKey(p.view)));
    w.begin("points");
    for (posture::Joint joint : posture::kJoints)
        writePoint(w, std::string(posture::jointKey(joint)).c_str(), p[joint]);
    w.end();
    if (withOrigins) {
        w.begin("origins");
        for (posture::Joint joint : posture::kJoints) {
            const std::string key(posture::jointKey(joint));
            // An origin is null exactly where the point is null; readPhoto() refuses a file in
            // which the two disagree.
            if (p[joint])
                w.text(key.c_str(), QString::fromLatin1(posture::originKey(p.origin(joint))));
            else
                w.null(key.c_str());
        }
        w.end();
    }
    if (p.vertical) {
        w.begin("vertical");
        writePoint(w, "from", p.vertical->a);
        writePoint(w, "to", p.vertical->b);
        w.end();
    } else {
        w.null("vertical");
    }
    w.boolean("faceBlurred", photo.faceBlurred);
    if (photo.blur) {
        w.begin("faceEllipse");
        w.real("x", photo.blur->x());
        w.real("y", photo.blur->y());
        w.real("width", photo.blur->width());
        w.real("height", photo.blur->height());
        w.end();
    } else {
        w.null("faceEllipse");
    }
    // For the reader's eyes, to a tenth of a degree: reading measures them afresh.
    const posture::Angles angles = posture::measure(p);
    // An angle of 42.349 is written as 42.3 (423.49 rounds to 423), and -0.04 becomes -0.0 by the
    // rounding and 0 by the addition. Since the value is rounded, it must not be used to restore
    // an angle.
    w.begin("angles");
    for (const posture::AngleRow& a : posture::kAngleRows) {
        const std::string key(a.key);
        if (const std::optional<double>& value = angles.*a.member)
            w.real(key.c_str(), std::round(*value * 10) / 10 + 0.0);  // + 0.0: no "-0"
        else
            w.null(key.c_str());
    }
    w.end();
    // Base64 consists of letters, digits, "+", "/" and "=", none of which JSON has to escape.
    w.ascii("jpeg", photo.jpeg.toBase64());
    w.end();
}

// record.h states the count as a number of its own, while writeDraft() and readDraft() use the
// same index for the draft's landmarks and for pose::kLandmarkNames. Were the counts to differ,
// names and landmarks would no longer pair up.
static_assert(kDraftLandmarkCount == pose::kLandmarkCount, "a draft keeps every landmark");

void writeDraft(JsonWriter& w, const Draft& draft) {
    w.begin("draft");
    w.boolean("severalPeople", draft.severalPeople);
    w.begin("landmarks");
    for (std::size_t i = 0; i < draft.landmarks.size(); ++i) {
        const DraftLandmark& l = draft.landmarks[i];
        w.begin(std::string(pose::kLandmarkNames[i]).c_str());
        // Adding 0.0 turns -0.0 into 0.0 and leaves other values alone. The two compare equal, so
        // a draft read back still equals the one written.
        w.real("x", l.x + 0.0);
        w.real("y", l.y + 0.0);
        w.real("visibility", l.visibility + 0.0);
        w.end();
    }
    w.end();
    w.end();
}

// ---- Reading ----------------------------------------------------------------

[[noreturn]] void fail(const QString& text) { throw Reason{text}; }

// Does not return, so code after a check may rely on what was checked, as where an optional is
// dereferenced right after the test for an empty one. The path names the value by its keys, such
// as "photo.width".
[[noreturn]] void invalidValue(const QString& path) {
    fail(QCoreApplication::translate("kintora::record", "el valor de «%1» no es válido").arg(path));
}

// A null parent stands for the root object: (null, "side") gives "side", and ("photo", "jpeg")
// gives "photo.jpeg".
QString pathOf(const char* parent, const char* key) {
    return parent ? QStringLiteral("%1.%2").arg(QLatin1String(parent), QLatin1String(key))
                  : QString::fromLatin1(key);
}

// Refuses a missing key but lets a null value through, so that each caller decides whether null
// means "none" there or is an error.
QJsonValue required(const QJsonObject& object, const char* parent, const char* key) {
    const auto it = object.constFind(QLatin1String(key));
    if (it == object.constEnd())
        fail(QCoreApplication::translate("kintora::record", "falta «%1»").arg(pathOf(parent, key)));
    return it.value();
}

// For keys of the root object, as the null parent given to required() shows in the path of the
// error.
QJsonObject requiredObject(const QJsonObject& object, const char* key) {
    const QJsonValue value = required(object, nullptr, key);
    if (!value.isObject()) invalidValue(QString::fromLatin1(key));
    return value.toObject();
}

// A whole number from min to max, written as a JSON number.
int wholeNumber(const QJsonValue& value, int min, int max, const QString& path) {
    if (!value.isDouble()) invalidValue(path);
    const double d = value.toDouble();
    // The range is tested before the conversion, since converting a double that an int cannot hold
    // is undefined. The negated form also refuses a NaN, for which both comparisons are false. 3.0
    // passes as 3; 2.5 fails on the comparison with its floor.
    if (!(d >= min && d <= max) || d != std::floor(d)) invalidValue(path);
    return static_cast<int>(d);
}

// A text, at most maxLength characters of well-formed UTF-16.
QString text(const QJsonValue& value, int maxLength, const QString& path) {
    if (!value.isString()) invalidValue(path);
    QString s = value.toString();
    if (s.size() > maxLength)
        fail(QCoreApplication::translate("kintora::record", "«%1» tiene más de %2 caracteres")
                 .arg(path)
                 .arg(maxLength));
    if (!s.isValidUtf16()) invalidValue(path);
    return s;
}

QDate date(const QJsonValue& value, const QString& path) {
    if (!value.isString()) invalidValue(path);
    const QString s = value.toString();
    // An empty text is how dateText() writes "no date"; it gives an invalid QDate, which is what
    // Identification uses for none.
    if (s.isEmpty()) return {};
    // Exactly yyyy-MM-dd, ASCII digits, and a day the calendar has.
    if (s.size() != 10 || s[4] != u'-' || s[7] != u'-') invalidValue(path);
    // The shape is checked by hand first, the calendar afterwards: "2023-2-01" fails on its
    // length, while "2023-02-29" has the right shape and is refused because QDate finds no such
    // day.
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[i] < u'0' || s[i] > u'9') invalidValue(path);
    const QDate d = QDate::fromString(s, QString::fromLatin1(kDateFormat));
    if (!d.isValid()) invalidValue(path);
    return d;
}

// A finite number, written as a JSON number.
double real(const QJsonValue& value, const QString& path) {
    // Refuses an infinity here, so that the range checks and sums of the callers work on ordinary
    // numbers.
    if (!value.isDouble() || !std::isfinite(value.toDouble())) invalidValue(path);
    return value.toDouble();
}

// A point on the photo: an object of x and y within its frame, or null.
std::optional<posture::Point> point(const QJsonValue& value, QSize frame, const QString& path) {
    if (value.isNull()) return std::nullopt;
    if (!value.isObject()) invalidValue(path);
    const QJsonObject o = value.toObject();
    // Holds the path's bytes for as long as the two calls below use the pointer to them; a
    // temporary would be gone before the second one.
    const QByteArray key = path.toUtf8();
    const posture::Point p{real(required(o, key.constData(), "x"), path + QStringLiteral(".x")),
                           real(required(o, key.constData(), "y"), path + QStringLiteral(".y"))};
    // The far edges belong to the photo: on one 1200 pixels wide, x = 1200 passes and 1200.5 does
    // not. The coordinates are real numbers, not pixel indices.
    if (p.x < 0 || p.y < 0 || p.x > frame.width() || p.y > frame.height())
        fail(QCoreApplication::translate("kintora::record", "el punto «%1» está fuera de la foto")
                 .arg(path));
    return p;
}

// Whether a reader decodes the photo's pixels or only checks its structure.
enum class PhotoPixels { Decode, StructureOnly };

// The order of the steps matters. The image comes first because its true size checks width and
// height; that size then bounds the points, the vertical and the ellipse; the origins come last
// because each is checked against whether its point was placed.
Photo readPhoto(const QJsonObject& root, int formatVersion, PhotoPixels pixels) {
    const QJsonObject o = requiredObject(root, "photo");
    const auto at = [&o](const char* key) { return required(o, "photo", key); };
    const auto path = [](const char* key) { return pathOf("photo", key); };
    Photo photo;

    const QJsonValue jpeg = at("jpeg");
    if (!jpeg.isString()) invalidValue(path("jpeg"));
    const QString base64 = jpeg.toString();
    const auto photoFault = [&](const QString& reason) {
        fail(QCoreApplication::translate("kintora::record", "la foto («%1») no se puede leer: %2")
                 .arg(path("jpeg"), reason));
    };
    // Tested on the text's length, before any decoding, so that an oversized photo costs no
    // further memory for its bytes.
    if (base64.size() > kMaxPhotoTextSize)
        photoFault(photo::PhotoError::reason(photo::PhotoError::Kind::StoredTooLarge));
    // Without the abort option Qt would skip characters foreign to base64 and return damaged bytes
    // as if they were good. A character outside Latin-1 becomes "?" in toLatin1(), which is
    // foreign to base64 too and stops the decoding.
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // An empty text decodes to no bytes without an error, so it needs a test of its own.
    if (!decoded || base64.isEmpty()) invalidValue(path("jpeg"));
    photo.jpeg = *decoded;
    QSize imageSize;
    // Either branch yields the image's size, so the checks below are the same for load() and
    // loadForListing(). A PhotoError has to become a Reason here, because the public functions
    // that call parse() catch nothing else.
    try {
        imageSize = pixels == PhotoPixels::Decode ? photo::decodeStoredPhoto(photo.jpeg).size()
                                                  : photo::checkStoredPhotoStructure(photo.jpeg);
    } catch (const photo::PhotoError& e) {
        photoFault(e.reason());
    }
    photo.size = QSize(wholeNumber(at("width"), 1, photo::kStoredLongSide, path("width")),
                       wholeNumber(at("height"), 1, photo::kStoredLongSide, path("height")));
    // The points are in the pixels of the kept photo, so a stated size that differs from the
    // image's would put them in the wrong place.
    if (photo.size != imageSize)
        fail(QCoreApplication::translate(
                 "kintora::record", "«%1» y «%2» no son el tamaño de la foto, que es de %3 × %4")
                 .arg(path("width"), path("height"))
                 .arg(imageSize.width())
                 .arg(imageSize.height()));

    posture::Posture& posture = photo.posture;
    const QJsonValue view = at("view");
    if (!view.isString()) invalidValue(path("view"));
    const std::optional<posture::View> known = posture::viewFromKey(view.toString().toStdString());
    if (known) posture.view = *known;
    // The unknown key is cut to 40 characters in the message, so that a long value from the file
    // does not swamp it.
    if (!known)
        fail(QCoreApplication::translate("kintora::record", "la vista «%1» de «%2» no existe")
                 .arg(view.toString().left(40), path("view")));

    const QJsonValue points = at("points");
    if (!points.isObject()) invalidValue(path("points"));
    const QJsonObject p = points.toObject();
    for (posture::Joint joint : posture::kJoints) {
        const std::string key(posture::jointKey(joint));
        posture[joint] = point(required(p, "photo.points", key.c_str()), photo.size,
                               pathOf("photo.points", key.c_str()));
    }

    const QJsonValue vertical = at("vertical");
    // Null means no reference line was drawn. A line that is there needs both ends.
    if (!vertical.isNull()) {
        if (!vertical.isObject()) invalidValue(path("vertical"));
        const QJsonObject v = vertical.toObject();
        const auto end = [&](const char* key) {
            const QString where = pathOf("photo.vertical", key);
            const std::optional<posture::Point> e =
                point(required(v, "photo.vertical", key), photo.size, where);
            // point() gives nothing for a null, which is fine for a joint not placed but not for
            // one end of a line.
            if (!e) invalidValue(where);
            return *e;
        };
        posture.vertical = posture::VerticalReference{end("from"), end("to")};
    }

    const QJsonValue blurred = at("faceBlurred");
    if (!blurred.isBool()) invalidValue(path("faceBlurred"));
    photo.faceBlurred = blurred.toBool();
    const QJsonValue ellipse = at("faceEllipse");
    if (!ellipse.isNull()) {
        if (!ellipse.isObject()) invalidValue(path("faceEllipse"));
        const QJsonObject e = ellipse.toObject();
        const auto number = [&](const char* key) {
            return real(required(e, "photo.faceEllipse", key), pathOf("photo.faceEllipse", key));
        };
        const QRectF rect(number("x"), number("y"), number("width"), number("height"));
        if (!isFaceEllipseOf(rect, photo.size)) invalidValue(path("faceEllipse"));
        photo.blur = rect;
    }
    // A version 2 file holds no origins, so its points keep what the assignment above gave them.
    // formatVersionOf() chooses version 3 as soon as any point is a proposed one, so that this is
    // not lost in the file.
    if (formatVersion >= 3) {
        const QJsonValue origins = at("origins");
        if (!origins.isObject()) invalidValue(path("origins"));
        const QJsonObject o = origins.toObject();
        for (posture::Joint joint : posture::kJoints) {
            const std::string key(posture::jointKey(joint));
            const QJsonValue value = required(o, "photo.origins", key.c_str());
            const QString where = pathOf("photo.origins", key.c_str());
            // A point placed has an origin; one not placed has none.
            if (value.isNull() && !posture[joint]) continue;
            // Four cases: null without a point was passed over above; null with a point gives no
            // origin and is refused; a text without a point is refused even when the origin is
            // known; a known text with a point is set.
            const std::optional<posture::Origin> origin =
                value.isString() ? posture::originFromKey(value.toString().toStdString())
                                 : std::nullopt;
            if (!origin || !posture[joint]) invalidValue(where);
            posture.setOrigin(joint, *origin);
        }
    }
    // "angles" is for the reader's eyes only: the angles are always measured afresh.
    return photo;
}

// ---- The video --------------------------------------------------------------

// The longest clip a record describes, in seconds (a day), and the largest clip
// file (what a JSON number holds exactly).
constexpr double kMaxVideoSeconds = 24 * 60 * 60;
constexpr double kMaxVideoBytes = 9007199254740992.0;  // 2^53
// The longest clip file name, in characters.
constexpr int kMaxVideoNameLength = 255;
// Shares of time may sum past 1 by this much, from rounding.
constexpr double kShareAllowance = 1e-9;

// options has one entry for each row of posture::kQuestionKeys, at the same index; optionsOf()
// relies on the same pairing to read them back.
void writeOptions(JsonWriter& w, const cycle::Options& options) {
    w.begin("options");
    for (std::size_t i = 0; i < posture::kQuestionKeys.size(); ++i)
        w.number(std::string(posture::kQuestionKeys[i].key).c_str(), options[i]);
    w.end();
}

void writeSide(JsonWriter& w, const char* key, const cycle::SideSummary& s) {
    w.begin(key);
    w.beginArray("runs");
    // Each run is a row of start, end and grand score. readSide() wants the rows in order of time
    // and not overlapping.
    for (const cycle::Run& run : s.runs)
        w.row(nullptr, {run.period.start, run.period.end, double(run.grand)});
    w.end();
    w.real("scoredSeconds", s.scoredSeconds);
    w.row("levelShares", {s.levelShare[0], s.levelShare[1], s.levelShare[2], s.levelShare[3]});
    if (s.worst) {
        w.begin("worst");
        w.real("time", s.worst->time);
        // A posture without a grand score is written as 0, which readSide() refuses, as it wants
        // at least 1 here. videoProblem() therefore reports such a summary before it is saved, if
        // it is asked.
        w.number("grand", s.worst->grand.value_or(0));
        writeOptions(w, s.worst->options);
        w.end();
    } else {
        w.null("worst");
    }
    // The period and its posture are one object in the file, so with either of them missing null
    // is written for both.
    if (s.longestHeld && s.longestHeldPosture) {
        w.begin("longestHeld");
        w.real("start", s.longestHeld->start);
        w.real("end", s.longestHeld->end);
        w.number("grand", s.longestHeldPosture->grand.value_or(0));
        writeOptions(w, s.longestHeldPosture->options);
        w.end();
    } else {
        w.null("longestHeld");
    }
    w.beginArray("sustained");
    for (const cycle::Period& period : s.sustained) w.row(nullptr, {period.start, period.end});
    w.end();
    w.boolean("heldOverAMinute", s.heldOverAMinute);
    w.real("repeatsPerMinute", s.repeatsPerMinute);
    w.end();
}

void writeVideo(JsonWriter& w, const VideoSummary& video) {
    w.begin("video");
    w.text("file", video.fileName);
    w.number("size", video.size);
    w.text("sha256", video.sha256);
    w.real("length", video.length);
    w.real("frameTime", video.frameTime);
    w.begin("sides");
    for (const auto& [side, summary] : video.sides)
        writeSide(w, std::string(sideKey(side)).c_str(), summary);
    w.end();
    w.end();
}

// Does what pathOf() does for a parent built at run time, such as an element of a list or the side
// of a clip, where no literal is at hand.
QString keyPath(const QString& parent, const char* key) {
    return parent + u'.' + QLatin1String(key);
}

// The counterpart of required() for such a parent: a missing key fails, a null value is returned
// to the caller.
QJsonValue need(const QJsonObject& object, const QString& parent, const char* key) {
    const auto it = object.constFind(QLatin1String(key));
    if (it == object.constEnd())
        fail(
            QCoreApplication::translate("kintora::record", "falta «%1»").arg(keyPath(parent, key)));
    return it.value();
}

// A finite number from min to max.
double realIn(const QJsonValue& value, double min, double max, const QString& path) {
    const double d = real(value, path);
    // Both limits are allowed, so a time may be 0 or the clip's full length.
    if (!(d >= min && d <= max)) invalidValue(path);
    return d;
}

// An array of at most `most` elements.
QJsonArray arrayOf(const QJsonValue& value, std::size_t most, const QString& path) {
    if (!value.isArray()) invalidValue(path);
    QJsonArray array = value.toArray();
    // Sets an upper limit alone. A row of fixed length needs a second test by the caller, since an
    // array that is too short passes here.
    if (std::size_t(array.size()) > most) invalidValue(path);
    return array;
}

// A period within the clip: start before end, from `after` on.
cycle::Period periodOf(double start, double end, double after, const QString& path) {
    // Periods may touch but not overlap, and an empty one is refused. With `after` at 5, a period
    // from 5 to 7 passes, one from 4 to 7 does not, nor does one from 6 to 6.
    if (!(start >= after && start < end)) invalidValue(path);
    return {start, end};
}

cycle::Options optionsOf(const QJsonValue& value, const QString& path) {
    if (!value.isObject()) invalidValue(path);
    const QJsonObject o = value.toObject();
    cycle::Options options{};
    for (std::size_t i = 0; i < posture::kQuestionKeys.size(); ++i) {
        const std::string key(posture::kQuestionKeys[i].key);
        // The highest option comes from the answers' own table, found by its key, so a clip's
        // options and the record's answers share their limits. A question without a row there
        // keeps 0 and would accept no other option.
        int max = 0;
        for (const AnswerField& a : kAnswerFields)
            if (a.key == key) max = a.max;
        options[i] = wholeNumber(need(o, path, key.c_str()), 0, max, keyPath(path, key.c_str()));
    }
    return options;
}

// length is the clip's, already checked by readVideo(); it bounds the times of this side and its
// scored seconds.
cycle::SideSummary readSide(const QJsonValue& value, double length, const QString& path) {
    if (!value.isObject()) invalidValue(path);
    const QJsonObject o = value.toObject();
    const auto at = [&](const char* key) { return need(o, path, key); };
    const auto where = [&](const char* key) { return keyPath(path, key); };
    cycle::SideSummary s;

    const QJsonArray runs = arrayOf(at("runs"), cycle::kMaxRuns, where("runs"));
    // The end of the run before, or 0 for the first. It makes periodOf() refuse a list that is out
    // of order.
    double after = 0;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const QString item = QStringLiteral("%1[%2]").arg(where("runs")).arg(i);
        const QJsonArray row = arrayOf(runs[i], 3, item);
        if (row.size() != 3) invalidValue(item);
        const double start = realIn(row[0], 0, length, item), end = realIn(row[1], 0, length, item);
        const cycle::Period period = periodOf(start, end, after, item);
        // A run may have a grand score of 0, unlike the worst and the longest held posture, which
        // need at least 1.
        s.runs.push_back({period, wholeNumber(row[2], 0, std::numeric_limits<int>::max(), item)});
        after = end;
    }
    s.scoredSeconds = realIn(at("scoredSeconds"), 0, length, where("scoredSeconds"));
    const QJsonArray shares = arrayOf(at("levelShares"), 4, where("levelShares"));
    if (shares.size() != 4) invalidValue(where("levelShares"));
    double sum = 0;
    // The inner assignment stores the share, the outer one adds it to the sum. Shares need not
    // fill the whole: 0.5, 0.3, 0.1 and 0 are accepted with a sum of 0.9, while 0.5, 0.4, 0.2 and
    // 0 exceed 1 and are refused.
    for (qsizetype i = 0; i < 4; ++i)
        sum += s.levelShare[std::size_t(i)] = realIn(shares[i], 0, 1, where("levelShares"));
    if (sum > 1 + kShareAllowance) invalidValue(where("levelShares"));

    const QJsonValue worst = at("worst");
    if (!worst.isNull()) {
        const QString w = where("worst");
        if (!worst.isObject()) invalidValue(w);
        const QJsonObject wo = worst.toObject();
        cycle::FramePosture f;
        f.time = realIn(need(wo, w, "time"), 0, length, keyPath(w, "time"));
        f.grand = wholeNumber(need(wo, w, "grand"), 1, std::numeric_limits<int>::max(),
                              keyPath(w, "grand"));
        f.options = optionsOf(need(wo, w, "options"), keyPath(w, "options"));
        s.worst = f;
    }
    const QJsonValue held = at("longestHeld");
    if (!held.isNull()) {
        const QString h = where("longestHeld");
        if (!held.isObject()) invalidValue(h);
        const QJsonObject ho = held.toObject();
        const double start = realIn(need(ho, h, "start"), 0, length, keyPath(h, "start"));
        const double end = realIn(need(ho, h, "end"), 0, length, keyPath(h, "end"));
        s.longestHeld = periodOf(start, end, 0, keyPath(h, "end"));
        cycle::FramePosture f;
        // writeSide() writes no time for this posture, so it is taken to be the start of the
        // period.
        f.time = start;
        f.grand = wholeNumber(need(ho, h, "grand"), 1, std::numeric_limits<int>::max(),
                              keyPath(h, "grand"));
        f.options = optionsOf(need(ho, h, "options"), keyPath(h, "options"));
        s.longestHeldPosture = f;
    }
    const QJsonArray sustained = arrayOf(at("sustained"), cycle::kMaxSustained, where("sustained"));
    // Starts again from 0: the sustained periods are a list of their own, and may cover the same
    // time as the runs.
    after = 0;
    for (qsizetype i = 0; i < sustained.size(); ++i) {
        const QString item = QStringLiteral("%1[%2]").arg(where("sustained")).arg(i);
        const QJsonArray row = arrayOf(sustained[i], 2, item);
        if (row.size() != 2) invalidValue(item);
        const double start = realIn(row[0], 0, length, item), end = realIn(row[1], 0, length, item);
        s.sustained.push_back(periodOf(start, end, after, item));
        after = end;
    }
    const QJsonValue overAMinute = at("heldOverAMinute");
    if (!overAMinute.isBool()) invalidValue(where("heldOverAMinute"));
    s.heldOverAMinute = overAMinute.toBool();
    s.repeatsPerMinute = realIn(at("repeatsPerMinute"), 0, 1e9, where("repeatsPerMinute"));
    return s;
}

// True for an empty text as well, so the caller checks the length separately. Capitals and small
// letters are both accepted and kept as they stand.
bool isHex(const QString& s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    });
}

VideoSummary readVideo(const QJsonValue& value) {
    const QString path = QStringLiteral("video");
    if (!value.isObject()) invalidValue(path);
    const QJsonObject o = value.toObject();
    const auto at = [&](const char* key) { return need(o, path, key); };
    const auto where = [&](const char* key) { return keyPath(path, key); };
    VideoSummary video;
    // The name alone, never a folder.
    video.fileName = text(at("file"), kMaxVideoNameLength, where("file"));
    // Both kinds of slash are refused on each platform, even where a backslash is an ordinary
    // character of a name. "." and ".." name folders, and the last test keeps out control
    // characters such as a line break.
    const QString& name = video.fileName;
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/') ||
        name.contains(u'\\') ||
        std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20; }))
        invalidValue(where("file"));
    video.size = qint64(realIn(at("size"), 0, kMaxVideoBytes, where("size")));
    // The conversion above drops a fraction: 10.5 becomes 10, which differs from the number in the
    // file and is refused. Up to 2^53 a whole number survives the way to qint64 and back
    // unchanged.
    if (double(video.size) != at("size").toDouble()) invalidValue(where("size"));
    video.sha256 = text(at("sha256"), 64, where("sha256"));
    // text() has refused more than 64 characters already; this refuses fewer.
    if (video.sha256.size() != 64 || !isHex(video.sha256)) invalidValue(where("sha256"));
    video.length = realIn(at("length"), 0, kMaxVideoSeconds, where("length"));
    // realIn() includes its lower limit, so a length of 0 has to be turned away here.
    if (video.length <= 0) invalidValue(where("length"));
    video.frameTime = realIn(at("frameTime"), 0, video.length, where("frameTime"));
    const QJsonValue sides = at("sides");
    if (!sides.isObject()) invalidValue(where("sides"));
    const QJsonObject so = sides.toObject();
    for (auto it = so.constBegin(); it != so.constEnd(); ++it) {
        const QString item = where("sides") + u'.' + it.key().left(40);
        const std::optional<Side> side = sideFromKey(it.key().toStdString());
        // A clip's timeline belongs to the right or the left, so the unspecified side is an error
        // here although the record itself may have it. An object with no sides at all passes, and
        // sideSummaryOf() then finds none.
        if (!side || *side == Side::Unspecified) invalidValue(item);
        video.sides[*side] = readSide(it.value(), video.length, item);
    }
    return video;
}

// A line and column (from 1, in characters) of a byte offset.
std::pair<int, int> lineAndColumn(const QByteArray& bytes, qsizetype offset) {
    // Keeps the loop within the bytes whatever offset the parser reports.
    offset = std::clamp<qsizetype>(offset, 0, bytes.size());
    int line = 1, column = 1;
    // A byte-order mark, which the parser skips, is no character of the line.
    const qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? std::min<qsizetype>(3, offset) : 0;
    for (qsizetype i = start; i < offset; ++i) {
        const auto u = static_cast<unsigned char>(bytes[i]);
        if (u == '\n') {
            ++line;
            column = 1;
        } else if ((u & 0xC0) != 0x80) {  // not a UTF-8 continuation byte
            ++column;
        }
    }
    return {line, column};
}

// limit is in bytes; the message shows whole MiB, rounded down.
[[noreturn]] void tooLarge(qint64 limit) {
    fail(QCoreApplication::translate("kintora::record", "ocupa más de %1 MiB")
             .arg(limit / (1024 * 1024)));
}

// The landmarks may lie off the photo (the model places hidden joints beyond its
// edge), within this many times its long side.
constexpr double kDraftLandmarkReach = 10;

// Needs record.photo to have been read, both to accept a draft at all and to know how far off the
// photo a landmark may lie.
Draft readDraft(const QJsonValue& value, const Record& record) {
    // A draft is of a photo.
    if (!value.isObject() || !record.photo) invalidValue(QStringLiteral("draft"));
    const QJsonObject o = value.toObject();
    Draft draft;
    const QJsonValue several = required(o, "draft", "severalPeople");
    if (!several.isBool()) invalidValue(pathOf("draft", "severalPeople"));
    draft.severalPeople = several.toBool();
    const QJsonValue landmarks = required(o, "draft", "landmarks");
    if (!landmarks.isObject()) invalidValue(pathOf("draft", "landmarks"));
    const QJsonObject l = landmarks.toObject();
    // With the count right and each name required below, the object holds exactly the model's
    // landmarks: an unknown name would mean that a known one is missing.
    if (l.size() != kDraftLandmarkCount) invalidValue(pathOf("draft", "landmarks"));
    const QSize size = record.photo->size;
    // For a photo of 1200 × 800 the reach is 12000 pixels, measured from the origin in both
    // directions and on both axes, so x may go from -12000 to 12000.
    const double reach = kDraftLandmarkReach * std::max(size.width(), size.height());
    for (std::size_t i = 0; i < draft.landmarks.size(); ++i) {
        const std::string name(pose::kLandmarkNames[i]);
        const QString where = pathOf("draft.landmarks", name.c_str());
        const QJsonValue item = required(l, "draft.landmarks", name.c_str());
        if (!item.isObject()) invalidValue(where);
        const QJsonObject p = item.toObject();
        const QByteArray key = where.toUtf8();
        DraftLandmark& d = draft.landmarks[i];
        d.x = real(required(p, key.constData(), "x"), where + QStringLiteral(".x"));
        d.y = real(required(p, key.constData(), "y"), where + QStringLiteral(".y"));
        d.visibility =
            real(required(p, key.constData(), "visibility"), where + QStringLiteral(".visibility"));
        if (std::abs(d.x) > reach || std::abs(d.y) > reach) invalidValue(where);
        if (!(d.visibility >= 0 && d.visibility <= 1))
            invalidValue(where + QStringLiteral(".visibility"));
    }
    return draft;
}

Record parse(const QByteArray& bytes, std::optional<RecoveryNote>* recovery = nullptr,
             PhotoPixels pixels = PhotoPixels::Decode) {
    // readFile() has applied this limit already for a file, but fromJson() comes here with bytes
    // from elsewhere.
    if (bytes.size() > kMaxFileSize) tooLarge(kMaxFileSize);
    // Bytes of nothing but white space are called empty, too, rather than reported as a JSON
    // error.
    if (bytes.trimmed().isEmpty())
        fail(QCoreApplication::translate("kintora::record", "el archivo está vacío"));

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        const auto [line, column] = lineAndColumn(bytes, error.offset);
        fail(QCoreApplication::translate("kintora::record",
                                         "no es JSON válido (línea %1, columna %2): %3")
                 .arg(line)
                 .arg(column)
                 .arg(jsonErrorReason(error.error)));
    }
    if (!document.isObject())
        fail(QCoreApplication::translate("kintora::record", "no es una evaluación de Kintora"));
    const QJsonObject root = document.object();
    // A missing "format" gives an undefined value, which differs from the name and so ends in the
    // same message as a wrong one.
    if (root.value(QLatin1String("format")) != QJsonValue(QLatin1String(kFormatName)))
        fail(QCoreApplication::translate("kintora::record", "no es una evaluación de Kintora"));

    const QJsonValue version = required(root, nullptr, "version");
    const double v = version.isDouble() ? version.toDouble() : 0;
    // Comes before the general check so that a newer file gets a message of its own. The upper
    // bound keeps the conversion to qint64 in range. A fraction, a text or a number below 1 falls
    // through to wholeNumber() and is reported as not valid.
    if (v > kFormatVersion && v <= 1e9 && v == std::floor(v))
        fail(QCoreApplication::translate("kintora::record",
                                         "es de una versión más nueva (%1) de Kintora")
                 .arg(static_cast<qint64>(v)));
    const int formatVersion = wholeNumber(version, 1, kFormatVersion, QStringLiteral("version"));

    // Only a photo may take the file past kMaxTextSize.
    qint64 photoText = 0;
    // In a version 1 file "photo" is an unknown key, so its text counts against the limit like the
    // rest. The conversions to objects give empty ones for other types, so a malformed photo is
    // left for readPhoto() to report.
    if (formatVersion >= 2) {
        const QJsonValue jpeg =
            root.value(QLatin1String("photo")).toObject().value(QLatin1String("jpeg"));
        if (jpeg.isString()) photoText = jpeg.toString().size();
    }
    // A base64 character takes one byte in the file, so the photo's length can be taken off the
    // file's size. The message depends on whether there was a photo to discount.
    if (bytes.size() - photoText > kMaxTextSize) {
        if (photoText == 0) tooLarge(kMaxTextSize);
        fail(
            QCoreApplication::translate("kintora::record", "ocupa más de %1 MiB sin contar la foto")
                .arg(kMaxTextSize / (1024 * 1024)));
    }

    Record record;
    const QJsonObject identification = requiredObject(root, "identification");
    for (const TextKey& t : kTexts)
        record.identification.*t.field = text(required(identification, "identification", t.key),
                                              t.maxLength, pathOf("identification", t.key));
    record.identification.date =
        date(required(identification, "identification", "date"), pathOf("identification", "date"));

    const QJsonValue side = required(root, nullptr, "side");
    const std::optional<Side> known =
        side.isString() ? sideFromKey(side.toString().toStdString()) : std::nullopt;
    // A value that is no text ends here too. The unspecified side has a key of its own and is
    // accepted, while a missing side is not.
    if (!known) invalidValue(QStringLiteral("side"));
    record.identification.side = *known;

    const QJsonObject answers = requiredObject(root, "answers");
    for (const AnswerField& a : kAnswerFields) {
        const QJsonValue value = required(answers, "answers", a.key);
        const QString path = pathOf("answers", a.key);
        // A row of the table leads either to a numbered option or to a box that is ticked or not.
        // With no option set, box is followed without a further test, so a new row must set one of
        // the two.
        if (a.option) {
            record.answers.*a.option = wholeNumber(value, 0, a.max, path);
        } else {
            if (!value.isBool()) invalidValue(path);
            record.answers.*a.box = value.toBool();
        }
    }
    if (formatVersion >= 3) {
        const QJsonObject marks = requiredObject(root, "fromPhoto");
        // Goes through the keys in the file, not through the questions, because a question without
        // a mark is simply left out. A key that is no question is refused.
        for (auto it = marks.constBegin(); it != marks.constEnd(); ++it) {
            const QString where = pathOf("fromPhoto", it.key().toUtf8().left(60).constData());
            const std::optional<posture::Question> question =
                posture::questionFromKey(it.key().toStdString());
            if (!question) invalidValue(where);
            const double angle = real(it.value(), where);
            if (!(angle >= -180 && angle <= 180)) invalidValue(where);
            record.fromPhoto[*question] = angle;
        }
    }
    // Version 1 has no photo (a "photo" key in it is one the reader does not know);
    // version 3 may say it has none.
    if (formatVersion == 2 || (formatVersion >= 3 && !required(root, nullptr, "photo").isNull()))
        record.photo = readPhoto(root, formatVersion, pixels);
    // Version 3 only, and only when the photo is a video's frame.
    if (formatVersion >= 3)
        if (const auto video = root.constFind(QLatin1String("video")); video != root.constEnd())
            record.video = readVideo(video.value());
    // Read after the photo, which readDraft() needs. A null here counts as no draft, whereas a
    // null "video" is refused by readVideo(); toJson() leaves either key out when there is none.
    if (formatVersion >= 3) {
        const QJsonValue draft = root.value(QLatin1String("draft"));
        if (!draft.isUndefined() && !draft.isNull()) record.draft = readDraft(draft, record);
    }
    // "scores" is for the reader's eyes only: scores are always computed afresh.
    if (recovery) {
        // Clears what the caller's variable held before, so that a file without a note leaves it
        // empty. This is reached after the record has been read in full; when reading fails, the
        // variable stays untouched.
        recovery->reset();
        const QJsonValue note = root.value(QLatin1String("recovery"));
        // The note is read leniently: a missing file name becomes an empty text and an unreadable
        // time an invalid QDateTime, and neither stops the record from opening.
        if (note.isObject()) {
            const QJsonObject o = note.toObject();
            *recovery =
                RecoveryNote{o.value(QLatin1String("file")).toString(),
                             QDateTime::fromString(o.value(QLatin1String("time")).toString(),
                                                   Qt::ISODateWithMs)};
        }
    }
    return record;
}

QString nativeName(const QString& path) { return QDir::toNativeSeparators(path); }

// The two-argument arg() puts both texts in at once, so a "%2" within a file's name is not
// replaced by the reason.
QString openError(const QString& path, const QString& reason) {
    return QCoreApplication::translate("kintora::record",
                                       "No se puede abrir la evaluación «%1»: %2.")
        .arg(nativeName(path), reason);
}

// The file's bytes, at most kMaxFileSize of them.
QByteArray readFile(const QString& path) {
    files::WholeFile file = files::readWholeFile(path, kMaxFileSize);
    // Tested before read(), so that a file over the limit gets the message with the size and not a
    // general reading failure.
    if (file.tooLarge) tooLarge(kMaxFileSize);
    if (!file.read()) fail(files::readFailureReason(file.failure, file.error));
    // A member of a local object is not moved by a plain return, so without std::move the whole
    // file would be copied.
    return std::move(file.bytes);
}

}  // namespace

// Gives the lowest version that can hold the record. A photo whose points are not proposals takes
// the version with a photo; one answer accepted from it raises that to kFormatVersion. A draft
// counts only together with a photo, as in toJson(), so the version and the keys written agree.
int formatVersionOf(const Record& record) {
    if (!record.fromPhoto.empty() || record.video || (record.photo && record.draft) ||
        (record.photo && posture::anyProposed(record.photo->posture)))
        return kFormatVersion;
    return record.photo ? kFormatVersionWithPhoto : kFormatVersionWithoutPhoto;
}

// Tests a summary by writing it and reading it back, so the limits are those of the reader and are
// not repeated here. Returns an empty text when the summary would survive, otherwise the reason,
// without a full stop.
QString videoProblem(const VideoSummary& video) {
    JsonWriter w;
    w.begin();
    writeVideo(w, video);
    w.end();
    try {
        const QJsonObject root = QJsonDocument::fromJson(w.take()).object();
        // Reading without an error is not enough: the comparison also finds a value that the file
        // would hold differently.
        if (readVideo(root.value(QLatin1String("video"))) == video) return {};
        return QCoreApplication::translate("kintora::record", "el valor de «%1» no es válido")
            .arg(QStringLiteral("video"));
    } catch (const Reason& reason) {
        return reason.text;
    }
}

// what() holds the message in UTF-8, as toStdString() gives it, beside the QString kept for
// display.
RecordError::RecordError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

QByteArray toJson(const Record& record, const std::optional<ScoreReport>& scores,
                  const RecoveryNote* recovery) {
    const Identification& id = record.identification;
    JsonWriter w;
    w.begin();
    w.text("format", QString::fromLatin1(kFormatName));
    // Settles which keys follow. parse() decides by this number what it requires and what it
    // passes over, so the conditions below have to match the ones there.
    const int version = formatVersionOf(record);
    w.number("version", version);
    w.begin("identification");
    for (const TextKey& t : kTexts) {
        // The date is no text of the table, so it is slipped in before the observations,
        // recognised by their field. Taking that row out of kTexts would drop the date from the
        // file, and parse() requires it.
        if (t.field == &Identification::observations) w.text("date", dateText(id.date));
        w.text(t.key, id.*t.field);
    }
    w.end();
    w.text("side", QString::fromLatin1(sideKey(id.side)));
    w.begin("answers");
    for (const AnswerField& a : kAnswerFields) {
        if (a.option)
            w.number(a.key, record.answers.*a.option);
        else
            w.boolean(a.key, record.answers.*a.box);
    }
    w.end();
    if (version >= 3) {
        w.begin("fromPhoto");
        for (const auto& [question, angle] : record.fromPhoto)
            w.real(std::string(posture::questionKey(question)).c_str(), angle + 0.0);
        w.end();
    }
    // Without a photo, version 3 writes an explicit null because parse() requires the key there;
    // version 1 has no such key at all.
    if (record.photo)
        writePhoto(w, *record.photo, version >= 3);
    else if (version >= 3)
        w.null("photo");
    // A draft is of its photo: one without a photo is no draft.
    if (record.photo && record.draft) writeDraft(w, *record.draft);
    // Needs no test of the version: a record with a video gets kFormatVersion from
    // formatVersionOf().
    if (record.video) writeVideo(w, *record.video);
    if (scores) {
        w.begin("scores");
        for (const BodyPartScoreField& f : kBodyPartScoreFields)
            w.number(f.key, scores->parts.*f.member);
        w.number("postureA", scores->postureA);
        w.number("postureB", scores->postureB);
        w.number("scoreC", scores->scoreC);
        w.number("scoreD", scores->scoreD);
        w.number("grand", scores->grand);
        // A grand score for which actionLevel() has no level gives null for both keys, so a reader
        // of the file finds them in either case.
        if (const std::optional<int> level = actionLevel(scores->grand)) {
            w.number("actionLevel", *level);
            w.text("actionLevelText", QString::fromStdString(actionLevelText(*level)));
        } else {
            w.null("actionLevel");
            w.null("actionLevelText");
        }
        w.end();
    }
    if (recovery) {
        w.begin("recovery");
        w.text("file", recovery->recordPath);
        // Written in UTC with milliseconds, so that the moment stays the same when the file is
        // opened in another time zone.
        w.text("time", recovery->writtenAt.toUTC().toString(Qt::ISODateWithMs));
        w.end();
    }
    w.end();
    return w.take();
}

// Decodes the photo's pixels, like load(). Its message names no file, since the bytes may come
// from anywhere.
Record fromJson(const QByteArray& bytes) {
    try {
        return parse(bytes);
    } catch (const Reason& reason) {
        throw RecordError(
            QCoreApplication::translate("kintora::record", "No se puede leer la evaluación: %1.")
                .arg(reason.text));
    }
}

Record load(const QString& path, std::optional<RecoveryNote>* recovery) {
    try {
        // Reading the file lies within the try as well, so a file that cannot be opened and one
        // with wrong content both reach the caller as a RecordError with the path.
        return parse(readFile(path), recovery);
    } catch (const Reason& reason) {
        throw RecordError(openError(path, reason.text));
    }
}

// Makes the same checks as load() except that the photo's pixels are not decoded. Damage that
// shows only in decoding is therefore found when the record is opened with load(), not in the
// list.
Record loadForListing(const QString& path) {
    try {
        return parse(readFile(path), nullptr, PhotoPixels::StructureOnly);
    } catch (const Reason& reason) {
        throw RecordError(openError(path, reason.text));
    }
}

void save(const QString& path, const Record& record, const std::optional<ScoreReport>& scores) {
    // An empty reason means the file was written. No recovery note is passed on, and the record is
    // not checked against the reader's limits here, so callers must keep within them.
    const QString reason = files::writeWholeFile(path, toJson(record, scores));
    if (!reason.isEmpty())
        throw RecordError(QCoreApplication::translate("kintora::record",
                                                      "No se puede guardar la evaluación «%1»: %2.")
                              .arg(nativeName(path), reason));
}

}  // namespace kintora::record
