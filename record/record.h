// An assessment kept as a record: who was assessed, at which job, by whom and on
// which side, with the answers to the eight questions. Plain data, no widgets.
#pragma once

#include <QDate>
#include <QString>

#include "core/scoring.h"

namespace kintora::record {

// The side of the body the assessment is of.
enum class Side { Unspecified, Right, Left };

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

struct Record {
    Identification identification;
    AssessmentAnswers answers;

    bool operator==(const Record&) const = default;
};

}  // namespace kintora::record
