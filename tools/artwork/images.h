// Turning drawings into the stored formats: 16-colour glyphs, 24-bit
// illustrations and the JPEG backdrop.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace artwork {

// The sixteen colours of the Windows VGA palette.
const QList<QRgb>& vgaPalette();

// Maps every pixel to the nearest VGA colour; pixels less than half opaque
// become fully transparent (an extra, seventeenth palette entry).
QImage toSixteenColours(const QImage& drawing);

// The greyed twin of a line drawing, as disabled buttons show it: every
// opaque pixel becomes grey, with a white copy shifted down and right by
// `offset` pixels behind it.
QImage embossed(const QImage& lineDrawing, int offset);

// Writes `image` as a baseline JPEG through libjpeg. Returns false (with a
// message on stderr) if the file cannot be written.
bool writeJpeg(const QImage& image, const QString& path, int quality);

}  // namespace artwork
