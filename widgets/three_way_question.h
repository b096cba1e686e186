// A question with three answers, asked in a modal message box: the unsaved
// changes (save, discard, cancel), a recovery copy (recover, discard, later),
// the face on a photo (blur, do not blur, cancel). The first answer is the
// default (Enter), the last is the way out (Escape, the close box).
#pragma once

#include <QMessageBox>
#include <QString>
#include <array>

class QWidget;

namespace kintora::ui {

struct QuestionAnswer {
    QString text;
    QMessageBox::ButtonRole role;
    // The button's object name; empty for none.
    QString objectName = {};
};

// Asks `question` in a box with a question icon, captioned `caption`, named
// `objectName`, over `parent`, with the three answers' buttons in their order.
// Returns the answer's index, 0, 1 or 2; 2 as well when the box was closed any
// other way.
int askThreeWay(QWidget* parent, const QString& caption, const QString& question,
                const QString& objectName, const std::array<QuestionAnswer, 3>& answers);

}  // namespace kintora::ui
