// The results window: the scores laid out as two sums leading to the grand score.
#pragma once

#include <functional>

#include "core/scoring.h"
#include "widgets/fixed_dialog.h"

class QLabel;
class QLineEdit;

namespace kintora::ui {
class ExitButton;
}

class TFormGraf : public kintora::ui::FixedDialog {
    Q_OBJECT
public:
    using AnswersSource = std::function<kintora::AssessmentAnswers()>;
    // `answers` is asked for the answers as they stand each time the window opens.
    explicit TFormGraf(AnswersSource answers, QWidget* parent = nullptr);

    // Group A column, its sum and score C.
    QLabel* Label3;
    QLineEdit *Editb, *Editantb, *Editm, *Editlm;
    QLabel* Image1;
    QLabel* Label1;
    QLineEdit* EditPA;
    QLabel* Edit5;
    QLineEdit *Edit7, *EditMA;
    QLabel* Edit9;
    QLineEdit *Edit6, *EditFA;
    QLabel* Edit10;
    QLineEdit *Edit11, *EditC;
    QLabel* Image3;
    // The grand score.
    QLabel* Label5;
    QLineEdit* EditTot;
    QLabel* Image2;
    // Group B column, its sum and score D.
    QLabel* Label4;
    QLabel* Label2;
    QLineEdit *Editcll, *Editt, *Editp;
    QLabel* Image4;
    QLineEdit* EditPB;
    QLabel* Edit17;
    QLineEdit *Edit19, *EditMB;
    QLabel* Edit23;
    QLineEdit *Edit21, *EditFB;
    QLabel* Edit24;
    QLineEdit *Edit25, *EditD;
    kintora::ui::ExitButton* BitBtn1;

public slots:
    // Runs the scorer on the answers as they stand and writes the figures; when
    // there is nothing to show, or the tables cannot score the answers, every
    // field goes back to its initial text (and a failure is reported).
    void FormActivate();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void showInitialTexts();
    void showReport(const kintora::ScoreReport& r);

    AnswersSource answers_;
};
