// kintora-pose run as a user runs it, on photos of people from Debian packages
// and on copies of them the test makes (turned, mirrored, scaled, recompressed,
// turned by their EXIF orientation only), against joints marked by hand
// (hand_marked.csv); and on photos it must refuse.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/posture_geometry.h"
#include "pose/pose.h"
#include "pose/pose_judgement.h"
#include "tests/support/damaged_jpeg.h"

namespace {

using kintora::posture::Joint;
using kintora::posture::View;

struct Mark {
    double x, y;
    bool estimated;
};
using Marks = std::map<std::string, Mark>;  // by joint name

std::map<std::string, Marks> handMarks() {
    std::map<std::string, Marks> marks;
    std::ifstream in(KINTORA_HAND_MARKS);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::stringstream row(line);
        std::string photo, joint, x, y, estimated;
        std::getline(row, photo, ',');
        std::getline(row, joint, ',');
        std::getline(row, x, ',');
        std::getline(row, y, ',');
        std::getline(row, estimated, ',');
        marks[photo][joint] = {std::stod(x), std::stod(y), estimated == "estimated"};
    }
    return marks;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

struct ToolRun {
    int exitCode = -1;
    std::vector<QJsonObject> lines;
    QString errors;
};

ToolRun runTool(const QStringList& args) {
    QProcess tool;
    tool.start(QStringLiteral(KINTORA_POSE_TOOL), args);
    ToolRun run;
    if (!tool.waitForFinished(120'000)) {
        tool.kill();
        tool.waitForFinished(5'000);
        ADD_FAILURE() << "kintora-pose did not finish within two minutes";
        return run;
    }
    run.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    for (const QByteArray& line : tool.readAllStandardOutput().split('\n')) {
        if (line.isEmpty()) continue;
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.constData();
        run.lines.push_back(doc.object());
    }
    run.errors = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

// A copy of a photo: how it is made from the original, and where it moves points.
struct Copy {
    const char* name;
    QTransform transform;  // applied to the pixels (before trueMatrix)
    bool mirrored = false;
    bool useAxis = false;   // a turned body needs its axis
    int jpegQuality = -1;   // -1: PNG
    bool exifOnly = false;  // the pixels stored turned back, with an EXIF orientation
};

std::vector<Copy> copies() {
    return {
        {"original", QTransform()},
        {"mirrored", QTransform(-1, 0, 0, 1, 0, 0), true},
        {"half size", QTransform::fromScale(0.5, 0.5)},
        {"four times", QTransform::fromScale(4, 4)},
        {"jpeg quality 40", QTransform(), false, false, 40},
        {"turned 30 degrees, axis", QTransform().rotate(30), false, true},
        {"turned 90 degrees, axis", QTransform().rotate(90), false, true},
        {"upside down, axis", QTransform().rotate(180), false, true},
        {"EXIF orientation", QTransform(), false, false, 92, true},
    };
}

std::string swapSide(const std::string& name) {
    if (name.rfind("left_", 0) == 0) return "right_" + name.substr(5);
    if (name.rfind("right_", 0) == 0) return "left_" + name.substr(6);
    return name;
}

Marks moved(const Marks& marks, const QTransform& map, bool mirrored) {
    Marks out;
    for (const auto& [name, m] : marks) {
        const QPointF p = map.map(QPointF(m.x, m.y));
        out[mirrored ? swapSide(name) : name] = {p.x(), p.y(), m.estimated};
    }
    return out;
}

QPointF centre(const Marks& marks, const char* a, const char* b) {
    QPointF sum;
    int n = 0;
    for (const char* name : {a, b}) {
        if (auto it = marks.find(name); it != marks.end()) {
            sum += QPointF(it->second.x, it->second.y);
            ++n;
        }
    }
    return sum / n;
}

double distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

QPointF jointAt(const QJsonObject& line, const std::string& name) {
    const QJsonObject j = line[QStringLiteral("joints")][QString::fromStdString(name)].toObject();
    return {j[QStringLiteral("x")].toDouble(NAN), j[QStringLiteral("y")].toDouble(NAN)};
}

// The posture of one side from named points (the hand's or the tool's).
template <class PointOf>
kintora::posture::Posture postureFrom(PointOf pointOf, bool right, View view) {
    const std::string own = right ? "right_" : "left_", other = right ? "left_" : "right_";
    kintora::posture::Posture p;
    p.view = view;
    const std::pair<Joint, std::string> names[] = {
        {Joint::Shoulder, own + "shoulder"}, {Joint::Elbow, own + "elbow"},
        {Joint::Wrist, own + "wrist"},       {Joint::Knuckles, own + "index"},
        {Joint::Hip, own + "hip"},           {Joint::Knee, own + "knee"},
        {Joint::Ear, own + "ear"},           {Joint::OtherShoulder, other + "shoulder"},
        {Joint::OtherHip, other + "hip"},
    };
    for (const auto& [joint, name] : names)
        if (auto q = pointOf(name)) p[joint] = kintora::posture::Point{q->x(), q->y()};
    return p;
}

// An angle the proposal misses by more than the 10 degrees the others are held
// to, with the bar it is held to instead (see the README's table).
struct KnownMiss {
    const char* side;  // "right" or "left", the worker's own
    const char* angle;
    double bar;
};

struct PhotoCase {
    const char* file;
    const char* path;
    // The median error the proposal is held to, in torso lengths (see README).
    double medianBar;
    std::vector<KnownMiss> misses;
    bool onePerson = false;  // no copy may list bodies
};

double angleBar(const PhotoCase& photo, bool right, const char* angle, bool mirrored) {
    const std::string side = (right != mirrored) ? "right" : "left";
    for (const KnownMiss& miss : photo.misses)
        if (side == miss.side && std::string(angle) == miss.angle) return miss.bar;
    return 10.0;
}

// The median error basketball1.png's man is held to, in torso lengths (measured:
// 3.6-5.5 % on the copies; see the README).
constexpr double kBasketballMedianBar = 0.06;

void PrintTo(const PhotoCase& photo, std::ostream* out) { *out << photo.file; }

class PoseToolAccuracy : public ::testing::TestWithParam<PhotoCase> {};

TEST_P(PoseToolAccuracy, JointsAndAnglesNearTheHandMarkedOnesOnEveryCopy) {
    const PhotoCase& photo = GetParam();
    const Marks marks = handMarks().at(photo.file);
    QImage original(QString::fromUtf8(photo.path));
    ASSERT_FALSE(original.isNull())
        << photo.path << " is missing: install its Debian package (tools/dev.sh test)";
    original.convertTo(QImage::Format_RGB888);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    for (const Copy& copy : copies()) {
        SCOPED_TRACE(copy.name);
        const QTransform map =
            QImage::trueMatrix(copy.transform, original.width(), original.height());
        const QImage image = copy.transform.isIdentity()
                                 ? original
                                 : original.transformed(copy.transform, Qt::SmoothTransformation)
                                       .convertToFormat(QImage::Format_RGB888);
        const Marks expected = moved(marks, map, copy.mirrored);
        const QString file = dir.filePath(
            QStringLiteral("%1 %2.%3")
                .arg(QString::fromUtf8(copy.name), QString::fromUtf8(photo.file),
                     copy.jpegQuality < 0 ? QStringLiteral("png") : QStringLiteral("jpg")));
        {
            QImageWriter writer(file);
            if (copy.jpegQuality >= 0) writer.setQuality(copy.jpegQuality);
            if (copy.exifOnly) {
                // Stored turned a quarter to the left; the EXIF orientation 6
                // ("turn a quarter to the right to show") turns it back. Qt's
                // JPEG writer writes no EXIF, so the segment is added here.
                QBuffer buffer;
                buffer.open(QIODevice::WriteOnly);
                QImageWriter memory(&buffer, "jpeg");
                memory.setQuality(copy.jpegQuality);
                ASSERT_TRUE(memory.write(image.transformed(QTransform().rotate(-90))));
                const QByteArray exif(
                    "Exif\0\0MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0",
                    32);
                QByteArray jpeg = buffer.data();
                jpeg.insert(2, QByteArray("\xff\xe1\0\x22", 4) + exif);
                writeFile(file, jpeg);
                QImageReader raw(file);
                raw.setAutoTransform(false);
                ASSERT_EQ(raw.read().size(), image.size().transposed())
                    << "the copy's pixels are not turned";
            } else {
                ASSERT_TRUE(writer.write(image)) << writer.errorString().toStdString();
            }
        }
        const QPointF hips = centre(expected, "right_hip", "left_hip");
        const QPointF shoulders = centre(expected, "right_shoulder", "left_shoulder");
        const double torso = distance(hips, shoulders);
        QStringList args;
        if (copy.useAxis)
            args << QStringLiteral("--axis")
                 << QStringLiteral("%1,%2,%3,%4")
                        .arg(hips.x())
                        .arg(hips.y())
                        .arg(shoulders.x())
                        .arg(shoulders.y());
        const ToolRun run = runTool(args << file);
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        ASSERT_EQ(run.lines.size(), 1u);
        const QJsonObject& line = run.lines[0];
        EXPECT_EQ(line[QStringLiteral("photo")].toString(), file);
        EXPECT_EQ(line[QStringLiteral("width")].toInt(), image.width());
        EXPECT_EQ(line[QStringLiteral("height")].toInt(), image.height());
        if (photo.onePerson) {
            EXPECT_FALSE(line.contains(QStringLiteral("bodies")));
        }

        std::vector<double> errors;
        for (const auto& [name, mark] : expected)
            if (!mark.estimated)
                errors.push_back(distance(jointAt(line, name), QPointF(mark.x, mark.y)));
        std::nth_element(errors.begin(), errors.begin() + errors.size() / 2, errors.end());
        const double median = errors[errors.size() / 2];
        EXPECT_LE(median, photo.medianBar * torso)
            << "median error " << median << " px, torso " << torso << " px";
        RecordProperty(std::string(copy.name) + " median error / torso",
                       std::to_string(median / torso));

        // Each angle both the hand's points and the tool's give, on both sides,
        // with the view the tool chose.
        const QJsonObject angles = line[QStringLiteral("angles")].toObject();
        const View view =
            angles[QStringLiteral("view")].toString() == QStringLiteral("right_lateral")
                ? View::RightLateral
                : View::LeftLateral;
        for (const bool right : {true, false}) {
            auto handPoint = [&](const std::string& name) -> std::optional<QPointF> {
                auto it = expected.find(name);
                if (it == expected.end() || it->second.estimated) return std::nullopt;
                return QPointF(it->second.x, it->second.y);
            };
            auto toolPoint = [&](const std::string& name) -> std::optional<QPointF> {
                return jointAt(line, name);
            };
            const auto hand = kintora::posture::measure(postureFrom(handPoint, right, view));
            const auto tool = kintora::posture::measure(postureFrom(toolPoint, right, view));
            const QJsonObject printed =
                angles[right ? QStringLiteral("right") : QStringLiteral("left")].toObject();
            const std::pair<const char*, std::optional<double> kintora::posture::Angles::*>
                kinds[] = {
                    {"trunk_flexion", &kintora::posture::Angles::trunkFlexion},
                    {"neck_flexion", &kintora::posture::Angles::neckFlexion},
                    {"upper_arm_flexion", &kintora::posture::Angles::upperArmFlexion},
                    {"elbow_flexion", &kintora::posture::Angles::elbowFlexion},
                    {"wrist_flexion", &kintora::posture::Angles::wristFlexion},
                };
            for (const auto& [key, member] : kinds) {
                // The tool prints the angles of its own points: to a tenth of a
                // degree, from points it prints to a hundredth of a pixel (which
                // turn a 15-pixel segment by up to 0.05 degrees).
                const QJsonValue value = printed[QString::fromUtf8(key)];
                ASSERT_EQ(value.isNull(), !(tool.*member).has_value()) << key;
                if ((tool.*member)) {
                    EXPECT_NEAR(value.toDouble(), *(tool.*member), 0.15) << key;
                }
                if (!(hand.*member) || !(tool.*member)) continue;
                double difference = std::fabs(*(hand.*member) - *(tool.*member));
                difference = std::min(difference, 360 - difference);
                EXPECT_LE(difference, angleBar(photo, right, key, copy.mirrored))
                    << (right ? "right " : "left ") << key << ": hand " << *(hand.*member)
                    << ", tool " << *(tool.*member);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    DebianPhotos, PoseToolAccuracy,
    ::testing::Values(
        // The left arm is half hidden behind the right forearm (the model puts
        // its elbow and wrist 15-20 pixels off, on the door behind); the right
        // hand's knuckles are 15 pixels from the wrist, so 5 pixels turn its
        // line by 20 degrees. Measured: 27, 29 and 46 degrees at most.
        PhotoCase{"basketball1.png",
                  KINTORA_BASKETBALL_PHOTO,
                  kBasketballMedianBar,
                  {{"right", "wrist_flexion", 30},
                   {"left", "upper_arm_flexion", 32},
                   {"left", "elbow_flexion", 50}}},
        // The same man, his left arm bent below the hands: the model puts that
        // elbow 9 pixels out from the arm's bend, which turns the short arm's
        // segments, and 4-5 pixels turn the neck's 47-pixel segment by 12 degrees.
        // Measured: 12, 16 and 27 degrees at most; median 3.6-5.9 %.
        PhotoCase{"basketball2.png",
                  KINTORA_BASKETBALL2_PHOTO,
                  0.06,
                  {{"right", "neck_flexion", 15},
                   {"left", "upper_arm_flexion", 20},
                   {"left", "elbow_flexion", 30}}},
        // Both arms spread nearly straight (the hand-marked elbows bent 1 and 3
        // degrees); the model bends them, its elbows 9 and 18 pixels off the
        // shoulder-to-wrist lines, and puts the hips 13-20 pixels off on the loose
        // shorts. Measured: 20, 27 and 23 degrees at most; median 10.5-13.4 %.
        PhotoCase{"messi5.jpg",
                  KINTORA_MESSI_PHOTO,
                  0.15,
                  {{"left", "upper_arm_flexion", 25},
                   {"left", "elbow_flexion", 32},
                   {"right", "elbow_flexion", 28}}},
        // The dark coat on a bent body whose hips are out of the frame: the
        // model finds the head and the right hand but puts the right elbow
        // under the chest, 75 pixels forward of the hand's, so the elbow's and
        // the wrist's angles are far off (measured: 68 and 17 degrees at
        // most). Only these two of the angles have hand-marked points (the
        // hips are estimated).
        PhotoCase{"camera.png",
                  KINTORA_CAMERA_PHOTO,
                  0.23,
                  {{"right", "elbow_flexion", 75}, {"right", "wrist_flexion", 20}},
                  true}),
    [](const auto& info) {
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

// The view's judgement and the doubtful joints the tool prints, on the photos
// and copies of them: camera.png's man faces the photo's right (his right side
// to the camera), mirrored the left; basketball1.png's man and astronaut.png's
// bust face the camera. The hips the model puts inside the frame on camera.png
// and astronaut.png (the real ones are out of it, far lower) are flagged by
// their proportions though seen with visibility 1.0; none of the posture's
// joints of basketball1.png's man, whole and well seen, is flagged.
struct JudgedCopy {
    const char* name;
    const char* path;
    enum Make { Original, Mirrored, TwelveMegapixels } make;
    const char* facing;
    const char* aspect;
    const char* view;                  // the view the body calls for
    std::vector<const char*> flagged;  // posture joints flagged, with a reason each
};

TEST(PoseToolJudgement, FacingAspectAndDoubtfulJointsOnThePhotos) {
    const char* const postureJoints[] = {
        "right_shoulder", "right_elbow", "right_wrist",   "right_index", "right_hip",
        "right_knee",     "right_ear",   "left_shoulder", "left_elbow",  "left_wrist",
        "left_index",     "left_hip",    "left_knee",     "left_ear"};
    const std::vector<JudgedCopy> copies = {
        {"camera.png",
         KINTORA_CAMERA_PHOTO,
         JudgedCopy::Original,
         "right",
         "lateral",
         "right_lateral",
         {"right_hip:short_torso"}},
        {"camera.png mirrored",
         KINTORA_CAMERA_PHOTO,
         JudgedCopy::Mirrored,
         "left",
         "lateral",
         "left_lateral",
         {"left_hip:short_torso"}},
        {"camera.png on 4032 x 3024",
         KINTORA_CAMERA_PHOTO,
         JudgedCopy::TwelveMegapixels,
         "right",
         "lateral",
         "right_lateral",
         {"right_hip:short_torso"}},
        {"basketball1.png",
         KINTORA_BASKETBALL_PHOTO,
         JudgedCopy::Original,
         "unknown",
         "frontal",
         "frontal",
         {}},
        {"basketball1.png mirrored",
         KINTORA_BASKETBALL_PHOTO,
         JudgedCopy::Mirrored,
         "unknown",
         "frontal",
         "frontal",
         {}},
        {"astronaut.png",
         KINTORA_ASTRONAUT_PHOTO,
         JudgedCopy::Original,
         "unknown",
         "frontal",
         "frontal",
         {"left_hip:short_torso", "left_knee:thigh_sideways", "right_hip:short_torso",
          "right_knee:thigh_sideways"}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const JudgedCopy& copy : copies) {
        SCOPED_TRACE(copy.name);
        QImage image(QString::fromUtf8(copy.path));
        if (image.isNull()) {
            ADD_FAILURE() << copy.path
                          << " is missing: install its Debian package (tools/dev.sh test)";
            continue;
        }
        image.convertTo(QImage::Format_RGB888);
        if (copy.make == JudgedCopy::Mirrored) image = image.mirrored(true, false);
        if (copy.make == JudgedCopy::TwelveMegapixels) {
            // The photo enlarged to the height of a 12-megapixel camera's frame,
            // centred on its width.
            QImage frame(4032, 3024, QImage::Format_RGB888);
            frame.fill(Qt::black);
            QPainter painter(&frame);
            painter.drawImage(QRect(504, 0, 3024, 3024), image);
            painter.end();
            image = frame;
        }
        const QString file = dir.filePath(QString::fromUtf8(copy.name) + QStringLiteral(".png"));
        ASSERT_TRUE(image.save(file));
        const ToolRun run = runTool({file});
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        ASSERT_EQ(run.lines.size(), 1u);
        const QJsonObject& line = run.lines[0];
        const QJsonObject judgement = line[QStringLiteral("judgement")].toObject();
        EXPECT_EQ(judgement[QStringLiteral("facing")].toString().toStdString(), copy.facing);
        EXPECT_EQ(judgement[QStringLiteral("aspect")].toString().toStdString(), copy.aspect);
        EXPECT_EQ(judgement[QStringLiteral("view")].toString().toStdString(), copy.view);
        for (const char* measure : {"head_turn", "nose_ahead", "shoulder_spread", "side_balance"})
            EXPECT_TRUE(judgement[QString::fromUtf8(measure)].isDouble()) << measure;
        // One man, one body.
        if (copy.path == std::string_view(KINTORA_CAMERA_PHOTO)) {
            EXPECT_FALSE(line.contains(QStringLiteral("bodies")));
        }

        // The posture's joints flagged for a reason beyond low visibility (whose
        // flag follows the visibility printed beside it).
        std::vector<std::string> flagged;
        const QJsonObject joints = line[QStringLiteral("joints")].toObject();
        for (const char* name : postureJoints) {
            const QJsonObject joint = joints[QString::fromUtf8(name)].toObject();
            ASSERT_TRUE(joint[QStringLiteral("flags")].isArray()) << name;
            bool low = false;
            for (const QJsonValue& flag : joint[QStringLiteral("flags")].toArray()) {
                const std::string reason = flag.toString().toStdString();
                if (reason == "low_visibility")
                    low = true;
                else
                    flagged.push_back(std::string(name) + ":" + reason);
            }
            EXPECT_EQ(low, joint[QStringLiteral("visibility")].toDouble() < 0.5) << name;
        }
        std::sort(flagged.begin(), flagged.end());
        EXPECT_EQ(flagged, std::vector<std::string>(copy.flagged.begin(), copy.flagged.end()));
    }
}

// The joints kintora-pose names at least.
const char* const kNamedJoints[] = {
    "nose",        "left_ear",    "right_ear",  "left_shoulder", "right_shoulder",
    "left_elbow",  "right_elbow", "left_wrist", "right_wrist",   "left_index",
    "right_index", "left_hip",    "right_hip",  "left_knee",     "right_knee",
};

// basketball1.png shows two people: the man on the left, whole, and a person on
// the right whom the frame cuts at the shoulder and below the waist.
TEST(PoseToolSeveralPeople, ProposesForThePersonPointedAtAndListsTheBodies) {
    const auto marks = handMarks();
    const Marks& man = marks.at("basketball1.png");
    const Marks& other = marks.at("basketball1.png right person");
    const QString photo = QStringLiteral(KINTORA_BASKETBALL_PHOTO);

    // Without a point: the joints of one, and both hip centres, left to right
    // (the man stands left of x = 170, the other person right of x = 440).
    const ToolRun all = runTool({photo});
    ASSERT_EQ(all.exitCode, 0) << all.errors.toStdString();
    ASSERT_EQ(all.lines.size(), 1u);
    const QJsonArray bodies = all.lines[0][QStringLiteral("bodies")].toArray();
    ASSERT_EQ(bodies.size(), 2);
    EXPECT_LT(bodies[0].toArray()[0].toDouble(), 170);
    EXPECT_GT(bodies[1].toArray()[0].toDouble(), 440);
    for (const QJsonValue& body : bodies) EXPECT_EQ(body.toArray().size(), 2);

    // A point on each: on the man's chest, head and knee, on the other's shirt
    // and head. Every named joint lands nearer that person's nose than the
    // other's, and the man's joints near his hand-marked ones.
    struct Pointed {
        const char* point;
        const Marks& own;
        const Marks& notOwn;
    };
    const Pointed pointed[] = {
        {"85,230", man, other},  {"92,112", man, other}, {"66,390", man, other},
        {"580,300", other, man}, {"545,70", other, man},
    };
    for (const Pointed& p : pointed) {
        SCOPED_TRACE(p.point);
        const ToolRun run =
            runTool({QStringLiteral("--person"), QString::fromUtf8(p.point), photo});
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        ASSERT_EQ(run.lines.size(), 1u);
        const QPointF ownNose(p.own.at("nose").x, p.own.at("nose").y);
        const QPointF otherNose(p.notOwn.at("nose").x, p.notOwn.at("nose").y);
        for (const char* name : kNamedJoints) {
            const QPointF at = jointAt(run.lines[0], name);
            EXPECT_LT(distance(at, ownNose), distance(at, otherNose)) << name;
        }
        if (&p.own == &man) {
            std::vector<double> errors;
            for (const auto& [name, mark] : man)
                errors.push_back(distance(jointAt(run.lines[0], name), QPointF(mark.x, mark.y)));
            std::nth_element(errors.begin(), errors.begin() + errors.size() / 2, errors.end());
            const double torso = distance(centre(man, "right_hip", "left_hip"),
                                          centre(man, "right_shoulder", "left_shoulder"));
            EXPECT_LE(errors[errors.size() / 2], kBasketballMedianBar * torso);
        }
    }
}

}  // namespace

namespace {

// A PNG whose header declares a width and height and whose pixels are missing: a
// reader must refuse it from its header.
QByteArray pngHeaderOnly(quint32 width, quint32 height) {
    auto crc = [](const QByteArray& bytes) {
        quint32 c = 0xffffffffu;
        for (const char ch : bytes) {
            c ^= static_cast<quint8>(ch);
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
        }
        return c ^ 0xffffffffu;
    };
    auto be32 = [](quint32 v) {
        QByteArray b(4, 0);
        for (int i = 0; i < 4; ++i) b[i] = static_cast<char>(v >> (24 - 8 * i));
        return b;
    };
    auto chunk = [&](const char* type, const QByteArray& data) {
        const QByteArray body = QByteArray(type) + data;
        return be32(static_cast<quint32>(data.size())) + body + be32(crc(body));
    };
    QByteArray ihdr = be32(width) + be32(height);
    ihdr += QByteArray("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
    // The start of a zlib stream: a reader that allocated the pixels would go on.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) +
           chunk("IDAT", QByteArray("\x78\x9c\x62\x00", 4)) + chunk("IEND", {});
}

// The answers the photo window proposes from the model's joints against the
// answers the hand-marked joints give, on the photos and their mirror images,
// with the view an evaluator picks for each: for each question both sides'
// joints measure, whether the two options agree, and whether each disagreement
// carried one of the warnings the evaluator sees beside the proposal (a doubtful
// joint the angle rests on, the angle near a band's edge, the view the body
// calls for being another). The test prints its table; the README's accuracy
// section has it.
struct AnswerCase {
    const char* file;
    const char* path;
    bool mirrored;  // the photo mirrored left to right (the worker's sides swap)
    View view;      // the view an evaluator picks, looking at the photo
    // The median joint error the proposal is held to, in torso lengths: the
    // figure measured, with a margin (see the README).
    double medianBar;
    // The answers that agreed when measured: fewer is a worse proposal.
    int agreed;
};

const char* questionName(kintora::posture::Question q) {
    using kintora::posture::Question;
    switch (q) {
        case Question::UpperArm:
            return "upper arm";
        case Question::LowerArm:
            return "lower arm";
        case Question::Wrist:
            return "wrist";
        case Question::Neck:
            return "neck";
        case Question::Trunk:
            return "trunk";
    }
    return "";
}

// The joints (the model's names) a question's angle is measured from, on one side
// (core/posture_geometry.cpp's measure()).
std::vector<std::string> restsOn(kintora::posture::Question q, View view, bool right) {
    using kintora::posture::Question;
    const std::string own = right ? "right_" : "left_", other = right ? "left_" : "right_";
    switch (q) {
        case Question::UpperArm:
            if (view == View::Frontal)
                return {own + "shoulder", own + "elbow", other + "shoulder", own + "hip",
                        other + "hip"};
            return {own + "shoulder", own + "elbow", own + "hip"};
        case Question::LowerArm:
            return {own + "shoulder", own + "elbow", own + "wrist"};
        case Question::Wrist:
            return {own + "elbow", own + "wrist", own + "index"};
        case Question::Neck:
            return {own + "shoulder", own + "ear", own + "hip"};
        case Question::Trunk:
            return {own + "hip", own + "shoulder"};
    }
    return {};
}

// The view's judgement as kintora-pose prints it (the facing and aspect are what
// pose::betterView reads).
kintora::pose::ViewJudgement judgementOf(const QJsonObject& line) {
    const QJsonObject j = line[QStringLiteral("judgement")].toObject();
    kintora::pose::ViewJudgement out;
    const QString facing = j[QStringLiteral("facing")].toString();
    const QString aspect = j[QStringLiteral("aspect")].toString();
    out.facing = facing == QStringLiteral("right")  ? kintora::pose::Facing::Right
                 : facing == QStringLiteral("left") ? kintora::pose::Facing::Left
                                                    : kintora::pose::Facing::Unknown;
    out.aspect = aspect == QStringLiteral("lateral")   ? kintora::pose::Aspect::Lateral
                 : aspect == QStringLiteral("frontal") ? kintora::pose::Aspect::Frontal
                                                       : kintora::pose::Aspect::Unclear;
    return out;
}

TEST(PoseToolAnswers, AgreeWithTheHandMarkedJointsOrCarryAWarning) {
    const std::vector<AnswerCase> photos = {
        // The left arm (on the mirror the right), half hidden behind the other
        // forearm, is abducted 18 degrees; the model puts its elbow on the door
        // behind (37 and 26 degrees), seen with visibility 0.91-1.0, no band's
        // edge near: only the frontal view's note (its flexion cannot be seen)
        // warns of it.
        {"basketball1.png", KINTORA_BASKETBALL_PHOTO, false, View::Frontal, 0.06, 3},
        {"basketball1.png", KINTORA_BASKETBALL_PHOTO, true, View::Frontal, 0.06, 2},
        {"basketball2.png", KINTORA_BASKETBALL2_PHOTO, false, View::Frontal, 0.055, 4},
        {"basketball2.png", KINTORA_BASKETBALL2_PHOTO, true, View::Frontal, 0.06, 3},
        // The left arm (on the mirror the right), spread toward the camera, is
        // abducted 49 degrees, 4 past the band's edge; the model puts the elbow 17
        // pixels low (30 and 38 degrees), seen with visibility 0.97: warned by the
        // frontal view's note alone.
        {"messi5.jpg", KINTORA_MESSI_PHOTO, false, View::Frontal, 0.13, 3},
        {"messi5.jpg", KINTORA_MESSI_PHOTO, true, View::Frontal, 0.13, 3},
        // A side view: only the right elbow and wrist have marked points.
        {"camera.png", KINTORA_CAMERA_PHOTO, false, View::RightLateral, 0.10, 2},
        {"camera.png", KINTORA_CAMERA_PHOTO, true, View::LeftLateral, 0.16, 2},
    };
    const auto allMarks = handMarks();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::ostringstream table;
    table << "photo                     median error  answers agreed  disagreements (warning)\n";
    for (const AnswerCase& photo : photos) {
        const std::string label = std::string(photo.file) + (photo.mirrored ? " mirrored" : "");
        SCOPED_TRACE(label);
        QImage image(QString::fromUtf8(photo.path));
        if (image.isNull()) {
            ADD_FAILURE() << photo.path
                          << " is missing: install its Debian package (tools/dev.sh test)";
            continue;
        }
        Marks marks = allMarks.at(photo.file);
        QString file = QString::fromUtf8(photo.path);
        if (photo.mirrored) {
            const QTransform mirror(-1, 0, 0, 1, 0, 0);
            marks = moved(marks, QImage::trueMatrix(mirror, image.width(), image.height()), true);
            file = dir.filePath(QString::fromStdString(label) + QStringLiteral(".png"));
            ASSERT_TRUE(
                image.convertToFormat(QImage::Format_RGB888).transformed(mirror).save(file));
        }
        const ToolRun run = runTool({file});
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        ASSERT_EQ(run.lines.size(), 1u);
        const QJsonObject& line = run.lines[0];
        const QJsonObject joints = line[QStringLiteral("joints")].toObject();

        const double torso = distance(centre(marks, "right_hip", "left_hip"),
                                      centre(marks, "right_shoulder", "left_shoulder"));
        std::vector<double> errors;
        for (const auto& [name, mark] : marks)
            if (!mark.estimated)
                errors.push_back(distance(jointAt(line, name), QPointF(mark.x, mark.y)));
        ASSERT_FALSE(errors.empty());
        std::nth_element(errors.begin(), errors.begin() + errors.size() / 2, errors.end());
        const double median = errors[errors.size() / 2] / torso;
        EXPECT_LE(median, photo.medianBar) << "median error in torso lengths";

        const auto judgement = judgementOf(line);
        const bool viewWarned = kintora::pose::betterView(judgement, photo.view).has_value();
        int measured = 0, agreed = 0;
        std::string disagreements;
        std::vector<std::string> unwarned;
        for (const bool right : {true, false}) {
            auto handPoint = [&](const std::string& name) -> std::optional<QPointF> {
                auto it = marks.find(name);
                if (it == marks.end() || it->second.estimated) return std::nullopt;
                return QPointF(it->second.x, it->second.y);
            };
            auto toolPoint = [&](const std::string& name) -> std::optional<QPointF> {
                return jointAt(line, name);
            };
            using kintora::posture::measure;
            using kintora::posture::proposeAll;
            const auto hand = proposeAll(measure(postureFrom(handPoint, right, photo.view)));
            const auto tool = proposeAll(measure(postureFrom(toolPoint, right, photo.view)));
            for (const kintora::posture::Proposal& h : hand) {
                const auto t = std::find_if(tool.begin(), tool.end(), [&](const auto& p) {
                    return p.question == h.question;
                });
                ASSERT_NE(t, tool.end()) << questionName(h.question);
                ++measured;
                if (t->option == h.option) {
                    ++agreed;
                    continue;
                }
                std::vector<std::string> warnings;
                for (const std::string& joint : restsOn(h.question, photo.view, right)) {
                    const QJsonArray flags = joints[QString::fromStdString(joint)]
                                                 .toObject()[QStringLiteral("flags")]
                                                 .toArray();
                    if (!flags.isEmpty())
                        warnings.push_back(joint + " " + flags[0].toString().toStdString());
                }
                if (t->nearEdge) warnings.push_back("near " + std::to_string(int(*t->nearEdge)));
                // The note the proposal dialog shows of what the photo cannot tell.
                if (const auto why = kintora::posture::explanation(*t);
                    why && kintora::posture::cannotTell(*why))
                    warnings.push_back(*why == kintora::posture::Explanation::ArmFromFront
                                           ? "flexion unseen from the front"
                                           : "deviation unseen from the side");
                if (viewWarned) warnings.push_back("view");
                const std::string question =
                    std::string(right ? "right " : "left ") + questionName(h.question);
                std::ostringstream row;
                row << question << " " << t->option << " for " << h.option << " ("
                    << std::lround(t->angle) << " for " << std::lround(h.angle) << " degrees";
                for (const std::string& w : warnings) row << "; " << w;
                if (warnings.empty()) {
                    row << "; no warning";
                    unwarned.push_back(question);
                }
                row << ")";
                disagreements += (disagreements.empty() ? "" : ", ") + row.str();
            }
        }
        EXPECT_GE(agreed, photo.agreed) << "of " << measured << " answers";
        EXPECT_TRUE(unwarned.empty()) << "disagreements without a warning: " << disagreements;
        char cells[96];
        std::snprintf(cells, sizeof cells, "%-25s %10.1f %%  %6d of %-6d  ", label.c_str(),
                      100 * median, agreed, measured);
        table << cells << (disagreements.empty() ? "none" : disagreements) << '\n';
    }
    std::cout << table.str();
}

TEST(PoseToolRefuses, EachBadPhotoWithAMessageAndGoesOnToTheNext) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Bad {
        const char* file;
        const char* message;
    };
    // Read as the program reads photos: regular files only, whole, within its
    // limits, each refusal with its reason.
    const Bad bad[] = {
        {"missing.png", "cannot read the photo (no such file)"},
        {"a folder.png", "cannot read the photo (a folder)"},
        {"not an image.png", "cannot read the photo (neither a JPEG nor a PNG image)"},
        {"empty.jpg", "cannot read the photo (an empty file)"},
        {"huge.png", "cannot read the photo (more than 50 megapixels)"},
        {"cut short.jpg", "cannot read the photo (the image is cut short)"},
        {"damaged inside.jpg", "cannot read the photo (the image is damaged inside)"},
        {"one pixel.png", "no body found"},
        {"all black.png", "no body found"},
        {"fruit, no person.png", "no body found"},
    };
    writeFile(dir.filePath(QStringLiteral("not an image.png")), "just some text\n");
    writeFile(dir.filePath(QStringLiteral("empty.jpg")), {});
    writeFile(dir.filePath(QStringLiteral("huge.png")), pngHeaderOnly(60000, 60000));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("a folder.png")));
    {
        QBuffer jpeg;
        jpeg.open(QIODevice::WriteOnly);
        ASSERT_TRUE(QImage(QStringLiteral(KINTORA_CAMERA_PHOTO)).save(&jpeg, "jpeg"));
        writeFile(dir.filePath(QStringLiteral("cut short.jpg")),
                  jpeg.data().left(jpeg.data().size() * 2 / 3));
        writeFile(dir.filePath(QStringLiteral("damaged inside.jpg")),
                  kintora::test::damagedInside(jpeg.data()));
    }
    QImage one(1, 1, QImage::Format_RGB888);
    one.fill(Qt::white);
    ASSERT_TRUE(one.save(dir.filePath(QStringLiteral("one pixel.png"))));
    QImage black(640, 480, QImage::Format_RGB888);
    black.fill(Qt::black);
    ASSERT_TRUE(black.save(dir.filePath(QStringLiteral("all black.png"))));
    ASSERT_TRUE(QImage(QStringLiteral(KINTORA_FRUIT_PHOTO))
                    .save(dir.filePath(QStringLiteral("fruit, no person.png"))));

    // Each bad photo, with a good one between them and at the end.
    QStringList args;
    for (const Bad& b : bad)
        args << dir.filePath(QString::fromUtf8(b.file)) << QStringLiteral(KINTORA_CAMERA_PHOTO);
    const ToolRun run = runTool(args);
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.lines.size(), std::size(bad));
    for (const QJsonObject& line : run.lines)
        EXPECT_EQ(line[QStringLiteral("photo")].toString(), QStringLiteral(KINTORA_CAMERA_PHOTO));
    // Our messages (the image libraries may add their own).
    const QStringList messages = run.errors.split(u'\n', Qt::SkipEmptyParts)
                                     .filter(QRegularExpression(QStringLiteral("^kintora-pose: ")));
    ASSERT_EQ(messages.size(), qsizetype(std::size(bad))) << run.errors.toStdString();
    for (qsizetype i = 0; i < messages.size(); ++i) {
        const QString prefix =
            QStringLiteral("kintora-pose: ") + dir.filePath(QString::fromUtf8(bad[i].file)) + u':';
        EXPECT_TRUE(messages[i].startsWith(prefix)) << messages[i].toStdString();
        EXPECT_TRUE(messages[i].contains(QString::fromUtf8(bad[i].message)))
            << messages[i].toStdString();
    }
}

TEST(PoseToolRefuses, BadArgumentsWithItsUsage) {
    for (const QStringList& args :
         {QStringList{}, QStringList{QStringLiteral("--axis")},
          QStringList{QStringLiteral("--axis"), QStringLiteral("1,2,3"), QStringLiteral("a.png")},
          QStringList{QStringLiteral("--axis"), QStringLiteral("1,2,x,4"), QStringLiteral("a.png")},
          QStringList{QStringLiteral("--person"), QStringLiteral("a.png")},
          QStringList{QStringLiteral("--person"), QStringLiteral("1,2,3"), QStringLiteral("a.png")},
          QStringList{QStringLiteral("--person"), QStringLiteral("1,"), QStringLiteral("a.png")},
          QStringList{QStringLiteral("--model"), QStringLiteral("a.png")}}) {
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(run.errors.startsWith(QStringLiteral("usage: kintora-pose")))
            << run.errors.toStdString();
        EXPECT_TRUE(run.lines.empty());
    }
}

TEST(PoseToolRefuses, AnAxisWithoutLengthOrFarOutsideThePhoto) {
    for (const char* axis : {"100,100,100,100", "100,100,100.5,100", "1e300,0,0,0",
                             "100,100,1e9,100", "-5000,100,-4000,100", "nan,1,2,3", "inf,1,2,3"}) {
        const ToolRun run = runTool({QStringLiteral("--axis"), QString::fromUtf8(axis),
                                     QStringLiteral(KINTORA_CAMERA_PHOTO)});
        EXPECT_NE(run.exitCode, 0) << axis;
        EXPECT_TRUE(run.lines.empty()) << axis;
        EXPECT_FALSE(run.errors.isEmpty()) << axis;
    }
}

TEST(PoseToolRefuses, APersonPointOutsideThePhoto) {
    // camera.png is 512 x 512.
    for (const char* point : {"-1,100", "100,513", "600,100", "nan,1", "1,inf"}) {
        const ToolRun run = runTool({QStringLiteral("--person"), QString::fromUtf8(point),
                                     QStringLiteral(KINTORA_CAMERA_PHOTO)});
        EXPECT_EQ(run.exitCode, 1) << point;
        EXPECT_TRUE(run.lines.empty()) << point;
        EXPECT_TRUE(
            run.errors.contains(QStringLiteral("the person's point lies outside the photo")))
            << point;
    }
}

// An installation laid out as the package lays it out (bin/, lib/kintora/modules/,
// share/kintora/models/), with parts missing or damaged.
class PoseToolInstallation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("bin"))));
        tool = dir.filePath(QStringLiteral("bin/kintora-pose"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KINTORA_POSE_TOOL), tool));
    }
    void installModule() {
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("lib/kintora/modules"))));
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(KINTORA_POSE_MODULE),
                        dir.filePath(QStringLiteral("lib/kintora/modules/libkintora_pose.so"))));
    }
    QString modelPath() {
        return dir.filePath(QStringLiteral("share/kintora/models/") +
                            QFileInfo(QStringLiteral(KINTORA_POSE_MODEL)).fileName());
    }
    ToolRun runInstalled() {
        QProcess process;
        process.start(tool,
                      {QStringLiteral(KINTORA_CAMERA_PHOTO), QStringLiteral(KINTORA_CAMERA_PHOTO)});
        ToolRun run;
        if (!process.waitForFinished(120'000)) {
            process.kill();
            process.waitForFinished(5'000);
            ADD_FAILURE() << "kintora-pose did not finish within two minutes";
            return run;
        }
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.errors = QString::fromUtf8(process.readAllStandardError());
        if (!process.readAllStandardOutput().isEmpty()) run.lines.emplace_back();
        return run;
    }
    QTemporaryDir dir;
    QString tool;
};

TEST_F(PoseToolInstallation, WithoutTheModuleSaysSoOnce) {
    const ToolRun run = runInstalled();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.lines.empty());
    EXPECT_EQ(run.errors.count(u'\n'), 1) << run.errors.toStdString();
    EXPECT_TRUE(
        run.errors.startsWith(QStringLiteral("kintora-pose: the pose module is not available")))
        << run.errors.toStdString();
}

TEST_F(PoseToolInstallation, WithoutTheModelSaysSoOnce) {
    installModule();
    const ToolRun run = runInstalled();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.lines.empty());
    EXPECT_EQ(run.errors.count(u'\n'), 1) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("the pose model is not installed")))
        << run.errors.toStdString();
}

TEST_F(PoseToolInstallation, WithADamagedModelSaysSoOnce) {
    installModule();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(modelPath()).path()));
    // The model cut short, and a file of other bytes.
    QFile model(QStringLiteral(KINTORA_POSE_MODEL));
    ASSERT_TRUE(model.open(QIODevice::ReadOnly));
    for (const QByteArray& bytes : {model.read(model.size() / 2), QByteArray(4096, '\x5a')}) {
        QFile::remove(modelPath());
        writeFile(modelPath(), bytes);
        const ToolRun run = runInstalled();
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.lines.empty());
        EXPECT_EQ(run.errors.count(u'\n'), 1) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("the pose model cannot be read")))
            << run.errors.toStdString();
    }
}

TEST_F(PoseToolInstallation, WithEverythingFindsTheBody) {
    installModule();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(modelPath()).path()));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KINTORA_POSE_MODEL), modelPath()));
    const ToolRun run = runInstalled();
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.lines.size(), 1u);
}

}  // namespace
