// Group B: the neck, the trunk and the legs.
#pragma once

#include "questions/question_window.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;

// Neck: position b11..b14, modifiers side-bent b15 and twisted b16.
class TFormB1 : public QuestionWindow {
    Q_OBJECT
public:
    explicit TFormB1(QWidget* parent = nullptr);

    QGroupBox *RadioGroup1, *RadioGroup2;
    QRadioButton *b11, *b12, *b13, *b14;
    QCheckBox *b15, *b16;
    QLabel *Image6, *Image1, *Image2, *Image3, *Image4, *Image5;

public slots:
    void b11Click();
};

// Trunk: position b21..b24, modifiers twisted b25 and side-bent b26.
class TFormB2 : public QuestionWindow {
    Q_OBJECT
public:
    explicit TFormB2(QWidget* parent = nullptr);

    QGroupBox *RadioGroup1, *RadioGroup2;
    QRadioButton *b21, *b22, *b23, *b24;
    QCheckBox *b25, *b26;
    QLabel *Image5, *Image1, *Image2, *Image3, *Image4, *Image6;

public slots:
    void b21Click();
    void b22Click();
};

// Legs: b31..b33, no modifiers.
class TFormB3 : public QuestionWindow {
    Q_OBJECT
public:
    explicit TFormB3(QWidget* parent = nullptr);

    QGroupBox* RadioGroup1;
    QRadioButton *b31, *b32, *b33;

public slots:
    void b31Click();
};
