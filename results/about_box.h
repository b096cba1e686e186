// The about box, with its endlessly looping animation.
#pragma once

#include <QDialog>

class Animate;
class QLabel;
class QPushButton;
class QWidget;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    // Opens "vond_peq.avi" from the working directory and starts playing it;
    // throws std::runtime_error("Cannot open AVI") when the clip cannot be played.
    explicit TAboutBox(QWidget* parent = nullptr);

    QWidget* Panel1;
    QLabel* ProgramIcon;
    Animate* Animate1;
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
    void showEvent(QShowEvent* e) override;
    // Escape does nothing here: the box closes only through "OK".
    void keyPressEvent(QKeyEvent* e) override;
};
