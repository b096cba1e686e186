// What the photo window's tests share: a photo of a stick figure whose joints
// lie at known pixels, written as a JPEG or PNG, and its posture.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QString>

#include "core/posture_geometry.h"

namespace kintora::test {

// A worker seen from their right side (facing the photo's right), bent forward a
// little, the arm forward, the elbow bent near 60 degrees.
inline posture::Posture stickFigurePosture() {
    using posture::Joint;
    posture::Posture p;
    p.view = posture::View::RightLateral;
    p[Joint::Shoulder] = posture::Point{400, 200};
    p[Joint::Elbow] = posture::Point{440, 300};
    p[Joint::Wrist] = posture::Point{540, 310};
    p[Joint::Knuckles] = posture::Point{580, 330};
    p[Joint::Hip] = posture::Point{380, 400};
    p[Joint::Knee] = posture::Point{480, 420};
    p[Joint::Ear] = posture::Point{430, 140};
    p[Joint::OtherShoulder] = posture::Point{395, 205};
    p[Joint::OtherHip] = posture::Point{375, 405};
    return p;
}

// The figure drawn on an 800 x 600 photo, with a face of fine black and white
// squares around the ear.
inline QImage stickFigurePhoto() {
    using posture::Joint;
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const posture::Posture p = stickFigurePosture();
    auto at = [&](Joint j) { return QPointF(p[j]->x, p[j]->y); };
    for (int y = 100; y < 180; y += 4)
        for (int x = 400; x < 470; x += 4)
            if ((x / 4 + y / 4) % 2) painter.fillRect(x, y, 4, 4, Qt::black);
    painter.setPen(QPen(Qt::darkBlue, 6));
    painter.drawLine(at(Joint::Shoulder), at(Joint::Elbow));
    painter.drawLine(at(Joint::Elbow), at(Joint::Wrist));
    painter.drawLine(at(Joint::Wrist), at(Joint::Knuckles));
    painter.drawLine(at(Joint::Hip), at(Joint::Shoulder));
    painter.drawLine(at(Joint::Hip), at(Joint::Knee));
    painter.drawLine(at(Joint::Shoulder), at(Joint::Ear));
    painter.setBrush(Qt::red);
    for (Joint j : posture::kJoints) painter.drawEllipse(at(j), 5, 5);
    return image;
}

// `jpeg` with an EXIF block right after its start saying how the picture is to
// be turned to be seen upright (orientation 1 to 8).
inline QByteArray withExifOrientation(const QByteArray& jpeg, int orientation) {
    QByteArray tiff("MM\0*\0\0\0\x08", 8);    // big-endian, first directory at 8
    tiff += QByteArray("\0\x01", 2);          // one entry
    tiff += QByteArray("\x01\x12\0\x03", 4);  // orientation, SHORT
    tiff += QByteArray("\0\0\0\x01", 4);      // one value
    tiff += char(0);
    tiff += char(orientation);
    tiff += QByteArray("\0\0", 2);
    tiff += QByteArray("\0\0\0\0", 4);  // no next directory
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(payload.size()) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    segment += payload;
    return jpeg.left(2) + segment + jpeg.mid(2);
}

}  // namespace kintora::test
