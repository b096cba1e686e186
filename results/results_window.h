// The results window: the scores laid out as two sums leading to the grand score,
// what the grand score means, and the saved report of it all.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "core/scoring.h"
#include "record/record.h"
#include "results/report.h"
#include "widgets/fixed_dialog.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;

namespace kintora::ui {
class ExitButton;
}

class TFormGraf : public kintora::ui::FixedDialog {
    Q_OBJECT
public:
    using AnswersSource = std::function<kintora::AssessmentAnswers()>;
    // What the answers say in the question windows' own words, for the report.
    using DescriptionSource =
        std::function<kintora::AssessmentDescription(const kintora::AssessmentAnswers&)>;
    // Who and what the assessment is of, and the path of the record file it is
    // kept in (empty while unsaved), for the report.
    using RecordSource = std::function<std::pair<kintora::record::Identification, QString>()>;
    // Asks how to print on `printer`, set up for the page; false when cancelled.
    using PrintDialog = std::function<bool(QPrinter& printer, QWidget* parent)>;
    // Asks where to save the report, suggesting `suggested`; empty when cancelled.
    using FileChooser = std::function<QString(QWidget* parent, const QString& suggested)>;

    // `answers` is asked for the answers as they stand each time the window opens;
    // `describe` when a report is saved.
    TFormGraf(AnswersSource answers, DescriptionSource describe, QWidget* parent = nullptr);

    // Replaces the file dialog that asks where to save the report.
    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    // Where the save dialog proposes to save the report (a full path), asked each
    // time; by default "informe-rula-<today>.pdf" in the documents folder.
    void setSuggestion(std::function<QString()> suggestion) { suggest_ = std::move(suggestion); }
    // Where the report's identification and record file name come from, asked
    // each time a report is made; without one the report has neither.
    void setRecordSource(RecordSource source) { record_ = std::move(source); }
    // The default: Qt's save dialog, modal over `parent`, for PDF files.
    static QString chooseReportFile(QWidget* parent, const QString& suggested);
    // Replaces the print dialog; an empty one restores Qt's.
    void setPrintDialog(PrintDialog dialog) { askHowToPrint_ = std::move(dialog); }

    // Whether the answers as they stand make a report (and the tables score them).
    bool canMakeReport() const;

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
    // Asks where to save the report of what the window shows, and writes it.
    void Button1Click();
    // Prints the report of the answers as they stand, asking how over `over` (the
    // window itself when null); does nothing when they make no report.
    void printReport(QWidget* over = nullptr);

signals:
    // A report has been written to `path`.
    void reportSaved(const QString& path);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void createFormula();
    void createActionLevel();
    void createButtons();
    void showInitialTexts();
    void showReport(const kintora::ScoreReport& r);
    // The report of `answers` scored as `scores`.
    kintora::report::Content reportContent(const kintora::AssessmentAnswers& answers,
                                           const kintora::ScoreReport& scores) const;

    AnswersSource answers_;
    DescriptionSource describe_;
    FileChooser chooseFile_ = &TFormGraf::chooseReportFile;
    PrintDialog askHowToPrint_;
    std::function<QString()> suggest_;
    RecordSource record_;
    // The answers and the report the fields show now; none while they show their
    // initial texts.
    kintora::AssessmentAnswers shownAnswers_;
    std::optional<kintora::ScoreReport> shown_;
};
