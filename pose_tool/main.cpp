// kintora-pose [--axis X1,Y1,X2,Y2] [--person X,Y] [--rate all|10|5] PHOTO|CLIP...
// For each photo, one JSON object on a line: the joints the pose model proposes,
// in the photo's pixels after its EXIF orientation, each with the reasons it is
// doubtful (pose/pose_judgement.h), the posture's angles for each side of the
// worker, which way the body faces and whether it is seen from the side or the
// front, and the hip centres of the bodies seen when there were several. Photos
// are read as the program reads them (photo/: regular files only, within its byte
// and pixel limits, whole). A photo it cannot read, or without a body, gives a
// message on standard error (in English: this is a tool for scripts) and the exit
// status 1; the next photos are still processed.
//
// A file named .mp4, .mov or .m4v (in any case) is a clip: it is analysed as the
// program analyses one (cycle/analysis.h: the body followed from frame to frame,
// its joints smoothed over time), at every frame or 10 or 5 frames a second
// (--rate), and gives one line per analysed frame: its time, the joints, the
// angles, the judgement and the options each side's angles propose. A clip the
// video module cannot read, or cut short, gives a message (after the lines of the
// frames it had) and the exit status 1.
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
#include "cycle/analysis.h"
#include "photo/photo_error.h"
#include "photo/photo_file.h"
#include "pose/pose.h"
#include "pose/pose_judgement.h"
#include "pose/pose_posture.h"

namespace {

using namespace kintora;

// Messages go out in the terminal's local 8-bit encoding, while the JSON lines on standard output
// are UTF-8. The newline is added here, so callers pass the text without one.
void error(const QString& text) {
    std::fprintf(stderr, "kintora-pose: %s\n", text.toLocal8Bit().constData());
}

// Returns the string with its quotes on, ready to be put after a colon. A path such as C:\a comes
// out as "C:\\a".
QString jsonString(const QString& s) {
    QString out = QStringLiteral("\"");
    for (const QChar c : s) {
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (c.unicode() < 0x20) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        } else {
            // Everything else is copied one UTF-16 unit at a time, so the two halves of a
            // surrogate pair stay next to each other and join again when the line is turned into
            // UTF-8.
            out += c;
        }
    }
    return out + u'"';
}

// The 'f' format never writes an exponent, and QString::number uses a dot whatever the locale, as
// JSON needs. The value must be finite, since NaN and infinity have no JSON form.
QString number(double v, int decimals) { return QString::number(v, 'f', decimals); }

// An angle that was not measured is null, which a reader can tell from a measured 0.0.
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
    // Not reached for the views above. With no default in the switch, the compiler can warn when a
    // new view is added without a name.
    return {};
}

// The judgement of the view, with the measures it comes from, and the view the
// body calls for (null when it does not say).
QString judgementJson(const pose::ViewJudgement& j) {
    // Any facing but right or left is written as "unknown"; the aspect below falls back to
    // "unclear" in the same way.
    const char* facing = j.facing == pose::Facing::Right  ? "right"
                         : j.facing == pose::Facing::Left ? "left"
                                                          : "unknown";
    const char* aspect = j.aspect == pose::Aspect::Lateral   ? "lateral"
                         : j.aspect == pose::Aspect::Frontal ? "frontal"
                                                             : "unclear";
    // The facing proposes a lateral view first, and a frontal aspect then overrides it. A body
    // facing right with an unclear aspect still gives right_lateral, but with a frontal aspect it
    // gives frontal.
    std::optional<posture::View> view = pose::lateralViewFor(j.facing);
    if (j.aspect == pose::Aspect::Frontal) view = posture::View::Frontal;
    // A measure that could not be worked out may be NaN or infinite, which would make the whole
    // line invalid JSON, so it is written as null.
    const auto finite = [](double v) {
        return std::isfinite(v) ? number(v, 3) : QStringLiteral("null");
    };
    // The placeholder of "view" has no quotes round it, unlike the two before it, because its
    // value may be a bare null; a view's name brings its own quotes.
    return QStringLiteral(
               "{\"facing\": \"%1\", \"aspect\": \"%2\", \"view\": %3, \"head_turn\": %4, "
               "\"nose_ahead\": %5, \"shoulder_spread\": %6, \"side_balance\": %7}")
        .arg(QLatin1StringView(facing), QLatin1StringView(aspect),
             view ? u'"' + viewName(*view) + u'"' : QStringLiteral("null"), finite(j.headTurn),
             finite(j.noseAhead), finite(j.shoulderSpread), finite(j.sideBalance));
}

// The set of doubts is tested flag by flag in the order of pose::kDoubts, so the names come in a
// fixed order. A joint without doubts gives [].
QString doubtsJson(pose::Doubts doubts) {
    QString out = QStringLiteral("[");
    for (const pose::Doubt d : pose::kDoubts)
        if (doubts & d) {
            // The text starts as the bracket alone, of size 1, so a greater size means that a name
            // is already there and a comma is due.
            if (out.size() > 1) out += QStringLiteral(", ");
            out += u'"' + QLatin1StringView(pose::doubtName(d)) + u'"';
        }
    return out + u']';
}

// The placeholders stand without quotes because angle() gives either a number or null. All five
// keys are present whatever was measured.
QString anglesJson(const posture::Angles& a) {
    return QStringLiteral(
               "{\"trunk_flexion\": %1, \"neck_flexion\": %2, \"upper_arm_flexion\": %3, "
               "\"elbow_flexion\": %4, \"wrist_flexion\": %5}")
        .arg(angle(a.trunkFlexion), angle(a.neckFlexion), angle(a.upperArmFlexion),
             angle(a.elbowFlexion), angle(a.wristFlexion));
}

// The landmarks, each with its flags, without the braces round them.
QString jointsJson(const std::array<pose::Joint, pose::kLandmarkCount>& joints,
                   const std::array<pose::Doubts, pose::kLandmarkCount>& doubts) {
    // The joints, their doubts and the landmark names share one index, so the three must stay in
    // the same order. The callers open the object before this text and close it with the brace
    // that begins their "angles" text.
    QString out;
    for (int i = 0; i < pose::kLandmarkCount; ++i) {
        const pose::Joint& j = joints[i];
        if (i) out += QStringLiteral(", ");
        out += QStringLiteral("\"%1\": {\"x\": %2, \"y\": %3, \"visibility\": %4, \"flags\": %5}")
                   .arg(QLatin1StringView(pose::kLandmarkNames[i].data(),
                                          pose::kLandmarkNames[i].size()),
                        number(j.at.x, 2), number(j.at.y, 2), number(j.visibility, 3),
                        doubtsJson(doubts[i]));
    }
    return out;
}

// The options proposed for the upper arm, lower arm, wrist, neck and trunk (0 for
// one not measured).
QString optionsJson(const kintora::cycle::Options& options) {
    // The position in the list tells which body part an option is for, so a part not measured
    // keeps its place as 0 and is not left out.
    QString out = QStringLiteral("[");
    for (std::size_t i = 0; i < options.size(); ++i)
        out += QStringLiteral("%1%2").arg(i ? QStringLiteral(", ") : QString()).arg(options[i]);
    return out + u']';
}

// Exactly `count` numbers separated by commas.
template <int count>
std::optional<std::array<double, count>> parseNumbers(const QString& text) {
    // split keeps empty parts, so "1,2," has three parts and is refused where two numbers are
    // wanted.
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

// The hip centre comes first and the shoulder centre second, as the usage text says:
// "100,400,300,380" is a body with its hips at (100, 400) and its shoulders at (300, 380).
std::optional<pose::Axis> parseAxis(const QString& text) {
    const auto v = parseNumbers<4>(text);
    if (!v) return std::nullopt;
    return pose::Axis{{(*v)[0], (*v)[1]}, {(*v)[2], (*v)[3]}};
}

// Takes two numbers, as in "320,240", in the pixels of the upright photo or of the clip's first
// frame.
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
            // The limits shown here and for the megapixels are taken from the photo reader's
            // constants, so the messages follow a change in them. The integer division drops any
            // fraction.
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
    // Reached only by a kind that the switch does not name, so a message is never left with empty
    // brackets.
    return QStringLiteral("unreadable");
}

QString describe(pose::Error e) {
    switch (e) {
        case pose::Error::NoBody:
            // The squares the model searches are upright, so a lying or bent body may be missed;
            // the hint names the option that replaces the search with one crop along the body's
            // axis.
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
        // Callers ask only after a failure, so None has no text of its own and falls through to
        // the empty string.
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
    // The request below carries only a pointer, the size and the row length, so the pixel layout
    // has to be settled here: three bytes a pixel, red first.
    image.convertTo(QImage::Format_RGB888);
    // The conversion may need a new buffer; a null image means it could not be had, and there
    // would be no pixels to pass on.
    if (image.isNull()) {
        error(QStringLiteral("%1: cannot read the photo (out of memory)").arg(path));
        return false;
    }
    pose::Request request;
    // The request points into the image's own pixels, so the image must stay alive and unchanged
    // until propose returns. The row length is passed apart from the width because QImage pads
    // rows to four bytes: a row of 101 pixels holds 303 bytes but takes 304.
    request.photo = {image.constBits(), image.width(), image.height(),
                     static_cast<std::size_t>(image.bytesPerLine())};
    request.axis = axis;
    request.person = person;
    const pose::Result result = module.propose(request);
    if (result.error != pose::Error::None) {
        error(QStringLiteral("%1: %2 (%3)")
                  .arg(path, describe(result.error), QString::fromStdString(result.message)));
        // A missing or unreadable model would fail every later photo in the same way, so it stops
        // the run. Other errors, such as no body found, concern this photo alone.
        fatal = result.error == pose::Error::ModelMissing ||
                result.error == pose::Error::ModelUnreadable;
        return false;
    }
    QString line = QStringLiteral("{\"photo\": %1, \"width\": %2, \"height\": %3, \"joints\": {")
                       .arg(jsonString(path))
                       .arg(image.width())
                       .arg(image.height());
    // Judged once and used twice: the doubts of the joints depend on it, and it is printed further
    // down.
    const pose::ViewJudgement judgement = pose::judgeView(result);
    const auto doubts = pose::doubtfulJoints(result, image.width(), image.height(), judgement);
    line += jointsJson(result.joints, doubts);
    // Both sides are measured in this one view, that of the side seen better, with the right side
    // winning a tie. It is always lateral, so it may differ from the "view" in the judgement,
    // which can be frontal or null.
    const posture::View view = pose::moreVisibleLateralView(result);
    const auto right = posture::measure(pose::postureOf(result, pose::Side::Right, view));
    const auto left = posture::measure(pose::postureOf(result, pose::Side::Left, view));
    line += QStringLiteral("}, \"angles\": {\"view\": \"%1\", \"right\": %2, \"left\": %3}")
                .arg(viewName(view), anglesJson(right), anglesJson(left));
    line += QStringLiteral(", \"judgement\": %1").arg(judgementJson(judgement));
    // The key is left out for a single body, so a reader can take its presence to mean that there
    // were several people to choose from.
    if (result.bodies.size() > 1) {
        line += QStringLiteral(", \"bodies\": [");
        for (std::size_t i = 0; i < result.bodies.size(); ++i)
            line += QStringLiteral("%1[%2, %3]")
                        .arg(i ? QStringLiteral(", ") : QString(), number(result.bodies[i].x, 2),
                             number(result.bodies[i].y, 2));
        line += u']';
    }
    // The line is written only once it is complete, so a photo that failed above leaves nothing on
    // standard output.
    line += QStringLiteral("}\n");
    std::fputs(line.toUtf8().constData(), stdout);
    // Flushed after each photo so that a program reading through a pipe gets the line at once and
    // not when the buffer fills.
    std::fflush(stdout);
    return true;
}

// Goes by the end of the name alone, without opening the file: "A.MP4" is a clip, and a clip under
// another name is handed to the photo reader.
bool isClip(const QString& path) {
    for (const char* suffix : {".mp4", ".mov", ".m4v"})
        if (path.endsWith(QLatin1StringView(suffix), Qt::CaseInsensitive)) return true;
    return false;
}

QString describe(video::Error e) {
    switch (e) {
        case video::Error::File:
            return QStringLiteral("cannot open the file");
        case video::Error::NotAVideo:
            return QStringLiteral("neither an MP4 nor a MOV clip");
        case video::Error::NoVideo:
            return QStringLiteral("the clip has no video");
        case video::Error::NoFrames:
            return QStringLiteral("the clip has no frames");
        case video::Error::TooLarge:
            return QStringLiteral("the frames are too large");
        case video::Error::Unsupported:
            return QStringLiteral("a codec that cannot be decoded");
        case video::Error::Damaged:
            return QStringLiteral("the clip is damaged or cut short");
        case video::Error::None:
            break;
    }
    return {};
}

// Returns whether the clip was analysed to its end; fatal as for a photo.
bool processClip(const QString& path, cycle::Rate rate, const std::optional<pose::Point>& person,
                 bool& fatal) {
    // There is no axis among the settings filled in here: --axis serves photos only, and a clip's
    // worker is picked with --person.
    cycle::Settings settings;
    settings.clip = path.toStdString();
    settings.rate = rate;
    settings.person = person;
    // The whole clip is analysed before the first line is printed, so a long clip shows nothing
    // until its end.
    const cycle::Analysis a = cycle::analyse(settings, nullptr);
    // The frames are printed before the failure is looked at, so a clip cut short still gives the
    // lines of the frames it had.
    for (std::size_t i = 0; i < a.frames.size(); ++i) {
        const cycle::FrameDetail& f = a.frames[i];
        QString line = QStringLiteral("{\"video\": %1, \"time\": %2, \"width\": %3, \"height\": %4")
                           .arg(jsonString(path), number(f.time, 3))
                           .arg(a.info.width)
                           .arg(a.info.height);
        // A frame in which no body was found still gives a line, with its time and "body": false,
        // so that the times in the output have no holes; the joints and all that follows from them
        // are then left out.
        line += QStringLiteral(", \"body\": %1").arg(f.body ? "true" : "false");
        if (f.body) {
            line += QStringLiteral(", \"tracked\": %1, \"joints\": {")
                        .arg(f.tracked ? "true" : "false");
            // The doubts, view, angles and judgement come ready with the frame. Unlike
            // processPhoto, nothing is measured here.
            line += jointsJson(f.joints, f.doubts);
            line +=
                QStringLiteral("}, \"angles\": {\"view\": \"%1\", \"right\": %2, \"left\": %3}")
                    .arg(viewName(f.view), anglesJson(f.right.angles), anglesJson(f.left.angles));
            line += QStringLiteral(", \"judgement\": %1").arg(judgementJson(f.judgement));
            // The two sides' lists are read with the frame's own index, so each must hold an entry
            // for every frame with a body, at the same position as in a.frames.
            line += QStringLiteral(", \"options\": {\"right\": %1, \"left\": %2}")
                        .arg(optionsJson(a.right[i].options), optionsJson(a.left[i].options));
        }
        line += QStringLiteral("}\n");
        std::fputs(line.toUtf8().constData(), stdout);
    }
    // Flushed before any error message, so that the lines come ahead of it when both streams go to
    // the same place.
    std::fflush(stdout);
    switch (a.failure) {
        case cycle::Failure::None:
            return true;
        case cycle::Failure::Module:
            error(QStringLiteral("%1: the video or pose module is not available (%2)")
                      .arg(path, QString::fromStdString(a.message)));
            fatal = true;
            return false;
        case cycle::Failure::Video:
            // The trouble lies in this clip, so fatal stays unset and the next arguments are still
            // processed.
            error(QStringLiteral("%1: %2 (%3)")
                      .arg(path, describe(a.videoError), QString::fromStdString(a.message)));
            return false;
        case cycle::Failure::Pose:
            error(QStringLiteral("%1: %2 (%3)")
                      .arg(path, describe(a.poseError), QString::fromStdString(a.message)));
            fatal = true;
            return false;
    }
    return false;
}

// Returns the exit status 2, so that main can end with it directly and a script can tell a wrong
// command line from a photo that failed, which gives 1. The text goes to standard error to keep
// standard output for JSON.
int usage() {
    std::fputs(
        "usage: kintora-pose [--axis HIP_X,HIP_Y,SHOULDER_X,SHOULDER_Y] [--person X,Y]\n"
        "                    [--rate all|10|5] PHOTO|CLIP...\n"
        "  Prints one JSON line a photo: the joints with the \"flags\" that make them\n"
        "  doubtful, the angles of each side, the \"judgement\" of the view (which way the\n"
        "  body faces, lateral or frontal, and the measures used) and, when the photo\n"
        "  shows several people, \"bodies\": the hip centres of those seen.\n"
        "  --axis    the hip centre and shoulder centre of a lying, bent or tilted body\n"
        "  --person  a point on the person to propose joints for, on a photo of several\n"
        "            (not needed with --axis, which names the body)\n"
        "  --rate    the frames of a clip analysed: all (the default), or 10 or 5 a second\n"
        "  Coordinates are in the photo's pixels, upright as its EXIF orientation shows it.\n"
        "  A file named .mp4, .mov or .m4v is a clip: the body is followed from frame to\n"
        "  frame, and each analysed frame gives a line with its \"time\" in seconds, its\n"
        "  joints smoothed over time, the angles, the judgement and the \"options\" each\n"
        "  side's angles propose (upper arm, lower arm, wrist, neck, trunk; 0 where not\n"
        "  measured); --person is then a point on the worker in the first frame.\n",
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
    cycle::Rate rate = cycle::Rate::EveryFrame;
    // All the arguments are read before any photo is processed, so an option holds for every
    // photo, even those named before it; when one is repeated, the last counts.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--axis")) {
            // The bound is tested first, so args[i + 1] is read only when it exists. The value is
            // then stepped over, which lets one that starts with a minus sign, such as "-5,10",
            // pass without being taken for an option.
            if (i + 1 >= args.size() || !(axis = parseAxis(args[i + 1]))) return usage();
            ++i;
        } else if (args[i] == QStringLiteral("--person")) {
            if (i + 1 >= args.size() || !(person = parsePoint(args[i + 1]))) return usage();
            ++i;
        } else if (args[i] == QStringLiteral("--rate")) {
            if (i + 1 >= args.size()) return usage();
            const QString r = args[++i];
            if (r == QStringLiteral("all"))
                rate = cycle::Rate::EveryFrame;
            else if (r == QStringLiteral("10"))
                rate = cycle::Rate::TenPerSecond;
            else if (r == QStringLiteral("5"))
                rate = cycle::Rate::FivePerSecond;
            else
                return usage();
        } else if (args[i] == QStringLiteral("--")) {
            // All that follows "--" is a path, which is how a file whose name starts with a dash
            // can be given.
            photos += args.mid(i + 1);
            break;
        } else if (args[i].startsWith(u'-') && args[i].size() > 1) {
            // An unknown option ends the run before any work is done. A lone "-" has size 1 and is
            // taken as a file name.
            return usage();
        } else {
            photos += args[i];
        }
    }
    if (photos.isEmpty()) return usage();

    // A pointer, because the reference has to be obtained inside the try block and used after it.
    // The module is loaded once for all the photos, and also when only clips are given, so without
    // it the run ends here in either case.
    const pose::Interface* module = nullptr;
    try {
        module = &kintora::module<pose::Interface>();
    } catch (const ModuleError& e) {
        error(QStringLiteral("the pose module is not available: %1")
                  .arg(QString::fromLocal8Bit(e.what())));
        return 1;
    }
    // Once set to 1 it stays so: one failure among many photos shows in the exit status even when
    // the later ones succeed.
    int status = 0;
    for (const QString& photo : photos) {
        bool fatal = false;
        const bool done = isClip(photo) ? processClip(photo, rate, person, fatal)
                                        : processPhoto(*module, photo, axis, person, fatal);
        if (!done) status = 1;
        // Comes after the status is set, so a run that stops early also ends with 1.
        if (fatal) break;
    }
    return status;
}
