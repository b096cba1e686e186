#include "record/record_file.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>

#include "core/action_level.h"
#include "core/answer_fields.h"
#include "core/regular_file.h"
#include "record/error_reasons.h"

namespace kintora::record {

namespace {

// What is wrong with a file's bytes or the file itself, without the file's name:
// load() and fromJson() put it into their sentences.
struct Reason {
    QString text;
};

// The identification's texts, in the order the file holds them.
struct TextKey {
    const char* key;
    QString Identification::*field;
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

// ---- Writing ----------------------------------------------------------------

// A JSON writer for the one shape of the file: objects of scalars, indented by
// four spaces, keys in the order written.
class Writer {
public:
    Writer() { out_.reserve(2048); }

    void begin(const char* key = nullptr) {
        item(key);
        out_ += '{';
        ++depth_;
        first_ = true;
    }
    void end() {
        --depth_;
        if (!first_) newline();
        out_ += '}';
        first_ = false;
        if (depth_ == 0) out_ += '\n';
    }
    void text(const char* key, const QString& value) {
        item(key);
        quoted(value.toUtf8());
    }
    void number(const char* key, qint64 value) {
        item(key);
        out_ += QByteArray::number(value);
    }
    void boolean(const char* key, bool value) {
        item(key);
        out_ += value ? "true" : "false";
    }
    void null(const char* key) {
        item(key);
        out_ += "null";
    }
    QByteArray take() { return std::move(out_); }

private:
    void newline() {
        out_ += '\n';
        out_.append(depth_ * 4, ' ');
    }
    void item(const char* key) {
        if (depth_ == 0) return;
        if (!first_) out_ += ',';
        first_ = false;
        newline();
        quoted(key);
        out_ += ": ";
    }
    // A JSON string: the UTF-8 bytes as they are, save the quote, the backslash and
    // the control characters.
    void quoted(const QByteArray& utf8) {
        out_ += '"';
        for (const char c : utf8) {
            const auto u = static_cast<unsigned char>(c);
            switch (c) {
                case '"':
                    out_ += "\\\"";
                    break;
                case '\\':
                    out_ += "\\\\";
                    break;
                case '\n':
                    out_ += "\\n";
                    break;
                case '\r':
                    out_ += "\\r";
                    break;
                case '\t':
                    out_ += "\\t";
                    break;
                case '\b':
                    out_ += "\\b";
                    break;
                case '\f':
                    out_ += "\\f";
                    break;
                default:
                    if (u < 0x20 || u == 0x7F) {
                        char escaped[8];
                        std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
                        out_ += escaped;
                    } else {
                        out_ += c;
                    }
            }
        }
        out_ += '"';
    }

    QByteArray out_;
    int depth_ = 0;
    bool first_ = true;
};

const char* sideName(Side side) { return sideWords(side).fileWord; }

// A date as the file holds it: yyyy-MM-dd, or empty for none (and for a year the
// four digits cannot hold).
QString dateText(const QDate& date) {
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) return {};
    return date.toString(QString::fromLatin1(kDateFormat));
}

// ---- Reading ----------------------------------------------------------------

[[noreturn]] void fail(const QString& text) { throw Reason{text}; }

[[noreturn]] void invalidValue(const QString& path) {
    fail(QCoreApplication::translate("kintora::record", "el valor de «%1» no es válido").arg(path));
}

QString pathOf(const char* parent, const char* key) {
    return parent ? QStringLiteral("%1.%2").arg(QLatin1String(parent), QLatin1String(key))
                  : QString::fromLatin1(key);
}

QJsonValue required(const QJsonObject& object, const char* parent, const char* key) {
    const auto it = object.constFind(QLatin1String(key));
    if (it == object.constEnd())
        fail(QCoreApplication::translate("kintora::record", "falta «%1»").arg(pathOf(parent, key)));
    return it.value();
}

QJsonObject requiredObject(const QJsonObject& object, const char* key) {
    const QJsonValue value = required(object, nullptr, key);
    if (!value.isObject()) invalidValue(QString::fromLatin1(key));
    return value.toObject();
}

// A whole number from min to max, written as a JSON number.
int wholeNumber(const QJsonValue& value, int min, int max, const QString& path) {
    if (!value.isDouble()) invalidValue(path);
    const double d = value.toDouble();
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
    if (s.isEmpty()) return {};
    // Exactly yyyy-MM-dd, ASCII digits, and a day the calendar has.
    if (s.size() != 10 || s[4] != u'-' || s[7] != u'-') invalidValue(path);
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[i] < u'0' || s[i] > u'9') invalidValue(path);
    const QDate d = QDate::fromString(s, QString::fromLatin1(kDateFormat));
    if (!d.isValid()) invalidValue(path);
    return d;
}

// A line and column (from 1, in characters) of a byte offset.
std::pair<int, int> lineAndColumn(const QByteArray& bytes, qsizetype offset) {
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

Record parse(const QByteArray& bytes, std::optional<RecoveryNote>* recovery = nullptr) {
    if (bytes.size() > kMaxFileSize)
        fail(QCoreApplication::translate("kintora::record", "ocupa más de 1 MiB"));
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
    if (root.value(QLatin1String("format")) != QJsonValue(QLatin1String(kFormatName)))
        fail(QCoreApplication::translate("kintora::record", "no es una evaluación de Kintora"));

    const QJsonValue version = required(root, nullptr, "version");
    const double v = version.isDouble() ? version.toDouble() : 0;
    if (v > kFormatVersion && v <= 1e9 && v == std::floor(v))
        fail(QCoreApplication::translate("kintora::record",
                                         "es de una versión más nueva (%1) de Kintora")
                 .arg(static_cast<qint64>(v)));
    wholeNumber(version, 1, kFormatVersion, QStringLiteral("version"));

    Record record;
    const QJsonObject identification = requiredObject(root, "identification");
    for (const TextKey& t : kTexts)
        record.identification.*t.field = text(required(identification, "identification", t.key),
                                              t.maxLength, pathOf("identification", t.key));
    record.identification.date =
        date(required(identification, "identification", "date"), pathOf("identification", "date"));

    const QJsonValue side = required(root, nullptr, "side");
    bool known = false;
    for (const SideWords& row : kSides) {
        if (side == QJsonValue(QLatin1String(row.fileWord))) {
            record.identification.side = row.side;
            known = true;
        }
    }
    if (!known) invalidValue(QStringLiteral("side"));

    const QJsonObject answers = requiredObject(root, "answers");
    for (const AnswerField& a : kAnswerFields) {
        const QJsonValue value = required(answers, "answers", a.key);
        const QString path = pathOf("answers", a.key);
        if (a.option) {
            record.answers.*a.option = wholeNumber(value, 0, a.max, path);
        } else {
            if (!value.isBool()) invalidValue(path);
            record.answers.*a.box = value.toBool();
        }
    }
    // "scores" is for the reader's eyes only: scores are always computed afresh.
    if (recovery) {
        recovery->reset();
        const QJsonValue note = root.value(QLatin1String("recovery"));
        if (note.isObject()) {
            const QJsonObject o = note.toObject();
            *recovery = RecoveryNote{
                o.value(QLatin1String("file")).toString(),
                QDateTime::fromString(o.value(QLatin1String("time")).toString(), Qt::ISODateWithMs)};
        }
    }
    return record;
}

QString nativeName(const QString& path) { return QDir::toNativeSeparators(path); }

QString openError(const QString& path, const QString& reason) {
    return QCoreApplication::translate("kintora::record",
                                       "No se puede abrir la evaluación «%1»: %2.")
        .arg(nativeName(path), reason);
}

// The file's bytes, at most kMaxFileSize of them.
QByteArray readFile(const QString& path) {
    const OpenedFile file = openRegularFile(QFile::encodeName(path).toStdString());
    if (file.fd < 0) fail(fileFailureReason(file.failure, file.error));
    const Descriptor closing(file.fd);
    if (file.size > kMaxFileSize)
        fail(QCoreApplication::translate("kintora::record", "ocupa más de 1 MiB"));

    // One byte more than the limit tells a file that grew past it.
    QByteArray bytes(kMaxFileSize + 1, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(fileFailureReason(fileFailure(errno), errno));
        }
        if (n == 0) break;
        got += n;
    }
    if (got > kMaxFileSize)
        fail(QCoreApplication::translate("kintora::record", "ocupa más de 1 MiB"));
    bytes.truncate(got);
    return bytes;
}

}  // namespace

RecordError::RecordError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

QByteArray toJson(const Record& record, const std::optional<ScoreReport>& scores,
                  const RecoveryNote* recovery) {
    const Identification& id = record.identification;
    Writer w;
    w.begin();
    w.text("format", QString::fromLatin1(kFormatName));
    w.number("version", kFormatVersion);
    w.begin("identification");
    for (const TextKey& t : kTexts) {
        if (t.field == &Identification::observations) w.text("date", dateText(id.date));
        w.text(t.key, id.*t.field);
    }
    w.end();
    w.text("side", QString::fromLatin1(sideName(id.side)));
    w.begin("answers");
    for (const AnswerField& a : kAnswerFields) {
        if (a.option)
            w.number(a.key, record.answers.*a.option);
        else
            w.boolean(a.key, record.answers.*a.box);
    }
    w.end();
    if (scores) {
        w.begin("scores");
        for (const BodyPartScoreField& f : kBodyPartScoreFields) w.number(f.key, scores->parts.*f.member);
        w.number("postureA", scores->postureA);
        w.number("postureB", scores->postureB);
        w.number("scoreC", scores->scoreC);
        w.number("scoreD", scores->scoreD);
        w.number("grand", scores->grand);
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
        w.text("time", recovery->writtenAt.toUTC().toString(Qt::ISODateWithMs));
        w.end();
    }
    w.end();
    return w.take();
}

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
        return parse(readFile(path), recovery);
    } catch (const Reason& reason) {
        throw RecordError(openError(path, reason.text));
    }
}

QString writeFailureReason(const QFileDevice& file, const QString& path) {
    auto tr = [](const char* text) { return QCoreApplication::translate("kintora::record", text); };
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists()) return tr("la carpeta no existe");
    if (!folder.isDir()) return tr("la ruta pasa por un archivo como si fuera una carpeta");
    if (target.isDir()) return tr("es una carpeta");
    if (!folder.isWritable()) return tr("no hay permiso para escribir en la carpeta");
    if (target.exists() && !target.isWritable()) return tr("no hay permiso para escribir el archivo");
    switch (file.error()) {
        case QFileDevice::WriteError:
        case QFileDevice::ResourceError:
            return tr("no se pudo escribir entero (puede que el disco esté lleno)");
        default:
            return tr("no se puede escribir");
    }
}

QString writeWholeFile(const QString& path, const QByteArray& bytes, bool ownerOnly) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return writeFailureReason(file, path);
    // The file holds a worker's name: the part file is the user's alone before
    // anything is written to it, and becomes the file as it is.
    if (ownerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const QString reason = writeFailureReason(file, path);
        file.cancelWriting();
        return reason;
    }
    // The flush is checked here: QSaveFile::commit() does not see a failure of the
    // flush it does itself (a full disk after a part was written), and would put a
    // cut file in place of the earlier one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = writeFailureReason(file, path);
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) return writeFailureReason(file, path);
    return {};
}

void save(const QString& path, const Record& record, const std::optional<ScoreReport>& scores) {
    const QString reason = writeWholeFile(path, toJson(record, scores));
    if (!reason.isEmpty())
        throw RecordError(QCoreApplication::translate(
                              "kintora::record", "No se puede guardar la evaluación «%1»: %2.")
                              .arg(nativeName(path), reason));
}

}  // namespace kintora::record
