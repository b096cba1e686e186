// "Proponer respuestas": the answers the measured angles suggest, one row per
// question, each with the angle, the option it falls in, the current answer and
// a note when the angle lies near a band's edge; the evaluator ticks the rows to
// accept.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "core/posture_geometry.h"
#include "core/scoring.h"

class QTreeWidget;
class QVBoxLayout;

namespace kintora {

class ProposalDialog : public QDialog {
    Q_OBJECT
public:
    // An option's text; without one, the text its question window gives it.
    using OptionText = std::function<QString(posture::Question question, int option)>;

    ProposalDialog(const std::vector<posture::Proposal>& proposals,
                   const AssessmentAnswers& current, const OptionText& optionText,
                   QWidget* parent = nullptr);

    // A line under the introduction: why some answers are not proposed.
    void addNote(const QString& note);
    // `note` added to the note of the proposal at `row` (in the order given).
    void addRowNote(int row, const QString& note);

    // The rows ticked.
    std::vector<posture::Proposal> accepted() const;
    QTreeWidget* rows() const { return rows_; }

    // The question's name ("A.1 Brazo") and its current answer in `answers`.
    static QString questionName(posture::Question question);
    static int answerOf(posture::Question question, const AssessmentAnswers& answers);

private:
    std::vector<posture::Proposal> proposals_;
    QTreeWidget* rows_;
    QVBoxLayout* layout_;
};

}  // namespace kintora
