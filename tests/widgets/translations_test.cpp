// The English translation is whole: every entry of translations/kintora_en.ts is
// translated (none unfinished, vanished or obsolete), and it covers exactly the
// texts the code marks for translation today, as lupdate finds them afresh.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// What readTs gathers from one .ts file. An empty error means that the file was read to its end.
struct Entries {
    QSet<QString> keys;      // context, source and comment of each message
    QStringList unfinished;  // the keys of those not (or no longer) translated
    QString error;
};

// Walks the XML once, collecting the parts of a message and storing them at its end tag. A
// context's name comes before its messages, so context carries over from one message to the next.
Entries readTs(const QString& path) {
    Entries e;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        e.error = QStringLiteral("cannot open ") + path;
        return e;
    }
    QXmlStreamReader xml(&file);
    QString context, source, comment, translation, type;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("message")) {
                // Without this reset, a message with no comment would take over the comment of the
                // one before it and get a wrong key.
                source.clear(), comment.clear(), translation.clear(), type.clear();
            } else if (name == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (name == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (name == QLatin1String("comment")) {
                comment = xml.readElementText();
            } else if (name == QLatin1String("translation")) {
                // The attribute is read first because readElementText moves the reader on to the
                // end tag, where there are no attributes.
                type = xml.attributes().value(QLatin1String("type")).toString();
                translation = xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            const QString key = context + u'|' + source + u'|' + comment;
            e.keys.insert(key);
            // A finished translation has no type attribute, so any type counts as unfinished, and
            // so does an empty text.
            if (!type.isEmpty() || translation.isEmpty())
                e.unfinished << key + QStringLiteral(" [") + type + u']';
        }
    }
    // Malformed XML also ends the loop, leaving the keys read so far, so callers check error
    // before they trust the sets.
    if (xml.hasError()) e.error = xml.errorString();
    return e;
}

const QString kTs = QStringLiteral(KINTORA_SOURCE_DIR "/translations/kintora_en.ts");

TEST(EnglishTranslation, EveryEntryIsTranslated) {
    const Entries committed = readTs(kTs);
    ASSERT_TRUE(committed.error.isEmpty()) << committed.error.toStdString();
    // An empty file would have nothing unfinished and pass the next check.
    EXPECT_GT(committed.keys.size(), 0);
    EXPECT_TRUE(committed.unfinished.isEmpty()) << committed.unfinished.join(u'\n').toStdString();
}

TEST(EnglishTranslation, CoversExactlyTheTextsOfTheCode) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A new file in a temporary directory holds no earlier entries, so lupdate writes just what it
    // finds now and the committed file stays untouched.
    const QString fresh = dir.filePath(QStringLiteral("fresh_en.ts"));
    QStringList arguments;
    // A new source folder with translatable texts must be added here, or its entries in the .ts
    // are reported as stale.
    for (const char* folder : {"widgets", "questions", "measurement", "results", "app", "record",
                               "photo", "files", "catalog", "overview"})
        arguments << QStringLiteral(KINTORA_SOURCE_DIR "/") + QString::fromLatin1(folder);
    // The action levels' texts are the core's one list of them.
    arguments << QStringLiteral(KINTORA_SOURCE_DIR "/core/action_level.cpp");
    // Its classes' namespaces are read from the headers, included from the root.
    arguments << QStringLiteral("-I") << QStringLiteral(KINTORA_SOURCE_DIR);
    arguments << QStringLiteral("-extensions") << QStringLiteral("cpp,h")
              << QStringLiteral("-locations") << QStringLiteral("none") << QStringLiteral("-silent")
              << QStringLiteral("-ts") << fresh;
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    lupdate.start(QStringLiteral(KINTORA_LUPDATE), arguments);
    ASSERT_TRUE(lupdate.waitForStarted(30000));
    if (!lupdate.waitForFinished(120000)) {
        // The process is killed and waited for before FAIL returns, so that QProcess is not
        // destroyed while it still runs.
        lupdate.kill();
        lupdate.waitForFinished(5000);
        FAIL() << "lupdate did not end";
    }
    ASSERT_EQ(lupdate.exitCode(), 0);

    const Entries code = readTs(fresh), committed = readTs(kTs);
    ASSERT_TRUE(code.error.isEmpty()) << code.error.toStdString();
    ASSERT_TRUE(committed.error.isEmpty()) << committed.error.toStdString();
    // Guards against a scan that found next to nothing, for instance after a folder was moved. The
    // fresh file's unfinished list is ignored, as new entries have no translation yet.
    EXPECT_GT(code.keys.size(), 200);
    // Differences are taken both ways. A text reworded in the code shows up twice: its new wording
    // as missing and its old one as stale.
    QStringList missing = (code.keys - committed.keys).values(),
                stale = (committed.keys - code.keys).values();
    // QSet has no fixed order, so sorting keeps the failure messages the same from run to run.
    missing.sort(), stale.sort();
    EXPECT_TRUE(missing.isEmpty()) << "not in the .ts (run the update_translations target):\n"
                                   << missing.join(u'\n').toStdString();
    EXPECT_TRUE(stale.isEmpty()) << "no longer in the code:\n" << stale.join(u'\n').toStdString();
}

}  // namespace
