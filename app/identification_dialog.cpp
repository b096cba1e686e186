/*
 * Shows and edits an assessment's identification in a fixed-size window. The constructor builds
 * the fields and lays them out from a table of rows; edit() then fills them from the given
 * identification, runs the window modally and reads them back only if it was accepted. The side
 * list relies on its entries having the same indexes as kSides, both when filled and when read.
 * The observations field has no length limit of its own, so a handler on its document enforces
 * one.
 */
#include "app/identification_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <iterator>

#include "widgets/fonts_and_colours.h"
#include "widgets/translations.h"

using kintora::record::Identification;
using kintora::record::Side;

namespace {

constexpr QSize kClientSize(417, 321);
// Labels end at 8 + 120 = 128, four short of the fields. Fields end at 132 + 277 = 409, which
// leaves the same margin of 8 on the right of the 417 wide client area as on the left.
constexpr int kLabelX = 8, kLabelWidth = 120, kFieldX = 132, kFieldWidth = 277;
constexpr int kRowHeight = 21;

// Each row describes a label and the place of the field beside it; the field itself comes from the
// constructor's array at the same index.
struct FieldRow {
    const char* label;      // with its mnemonic
    const char* labelName;  // the label's object name
    int y;
    int height;
};

// In the order the fields are filled and reached by Tab.
const FieldRow kRows[] = {
    {QT_TRANSLATE_NOOP("TFormDatos", "&Empresa:"), "LabelEmpresa", 12, kRowHeight},
    {QT_TRANSLATE_NOOP("TFormDatos", "&Puesto de trabajo:"), "LabelPuesto", 40, kRowHeight},
    {QT_TRANSLATE_NOOP("TFormDatos", "&Tarea:"), "LabelTarea", 68, kRowHeight},
    {QT_TRANSLATE_NOOP("TFormDatos", "Tra&bajador:"), "LabelTrabajador", 96, kRowHeight},
    {QT_TRANSLATE_NOOP("TFormDatos", "E&valuador:"), "LabelEvaluador", 124, kRowHeight},
    {QT_TRANSLATE_NOOP("TFormDatos", "&Fecha:"), "LabelFecha", 152, kRowHeight},
    {QT_TRANSLATE_NOOP("TFormDatos", "&Lado evaluado:"), "LabelLado", 180, kRowHeight},
    {QT_TRANSLATE_NOOP("TFormDatos", "&Observaciones:"), "LabelObservaciones", 208, 68},
};

// The side list shows the record's sides in their table's order.
using kintora::record::kSides;

}  // namespace

TFormDatos::TFormDatos(QWidget* parent)
    : kintora::ui::FixedDialog(parent, tr("Datos de la evaluación"), kClientSize) {
    setObjectName(QStringLiteral("FormDatos"));
    const QFont font = kintora::ui::msSansSerif(11);

    auto lineEdit = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(kintora::record::kMaxFieldLength);
        return edit;
    };
    EditEmpresa = lineEdit("EditEmpresa");
    EditPuesto = lineEdit("EditPuesto");
    EditTarea = lineEdit("EditTarea");
    EditTrabajador = lineEdit("EditTrabajador");
    EditEvaluador = lineEdit("EditEvaluador");

    EditFecha = new QDateEdit(this);
    EditFecha->setObjectName(QStringLiteral("EditFecha"));
    EditFecha->setCalendarPopup(true);
    // The date in the program's language: its calendar's names and its order.
    EditFecha->setLocale(kintora::ui::languageLocale());
    EditFecha->setDisplayFormat(tr("dd/MM/yyyy", "the assessment's date, as it is typed"));
    EditFecha->setDate(QDate::currentDate());

    ComboLado = new QComboBox(this);
    ComboLado->setObjectName(QStringLiteral("ComboLado"));
    // Entries are added in table order without gaps, so a list index can be used directly as an
    // index into kSides.
    for (const kintora::record::SideWords& row : kSides)
        ComboLado->addItem(kintora::record::sideText(row.label));
    ComboLado->setCurrentIndex(int(std::size(kSides)) - 1);

    MemoObservaciones = new QPlainTextEdit(this);
    MemoObservaciones->setObjectName(QStringLiteral("MemoObservaciones"));
    // Tab moves on to the buttons instead of inserting a tab character in the text.
    MemoObservaciones->setTabChangesFocus(true);
    connect(MemoObservaciones->document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { keepObservationsWithinLimit(position, added); });

    // Must keep the order and the length of kRows. A swapped entry would get another field's
    // label, mnemonic and position, and a missing one would make the loop read past the end.
    QWidget* const fields[] = {EditEmpresa,   EditPuesto, EditTarea, EditTrabajador,
                               EditEvaluador, EditFecha,  ComboLado, MemoObservaciones};
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const FieldRow& row = kRows[i];
        auto* label = new QLabel(tr(row.label), this);
        label->setObjectName(QString::fromLatin1(row.labelName));
        label->setFont(font);
        label->setBuddy(fields[i]);
        // The label is 15 high and starts 3 below the row's top, so it is centred on a 21 high
        // field: 3 + 15 + 3.
        kintora::ui::place(label, kLabelX, row.y + 3, kLabelWidth, 15);
        fields[i]->setFont(font);
        kintora::ui::place(fields[i], kFieldX, row.y, kFieldWidth, row.height);
        if (i > 0) setTabOrder(fields[i - 1], fields[i]);
    }

    ButtonAceptar = new QPushButton(tr("&Aceptar"), this);
    ButtonAceptar->setObjectName(QStringLiteral("ButtonAceptar"));
    ButtonAceptar->setDefault(true);
    ButtonCancelar = new QPushButton(tr("&Cancelar"), this);
    ButtonCancelar->setObjectName(QStringLiteral("ButtonCancelar"));
    for (QPushButton* button : {ButtonAceptar, ButtonCancelar}) button->setFont(font);
    // The last row ends at 208 + 68 = 276, so the buttons start 12 below it. The right one ends at
    // 334 + 75 = 409, level with the fields.
    kintora::ui::place(ButtonAceptar, 254, 288, 75, 25);
    kintora::ui::place(ButtonCancelar, 334, 288, 75, 25);
    setTabOrder(MemoObservaciones, ButtonAceptar);
    setTabOrder(ButtonAceptar, ButtonCancelar);
    connect(ButtonAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Text typed or pasted past the limit is taken out again at once, so the field
// never holds more than the record keeps.
void TFormDatos::keepObservationsWithinLimit(int position, int added) {
    // characterCount() includes the document's closing paragraph separator, hence the 1 taken off.
    const int excess = MemoObservaciones->document()->characterCount() - 1 -
                       kintora::record::kMaxObservationsLength;
    // Removing text below raises contentsChange again, and that nested call ends here because the
    // excess is gone or nothing was added.
    if (excess <= 0 || added <= 0) return;
    const int cut = std::min(excess, added);
    QTextCursor cursor(MemoObservaciones->document());
    // The cut is taken from the end of the new text, leaving what was there before. With a limit
    // of 10, 8 characters present and 5 pasted at position 3, the excess is 3, so positions 5 to 8
    // go: the last three pasted characters.
    cursor.setPosition(position + added - cut);
    cursor.setPosition(position + added, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void TFormDatos::setIdentification(const Identification& id) {
    EditEmpresa->setText(id.company);
    EditPuesto->setText(id.workstation);
    EditTarea->setText(id.task);
    EditTrabajador->setText(id.worker);
    EditEvaluador->setText(id.evaluator);
    // The date field cannot show an invalid date, so a record without one is offered today's.
    EditFecha->setDate(id.date.isValid() ? id.date : QDate::currentDate());
    for (std::size_t i = 0; i < std::size(kSides); ++i)
        if (kSides[i].side == id.side) ComboLado->setCurrentIndex(int(i));
    MemoObservaciones->setPlainText(id.observations);
}

Identification TFormDatos::identification() const {
    Identification id;
    id.company = EditEmpresa->text();
    id.workstation = EditPuesto->text();
    id.task = EditTarea->text();
    id.worker = EditTrabajador->text();
    id.evaluator = EditEvaluador->text();
    id.date = EditFecha->date();
    const int side = ComboLado->currentIndex();
    // currentIndex() is -1 when nothing is selected, so the range is checked before the index is
    // converted to an unsigned type.
    id.side = side >= 0 && side < int(std::size(kSides)) ? kSides[std::size_t(side)].side
                                                         : Side::Unspecified;
    id.observations = MemoObservaciones->toPlainText();
    return id;
}

std::optional<Identification> TFormDatos::edit(const Identification& id) {
    // The window is kept and reused between calls, so every field is refilled, which discards
    // whatever a cancelled edit left behind, and focus goes back to the first field.
    setIdentification(id);
    EditEmpresa->setFocus(Qt::OtherFocusReason);
    if (exec() != QDialog::Accepted) return std::nullopt;
    return identification();
}
