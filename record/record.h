// An assessment kept as a record: who was assessed, at which job, by whom and on
// which side, with the answers to the eight questions and, when one was taken,
// the photo of the posture with its points. Plain data, no widgets.
#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <array>
#include <map>
#include <optional>

#include "core/cycle_summary.h"
#include "core/posture_lists.h"
#include "core/scoring.h"
#include "record/photo.h"

namespace kintora::record {

// The side of the body the assessment is of (its word in a record file is in
// the core's table of the sides).
using kintora::Side;

// How each side is said, in the identification window's order: its entry in the
// identification window, the line the report gives it, the word that ends a
// proposed file name, and the line the photo window gives it. The texts are in
// the translation context "kintora::record"; see sideText().
struct SideWords {
    struct Commented {
        const char* source;  // empty for none
        const char* comment;
    };
    Side side;
    const char* label;
    const char* heading;  // empty for none
    Commented nameWord;
    const char* assessed;
    Commented subjectWord;  // after the worker's name in a caption
};
inline constexpr std::array<SideWords, 3> kSides{{
    {Side::Right, QT_TRANSLATE_NOOP("kintora::record", "Derecho"),
     QT_TRANSLATE_NOOP("kintora::record", "Lado derecho"),
     QT_TRANSLATE_NOOP3("kintora::record", "derecho", "the end of a file name: the right side"),
     QT_TRANSLATE_NOOP("kintora::record", "Lado evaluado: derecho"),
     QT_TRANSLATE_NOOP3("kintora::record", "lado derecho",
                        "the side assessed, after the worker's name")},
    {Side::Left, QT_TRANSLATE_NOOP("kintora::record", "Izquierdo"),
     QT_TRANSLATE_NOOP("kintora::record", "Lado izquierdo"),
     QT_TRANSLATE_NOOP3("kintora::record", "izquierdo", "the end of a file name: the left side"),
     QT_TRANSLATE_NOOP("kintora::record", "Lado evaluado: izquierdo"),
     QT_TRANSLATE_NOOP3("kintora::record", "lado izquierdo",
                        "the side assessed, after the worker's name")},
    {Side::Unspecified,
     QT_TRANSLATE_NOOP("kintora::record", "Sin indicar"),
     "",
     {"", nullptr},
     QT_TRANSLATE_NOOP("kintora::record", "Lado evaluado: sin indicar"),
     {"", nullptr}},
}};
// The row of `side`.
const SideWords& sideWords(Side side);
// One of a row's texts in the program's language; empty for an empty one.
QString sideText(const char* text, const char* comment = nullptr);

// The longest text of every single-line field, in characters (QString::size()).
inline constexpr int kMaxFieldLength = 120;
// The longest observations, in characters (QString::size()).
inline constexpr int kMaxObservationsLength = 1000;

struct Identification {
    QString company, workstation, task, worker, evaluator;
    QDate date;  // invalid = none
    Side side = Side::Unspecified;
    QString observations;

    bool operator==(const Identification&) const = default;
    // No text in any field and no side (the date does not count).
    bool isEmpty() const;
};

// The answers accepted from the photo's proposals, each question's with the
// angle (in degrees) it was measured at when it was accepted. An answer changed
// since in any other way is no longer one accepted from the photo.
using FromPhoto = std::map<posture::Question, double>;

// What a record keeps of the video its photo was chosen from, a frame of it:
// never the video itself, nor any other frame, only which clip it was and what
// its timeline came to for each side analysed.
struct VideoSummary {
    // The clip's file name, without its folder.
    QString fileName;
    qint64 size = 0;  // in bytes
    // The SHA-256 of the clip's bytes, in 64 hexadecimal digits.
    QString sha256;
    // The clip's length, and the time of the frame kept as the photo, in seconds.
    double length = 0;
    double frameTime = 0;
    // The timeline of each side analysed (right, left, or both).
    std::map<Side, cycle::SideSummary> sides;

    bool operator==(const VideoSummary&) const = default;
};

// The timeline of the side assessed; for a record of no side, that of the one
// side analysed when only one was. Null when there is none.
const cycle::SideSummary* sideSummaryOf(const VideoSummary& video, Side side);
// The clip proposes muscle use for the side assessed (cycle::proposesMuscleUse());
// for a record of no side, for any side analysed.
bool proposesMuscleUse(const VideoSummary& video, Side side);

// A record written by a batch from a photo, which no evaluator has reviewed yet:
// what the pose model saw on the photo, so that the photo window shows its
// proposal waiting for the evaluator as "Proponer puntos" leaves it (the joints
// to check, the notes, the view the body calls for). The answers it proposes are
// derived from the points when the record is opened; none is set.
inline constexpr int kDraftLandmarkCount = 33;  // the pose model's landmarks
struct DraftLandmark {
    double x = 0, y = 0;    // in the kept photo's pixels, possibly off the photo
    double visibility = 0;  // from 0 to 1
    bool operator==(const DraftLandmark&) const = default;
};
struct Draft {
    // In the pose model's order (pose/pose.h).
    std::array<DraftLandmark, kDraftLandmarkCount> landmarks{};
    // The model saw more than one person on the photo.
    bool severalPeople = false;
    bool operator==(const Draft&) const = default;
};

struct Record {
    Identification identification;
    AssessmentAnswers answers;
    // The photo of the posture with its points; none for a record without one.
    std::optional<Photo> photo;
    FromPhoto fromPhoto;
    // The video the photo is a frame of; none for a record without one.
    std::optional<VideoSummary> video;
    // Set for a draft, which has a photo; none once the evaluator has saved it.
    std::optional<Draft> draft;

    bool operator==(const Record&) const = default;
};

// A record and the file it was read from.
struct ListedRecord {
    Record record;
    QString path;
};

}  // namespace kintora::record
