// kintora-artwork OUTPUT_DIR
//
// Draws every picture of the program and writes it, with its "@2x" variant,
// under OUTPUT_DIR (normally the source tree's resources/ folder), together with
// the resource list "pictures.qrc" that compiles them into the program. Also
// writes the icons installed for the desktop, under OUTPUT_DIR/icons/hicolor;
// the resource list leaves them out.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

#include "tools/artwork/artwork.h"
#include "tools/artwork/images.h"

namespace {

QString scaledName(const QString& name, int scale) {
    if (scale == 1) return name;
    const int dot = name.lastIndexOf(u'.');
    return name.left(dot) + QStringLiteral("@%1x").arg(scale) + name.mid(dot);
}

bool write(const artwork::Picture& picture, const QDir& out, int scale) {
    const QString path = out.filePath(scaledName(picture.name, scale));
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        std::fprintf(stderr, "cannot create the folder of %s\n", qPrintable(path));
        return false;
    }
    const QImage image = picture.draw(scale);
    if (image.size() != picture.size * scale) {
        std::fprintf(stderr, "%s: drawn at the wrong size\n", qPrintable(path));
        return false;
    }
    bool ok = false;
    switch (picture.format) {
        case artwork::Format::Glyph:
            ok = artwork::toSixteenColours(image).save(path, "PNG");
            break;
        case artwork::Format::Picture:
            ok = image.convertToFormat(QImage::Format_RGB888).save(path, "PNG");
            break;
        case artwork::Format::Jpeg:
            ok = artwork::writeJpeg(image, path, 85);
            break;
        case artwork::Format::Icon:
            ok = image.save(path, "PNG");
            break;
    }
    if (!ok) {
        std::fprintf(stderr, "%s: cannot write\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The resource list: every picture under the prefix the program loads them from.
bool writeResourceList(const QStringList& names, const QDir& out) {
    QFile file(out.filePath(QStringLiteral("pictures.qrc")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    QByteArray text = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/kintora\">\n";
    for (const QString& name : names) text += "  <file>" + name.toUtf8() + "</file>\n";
    text += "</qresource>\n</RCC>\n";
    return file.write(text) == text.size();
}

}  // namespace

int main(int argc, char** argv) {
    // Drawing text needs a font database but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kintora-artwork OUTPUT_DIR\n");
        return 2;
    }
    const QFontInfo font(QFont(QStringLiteral("Liberation Sans")));
    if (font.family() != QStringLiteral("Liberation Sans"))
        std::fprintf(stderr, "warning: Liberation Sans not found, using %s\n",
                     qPrintable(font.family()));

    const QDir out(QString::fromLocal8Bit(argv[1]));
    std::vector<artwork::Picture> pictures = artwork::glyphs();
    for (auto& p : artwork::postures()) pictures.push_back(std::move(p));

    bool ok = true;
    QStringList names;
    for (const auto& picture : pictures)
        for (int scale : {1, 2}) {
            ok = write(picture, out, scale) && ok;
            names << scaledName(picture.name, scale);
        }
    for (const auto& icon : artwork::desktopIcons()) ok = write(icon, out, 1) && ok;
    names.sort();
    return ok && writeResourceList(names, out) ? 0 : 1;
}
