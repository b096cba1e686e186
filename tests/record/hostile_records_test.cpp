// Files that are no record, or a record no control can show: each is refused
// within a second with a message naming the file and what is wrong.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <functional>

#include "record/record_file.h"
#include "tests/record/record_test_support.h"
#include "tests/support/damaged_jpeg.h"
#include "tests/support/hostile_files.h"

namespace kintora::record::test {
namespace {

// `object` with the value at `keys` replaced, or removed for an undefined value.
QJsonObject replaced(QJsonObject object, QStringList keys, const QJsonValue& value) {
    // Takes one key off its own copy of the list and recurses with the rest: "answers.upperArm"
    // sets upperArm in a copy of the answers object, then puts that copy back under answers. The
    // putting back is needed because QJsonObject is a value, so toObject() gives no link into its
    // parent. A key that is absent is added, which is how the "comment" case gets its extra key.
    // The list must hold at least one key, as split() ensures.
    const QString key = keys.takeFirst();
    if (!keys.isEmpty())
        object[key] = replaced(object[key].toObject(), keys, value);
    else if (value.isUndefined())
        object.remove(key);
    else
        object[key] = value;
    // The object came in by value, so the caller's own stays as it was and the changed copy has to
    // travel back up through each level.
    return object;
}

// The sample record's file, with one value replaced (or removed, for an undefined
// value) at a path such as "answers.upperArm".
QByteArray withValue(const QString& at, const QJsonValue& value) {
    // Starting from what the writer itself produces leaves the replaced value as the only fault in
    // the file, so a refusal can be put down to that value.
    const QJsonObject root = QJsonDocument::fromJson(toJson(sampleRecord(), std::nullopt)).object();
    // The path is cut at its dots, one key per level, so a key that itself contains a dot cannot
    // be reached. The document is written anew from the parsed object; cases that depend on the
    // writer's exact lines, such as "cut short", take the bytes from toJson(Record) instead.
    return QJsonDocument(replaced(root, at.split(u'.'), value)).toJson();
}

// The sample record with its photo.
Record sampleWithPhoto() {
    // Differs from sampleRecord() in the photo alone. ReadsAPhotoOnlyFromVersion2 relies on this:
    // once the photo is ignored, the two records must compare equal.
    Record r = sampleRecord();
    r.photo = samplePhoto();
    return r;
}

// The sample record's file with its photo (version 2), with one value replaced
// (or removed) at a path such as "photo.points.elbow".
QByteArray withPhotoValue(const QString& at, const QJsonValue& value) {
    // The photo is what makes the writer choose version 2 here; with a proposed point or an answer
    // taken from the photo, as in withV3Value, it writes version 3.
    const QJsonObject root =
        QJsonDocument::fromJson(toJson(sampleWithPhoto(), std::nullopt)).object();
    // Works as in withValue, with paths one level deeper: "photo.points.elbow" goes through photo
    // and points before it sets elbow.
    return QJsonDocument(replaced(root, at.split(u'.'), value)).toJson();
}
// An undefined value takes the removing branch of replaced(), so the key disappears from the file.
// A JSON null would leave the key there, and the reader answers the two differently: "falta" for a
// missing key, "no es válido" for a null where text is expected.
QByteArray withoutInPhoto(const QString& at) { return withPhotoValue(at, QJsonValue::Undefined); }

// The sample record's file with its photo as version 3 (its knee proposed, its
// neck's answer taken from the photo), with one value replaced (or removed).
QByteArray withV3Value(const QString& at, const QJsonValue& value) {
    // Has to start from the sample with its photo, since the next line reaches through r.photo to
    // change the posture.
    Record r = sampleWithPhoto();
    r.photo->posture.setOrigin(posture::Joint::Knee, posture::Origin::Proposed);
    // The angle lies inside the half turn either way that the reader accepts, so the file is good
    // until a case replaces a value: 180.5 and -180.5 are the cases just outside.
    r.fromPhoto = {{posture::Question::Neck, 8.3}};
    const QJsonObject root = QJsonDocument::fromJson(toJson(r, std::nullopt)).object();
    return QJsonDocument(replaced(root, at.split(u'.'), value)).toJson();
}
// The photo's JPEG replaced by `bytes`.
QByteArray withJpeg(const QByteArray& bytes) {
    // Base64 is plain ASCII, so Latin-1 carries it unchanged. The stated width and height stay
    // those of the sample, 16 × 12: the PNG case uses an image of that size so that its format is
    // the only fault, while the 2049 × 4 case expects the complaint about its length to come
    // before any about the stated size.
    return withPhotoValue(QStringLiteral("photo.jpeg"), QString::fromLatin1(bytes.toBase64()));
}
// Gives the bytes of an image file without touching the disk. The format must be named, because a
// buffer has no file extension for save() to go by, and the buffer must be open for writing before
// save() is called.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
// A point in the form the file uses for joints and for both ends of the vertical reference.
// Nothing is checked here, so cases can pass coordinates outside the photo, even 1e300.
QJsonObject xy(double x, double y) { return {{QStringLiteral("x"), x}, {QStringLiteral("y"), y}}; }

// The counterpart of withoutInPhoto for a record with no photo; the key is removed, not set to
// null.
QByteArray without(const QString& at) { return withValue(at, QJsonValue::Undefined); }

// The sample record's file with `text` put in as the company's value, as it stands.
QByteArray withCompanyJson(const QByteArray& text) {
    QByteArray bytes = toJson(sampleRecord(), std::nullopt);
    // The literal is split after \xb1 because a hexadecimal escape takes in every hex digit that
    // follows: the "a" of the name would otherwise become part of it. The two escapes are "ñ" in
    // UTF-8.
    const QByteArray company =
        "\"Conservas Pe\xc3\xb1"
        "a, S. A.\"";
    // Without the searched text, replace() would hand back a good record and the case would fail
    // later as "opened"; this check points to the real cause. It is an EXPECT because an ASSERT
    // cannot be used in a function that returns a value.
    EXPECT_TRUE(bytes.contains(company));
    return bytes.replace(company, text);
}

// One row of the table: how to put the bad entry on disk, and what the refusal must say about it.
struct Hostile {
    // Shown in the trace of a failure, to tell which row of the loop it came from.
    const char* name;
    // Called by the test with a path where nothing exists yet. It may leave a file, a folder, a
    // pipe, a socket or a link there, or nothing at all, as "missing" does.
    std::function<void(const QString& path)> make;
    // Compared as the start of that part, not the whole of it. JSON errors stop before the reason,
    // and "deep nesting" stops before the column number.
    QString says;  // the part of the message after the file's name
};

// Returns void because the ASSERT macros need it; a failed one leaves this function only, not the
// test that called it.
void fileOf(const QString& path, const QByteArray& bytes) {
    // Closed when the function returns, which also flushes what was written, so the reader that
    // opens the path next finds all the bytes.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}
// Turns fixed contents into a row's make function. The bytes are captured by value because the
// arguments are temporaries, long gone when the test calls the function.
std::function<void(const QString&)> bytes(QByteArray b) {
    return [b](const QString& path) { fileOf(path, b); };
}

// The limit is the longest length allowed: the table gives 121 characters against a limit of 120,
// and 1001 against 1000. With emoji the count is in UTF-16 units: 60 of them take 120, and one
// more "x" goes over.
QString tooLong(const char* path, int max) {
    return QStringLiteral("«%1» tiene más de %2 caracteres.").arg(QLatin1String(path)).arg(max);
}
// The same sentence serves for a wrong type and for a value out of range: upperArm as 5 and trunk
// as the text "2" both expect it. A key that is absent has a different one, with "falta".
QString invalid(const char* path) {
    return QStringLiteral("el valor de «%1» no es válido.").arg(QLatin1String(path));
}
// For points that are well formed but lie off the image. On the 16 × 12 sample, x at -0.01 or
// 16.01 is outside, and so is a vertical reference that ends at y = 13.
QString outside(const char* path) {
    return QStringLiteral("el punto «%1» está fuera de la foto.").arg(QLatin1String(path));
}
// The reasons hold accented letters, so they are decoded as UTF-8; the JSON paths in the helpers
// above are plain ASCII and can go as Latin-1.
QString badPhoto(const char* reason) {
    return QStringLiteral("la foto («photo.jpeg») no se puede leer: %1.")
        .arg(QString::fromUtf8(reason));
}

// Expected texts are in Spanish, the program's language when no translator is installed. The size
// cases tell two limits apart: a string of 2,000,000 bytes passes 1 MiB (1,048,576) but not 9 MiB,
// so it gets the smaller limit's message. JSON columns count characters and point just past the
// offending one: in {"format" 1} the 1 stands in column 11 and the error says 12, the byte-order
// mark before it not being counted.
std::vector<Hostile> hostileFiles() {
    const QString notRegular = QStringLiteral("no es un archivo normal.");
    const QString tooBig = QStringLiteral("ocupa más de 1 MiB.");
    const QString overLimit = QStringLiteral("ocupa más de 9 MiB.");
    const QString notOurs = QStringLiteral("no es una evaluación de Kintora.");
    return {
        {"missing", [](const QString&) {}, QStringLiteral("no existe.")},
        {"folder", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); },
         QStringLiteral("es una carpeta.")},
        {"named pipe",
         [](const QString& p) { ASSERT_TRUE(kintora::test::makeFifo(p.toStdString())); },
         notRegular},
        {"socket",
         [](const QString& p) { ASSERT_TRUE(kintora::test::makeSocket(p.toStdString())); },
         notRegular},
        {"device",
         [](const QString& p) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), p)); },
         notRegular},
        {"over the limit",
         [](const QString& p) {
             // One byte past the limit, to test the boundary itself. A sparse file has that length
             // without its data being written to disk.
             ASSERT_TRUE(kintora::test::makeSparseFile(p.toStdString(), kMaxFileSize + 1));
         },
         overLimit},
        {"a 2 MB string", bytes(withCompanyJson('"' + QByteArray(2'000'000, 'a') + '"')), tooBig},
        {"empty", bytes({}), QStringLiteral("el archivo está vacío.")},
        {"blanks only", bytes(" \n\t\r\n"), QStringLiteral("el archivo está vacío.")},
        // The column counts characters: "ñ" is two bytes.
        {"invalid JSON", bytes("{\n    \"format\": \"kintora-rula\",\n    \"ñ\": 1,,\n}\n"),
         QStringLiteral("no es JSON válido (línea 3, columna 13): ")},
        {"invalid JSON after a byte-order mark", bytes("\xEF\xBB\xBF{\"format\" 1}"),
         QStringLiteral("no es JSON válido (línea 1, columna 12): ")},
        {"cut short", bytes(toJson(sampleRecord(), std::nullopt).chopped(10)),
         QStringLiteral("no es JSON válido (línea 32, columna 18): ")},
        {"deep nesting",
         bytes("{\"format\": \"kintora-rula\", \"x\": " + QByteArray(10000, '[') +
               QByteArray(10000, ']') + "}"),
         QStringLiteral("no es JSON válido (línea 1, columna ")},
        {"a list", bytes("[1, 2]"), notOurs},
        {"a number", bytes("7"), QStringLiteral("no es JSON válido (línea 1, columna 2): ")},
        {"another format", bytes(withValue("format", "kintora-reba")), notOurs},
        {"no format", bytes(without("format")), notOurs},
        {"newer version", bytes(withValue("version", 4)),
         QStringLiteral("es de una versión más nueva (4) de Kintora.")},
        {"version 0", bytes(withValue("version", 0)), invalid("version")},
        {"version as text", bytes(withValue("version", "1")), invalid("version")},
        {"fractional version", bytes(withValue("version", 1.5)), invalid("version")},
        {"no version", bytes(without("version")), QStringLiteral("falta «version».")},
        {"option too high", bytes(withValue("answers.upperArm", 5)), invalid("answers.upperArm")},
        {"option too high (force)", bytes(withValue("answers.force", 7)), invalid("answers.force")},
        {"option below 0", bytes(withValue("answers.wrist", -1)), invalid("answers.wrist")},
        {"fractional option", bytes(withValue("answers.neck", 1.5)), invalid("answers.neck")},
        {"huge option", bytes(withValue("answers.legs", 1e300)), invalid("answers.legs")},
        {"option as text", bytes(withValue("answers.trunk", "2")), invalid("answers.trunk")},
        {"option as true", bytes(withValue("answers.lowerArm", true)), invalid("answers.lowerArm")},
        {"box as number", bytes(withValue("answers.neckTwisted", 1)),
         invalid("answers.neckTwisted")},
        {"box as text", bytes(withValue("answers.armSupported", "true")),
         invalid("answers.armSupported")},
        {"answer missing", bytes(without("answers.muscleUse")),
         QStringLiteral("falta «answers.muscleUse».")},
        {"answers not an object", bytes(withValue("answers", QJsonArray{1, 2})),
         invalid("answers")},
        {"side that does not exist", bytes(withValue("side", "both")), invalid("side")},
        {"side in Spanish", bytes(withValue("side", "derecho")), invalid("side")},
        {"side as number", bytes(withValue("side", 1)), invalid("side")},
        {"field 121 characters", bytes(withValue("identification.company", QString(121, u'x'))),
         tooLong("identification.company", 120)},
        {"field 121 with emoji",
         bytes(withValue("identification.evaluator", QStringLiteral("🦺").repeated(60) + u'x')),
         tooLong("identification.evaluator", 120)},
        {"observations 1001", bytes(withValue("identification.observations", QString(1001, u'y'))),
         tooLong("identification.observations", 1000)},
        {"number where text is expected", bytes(withValue("identification.worker", 7)),
         invalid("identification.worker")},
        {"null where text is expected", bytes(withValue("identification.task", QJsonValue::Null)),
         invalid("identification.task")},
        {"a lone surrogate", bytes(withCompanyJson("\"a\\ud800b\"")),
         invalid("identification.company")},
        {"identification missing", bytes(without("identification")),
         QStringLiteral("falta «identification».")},
        {"text field missing", bytes(without("identification.workstation")),
         QStringLiteral("falta «identification.workstation».")},
        {"a day that does not exist", bytes(withValue("identification.date", "2026-02-30")),
         invalid("identification.date")},
        {"a date written otherwise", bytes(withValue("identification.date", "15/12/2026")),
         invalid("identification.date")},
        {"a date with a time", bytes(withValue("identification.date", "2026-12-15T10:00:00")),
         invalid("identification.date")},
        {"a date as number", bytes(withValue("identification.date", 20261215)),
         invalid("identification.date")},
        // Version 2: the photo.
        {"version 2 without its photo", bytes(withValue("version", 2)),
         QStringLiteral("falta «photo».")},
        {"a photo not in base64", bytes(withPhotoValue("photo.jpeg", "@@@@")),
         invalid("photo.jpeg")},
        {"a photo of no bytes", bytes(withPhotoValue("photo.jpeg", "")), invalid("photo.jpeg")},
        {"a PNG for a photo", bytes(withJpeg(encoded(testImage(QSize(16, 12)), "png"))),
         badPhoto("no es una imagen JPEG")},
        {"a photo cut short", bytes(withJpeg(samplePhoto().jpeg.chopped(20))),
         badPhoto("la imagen está cortada: faltan sus últimos datos")},
        {"a photo damaged inside",
         bytes(withJpeg(kintora::test::damagedInside(samplePhoto().jpeg))),
         badPhoto("la imagen está dañada por dentro: parte de sus datos no se puede leer")},
        {"a photo longer than kept", bytes(withJpeg(encoded(testImage(QSize(2049, 4)), "jpeg"))),
         badPhoto("la imagen mide más de 2048 píxeles de lado")},
        {"a photo over the size limit",
         bytes(withPhotoValue("photo.jpeg", QString(kMaxPhotoTextSize + 4, u'A'))),
         badPhoto("la imagen ocupa más de 6 MB")},
        {"a photo's size that is not its image's", bytes(withPhotoValue("photo.width", 17)),
         QStringLiteral(
             "«photo.width» y «photo.height» no son el tamaño de la foto, que es de 16 × 12.")},
        {"a photo's size as text", bytes(withPhotoValue("photo.height", "12")),
         invalid("photo.height")},
        {"a view that does not exist", bytes(withPhotoValue("photo.view", "diagonal")),
         QStringLiteral("la vista «diagonal» de «photo.view» no existe.")},
        {"a view as number", bytes(withPhotoValue("photo.view", 0)), invalid("photo.view")},
        {"a point left of the photo", bytes(withPhotoValue("photo.points.wrist", xy(-0.01, 3))),
         outside("photo.points.wrist")},
        {"a point right of the photo", bytes(withPhotoValue("photo.points.elbow", xy(16.01, 3))),
         outside("photo.points.elbow")},
        {"a point above the photo", bytes(withPhotoValue("photo.points.ear", xy(3, -0.5))),
         outside("photo.points.ear")},
        {"a point below the photo", bytes(withPhotoValue("photo.points.other_hip", xy(3, 1e300))),
         outside("photo.points.other_hip")},
        {"a point as text", bytes(withPhotoValue("photo.points.wrist", "1,2")),
         invalid("photo.points.wrist")},
        {"a point's coordinate as text",
         bytes(withPhotoValue("photo.points.hip",
                              QJsonObject{{QStringLiteral("x"), "1"}, {QStringLiteral("y"), 2}})),
         invalid("photo.points.hip.x")},
        {"a point without y",
         bytes(withPhotoValue("photo.points.knee", QJsonObject{{QStringLiteral("x"), 1}})),
         QStringLiteral("falta «photo.points.knee.y».")},
        {"a joint missing", bytes(withoutInPhoto("photo.points.knuckles")),
         QStringLiteral("falta «photo.points.knuckles».")},
        {"a vertical reference off the photo",
         bytes(withPhotoValue("photo.vertical", QJsonObject{{QStringLiteral("from"), xy(1, 1)},
                                                            {QStringLiteral("to"), xy(1, 13)}})),
         outside("photo.vertical.to")},
        {"a vertical reference left of the photo",
         bytes(withPhotoValue("photo.vertical", QJsonObject{{QStringLiteral("from"), xy(-1, 1)},
                                                            {QStringLiteral("to"), xy(1, 11)}})),
         outside("photo.vertical.from")},
        {"a vertical reference of one end",
         bytes(withPhotoValue("photo.vertical", QJsonObject{{QStringLiteral("from"), xy(1, 1)},
                                                            {QStringLiteral("to"), QJsonValue()}})),
         invalid("photo.vertical.to")},
        {"face blurred as text", bytes(withPhotoValue("photo.faceBlurred", "yes")),
         invalid("photo.faceBlurred")},
        {"a face ellipse of no width",
         bytes(withPhotoValue("photo.faceEllipse", QJsonObject{{QStringLiteral("x"), 5},
                                                               {QStringLiteral("y"), 0},
                                                               {QStringLiteral("width"), 0},
                                                               {QStringLiteral("height"), 4}})),
         invalid("photo.faceEllipse")},
        {"a face ellipse off the photo",
         bytes(withPhotoValue("photo.faceEllipse", QJsonObject{{QStringLiteral("x"), 30},
                                                               {QStringLiteral("y"), 0},
                                                               {QStringLiteral("width"), 5},
                                                               {QStringLiteral("height"), 4}})),
         invalid("photo.faceEllipse")},
        {"the photo missing its view", bytes(withoutInPhoto("photo.view")),
         QStringLiteral("falta «photo.view».")},
        // Only the photo may take a record past 1 MiB.
        {"more than 1 MiB beside the photo",
         bytes(withPhotoValue("comment", QString(kMaxTextSize, u'x'))),
         QStringLiteral("ocupa más de 1 MiB sin contar la foto.")},
        // Version 3: the points' origins and the answers taken from the photo.
        {"version 3 without its origins",
         bytes(withV3Value("photo.origins", QJsonValue::Undefined)),
         QStringLiteral("falta «photo.origins».")},
        {"version 3 without a joint's origin",
         bytes(withV3Value("photo.origins.elbow", QJsonValue::Undefined)),
         QStringLiteral("falta «photo.origins.elbow».")},
        {"an unknown origin", bytes(withV3Value("photo.origins.elbow", "guessed")),
         invalid("photo.origins.elbow")},
        {"an origin as a number", bytes(withV3Value("photo.origins.elbow", 1)),
         invalid("photo.origins.elbow")},
        {"an origin for a point not placed",
         bytes(withV3Value("photo.origins.other_hip", "placed")),
         invalid("photo.origins.other_hip")},
        {"no origin for a point placed", bytes(withV3Value("photo.origins.knee", QJsonValue::Null)),
         invalid("photo.origins.knee")},
        {"origins as a list", bytes(withV3Value("photo.origins", QJsonArray{})),
         invalid("photo.origins")},
        {"version 3 without its answers from the photo",
         bytes(withV3Value("fromPhoto", QJsonValue::Undefined)),
         QStringLiteral("falta «fromPhoto».")},
        {"answers from the photo as a list", bytes(withV3Value("fromPhoto", QJsonArray{})),
         invalid("fromPhoto")},
        {"an answer from the photo of no such question",
         bytes(withV3Value("fromPhoto.force", 12.5)), invalid("fromPhoto.force")},
        {"an answer from the photo at no angle", bytes(withV3Value("fromPhoto.neck", "12")),
         invalid("fromPhoto.neck")},
        {"an answer from the photo beyond a half turn", bytes(withV3Value("fromPhoto.neck", 180.5)),
         invalid("fromPhoto.neck")},
        {"an answer from the photo below minus a half turn",
         bytes(withV3Value("fromPhoto.neck", -180.5)), invalid("fromPhoto.neck")},
        {"version 3 without its photo", bytes(withV3Value("photo", QJsonValue::Undefined)),
         QStringLiteral("falta «photo».")},
    };
}

// Adds nothing to RecordTest; its name groups the tests that put files on disk and load them. The
// FromJson tests work on bytes in memory and need no fixture.
class HostileRecords : public RecordTest {};

// All rows run in one test, so the checks in the loop are non-fatal: a row that fails does not
// keep the later ones from running.
TEST_F(HostileRecords, EachIsRefusedWithinASecondNamingTheFileAndTheFault) {
    // Numbers the files 1.rula, 2.rula and so on. Each row needs a path of its own, since making a
    // folder, pipe or link fails where an entry already exists, and "missing" needs one where
    // there is none.
    int n = 0;
    for (const Hostile& h : hostileFiles()) {
        SCOPED_TRACE(h.name);
        const QString file = path(QStringLiteral("%1.rula").arg(++n));
        // Done before the clock starts, so the time taken to write large files is not charged to
        // the reader.
        h.make(file);
        // A reader stuck on the pipe is freed after 5 s, and the test fails.
        kintora::test::PipeGuard guard({file.toStdString()}, 5000);
        // A steady clock, so a change of the system's time during the run cannot alter the
        // measured duration.
        const auto start = std::chrono::steady_clock::now();
        try {
            // Has to throw. Coming back normally means that the file was accepted, which the next
            // line records as a failure while still letting the time and the guard be checked.
            load(file);
            ADD_FAILURE() << "opened";
        } catch (const RecordError& e) {
            // The path appears as the user would see it, with the platform's separators, so the
            // expected text must convert it in the same way.
            const QString expected = QStringLiteral("No se puede abrir la evaluación «%1»: ")
                                         .arg(QDir::toNativeSeparators(file));
            // Compares the beginning only, because a JSON error goes on with a reason that the
            // table leaves out; error_reasons_test.cpp checks those reasons in full.
            EXPECT_TRUE(e.message().startsWith(expected + h.says)) << e.what();
            // Covers the end of the messages that the table gives in part: whatever follows must
            // still close the sentence.
            EXPECT_TRUE(e.message().endsWith(u'.')) << e.what();
            // what() must carry the same text as message(), in UTF-8, so code that knows only
            // std::exception shows the same words.
            EXPECT_EQ(e.what(), e.message().toStdString());
        }
        // Stands outside the try block so that it holds whether the file was refused or opened. A
        // reader stuck until the guard frees it after 5 s breaks this limit too.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        // Tells a reader that blocked on a pipe from one that was merely slow.
        EXPECT_FALSE(guard.fired());
    }
}

// fromJson says the same, without a file to name.
TEST(FromJson, SaysWhatIsWrongWithoutAFile) {
    try {
        // Goes through the same check as the table's upperArm case, with 9 in place of 5, but from
        // bytes alone.
        fromJson(withValue("answers.upperArm", 9));
        FAIL() << "read";
    } catch (const RecordError& e) {
        // The whole message can be compared here, as no parser's reason follows. Its opening says
        // "leer" where load() says "abrir" with the file's name.
        EXPECT_EQ(
            e.message(),
            QStringLiteral(
                "No se puede leer la evaluación: el valor de «answers.upperArm» no es válido."));
    }
}

// Keys the reader does not know are left alone, whatever they hold, so a later
// version can add some; so are the scores, which are computed afresh.
TEST_F(HostileRecords, UnknownKeysAndTheScoresAreIgnored) {
    QJsonObject root = QJsonDocument::fromJson(toJson(sampleRecord(), std::nullopt)).object();
    // Ends as 201 lists one inside another: the first, holding 1, and 200 around it. That is deep,
    // yet far from the 10,000 levels that the table expects to be refused as invalid JSON, so the
    // parser takes it and only the reader's handling of unknown keys is tested.
    QJsonValue deep = QJsonArray{1};
    for (int i = 0; i < 200; ++i) deep = QJsonArray{deep};
    root[QStringLiteral("comment")] = deep;
    // Text where scores would be: a reader that tried to use this value could not get the sample's
    // scores from it.
    root[QStringLiteral("scores")] = QStringLiteral("not even numbers");
    // Unknown keys must be ignored inside the known objects as well as at the top level.
    for (const char* inner : {"identification", "answers"}) {
        // toObject() returns a copy, so the changed object has to be stored back in root at the
        // end of the loop.
        QJsonObject o = root[QLatin1String(inner)].toObject();
        o[QStringLiteral("laterField")] = QJsonObject{{QStringLiteral("a"), 1}};
        root[QLatin1String(inner)] = o;
    }
    const QString file = path(QStringLiteral("later.rula"));
    fileOf(file, QJsonDocument(root).toJson());
    // Equality with the sample shows both that nothing unknown was taken in and that every known
    // field survived beside it.
    EXPECT_EQ(load(file), sampleRecord());
}

// A version 1 file knows no photo: a "photo" key in it is one the reader does not
// know, and a record with a photo is written as version 2 whatever it held.
TEST(FromJson, ReadsAPhotoOnlyFromVersion2) {
    QJsonObject root = QJsonDocument::fromJson(toJson(sampleWithPhoto(), std::nullopt)).object();
    // Establishes first that the file is good as written, so that the different result below can
    // come only from the version.
    EXPECT_EQ(fromJson(QJsonDocument(root).toJson()), sampleWithPhoto());
    // Only the number changes; the photo's data stays in the file under its key.
    root[QStringLiteral("version")] = 1;
    // Neither an error nor a photo: the record equals the sample without one, with all its other
    // fields kept.
    EXPECT_EQ(fromJson(QJsonDocument(root).toJson()), sampleRecord());
}

// Whole numbers written with a fraction or exponent are still whole numbers.
TEST(FromJson, TakesWholeNumbersHoweverWritten) {
    // Edited as text because a parsed QJsonValue holds just the number, and writing it out again
    // would lose the fraction or exponent.
    QByteArray bytes = toJson(sampleRecord(), std::nullopt);
    // The searched texts must match the writer's spacing and the sample's answers, both 3, since
    // replace() leaves the bytes alone when it finds nothing. The new forms have the same value:
    // 0.3e1 is 0.3 × 10 = 3.
    bytes.replace("\"upperArm\": 3", "\"upperArm\": 3.0")
        .replace("\"force\": 3", "\"force\": 0.3e1");
    // What counts is the value and not its spelling: 3.0 is taken as option 3, while a true
    // fraction such as the table's 1.5 is refused.
    EXPECT_EQ(fromJson(bytes), sampleRecord());
}

}  // namespace
}  // namespace kintora::record::test
