// kintora-pose [--axis X1,Y1,X2,Y2] [--person X,Y] PHOTO...
// For each photo, one JSON object on a line: the joints the pose model proposes,
// in the photo's pixels after its EXIF orientation, each with the reasons it is
// doubtful (pose/pose_judgement.h), the posture's angles for each side of the
// worker, which way the body faces and whether it is seen from the side or the
// front, and the hip centres of the bodies seen when there were several. Photos
// are read as the program reads them (photo/: regular files only, within its byte
// and pixel limits, whole). A photo it cannot read, or without a body, gives a
// message on standard error (in English: this is a tool for scripts) and the exit
// status 1; the next photos are still processed.
#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "core/module_loader.h"
#include "core/posture_geometry.h"
#include "photo/photo_error.h"
#include "photo/photo_file.h"
#include "pose/pose.h"
#include "pose/pose_judgement.h"
#include "pose/pose_posture.h"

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

QString viewName(posture::View view) {
    switch (view) {
        case posture::View::RightLateral:
            return QStringLiteral("right_lateral");
        case posture::View::LeftLateral:
            return QStringLiteral("left_lateral");
        case posture::View::Frontal:
            return QStringLiteral("frontal");
    }
    return {};
}

// The judgement of the view, with the measures it comes from, and the view the
// body calls for (null when it does not say).
QString judgementJson(const pose::ViewJudgement& j) {
    const char* facing = j.facing == pose::Facing::Right  ? "right"
                         : j.facing == pose::Facing::Left ? "left"
                                                          : "unknown";
    const char* aspect = j.aspect == pose::Aspect::Lateral   ? "lateral"
                         : j.aspect == pose::Aspect::Frontal ? "frontal"
                                                             : "unclear";
    std::optional<posture::View> view = pose::lateralViewFor(j.facing);
    if (j.aspect == pose::Aspect::Frontal) view = posture::View::Frontal;
    const auto finite = [](double v) {
        return std::isfinite(v) ? number(v, 3) : QStringLiteral("null");
    };
    return QStringLiteral(
               "{\"facing\": \"%1\", \"aspect\": \"%2\", \"view\": %3, \"head_turn\": %4, "
               "\"nose_ahead\": %5, \"shoulder_spread\": %6, \"side_balance\": %7}")
        .arg(QLatin1StringView(facing), QLatin1StringView(aspect),
             view ? u'"' + viewName(*view) + u'"' : QStringLiteral("null"), finite(j.headTurn),
             finite(j.noseAhead), finite(j.shoulderSpread), finite(j.sideBalance));
}

QString doubtsJson(pose::Doubts doubts) {
    QString out = QStringLiteral("[");
    for (const pose::Doubt d : pose::kDoubts)
        if (doubts & d) {
            if (out.size() > 1) out += QStringLiteral(", ");
            out += u'"' + QLatin1StringView(pose::doubtName(d)) + u'"';
        }
    return out + u']';
}

QString anglesJson(const posture::Angles& a) {
    return QStringLiteral(
               "{\"trunk_flexion\": %1, \"neck_flexion\": %2, \"upper_arm_flexion\": %3, "
               "\"elbow_flexion\": %4, \"wrist_flexion\": %5}")
        .arg(angle(a.trunkFlexion), angle(a.neckFlexion), angle(a.upperArmFlexion),
             angle(a.elbowFlexion), angle(a.wristFlexion));
}

// Exactly `count` numbers separated by commas.
template <int count>
std::optional<std::array<double, count>> parseNumbers(const QString& text) {
    const QStringList parts = text.split(u',');
    if (parts.size() != count) return std::nullopt;
    std::array<double, count> v{};
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toDouble(&ok);
        if (!ok) return std::nullopt;
    }
    return v;
}

std::optional<pose::Axis> parseAxis(const QString& text) {
    const auto v = parseNumbers<4>(text);
    if (!v) return std::nullopt;
    return pose::Axis{{(*v)[0], (*v)[1]}, {(*v)[2], (*v)[3]}};
}

std::optional<pose::Point> parsePoint(const QString& text) {
    const auto v = parseNumbers<2>(text);
    if (!v) return std::nullopt;
    return pose::Point{(*v)[0], (*v)[1]};
}

// Why the photo reader refused a photo, in English.
QString readFailure(photo::PhotoError::Kind kind) {
    using Kind = photo::PhotoError::Kind;
    switch (kind) {
        case Kind::NotFound:
            return QStringLiteral("no such file");
        case Kind::AccessDenied:
            return QStringLiteral("permission denied");
        case Kind::Folder:
            return QStringLiteral("a folder");
        case Kind::NotAFile:
            return QStringLiteral("not a regular file");
        case Kind::ReadFailed:
            return QStringLiteral("read error");
        case Kind::Empty:
            return QStringLiteral("an empty file");
        case Kind::FileTooLarge:
            return QStringLiteral("larger than %1 MB").arg(photo::kMaxFileBytes / (1024 * 1024));
        case Kind::NotAnImage:
        case Kind::NotJpeg:
            return QStringLiteral("neither a JPEG nor a PNG image");
        case Kind::Truncated:
            return QStringLiteral("the image is cut short");
        case Kind::CorruptData:
            return QStringLiteral("the image is damaged inside");
        case Kind::CorruptExif:
            return QStringLiteral("its EXIF block, which holds the orientation, is damaged");
        case Kind::TooManyPixels:
            return QStringLiteral("more than %1 megapixels").arg(photo::kMaxPixels / 1'000'000);
        case Kind::SideTooLong:
        case Kind::StoredTooLarge:
            return QStringLiteral("too large");
        case Kind::Undecodable:
            return QStringLiteral("the image's data is damaged");
    }
    return QStringLiteral("unreadable");
}

QString describe(pose::Error e) {
    switch (e) {
        case pose::Error::NoBody:
            return QStringLiteral(
                "no body found (for a lying or bent body, give its axis with --axis)");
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
                  const std::optional<pose::Axis>& axis, const std::optional<pose::Point>& person,
                  bool& fatal) {
    QImage image;
    try {
        image = photo::decodeFullSize(photo::readEncodedPhoto(path));
    } catch (const photo::PhotoError& e) {
        error(QStringLiteral("%1: cannot read the photo (%2)").arg(path, readFailure(e.kind())));
        return false;
    }
    image.convertTo(QImage::Format_RGB888);
    if (image.isNull()) {
        error(QStringLiteral("%1: cannot read the photo (out of memory)").arg(path));
        return false;
    }
    pose::Request request;
    request.photo = {image.constBits(), image.width(), image.height(),
                     static_cast<std::size_t>(image.bytesPerLine())};
    request.axis = axis;
    request.person = person;
    const pose::Result result = module.propose(request);
    if (result.error != pose::Error::None) {
        error(QStringLiteral("%1: %2 (%3)")
                  .arg(path, describe(result.error), QString::fromStdString(result.message)));
        fatal = result.error == pose::Error::ModelMissing ||
                result.error == pose::Error::ModelUnreadable;
        return false;
    }
    QString line = QStringLiteral("{\"photo\": %1, \"width\": %2, \"height\": %3, \"joints\": {")
                       .arg(jsonString(path))
                       .arg(image.width())
                       .arg(image.height());
    const pose::ViewJudgement judgement = pose::judgeView(result);
    const auto doubts = pose::doubtfulJoints(result, image.width(), image.height(), judgement);
    for (int i = 0; i < pose::kLandmarkCount; ++i) {
        const pose::Joint& j = result.joints[i];
        if (i) line += QStringLiteral(", ");
        line += QStringLiteral("\"%1\": {\"x\": %2, \"y\": %3, \"visibility\": %4, \"flags\": %5}")
                    .arg(QLatin1StringView(pose::kLandmarkNames[i].data(),
                                           pose::kLandmarkNames[i].size()),
                         number(j.at.x, 2), number(j.at.y, 2), number(j.visibility, 3),
                         doubtsJson(doubts[i]));
    }
    const posture::View view = pose::moreVisibleLateralView(result);
    const auto right = posture::measure(pose::postureOf(result, pose::Side::Right, view));
    const auto left = posture::measure(pose::postureOf(result, pose::Side::Left, view));
    line += QStringLiteral("}, \"angles\": {\"view\": \"%1\", \"right\": %2, \"left\": %3}")
                .arg(viewName(view), anglesJson(right), anglesJson(left));
    line += QStringLiteral(", \"judgement\": %1").arg(judgementJson(judgement));
    if (result.bodies.size() > 1) {
        line += QStringLiteral(", \"bodies\": [");
        for (std::size_t i = 0; i < result.bodies.size(); ++i)
            line += QStringLiteral("%1[%2, %3]")
                        .arg(i ? QStringLiteral(", ") : QString(), number(result.bodies[i].x, 2),
                             number(result.bodies[i].y, 2));
        line += u']';
    }
    line += QStringLiteral("}\n");
    std::fputs(line.toUtf8().constData(), stdout);
    std::fflush(stdout);
    return true;
}

int usage() {
    std::fputs(
        "usage: kintora-pose [--axis HIP_X,HIP_Y,SHOULDER_X,SHOULDER_Y] [--person X,Y] PHOTO...\n"
        "  Prints one JSON line a photo: the joints with the \"flags\" that make them\n"
        "  doubtful, the angles of each side, the \"judgement\" of the view (which way the\n"
        "  body faces, lateral or frontal, and the measures used) and, when the photo\n"
        "  shows several people, \"bodies\": the hip centres of those seen.\n"
        "  --axis    the hip centre and shoulder centre of a lying, bent or tilted body\n"
        "  --person  a point on the person to propose joints for, on a photo of several\n"
        "            (not needed with --axis, which names the body)\n"
        "  Coordinates are in the photo's pixels, upright as its EXIF orientation shows it.\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    std::optional<pose::Axis> axis;
    std::optional<pose::Point> person;
    QStringList photos;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--axis")) {
            if (i + 1 >= args.size() || !(axis = parseAxis(args[i + 1]))) return usage();
            ++i;
        } else if (args[i] == QStringLiteral("--person")) {
            if (i + 1 >= args.size() || !(person = parsePoint(args[i + 1]))) return usage();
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

    const pose::Interface* module = nullptr;
    try {
        module = &kintora::module<pose::Interface>();
    } catch (const ModuleError& e) {
        error(QStringLiteral("the pose module is not available: %1")
                  .arg(QString::fromLocal8Bit(e.what())));
        return 1;
    }
    int status = 0;
    for (const QString& photo : photos) {
        bool fatal = false;
        if (!processPhoto(*module, photo, axis, person, fatal)) status = 1;
        if (fatal) break;
    }
    return status;
}
