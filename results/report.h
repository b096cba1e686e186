// The assessment report: one A4 page in PDF with the answers as the question
// windows show them, the scores of the report the results window shows, and the
// action level. Written only when the evaluator asks for it.
#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

#include "core/assessment_description.h"
#include "core/scoring.h"

class QIODevice;

namespace kintora::report {

struct Content {
    QDateTime written;
    AssessmentDescription questions;  // in the checklist's order
    ScoreReport scores;
    QString actionLevel;  // "Nivel de actuación N: ..."
};

// The report of the answers the question windows describe as `questions`,
// scored as `scores`.
Content gather(AssessmentDescription questions, const ScoreReport& scores,
               const QDateTime& written);

// Paints the page as a PDF onto `device`, which must be open for writing.
void write(QIODevice& device, const Content& content);

// Writes the report to `path` as a whole or not at all: on failure nothing is
// left at `path` (a file already there stays as it was) and std::runtime_error is
// thrown with a message naming the file.
void save(const QString& path, const Content& content);

// The colour that marks an action level (green, yellow, orange, red); the text
// says the level without it. Invalid for a number that is no level.
QColor levelColour(int level);

// "informe-rula-YYYY-MM-DD.pdf".
QString defaultFileName(const QDate& date);
// The user's documents folder, or the home folder when there is none.
QString defaultFolder();

}  // namespace kintora::report
