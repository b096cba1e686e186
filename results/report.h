// The assessment report: one A4 page in PDF with the answers as the question
// windows show them, the scores of the report the results window shows, and the
// action level. Written only when the evaluator asks for it.
#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

#include "core/scoring.h"

class QIODevice;
class TFormA1;
class TFormA2;
class TFormA3;
class TFormB1;
class TFormB2;
class TFormB3;
class TFormF3;
class TFormF4;

namespace kintora::report {

// The eight question windows, whose controls give the report its texts. A null
// window leaves its questions out.
struct QuestionForms {
    const TFormA1* A1 = nullptr;  // upper arm
    const TFormA2* A2 = nullptr;  // lower arm
    const TFormA3* A3 = nullptr;  // wrist and wrist twist
    const TFormB1* B1 = nullptr;  // neck
    const TFormB2* B2 = nullptr;  // trunk
    const TFormB3* B3 = nullptr;  // legs
    const TFormF3* F3 = nullptr;  // muscle use
    const TFormF4* F4 = nullptr;  // force
};

// A chosen option or a ticked modifier: its text as its window shows it, and the
// points the scorer gives it.
struct Choice {
    QString text;
    int points = 0;
    bool modifier = false;
};

// One question of a window: its title and what was chosen and ticked. No option
// chosen gives no choices.
struct Question {
    QString title;
    std::vector<Choice> choices;
};

struct Content {
    QDateTime written;
    std::vector<Question> questions;  // in the checklist's order
    ScoreReport scores;
    QString actionLevel;  // "Nivel de actuación N: ..."
};

// The report of `answers`, scored as `scores`, with the texts of the windows'
// controls. The figures are those of `scores`; the points of each choice are the
// scorer's.
Content gather(const QuestionForms& forms, const AssessmentAnswers& answers,
               const ScoreReport& scores, const QDateTime& written);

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
