// The posture measured on a photo: the joints an evaluator (or a pose model)
// places on it, the angles between the body's segments that follow from them,
// and the answer each angle falls in. Plain C++, no toolkit: photo pixels in,
// degrees and option numbers out.
//
// Coordinates are the photo's pixels after its orientation is applied: x to the
// right, y downwards, as images are addressed.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace kintora::posture {

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// What the camera sees. On a lateral view the worker faces the side of the photo
// the view names: "Lateral derecho" shows the worker's right side, so the worker
// faces the photo's right (+x); "Lateral izquierdo" the left (-x).
enum class View { RightLateral, LeftLateral, Frontal };

// The points the angles need, on the side the record assesses, plus the other
// shoulder and hip (the trunk's line on a frontal view).
enum class Joint {
    Shoulder,
    Elbow,
    Wrist,
    Knuckles,
    Hip,
    Knee,
    Ear,
    OtherShoulder,
    OtherHip,
};
inline constexpr int kJointCount = 9;
inline constexpr std::array<Joint, kJointCount> kJoints = {
    Joint::Shoulder, Joint::Elbow, Joint::Wrist,         Joint::Knuckles, Joint::Hip,
    Joint::Knee,     Joint::Ear,   Joint::OtherShoulder, Joint::OtherHip,
};
// Their keys in files, and the other lists of the posture, are in
// core/posture_lists.h.

// A line known to be plumb (a door frame, say), drawn by the evaluator when the
// camera was tilted. Its upward direction is from the end lower on the photo to
// the higher one.
struct VerticalReference {
    Point a, b;
    bool operator==(const VerticalReference&) const = default;
};

// How a point got where it is: placed by the evaluator, proposed by a pose model
// and not yet checked, or proposed and then confirmed where it is or moved by
// the evaluator. Only a proposed point is unchecked.
enum class Origin { Placed, Proposed, Confirmed, Moved };

struct Posture {
    View view = View::RightLateral;
    std::array<std::optional<Point>, kJointCount> points{};  // indexed by Joint
    // Each point's origin, indexed by Joint; a point not placed has none to
    // speak of (its entry is ignored). measure() ignores them.
    std::array<Origin, kJointCount> origins{};
    // None: the photo's own vertical axis.
    std::optional<VerticalReference> vertical;

    std::optional<Point>& operator[](Joint j) { return points[static_cast<int>(j)]; }
    const std::optional<Point>& operator[](Joint j) const { return points[static_cast<int>(j)]; }
    Origin origin(Joint j) const { return origins[static_cast<int>(j)]; }
    void setOrigin(Joint j, Origin o) { origins[static_cast<int>(j)] = o; }
    bool operator==(const Posture&) const = default;
};

// Whether the point of `joint` is placed and was proposed and never checked.
inline bool unchecked(const Posture& posture, Joint joint) {
    return posture[joint] && posture.origin(joint) == Origin::Proposed;
}
// Whether the point of `joint` is placed and the evaluator placed or checked it.
inline bool checked(const Posture& posture, Joint joint) {
    return posture[joint] && posture.origin(joint) != Origin::Proposed;
}
// `posture` with the point of `joint` at `at`, as the evaluator puts it there:
// a point placed before keeps its origin Placed, a proposed one (checked or not)
// is then moved; one not placed before is Placed. A point left where it is
// keeps its origin.
Posture moved(Posture posture, Joint joint, Point at);
// `posture` with the point of `joint` confirmed where it is, when it is an
// unchecked proposed one.
Posture confirmed(Posture posture, Joint joint);
// The same for every unchecked point.
Posture allConfirmed(Posture posture);
// Whether some placed point is not Placed (proposed, confirmed or moved).
bool anyProposed(const Posture& posture);

// The measured angles in degrees; each is missing when a point it needs is
// missing, when two of its points coincide (or the vertical reference has no
// length, or lies level, so that neither end is the higher), or when the view
// does not allow it.
//
// Signs: "forward" is the side the worker faces. On a lateral view:
// - trunkFlexion: the hip-to-shoulder line against the upward vertical, positive
//   when the shoulder is forward of the hip, negative backward;
// - neckFlexion: the shoulder-to-ear line against the hip-to-shoulder line,
//   positive forward, negative for extension;
// - upperArmFlexion: the shoulder-to-elbow line against the trunk's line downward
//   (shoulder to hip), positive forward, negative for extension;
// - elbowFlexion: 180 minus the angle at the elbow between the upper arm and the
//   forearm, 0 for a straight arm, never negative; measured on any view;
// - wristFlexion: the wrist-to-knuckles line against the elbow-to-wrist line,
//   positive when the hand is turned toward the photo's downward vertical side of
//   the forearm's line (flexion of a hand held palm down), negative toward the
//   upward side (a forearm along the vertical has neither: the hand turned
//   forward is then positive); lateral views only.
// On a frontal view only upperArmAbduction (the shoulder-to-elbow line against the
// trunk's line downward, the trunk's line being from the centre of the hips to
// the centre of the shoulders; positive away from the body's midline, that is
// away from the other shoulder) and elbowFlexion are measured; flexion needs a
// lateral view.
// All are in (-180, 180].
struct Angles {
    std::optional<double> trunkFlexion;
    std::optional<double> neckFlexion;
    std::optional<double> upperArmFlexion;
    std::optional<double> upperArmAbduction;
    std::optional<double> elbowFlexion;
    std::optional<double> wristFlexion;
    bool operator==(const Angles&) const = default;
};

Angles measure(const Posture& posture);

// The questions a photo can answer (the main option only: rotation, support,
// twist, muscle use, force and the legs' support are never proposed).
enum class Question { UpperArm, LowerArm, Wrist, Neck, Trunk };

// An option proposed from a measured angle: the question, the option number as
// AssessmentAnswers counts it (upperArm 1..4, lowerArm 1..2, wrist 1..3, neck
// 1..4, trunk 1..4), the angle it comes from, the band edge within
// kNearEdgeDegrees of the angle, if any (a 2-D photo cannot settle which side of
// the edge the posture lies), and which of the Angles the angle is (the upper
// arm's flexion or its abduction, say).
struct Proposal {
    Question question;
    int option = 0;
    double angle = 0;
    std::optional<double> nearEdge;
    std::optional<double> Angles::*member = nullptr;
    bool operator==(const Proposal&) const = default;
};

inline constexpr double kNearEdgeDegrees = 5.0;

// The bands: an angle on an edge takes the lesser of the two options, as the
// options' own words read ("between 20 and 45 degrees" holds 45, "more than 90"
// does not hold 90), so a band is closed at its upper edge, and at its lower edge
// where the band beyond it is the worse one: 20 of extension of the upper arm is
// option 1, a neck at 0 is option 1, an elbow at 60 and at 100 is option 1.
// Rounding errors (below 1e-9 degrees) count as on the edge.
// - upper arm (flexion on a lateral view, abduction on a frontal one): -20..20
//   option 1; 20..45 and beyond -20 option 2; 45..90
//   option 3; above 90 option 4;
// - lower arm (elbow flexion): 60..100 option 1; otherwise option 2;
// - wrist (|flexion|): below 5 option 1 (neutral: the photo cannot tell a smaller
//   angle from none); 5..15 option 2; above 15 option 3;
// - neck: 0..10 option 1; 10..20 option 2; above 20 option 3; below 0 (extended)
//   option 4;
// - trunk: 0 or less (upright, or leaning back) option 1; 0..20 option 2; 20..60
//   option 3; above 60 option 4.
// Edges for the near-edge note: upper arm -20, 20, 45, 90; elbow 60, 100; wrist
// 5, 15 (of |flexion|); neck 0, 10, 20; trunk 0, 20, 60.
std::optional<Proposal> propose(Question question, const Angles& angles);
// Every question whose angle was measured, in the checklist's order.
std::vector<Proposal> proposeAll(const Angles& angles);

// The proposal's band edge as a value of its angle: the edge itself, or for the
// wrist, whose edges are of |flexion|, the edge on the angle's side (the wrist's
// 15 near -14 is -15, an edge of extension; the side is the one of the angle in
// whole degrees). None when the angle is near no edge.
std::optional<double> nearEdgeAngle(const Proposal& proposal);

// Why a proposed option applies where its words do not describe the measured
// posture plainly, or what the photo cannot tell about it:
// - UprightTrunk: trunk option 1 for a trunk within kNearEdgeDegrees of upright
//   (the option's words are about sitting well supported; it includes standing
//   upright);
// - TrunkLeaningBack: trunk option 1 for a trunk leaning back further (no
//   flexion, scored as upright);
// - WristFromSide: the wrist, which is measured on a lateral view only: with the
//   thumb pointing up, a side photo shows radial or ulnar deviation as flexion or
//   extension;
// - ArmFromFront: the upper arm proposed from its abduction on a frontal view: the
//   photo shows the arm's separation from the trunk in its own plane; an arm
//   raised forward or held back is foreshortened and its flexion cannot be seen.
enum class Explanation { UprightTrunk, TrunkLeaningBack, WristFromSide, ArmFromFront };
std::optional<Explanation> explanation(const Proposal& proposal);
// Whether `why` tells what the photo cannot tell about the posture (a warning
// that the option may be another: WristFromSide, ArmFromFront), rather than why
// the option applies to a posture the photo does show (the trunk's).
bool cannotTell(Explanation why);

}  // namespace kintora::posture
