// Acting on the windows as a person would, and waiting for them, always with a
// deadline.
#pragma once

#include <QString>
#include <Qt>
#include <functional>
#include <ostream>

class QAbstractButton;
class QWidget;

QT_BEGIN_NAMESPACE
// Readable failure messages for texts.
void PrintTo(const QString& s, std::ostream* os);
QT_END_NAMESPACE

namespace kintora::test {

// Processes events until `done` holds or `ms` milliseconds pass; returns `done()`.
bool waitFor(const std::function<bool()>& done, int ms = 5000);

// Clicks a button where a person would: a push button in its middle, an option
// or a check box on its indicator.
void click(QAbstractButton* button);

// Presses a key in the widget with the focus, or in the active modal window when
// no widget has it.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Presses Tab until `target` has the focus, at most a full round of the window.
bool tabTo(QWidget* target);

}  // namespace kintora::test
