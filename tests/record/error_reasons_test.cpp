// A record that cannot be opened or read says why in the program's language, in
// Spanish and with the English texts installed: never in the C library's words
// (strerror) nor in the JSON parser's, and a JSON error keeps its line and column.
#include "record/error_reasons.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QSet>
#include <QTranslator>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

#include "files/whole_file.h"
#include "record/record_file.h"
#include "tests/record/record_test_support.h"
#include "tests/support/hostile_files.h"

namespace kintora::record::test {
namespace {

// The program's application object, for its translators, while the suite runs.
class Reasons : public RecordTest {
protected:
    static void SetUpTestSuite() {
        if (!QCoreApplication::instance()) app_ = std::make_unique<QCoreApplication>(argc_, argv_);
    }
    static void TearDownTestSuite() { app_.reset(); }

    // The English texts, as the program installs them in an English desktop.
    bool installEnglish() {
        return english_.load(QStringLiteral(KINTORA_EN_QM)) &&
               QCoreApplication::installTranslator(&english_);
    }
    void TearDown() override { QCoreApplication::removeTranslator(&english_); }

    QTranslator english_;
    static inline int argc_ = 1;
    static inline char name_[] = "record_tests";
    static inline char* argv_[] = {name_, nullptr};
    static inline std::unique_ptr<QCoreApplication> app_;
};

struct Unreadable {
    const char* name;
    // Makes the entry at the given path, or returns another path to open.
    std::function<QString(const QString& path)> make;
    int systemError;  // the errno value whose strerror text must not show; 0 for none
    const char16_t* spanish;
    const char16_t* english;
};

const Unreadable kUnreadable[] = {
    {"missing", [](const QString& p) { return p; }, ENOENT, u"no existe", u"it does not exist"},
    // A file nobody may read, root included: written to, never read.
    {"permission denied", [](const QString&) { return QStringLiteral("/proc/sys/vm/drop_caches"); },
     EACCES, u"no hay permiso para leer el archivo", u"there is no permission to read the file"},
    {"a folder",
     [](const QString& p) {
         EXPECT_TRUE(QDir().mkdir(p));
         return p;
     },
     EISDIR, u"es una carpeta", u"it is a folder"},
    {"a named pipe",
     [](const QString& p) {
         EXPECT_TRUE(kintora::test::makeFifo(p.toStdString()));
         return p;
     },
     0, u"no es un archivo normal", u"it is not a regular file"},
    {"through a file",
     [](const QString& p) {
         QFile file(p);
         EXPECT_TRUE(file.open(QIODevice::WriteOnly));
         return p + QStringLiteral("/evaluación.rula");
     },
     ENOTDIR, u"la ruta pasa por un archivo como si fuera una carpeta",
     u"the path goes through a file as if it were a folder"},
    {"links in a loop",
     [](const QString& p) {
         EXPECT_TRUE(QFile::link(p, p));
         return p;
     },
     ELOOP, u"los enlaces simbólicos de la ruta forman un bucle",
     u"the symbolic links in the path form a loop"},
};

// Each file that cannot be opened, in each language: the whole sentence in that
// language, the reason from the failure's kind.
TEST_F(Reasons, OfAFileThatCannotBeOpenedAreTheProgramsOwn) {
    for (bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Spanish");
        if (english) {
            ASSERT_TRUE(installEnglish());
        }
        int n = 0;
        for (const Unreadable& u : kUnreadable) {
            SCOPED_TRACE(u.name);
            const QString file = u.make(path(QStringLiteral("%1-%2.rula").arg(english).arg(++n)));
            kintora::test::PipeGuard guard({file.toStdString()}, 5000);
            const QString sentence =
                english ? QStringLiteral("Cannot open the assessment “%1”: %2.")
                        : QStringLiteral("No se puede abrir la evaluación «%1»: %2.");
            try {
                load(file);
                ADD_FAILURE() << "opened";
            } catch (const RecordError& e) {
                EXPECT_EQ(e.message().toStdString(),
                          sentence
                              .arg(QDir::toNativeSeparators(file),
                                   QString::fromUtf16(english ? u.english : u.spanish))
                              .toStdString());
                if (u.systemError != 0) {
                    const QString system = QString::fromLocal8Bit(std::strerror(u.systemError));
                    EXPECT_FALSE(e.message().contains(system, Qt::CaseInsensitive))
                        << system.toStdString();
                }
            }
            EXPECT_FALSE(guard.fired());
        }
    }
}

// The reason of an error with no kind of its own names the system's error by its
// number, in the program's words.
TEST_F(Reasons, OfAnErrorWithNoKindNameItsNumber) {
    const QString spanish = files::readFailureReason(fileFailure(EXDEV), EXDEV);
    EXPECT_EQ(spanish.toStdString(),
              QStringLiteral("no se puede leer (error del sistema %1)").arg(EXDEV).toStdString());
    ASSERT_TRUE(installEnglish());
    EXPECT_EQ(files::readFailureReason(fileFailure(EXDEV), EXDEV).toStdString(),
              QStringLiteral("it cannot be read (system error %1)").arg(EXDEV).toStdString());
}

struct NotJson {
    const char* name;
    QByteArray bytes;
    int line, column;
    const char16_t* spanish;
    const char16_t* english;
};

// Bytes the JSON parser refuses: what is wrong, where, in each language, and
// not in the parser's own words.
TEST_F(Reasons, OfBytesThatAreNotJsonSayWhatAndWhere) {
    const NotJson cases[] = {
        // The column counts characters: "ñ" is two bytes.
        {"two commas", "{\n    \"format\": \"kintora-rula\",\n    \"ñ\": 1,,\n}\n", 3, 13,
         u"un objeto no termina con «}» donde debe",
         u"an object does not end with “}” where it should"},
        {"no colon", "{\n  \"format\" \"kintora-rula\"\n}", 2, 13, u"falta «:» tras un nombre",
         u"a name is not followed by “:”"},
        {"a misspelt value", "{\"format\": tru}", 1, 13, u"hay un valor no válido",
         u"a value is not valid"},
        {"unclosed text", "{\"format\": \"kintora", 1, 20, u"falta la comilla que cierra un texto",
         u"a string lacks its closing quotation mark"},
        {"text after the end", "{}\n{}", 2, 1, u"sobra texto tras el final",
         u"there is text after the end"},
    };
    for (bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Spanish");
        if (english) {
            ASSERT_TRUE(installEnglish());
        }
        for (const NotJson& c : cases) {
            SCOPED_TRACE(c.name);
            QJsonParseError parser;
            QJsonDocument::fromJson(c.bytes, &parser);
            ASSERT_NE(parser.error, QJsonParseError::NoError);
            const QString where =
                english ? QStringLiteral(
                              "Cannot read the assessment: it is not valid JSON (line "
                              "%1, column %2): %3.")
                        : QStringLiteral(
                              "No se puede leer la evaluación: no es JSON válido "
                              "(línea %1, columna %2): %3.");
            try {
                fromJson(c.bytes);
                ADD_FAILURE() << "read";
            } catch (const RecordError& e) {
                const QString reason = QString::fromUtf16(english ? c.english : c.spanish);
                EXPECT_EQ(e.message().toStdString(),
                          where.arg(c.line).arg(c.column).arg(reason).toStdString());
                EXPECT_FALSE(e.message().contains(parser.errorString(), Qt::CaseInsensitive))
                    << parser.errorString().toStdString();
            }
        }
    }
}

// Every kind of parser error has a reason of its own, and none is the parser's
// text.
TEST_F(Reasons, OfEachJsonErrorAreTheirOwn) {
    QSet<QString> reasons;
    int kinds = 0;
    for (int e = QJsonParseError::UnterminatedObject; e <= QJsonParseError::GarbageAtEnd; ++e) {
        const auto error = static_cast<QJsonParseError::ParseError>(e);
        QJsonParseError parser;
        parser.error = error;
        const QString reason = jsonErrorReason(error);
        EXPECT_NE(reason, parser.errorString());
        reasons.insert(reason);
        ++kinds;
    }
    EXPECT_EQ(reasons.size(), kinds) << "two kinds of error give the same reason";
}

}  // namespace
}  // namespace kintora::record::test
