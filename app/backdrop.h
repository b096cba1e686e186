// The backdrop main window: a maximized picture behind every other window. The
// first time it is shown it opens the checklist modally; closing it ends the program.
#pragma once

#include <QLabel>
#include <QWidget>

namespace kintora::ui {

// A picture drawn stretched over the whole label with smooth scaling, straight from
// the decoded picture at each paint: no scaled copy is made or kept.
class StretchedPicture : public QLabel {
    Q_OBJECT
public:
    explicit StretchedPicture(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace kintora::ui

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    kintora::ui::StretchedPicture* Image1 = nullptr;  // the picture, over the whole client area

    // Repaints at once, then opens the checklist modally (first activation only).
    void FormActivate();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void activateOnce();
    // Activates the modal window on top, restoring any modal window a window
    // manager has minimized.
    void returnToModalWindow();
    bool activated_ = false;
};
