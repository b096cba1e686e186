// "Proponer respuestas": the answers the measured angles suggest, one row per
// question, each with the angle, the option it falls in, the current answer and
// a note when the angle lies near a band's edge or the option's words need an
// explanation, wrapped, never cut short; the evaluator ticks the rows to accept.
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

    // Places the dialog, before it is shown, so that the evaluator sees the photo
    // while deciding: beside `window` (right, else left) when the screen has
    // room, else beside `photo` (the part of the screen the photo covers) within
    // the window, narrower if need be, else under or over it, or where it covers
    // least of it. Without a photo on view the dialog goes where it would.
    void placeBeside(const QWidget& window, const QRect& photo);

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
