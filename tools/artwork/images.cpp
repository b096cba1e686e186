/*
 * Converts finished drawings into the pixel formats that get saved, and provides the canvas they
 * are painted on. The two glyph helpers treat alpha 128 as the border between drawn and empty, so
 * their results have no half-transparent pixels. The JPEG writer feeds libjpeg row by row and
 * reports failure only after closing the file. The canvas function at the end lets a paint
 * callback work in unscaled units whatever the output scale.
 */
#include "tools/artwork/images.h"

// clang-format off
#include <cstdio>  // jpeglib.h uses FILE and size_t without including them
#include <jpeglib.h>
// clang-format on

namespace artwork {

const QList<QRgb>& vgaPalette() {
    static const QList<QRgb> palette = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    return palette;
}

QImage toSixteenColours(const QImage& drawing) {
    // The unpremultiplied format matters: setting the alpha byte to 255 below then leaves the
    // pixel's true colour. Alpha 127 becomes fully transparent, 128 fully opaque.
    QImage argb = drawing.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            line[x] = qAlpha(line[x]) < 128 ? qRgba(0, 0, 0, 0) : (line[x] | 0xff000000u);
    }
    // This is a copy, so the shared palette keeps sixteen entries; the transparent entry gets
    // index 16.
    QList<QRgb> table = vgaPalette();
    table.append(qRgba(0, 0, 0, 0));
    // Nearest-colour mapping without dithering keeps small glyphs clean.
    QImage indexed = argb.convertToFormat(QImage::Format_Indexed8, table,
                                          Qt::ThresholdDither | Qt::ThresholdAlphaDither);
    indexed.setDotsPerMeterX(drawing.dotsPerMeterX());
    indexed.setDotsPerMeterY(drawing.dotsPerMeterY());
    return indexed;
}

QImage embossed(const QImage& lineDrawing, int offset) {
    const QImage src = lineDrawing.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    auto opaque = [&](int x, int y) { return qAlpha(src.pixel(x, y)) >= 128; };
    // The white copy is laid down completely before the grey pass, so grey wins where they
    // overlap. With offset 1, pixel (3,4) puts white at (4,5), which turns grey if (4,5) is itself
    // opaque.
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            if (!opaque(x, y)) continue;
            const int hx = x + offset, hy = y + offset;
            // Only the right and bottom edges are checked, so the offset must not be negative.
            if (hx < out.width() && hy < out.height()) out.setPixel(hx, hy, qRgb(255, 255, 255));
        }
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            if (opaque(x, y)) out.setPixel(x, y, qRgb(128, 128, 128));
    return out;
}

bool writeJpeg(const QImage& image, const QString& path, int quality) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::FILE* file = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!file) {
        std::perror(path.toLocal8Bit().constData());
        return false;
    }
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);  // a libjpeg error ends the tool with its message
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
    cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, which must therefore be set first. They also
    // reset quality and density, so those follow.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.density_unit = 1;  // dots per inch
    cinfo.X_density = cinfo.Y_density = 96;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The error flag has to be read while the stream is open. Closing flushes the remaining bytes
    // and can fail too, hence both results count.
    const bool ok = std::ferror(file) == 0;
    if (std::fclose(file) != 0 || !ok) {
        std::fprintf(stderr, "%s: write failed\n", path.toLocal8Bit().constData());
        return false;
    }
    return true;
}

}  // namespace artwork

#include <QPainter>

#include "tools/artwork/artwork.h"

namespace artwork {

QImage drawn(QSize size, int scale, const QColor& background, bool antialias,
             const std::function<void(QPainter&)>& paint) {
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, antialias);
    p.setRenderHint(QPainter::TextAntialiasing, antialias);
    // The callback draws in units of `size`; at scale 2 one unit covers two pixels.
    p.scale(scale, scale);
    paint(p);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace artwork
