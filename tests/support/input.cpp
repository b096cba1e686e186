/*
 * Drives widgets with synthetic QTest events; tabTo() goes through press(), which asks keyTarget()
 * anew for each key, so focus changes are followed.
 */
#include "tests/support/input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QTest>

QT_BEGIN_NAMESPACE
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace kintora::test {

bool waitFor(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) QTest::qWait(10);
    // Asked once more, so a condition that came true during the last wait still counts after the
    // deadline.
    return done();
}

void click(QAbstractButton* button) {
    // A 200 by 20 check box is clicked at (6, 10), since its middle may lie beyond the label,
    // where clicks miss.
    const QPoint at = qobject_cast<QPushButton*>(button) ? button->rect().center()
                                                         : QPoint(6, button->height() / 2);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
}

namespace {
QWidget* keyTarget() {
    return QApplication::focusWidget() ? QApplication::focusWidget()
                                       : QApplication::activeModalWidget();
}
}  // namespace

void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (QWidget* target = keyTarget()) QTest::keyClick(target, key, modifiers);
}

bool tabTo(QWidget* target) {
    for (int i = 0; i < 60 && QApplication::focusWidget() != target; ++i) press(Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

}  // namespace kintora::test
