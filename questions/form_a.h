// Group A: the upper arm, the lower arm, and the wrist with its twist.
#pragma once

#include "questions/question_window.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;

// Upper arm: position a11..a14, modifiers rotated a15, abducted a16, supported a17.
class TFormA1 : public QuestionWindow {
    Q_OBJECT
public:
    explicit TFormA1(QWidget* parent = nullptr);

    QGroupBox *RadioGroup1, *RadioGroup2;
    QRadioButton *a11, *a12, *a13, *a14;
    QCheckBox *a15, *a16, *a17;
    QLabel *Image1, *Image2, *Image3, *Image4, *Image6;

public slots:
    void a11Click();
    void a12Click();
    void a13Click();
    void a14Click();
};

// Lower arm: position a21, a22, modifier across the midline or out to the side a23.
class TFormA2 : public QuestionWindow {
    Q_OBJECT
public:
    explicit TFormA2(QWidget* parent = nullptr);

    QGroupBox *RadioGroup1, *RadioGroup2;
    QRadioButton *a21, *a22;
    QCheckBox* a23;
    QLabel *Image6, *Image1, *Image2;

public slots:
    void a21Click();
    void a22Click();
};

// Wrist: position a31..a33 with deviation a34, and the twist a35 (mid-range) or
// a36 (end of range) inside GroupBox1. Answered once both questions are.
class TFormA3 : public QuestionWindow {
    Q_OBJECT
public:
    explicit TFormA3(QWidget* parent = nullptr);

    QGroupBox *RadioGroup1, *RadioGroup2, *GroupBox1;
    QRadioButton *a31, *a32, *a33;
    QCheckBox* a34;
    QRadioButton *a36, *a35;
    QLabel *Image6, *Image1, *Image2, *Image3, *Image4;

public slots:
    void a31Click();  // a position option became chosen
    void a36Click();  // a twist option became chosen
};
