// The checklist window: the evaluator's home during an assessment. It opens the
// question windows and the results, shows a tick mark beside each answered step,
// and enables the final-score button once all eight steps are answered.
#pragma once

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <functional>

#include "widgets/buttons.h"
#include "widgets/fixed_dialog.h"

class TFormPpal : public kintora::ui::FixedDialog {
    Q_OBJECT
public:
    explicit TFormPpal(QWidget* parent = nullptr);

    // Shows tick mark ImageN (1..8) and invalidates the area under it, so the
    // repaint that follows applies the final-score rule. Other numbers do nothing.
    void showTickMark(int imageNumber);
    // Hides tick mark ImageN again (a record restored with that step unanswered);
    // the final-score button is disabled with it.
    void hideTickMark(int imageNumber);
    kintora::ui::TickMark* tickMark(int imageNumber) const;

    // The window's client area (below the menu bar), where every control sits.
    QWidget* clientArea() const { return client_; }

    // Asked before the checklist closes (its exit button, its close box, "Salir");
    // returning false keeps it open and the program going.
    void setCloseGuard(std::function<bool()> guard) { closeGuard_ = std::move(guard); }

    QMenuBar* MainMenu1 = nullptr;
    // "Evaluación": the assessment as a document. Its entries are wired by the
    // program's record keeping; "Salir" closes the checklist.
    QMenu* Evaluacion1 = nullptr;
    QAction *Nueva1 = nullptr, *Abrir1 = nullptr, *Guardar1 = nullptr, *Guardarcomo1 = nullptr,
            *Imprimir1 = nullptr, *Deshacer1 = nullptr, *Rehacer1 = nullptr, *Datos1 = nullptr,
            *Foto1 = nullptr, *Otrolado1 = nullptr, *Puesto1 = nullptr, *ImprimirPuesto1 = nullptr,
            *AntesDespues1 = nullptr, *Salir1 = nullptr, *Carpeta1 = nullptr, *Fotos1 = nullptr;
    QMenu* Recientes1 = nullptr;
    QAction* Acercade1 = nullptr;

    QLabel *LF1 = nullptr, *Label3 = nullptr, *Label2 = nullptr, *LA1 = nullptr, *la2 = nullptr,
           *La3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Lb1 = nullptr, *lb2 = nullptr,
           *Lb3 = nullptr, *LF2 = nullptr, *LF3 = nullptr, *lp = nullptr;
    kintora::ui::SpeedButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr,
                             *SpeedButton3 = nullptr, *SpeedButton4 = nullptr,
                             *SpeedButton5 = nullptr, *SpeedButton6 = nullptr,
                             *SpeedButton7 = nullptr, *SpeedButton8 = nullptr,
                             *SpeedButton9 = nullptr;
    kintora::ui::TickMark *Image1 = nullptr, *Image2 = nullptr, *Image3 = nullptr,
                          *Image4 = nullptr, *Image5 = nullptr, *Image6 = nullptr,
                          *Image7 = nullptr, *Image8 = nullptr;
    kintora::ui::ExitButton* BitBtn1 = nullptr;

    // Event handlers.
    void FormActivate();  // loads the score tables
    void SpeedButton3Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void LF3Click();
    void lpClick();
    void Acercade1Click();
    void FormPaint();
    bool FormCanResize(QSize requested) const;
    void FormClose();

signals:
    // The window has been shown and has loaded the tables (or reported why not).
    void activated();
    // The checklist has closed: the program ends (start-up closes the backdrop).
    void closed();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildMenu();
    void buildControls();
    void activateOnce();

    QWidget* client_ = nullptr;
    QSize fixedSize_;
    bool tablesLoaded_ = false;
    std::function<bool()> closeGuard_;
};
