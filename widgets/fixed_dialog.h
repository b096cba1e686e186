// A modal window of fixed client size, centred on screen, whose caption bar has
// only a close box, or no button at all.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

namespace kintora::ui {

class FixedDialog : public QDialog {
    Q_OBJECT
public:
    enum class CloseBox { Shown, Hidden };
    FixedDialog(QWidget* parent, const QString& caption, QSize clientSize,
                CloseBox closeBox = CloseBox::Shown);

protected:
    // Runs `step` when the dialog is first shown, before it is painted: work on
    // its looks (measuring texts, reading pictures) that a window made at
    // start-up and perhaps never shown need not do before then.
    void atFirstShow(std::function<void()> step);

    void showEvent(QShowEvent* e) override;

private:
    std::vector<std::function<void()>> firstShow_;
};

// Moves a window so that its frame is centred on its screen's free area.
void centreOnScreen(QWidget* window);

// Places a widget at its design position and size.
void place(QWidget* w, int left, int top, int width, int height);

}  // namespace kintora::ui
