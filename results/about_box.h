// The about box, with its endlessly looping animation.
#pragma once

#include "widgets/fixed_dialog.h"

namespace kintora::ui {
class Animate;
}
class QLabel;
class QPushButton;
class QWidget;

class TAboutBox : public kintora::ui::FixedDialog {
    Q_OBJECT
public:
    // Opens "vond_peq.avi" from the working directory and starts playing it;
    // throws std::runtime_error("Cannot open AVI") when the clip cannot be played.
    explicit TAboutBox(QWidget* parent = nullptr);

    QWidget* Panel1;
    QLabel* ProgramIcon;
    kintora::ui::Animate* Animate1;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Department;
    QLabel* Label1;
    QWidget* Bevel1;
    QLabel* Comments;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label2;
    QPushButton* OKButton;

protected:
    // Escape does nothing here: the box closes only through "OK".
    void keyPressEvent(QKeyEvent* e) override;
};
