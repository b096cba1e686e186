// A modal window of fixed client size, centred on screen, whose caption bar has
// only a close box, or no button at all.
#pragma once

#include <QDialog>

namespace kintora::ui {

class FixedDialog : public QDialog {
    Q_OBJECT
public:
    enum class CloseBox { Shown, Hidden };
    FixedDialog(QWidget* parent, const QString& caption, QSize clientSize,
                CloseBox closeBox = CloseBox::Shown);

protected:
    void showEvent(QShowEvent* e) override;
};

// Moves a window so that its frame is centred on its screen's free area.
void centreOnScreen(QWidget* window);

// Places a widget at its design position and size.
void place(QWidget* w, int left, int top, int width, int height);

}  // namespace kintora::ui
