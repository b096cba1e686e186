// kintora-pose [--axis X1,Y1,X2,Y2] PHOTO...
// For each photo, one JSON object on a line: the joints the pose model proposes,
// in the photo's pixels after its EXIF orientation, and the posture's angles for
// each side of the worker. A photo it cannot read, or without a body, gives a
// message on standard error (in English: this is a tool for scripts) and the
// exit status 1; the next photos are still processed.
#include "core/module_loader.h"
#include "core/posture_geometry.h"
#include "pose/pose.h"
#include "pose/pose_posture.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>
#include <string>

namespace {

using namespace kintora;

void error(const QString& text) {
    std::fprintf(stderr, "kintora-pose: %s\n", text.toLocal8Bit().constData());
}

QString jsonString(const QString& s) {
    QString out = QStringLiteral("\"");
    for (const QChar c : s) {
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (c.unicode() < 0x20) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        } else {
            out += c;
        }
    }
    return out + u'"';
}

QString number(double v, int decimals) { return QString::number(v, 'f', decimals); }

QString angle(const std::optional<double>& v) { return v ? number(*v, 1) : QStringLiteral("null"); }

QString anglesJson(const posture::Angles& a) {
    return QStringLiteral(
               "{\"trunk_flexion\": %1, \"neck_flexion\": %2, \"upper_arm_flexion\": %3, "
               "\"elbow_flexion\": %4, \"wrist_flexion\": %5}")
        .arg(angle(a.trunkFlexion), angle(a.neckFlexion), angle(a.upperArmFlexion),
             angle(a.elbowFlexion), angle(a.wristFlexion));
}

std::optional<pose::Axis> parseAxis(const QString& text) {
    const QStringList parts = text.split(u',');
    if (parts.size() != 4) return std::nullopt;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toDouble(&ok);
        if (!ok) return std::nullopt;
    }
    return pose::Axis{{v[0], v[1]}, {v[2], v[3]}};
}

QString describe(pose::Error e) {
    switch (e) {
    case pose::Error::NoBody:
        return QStringLiteral("no body found (for a lying or bent body, give its axis with --axis)");
    case pose::Error::ModelMissing:
        return QStringLiteral("the pose model is not installed");
    case pose::Error::ModelUnreadable:
        return QStringLiteral("the pose model cannot be read");
    case pose::Error::BadPhoto:
        return QStringLiteral("the photo cannot be processed");
    case pose::Error::Cancelled:
        return QStringLiteral("cancelled");
    case pose::Error::None:
        break;
    }
    return {};
}

// Returns whether the photo gave a line; fatal is set when no later photo can.
bool processPhoto(const pose::Interface& module, const QString& path,
                  const std::optional<pose::Axis>& axis, bool& fatal) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        error(QStringLiteral("%1: cannot read the photo (%2)").arg(path, reader.errorString()));
        return false;
    }
    image.convertTo(QImage::Format_RGB888);
    pose::Request request;
    request.photo = {image.constBits(), image.width(), image.height(),
                     static_cast<std::size_t>(image.bytesPerLine())};
    request.axis = axis;
    const pose::Result result = module.propose(request);
    if (result.error != pose::Error::None) {
        error(QStringLiteral("%1: %2 (%3)")
                  .arg(path, describe(result.error), QString::fromStdString(result.message)));
        fatal = result.error == pose::Error::ModelMissing || result.error == pose::Error::ModelUnreadable;
        return false;
    }
    QString line = QStringLiteral("{\"photo\": %1, \"width\": %2, \"height\": %3, \"joints\": {")
                       .arg(jsonString(path))
                       .arg(image.width())
                       .arg(image.height());
    for (int i = 0; i < pose::kLandmarkCount; ++i) {
        const pose::Joint& j = result.joints[i];
        if (i) line += QStringLiteral(", ");
        line += QStringLiteral("\"%1\": {\"x\": %2, \"y\": %3, \"visibility\": %4}")
                    .arg(QLatin1StringView(pose::kLandmarkNames[i].data(), pose::kLandmarkNames[i].size()),
                         number(j.at.x, 2), number(j.at.y, 2), number(j.visibility, 3));
    }
    const posture::View view = pose::moreVisibleLateralView(result);
    const auto right = posture::measure(pose::postureOf(result, pose::Side::Right, view));
    const auto left = posture::measure(pose::postureOf(result, pose::Side::Left, view));
    line += QStringLiteral("}, \"angles\": {\"view\": \"%1\", \"right\": %2, \"left\": %3}}\n")
                .arg(view == posture::View::RightLateral ? QStringLiteral("right_lateral")
                                                          : QStringLiteral("left_lateral"),
                     anglesJson(right), anglesJson(left));
    std::fputs(line.toUtf8().constData(), stdout);
    std::fflush(stdout);
    return true;
}

int usage() {
    std::fputs("usage: kintora-pose [--axis HIP_X,HIP_Y,SHOULDER_X,SHOULDER_Y] PHOTO...\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    std::optional<pose::Axis> axis;
    QStringList photos;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--axis")) {
            if (i + 1 >= args.size() || !(axis = parseAxis(args[i + 1]))) return usage();
            ++i;
        } else if (args[i] == QStringLiteral("--")) {
            photos += args.mid(i + 1);
            break;
        } else if (args[i].startsWith(u'-') && args[i].size() > 1) {
            return usage();
        } else {
            photos += args[i];
        }
    }
    if (photos.isEmpty()) return usage();
    // Qt's own limit, stated: a photo whose pixels would take more memory is
    // refused before it is decoded.
    QImageReader::setAllocationLimit(256);

    const pose::Interface* module = nullptr;
    try {
        module = &kintora::module<pose::Interface>();
    } catch (const ModuleError& e) {
        error(QStringLiteral("the pose module is not available: %1").arg(QString::fromLocal8Bit(e.what())));
        return 1;
    }
    int status = 0;
    for (const QString& photo : photos) {
        bool fatal = false;
        if (!processPhoto(*module, photo, axis, fatal)) status = 1;
        if (fatal) break;
    }
    return status;
}
