// Reading a saved report back as anyone opening the file would: with poppler's
// tools (poppler-utils).
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

namespace kintora::test {

// Runs a poppler tool on a file and returns what it prints; fails the test when
// the tool is missing or does not finish.
inline QString poppler(const QString& tool, const QStringList& arguments) {
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForStarted(10000)) {
        ADD_FAILURE() << tool.toStdString() << " did not start: is poppler-utils installed?";
        return {};
    }
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(5000);
        ADD_FAILURE() << tool.toStdString() << " did not finish";
        return {};
    }
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF in reading order, column after column, as it comes out of
// poppler's pdftotext.
inline QString pdfLines(const QString& path) {
    return poppler(QStringLiteral("pdftotext"),
                   {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
}

// The text of a PDF in reading order, every run of blanks and line ends made one
// blank.
inline QString pdfText(const QString& path) { return pdfLines(path).simplified(); }

// Whether `text` holds `phrase` as whole words (blanks compared as one).
inline bool holds(const QString& text, const QString& phrase) {
    const QRegularExpression re(QStringLiteral("(^|\\s)") +
                                QRegularExpression::escape(phrase.simplified()) +
                                QStringLiteral("($|\\s)"));
    return re.match(text).hasMatch();
}

// How many pages a PDF has, as poppler's pdfinfo says; -1 when it does not say.
inline int pdfPageCount(const QString& file) {
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)\\n"))
                                          .match(poppler(QStringLiteral("pdfinfo"), {file}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of a PDF as laid out on its page, line by line.
inline QString pdfLayout(const QString& path) {
    return poppler(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                    path, QStringLiteral("-")});
}

// A word on the page and its box, in points from the page's top-left corner.
struct PdfWord {
    QString text;
    double left, top, right, bottom;
};

// Every word of a PDF's first page with its box (pdftotext -bbox).
inline std::vector<PdfWord> pdfWords(const QString& path) {
    const QString html =
        poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                              QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString text = m.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.push_back({text, m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

// How many images a PDF holds at `width` x `height` pixels (pdfimages -list),
// their transparency masks not counted.
inline int pdfImages(const QString& path, int width, int height) {
    const QStringList lines = poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path})
                                  .split(u'\n', Qt::SkipEmptyParts);
    int n = 0;
    for (const QString& line : lines) {
        const QStringList f = line.simplified().split(u' ');
        // page num type width height ...
        if (f.size() > 4 && f[2] == QStringLiteral("image") && f[3].toInt() == width &&
            f[4].toInt() == height)
            ++n;
    }
    return n;
}

// Every image in a PDF (pdfimages -list), masks not counted.
inline int pdfImageCount(const QString& path) {
    const QStringList lines = poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path})
                                  .split(u'\n', Qt::SkipEmptyParts);
    int n = 0;
    for (const QString& line : lines) {
        const QStringList f = line.simplified().split(u' ');
        if (f.size() > 4 && f[2] == QStringLiteral("image")) ++n;
    }
    return n;
}

}  // namespace kintora::test
