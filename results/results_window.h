// The results window: the scores laid out as two sums leading to the grand score,
// what the grand score means, and the saved report of it all.
#pragma once

#include <optional>

#include "core/scoring.h"
#include "results/report_output.h"
#include "widgets/fixed_dialog.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kintora::ui {
class ExitButton;
}
namespace kintora::record {
class Document;
}

class TFormGraf : public kintora::ui::FixedDialog {
    Q_OBJECT
public:
    // Shows the scores of `document`'s answers each time the window opens.
    explicit TFormGraf(const kintora::record::Document& document, QWidget* parent = nullptr);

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
    // What the grand score means: its colour and its action level.
    QFrame* Shape1;
    QLabel* Label6;
    // "&Guardar informe...", enabled while the window shows a report.
    QPushButton* Button1;
    // Ctrl+P, printing the report; enabled while the window shows one.
    QAction* Imprimir1;
    kintora::ui::ExitButton* BitBtn1;

public slots:
    // Runs the scorer on the answers as they stand and writes the figures and the
    // action level; when there is nothing to show, or the tables cannot score the
    // answers, every field goes back to its initial text, the level is cleared and
    // the report cannot be saved (and a failure is reported).
    void FormActivate();
    // Asks for the report of what the window shows to be saved.
    void Button1Click();

signals:
    // The evaluator asks for the report to be saved ("Guardar informe...") or
    // printed (Ctrl+P), over this window.
    void reportRequested(kintora::report::Output output);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void createFormula();
    void createActionLevel();
    void createButtons();
    void showInitialTexts();
    void showReport(const kintora::ScoreReport& r);

    const kintora::record::Document& document_;
    // The report the fields show now; none while they show their initial texts.
    std::optional<kintora::ScoreReport> shown_;
};
