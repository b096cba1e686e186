// Decoding of JPEG pictures through libjpeg.
#pragma once

#include <QByteArray>
#include <QImage>

namespace kintora::app {

// Decodes a whole JPEG file held in memory into QImage::Format_RGB32, the format
// the screen is drawn in, so it is shown without a conversion. Throws
// std::runtime_error naming what libjpeg reported when the data is not a JPEG
// picture, is damaged or is cut short.
QImage decodeJpeg(const QByteArray& bytes);

// Reads a JPEG picture from a file or a Qt resource and decodes it.
QImage loadJpeg(const QString& path);

}  // namespace kintora::app
