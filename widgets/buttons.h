// Buttons and pictures shared by the windows.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace kintora::ui {

// The close-kind exit button: "&Salir" with the open-door glyph (greyed when
// disabled); pressing it closes the window it sits in. Alt+S presses it.
class ExitButton : public QPushButton {
    Q_OBJECT
public:
    explicit ExitButton(QWidget* parent, const QFont& font);
};

// A flat open button showing the red arrow, or the grey outlined arrow when disabled.
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    SpeedButton(QWidget* parent, const QString& accessibleName);
};

// A red check mark drawn unscaled at the top left of its box, transparent
// background, hidden until shown.
class TickMark : public QLabel {
    Q_OBJECT
public:
    TickMark(QWidget* parent, const QString& accessibleName);
};

}  // namespace kintora::ui
