// "Datos de la evaluación": who and what was assessed, by whom, when, and which
// side. A modal window of the same family as the question windows; "Aceptar"
// keeps what was typed, "Cancelar" and the close box drop it.
#pragma once

#include <optional>

#include "record/record.h"
#include "widgets/fixed_dialog.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFormDatos : public kintora::ui::FixedDialog {
    Q_OBJECT
public:
    explicit TFormDatos(QWidget* parent = nullptr);

    // Fills the fields; an invalid date shows today's.
    void setIdentification(const kintora::record::Identification& identification);
    // What the fields hold now.
    kintora::record::Identification identification() const;

    // Shows `identification`, runs the window modally and, when the evaluator
    // accepts, returns what the fields then hold.
    std::optional<kintora::record::Identification> edit(
        const kintora::record::Identification& identification);

    QLineEdit *EditEmpresa = nullptr, *EditPuesto = nullptr, *EditTarea = nullptr,
              *EditTrabajador = nullptr, *EditEvaluador = nullptr;
    QDateEdit* EditFecha = nullptr;
    QComboBox* ComboLado = nullptr;
    QPlainTextEdit* MemoObservaciones = nullptr;
    QPushButton *ButtonAceptar = nullptr, *ButtonCancelar = nullptr;

private:
    void keepObservationsWithinLimit(int position, int added);
};
