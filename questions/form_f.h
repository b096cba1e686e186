// The risk factors: static muscle use and force or load.
#pragma once

#include "questions/question_window.h"

class QGroupBox;
class QLabel;
class QRadioButton;

// Muscle use: mainly static f31, mainly dynamic f32.
class TFormF3 : public QuestionWindow {
    Q_OBJECT
public:
    explicit TFormF3(QWidget* parent = nullptr);

    QGroupBox* RadioGroup1;
    QRadioButton *f31, *f32;

public slots:
    void f31Click();
};

// Force or load: f41..f46; StaticText1 carries the second line of the f43 text.
class TFormF4 : public QuestionWindow {
    Q_OBJECT
public:
    explicit TFormF4(QWidget* parent = nullptr);

    QGroupBox* RadioGroup1;
    QRadioButton *f41, *f42, *f43, *f44, *f45, *f46;
    QLabel* StaticText1;

public slots:
    void f41Click();
};
