/*
 * Builds the checklist window from constant tables of labels, buttons, ticks and menu entries,
 * each row naming the field that receives its widget. A click opens the matching window modally
 * through forms(), and kSteps ties each step's button and window to a tick number. Showing a tick
 * only asks for a repaint; the paint, caught by an event filter, enables the final-score button if
 * every step's tick is showing, while hiding a tick disables that button at once. The first show
 * queues the loading of the score tables. Closing asks the guard first, then emits closed().
 */
#include "app/checklist.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QResizeEvent>
#include <algorithm>
#include <iterator>

#include "app/forms.h"
#include "app/steps.h"
#include "core/score_tables.h"
#include "questions/question_windows.h"
#include "results/about_box.h"
#include "results/results_window.h"
#include "widgets/error_report.h"
#include "widgets/fonts_and_colours.h"
#include "widgets/tight_text.h"

using kintora::ui::SpeedButton;
using kintora::ui::TickMark;

namespace {

// The area below the menu bar. The constructor adds the bar's height to get the window's size, so
// the table coordinates below start from the client area's corner, not the window's.
constexpr QSize kClientSize(469, 401);

// fontOf() and colourOf() turn these into a font and a colour. A new value needs its own case in
// fontOf(), whereas colourOf() gives navy to whatever it does not name.
enum class Style {
    Heading,  // Arial 11 px bold underlined, navy
    Area,     // Arial 12 px bold, black
    Subject,  // Arial 11 px bold, black
    Step,     // Arial 11 px, navy
};

// The pointer to member lets buildControls() store each new label in its public field. The text is
// only marked for translation here and goes through tr() when the label is built, so its context
// must stay "TFormPpal", the class whose tr() looks it up.
struct LabelRow {
    QLabel* TFormPpal::*member;
    const char* name;
    int x, y;
    int width;  // the width the text was laid out for
    Style style;
    const char* text;
};

// Labels size themselves to their text; their top-left corner is fixed.
const LabelRow kLabels[] = {
    {&TFormPpal::LF1, "LF1", 80, 16, 265, Style::Heading,
     QT_TRANSLATE_NOOP("TFormPpal", "1.- FACTOR DE RIESGO REFERENTE A LA POSTURA.")},
    {&TFormPpal::Label3, "Label3", 104, 48, 44, Style::Area,
     QT_TRANSLATE_NOOP("TFormPpal", "Área A: ")},
    {&TFormPpal::Label2, "Label2", 160, 48, 144, Style::Subject,
     QT_TRANSLATE_NOOP("TFormPpal", "Extremidades superiores.")},
    {&TFormPpal::LA1, "LA1", 120, 72, 118, Style::Step,
     QT_TRANSLATE_NOOP("TFormPpal", "A.1.- Posición del brazo.")},
    {&TFormPpal::la2, "la2", 120, 96, 139, Style::Step,
     QT_TRANSLATE_NOOP("TFormPpal", "A.2.- Posición del antebrazo.")},
    {&TFormPpal::La3, "La3", 120, 120, 156, Style::Step,
     QT_TRANSLATE_NOOP("TFormPpal", "A.3.- Laterización de la muñeca.")},
    {&TFormPpal::Label4, "Label4", 104, 152, 41, Style::Area,
     QT_TRANSLATE_NOOP("TFormPpal", "Área B:")},
    {&TFormPpal::Label5, "Label5", 160, 152, 219, Style::Subject,
     QT_TRANSLATE_NOOP("TFormPpal", "cuello, tronco, extremidades inferiores.")},
    {&TFormPpal::Lb1, "Lb1", 120, 176, 117, Style::Step,
     QT_TRANSLATE_NOOP("TFormPpal", "B.1.- Posición del cuello.")},
    {&TFormPpal::lb2, "lb2", 120, 200, 120, Style::Step,
     QT_TRANSLATE_NOOP("TFormPpal", "B.2.- Posición del tronco.")},
    {&TFormPpal::Lb3, "Lb3", 120, 224, 140, Style::Step,
     QT_TRANSLATE_NOOP("TFormPpal", "B.3.- Posición de las piernas.")},
    {&TFormPpal::LF2, "LF2", 80, 264, 365, Style::Heading,
     QT_TRANSLATE_NOOP("TFormPpal", "2.- FACTOR DE RIESGO POR CONTRACCIÓN ESTÁTICA DEL MÚSCULO.")},
    {&TFormPpal::LF3, "LF3", 80, 296, 197, Style::Heading,
     QT_TRANSLATE_NOOP("TFormPpal", "3.- FACTOR DE RIESGO POR FUERZAS.")},
    {&TFormPpal::lp, "lp", 80, 332, 278, Style::Heading,
     QT_TRANSLATE_NOOP("TFormPpal", "4.-PUNTUACIÓN FINAL DE LOS FACTORES DE RIESGO.")},
};

// The size a one-line plain-text label asks for: its text's bounding box, exactly as
// QLabel::sizeHint() measures it. sizeHint() lays the text out three times, as it
// also works out the label's minimum size, which nothing here uses; this lays it
// out once.
QSize textSize(const QLabel* label) {
    // Dropping the centring flags anchors the box at the top left. With QLabel's default
    // alignment, left and vertically centred, only the left flag remains.
    const int flags = int(label->alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter));
    // The 2000 by 2000 rectangle is just room to lay the text out in; the result is the box the
    // text really fills. The label's current font is read at each call, so a measurement taken
    // after a font change reflects it.
    return label->fontMetrics().boundingRect(0, 0, 2000, 2000, flags, label->text()).size();
}

// Liberation Sans sets some of these texts a little wider than the layout allows,
// which would run them under the tick marks beside them: such a text is set a
// little tighter so it keeps its width. The label is then sized to its text.
void fitToWidth(QLabel* label, int width) {
    // The text and font must already be set. For example, "A.2.-" starts at x 120 and may be 139
    // wide, so it ends at 259, just short of its tick mark at 260.
    kintora::ui::tightenToFit(label, int(label->text().size()), width,
                              [label] { return textSize(label).width(); });
    // Measured again after any tightening, as the label's size must follow the font it ended up
    // with.
    label->resize(textSize(label));
}

// Both the field that keeps the button and the method its click runs are pointers to members, so
// one loop can create and connect the whole table.
struct ButtonRow {
    SpeedButton* TFormPpal::*member;
    const char* name;
    int x, y;
    void (TFormPpal::*onClick)();
    const char* accessibleName;
};

// Rows follow the screen from top to bottom, not the buttons' numbers: A.1 is SpeedButton3.
// Creation order is also Qt's default tab order, so moving a row moves its place in the focus
// chain. Each button lies 28 px left of its label and 4 px above it, as in 92, 68 against 120, 72.
const ButtonRow kButtons[] = {
    {&TFormPpal::SpeedButton3, "SpeedButton3", 92, 68, &TFormPpal::SpeedButton3Click,
     QT_TRANSLATE_NOOP("TFormPpal", "Abrir A.1 Posición del brazo")},
    {&TFormPpal::SpeedButton1, "SpeedButton1", 92, 92, &TFormPpal::SpeedButton1Click,
     QT_TRANSLATE_NOOP("TFormPpal", "Abrir A.2 Posición del antebrazo")},
    {&TFormPpal::SpeedButton2, "SpeedButton2", 92, 116, &TFormPpal::SpeedButton2Click,
     QT_TRANSLATE_NOOP("TFormPpal", "Abrir A.3 Laterización de la muñeca")},
    {&TFormPpal::SpeedButton4, "SpeedButton4", 92, 172, &TFormPpal::SpeedButton4Click,
     QT_TRANSLATE_NOOP("TFormPpal", "Abrir B.1 Posición del cuello")},
    {&TFormPpal::SpeedButton5, "SpeedButton5", 92, 196, &TFormPpal::SpeedButton5Click,
     QT_TRANSLATE_NOOP("TFormPpal", "Abrir B.2 Posición del tronco")},
    {&TFormPpal::SpeedButton6, "SpeedButton6", 92, 220, &TFormPpal::SpeedButton6Click,
     QT_TRANSLATE_NOOP("TFormPpal", "Abrir B.3 Posición de las piernas")},
    {&TFormPpal::SpeedButton7, "SpeedButton7", 52, 260, &TFormPpal::SpeedButton7Click,
     QT_TRANSLATE_NOOP("TFormPpal", "Abrir 2 Contracción estática del músculo")},
    {&TFormPpal::SpeedButton8, "SpeedButton8", 52, 292, &TFormPpal::LF3Click,
     QT_TRANSLATE_NOOP("TFormPpal", "Abrir 3 Fuerzas")},
    {&TFormPpal::SpeedButton9, "SpeedButton9", 52, 328, &TFormPpal::lpClick,
     QT_TRANSLATE_NOOP("TFormPpal", "Abrir la puntuación final")},
};
// From x 92 a button 25 wide ends at 117, leaving 3 px before a step's label at 120.
constexpr QSize kButtonSize(25, 23);

// A tick is known to other code by its number, which tickMark() turns into a position in the
// table, so rows can't be reordered or dropped freely.
struct TickRow {
    TickMark* TFormPpal::*member;
    const char* name;
    int x, y;
    const char* accessibleName;
};

// In the order of their numbers, Image1 to Image8.
const TickRow kTicks[] = {
    {&TFormPpal::Image1, "Image1", 248, 68, QT_TRANSLATE_NOOP("TFormPpal", "A.1 respondida")},
    {&TFormPpal::Image2, "Image2", 260, 92, QT_TRANSLATE_NOOP("TFormPpal", "A.2 respondida")},
    {&TFormPpal::Image3, "Image3", 280, 292,
     QT_TRANSLATE_NOOP("TFormPpal", "3 Fuerzas respondida")},
    {&TFormPpal::Image4, "Image4", 444, 260,
     QT_TRANSLATE_NOOP("TFormPpal", "2 Contracción estática respondida")},
    {&TFormPpal::Image5, "Image5", 276, 116, QT_TRANSLATE_NOOP("TFormPpal", "A.3 respondida")},
    {&TFormPpal::Image6, "Image6", 240, 172, QT_TRANSLATE_NOOP("TFormPpal", "B.1 respondida")},
    {&TFormPpal::Image7, "Image7", 244, 196, QT_TRANSLATE_NOOP("TFormPpal", "B.2 respondida")},
    {&TFormPpal::Image8, "Image8", 264, 220, QT_TRANSLATE_NOOP("TFormPpal", "B.3 respondida")},
};
constexpr QSize kTickSize(17, 21);

QFont fontOf(Style style) {
    switch (style) {
        case Style::Heading:
            return kintora::ui::arial(11, true, true);
        case Style::Area:
            return kintora::ui::arial(12, true);
        case Style::Subject:
            return kintora::ui::arial(11, true);
        case Style::Step:
            return kintora::ui::arial(11);
    }
    // Reached only for a value outside the enumeration. The switch has no default, so a compiler
    // that checks switches can still point out a style left without a case.
    return kintora::ui::arial(11);
}

QColor colourOf(Style style) {
    return style == Style::Area || style == Style::Subject ? QColor(Qt::black)
                                                           : kintora::ui::navy();
}

// In the texts, "&" marks the letter that picks the entry from the keyboard. The seventeen entries
// use seventeen different letters, some inside a word as in "carpe&ta"; two entries sharing one
// would no longer be triggered directly by it.
struct MenuRow {
    QAction* TFormPpal::*member;  // null for the recent records' submenu
    const char* name;
    const char* text;
    const char* key;           // portable text of the shortcut; null for none
    bool startsGroup = false;  // a separator comes before it
};

// The "Evaluación" menu, top to bottom.
const MenuRow kMenuRows[] = {
    {&TFormPpal::Nueva1, "Nueva1", QT_TRANSLATE_NOOP("TFormPpal", "&Nueva"), "Ctrl+N"},
    {&TFormPpal::Abrir1, "Abrir1", QT_TRANSLATE_NOOP("TFormPpal", "&Abrir..."), "Ctrl+O"},
    {nullptr, "Recientes1", QT_TRANSLATE_NOOP("TFormPpal", "Evaluaciones &recientes"), nullptr},
    {&TFormPpal::Carpeta1, "Carpeta1",
     QT_TRANSLATE_NOOP("TFormPpal", "Evaluaciones de una carpe&ta..."), nullptr},
    {&TFormPpal::Fotos1, "Fotos1",
     QT_TRANSLATE_NOOP("TFormPpal", "Nue&vas evaluaciones desde fotos..."), nullptr},
    {&TFormPpal::Guardar1, "Guardar1", QT_TRANSLATE_NOOP("TFormPpal", "&Guardar"), "Ctrl+S", true},
    {&TFormPpal::Guardarcomo1, "Guardarcomo1", QT_TRANSLATE_NOOP("TFormPpal", "Guardar &como..."),
     "Ctrl+Shift+S"},
    {&TFormPpal::Imprimir1, "Imprimir1", QT_TRANSLATE_NOOP("TFormPpal", "&Imprimir informe..."),
     "Ctrl+P"},
    {&TFormPpal::Deshacer1, "Deshacer1", QT_TRANSLATE_NOOP("TFormPpal", "Des&hacer"), "Ctrl+Z",
     true},
    {&TFormPpal::Rehacer1, "Rehacer1", QT_TRANSLATE_NOOP("TFormPpal", "Rehac&er"), "Ctrl+Shift+Z"},
    {&TFormPpal::Datos1, "Datos1", QT_TRANSLATE_NOOP("TFormPpal", "&Datos de la evaluación..."),
     nullptr, true},
    {&TFormPpal::Foto1, "Foto1", QT_TRANSLATE_NOOP("TFormPpal", "&Foto de la postura..."),
     "Ctrl+F"},
    {&TFormPpal::Otrolado1, "Otrolado1", QT_TRANSLATE_NOOP("TFormPpal", "Evaluar el otro &lado"),
     nullptr},
    {&TFormPpal::Puesto1, "Puesto1", QT_TRANSLATE_NOOP("TFormPpal", "Informe de un &puesto..."),
     nullptr, true},
    {&TFormPpal::ImprimirPuesto1, "ImprimirPuesto1",
     QT_TRANSLATE_NOOP("TFormPpal", "Imprimir informe de un puest&o..."), nullptr},
    {&TFormPpal::AntesDespues1, "AntesDespues1",
     QT_TRANSLATE_NOOP("TFormPpal", "Antes &y después..."), nullptr},
    {&TFormPpal::Salir1, "Salir1", QT_TRANSLATE_NOOP("TFormPpal", "&Salir"), "Ctrl+Q", true},
};

// Opens a window modally if it has been created.
template <class W>
void openModal(W* window) {
    // exec() returns once the window has closed, and its result is dropped: answers are not passed
    // back this way. The pointer is null before createWindows() has made the window and after
    // destroyWindows() has cleared forms().
    if (window) static_cast<QDialog*>(window)->exec();
}

}  // namespace

namespace kintora::app {

// The steps in the checklist's order: each open button, its window, its tick mark.
const std::array<Step, 8> kSteps = {{
    {"A.1", &TFormPpal::SpeedButton3, []() -> QuestionWindow* { return forms().FormA1; }, 1},
    {"A.2", &TFormPpal::SpeedButton1, []() -> QuestionWindow* { return forms().FormA2; }, 2},
    {"A.3", &TFormPpal::SpeedButton2, []() -> QuestionWindow* { return forms().FormA3; }, 5},
    {"B.1", &TFormPpal::SpeedButton4, []() -> QuestionWindow* { return forms().FormB1; }, 6},
    {"B.2", &TFormPpal::SpeedButton5, []() -> QuestionWindow* { return forms().FormB2; }, 7},
    {"B.3", &TFormPpal::SpeedButton6, []() -> QuestionWindow* { return forms().FormB3; }, 8},
    {"2", &TFormPpal::SpeedButton7, []() -> QuestionWindow* { return forms().FormF3; }, 4},
    {"3", &TFormPpal::SpeedButton8, []() -> QuestionWindow* { return forms().FormF4; }, 3},
}};

}  // namespace kintora::app

// The order matters: the menu is filled before its height is taken, that height places the client
// area, and the client area must exist before buildControls() puts the controls in it.
TFormPpal::TFormPpal(QWidget* parent)
    : kintora::ui::FixedDialog(parent, QStringLiteral("KINTORA "), kClientSize) {
    setObjectName(QStringLiteral("FormPpal"));
    // Changed before the window is first shown, since in Qt altering the flags of a visible window
    // hides it.
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    // Child widgets inherit this font and colour unless they set their own, which is why the menu
    // bar's palette is put right below.
    kintora::ui::setFontAndColour(this, kintora::ui::msSansSerif(11), kintora::ui::navy());

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // A native menu bar may be taken out of the window by the platform. The height reserved below
    // counts on the bar staying inside.
    MainMenu1->setNativeMenuBar(false);
    {
        // The menu keeps the system's text colours, not the window's navy.
        QPalette menuColours = MainMenu1->palette();
        for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            menuColours.setColor(role, QApplication::palette().color(role));
        MainMenu1->setPalette(menuColours);
    }
    // Filled before "Acerca de..." is added, so that "Evaluación" comes first on the bar.
    buildMenu();
    Acercade1 = MainMenu1->addAction(tr("Acerca de..."));
    Acercade1->setObjectName(QStringLiteral("Acercade1"));
    connect(Acercade1, &QAction::triggered, this,
            [this] { kintora::ui::guarded([this] { Acercade1Click(); }); });
    // Taken only now that the bar has its entries, as the hint depends on them. If it were 22, the
    // client area would start at y 22 and the window would measure 469 by 423.
    const int menuHeight = MainMenu1->sizeHint().height();
    MainMenu1->setGeometry(0, 0, kClientSize.width(), menuHeight);

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("ClientArea"));
    client_->setGeometry(0, menuHeight, kClientSize.width(), kClientSize.height());
    // client_ is a plain QWidget, so its paint events can't be handled by overriding a method
    // here; the filter lets eventFilter() see them.
    client_->installEventFilter(this);

    fixedSize_ = QSize(kClientSize.width(), kClientSize.height() + menuHeight);
    setFixedSize(fixedSize_);
    buildControls();
}

// Only "Salir" is connected here. The other entries are left in public fields for the objects that
// createWindows() builds around this window.
void TFormPpal::buildMenu() {
    Evaluacion1 = new QMenu(tr("&Evaluación"), MainMenu1);
    Evaluacion1->setObjectName(QStringLiteral("Evaluacion1"));
    Evaluacion1->menuAction()->setObjectName(QStringLiteral("Evaluacion1Action"));
    MainMenu1->addMenu(Evaluacion1);
    for (const MenuRow& row : kMenuRows) {
        if (row.startsGroup) Evaluacion1->addSeparator();
        // A row without a member is the submenu. It goes to Recientes1 and skips the shortcut and
        // the field assignment, so a second such row would replace the first one's pointer.
        if (!row.member) {
            Recientes1 = Evaluacion1->addMenu(tr(row.text));
            Recientes1->setObjectName(QString::fromLatin1(row.name));
            continue;
        }
        QAction* action = Evaluacion1->addAction(tr(row.text));
        action->setObjectName(QString::fromLatin1(row.name));
        if (row.key) action->setShortcut(QKeySequence(QString::fromLatin1(row.key)));
        this->*row.member = action;
    }
    // Going through close() reaches closeEvent(), so the close guard is asked here as well. The
    // connection must follow the loop, which sets Salir1.
    connect(Salir1, &QAction::triggered, this, &QWidget::close);
}

void TFormPpal::buildControls() {
    for (const LabelRow& row : kLabels) {
        auto* label = new QLabel(client_);
        label->setObjectName(QString::fromLatin1(row.name));
        // Set before the text, so that QLabel never has to guess whether the text is rich, and
        // textSize() measures what is drawn.
        label->setTextFormat(Qt::PlainText);
        label->setText(tr(row.text));
        // The font has to precede fitToWidth(), which measures with it.
        kintora::ui::setFontAndColour(label, fontOf(row.style), colourOf(row.style));
        label->move(row.x, row.y);
        fitToWidth(label, row.width);
        this->*row.member = label;
    }
    for (const ButtonRow& row : kButtons) {
        auto* button = new SpeedButton(client_, tr(row.accessibleName));
        button->setObjectName(QString::fromLatin1(row.name));
        kintora::ui::place(button, row.x, row.y, kButtonSize.width(), kButtonSize.height());
        const auto handler = row.onClick;
        // The handler is captured by value and run inside guarded(), since Qt does not support
        // exceptions leaving a slot.
        connect(button, &QToolButton::clicked, this,
                [this, handler] { kintora::ui::guarded([this, handler] { (this->*handler)(); }); });
        this->*row.member = button;
    }
    // Starts disabled because no step is answered yet; FormPaint() is the one place that enables
    // it.
    SpeedButton9->setEnabled(false);
    // A screen reader says of each step's open button whether the step is answered.
    for (const kintora::app::Step& step : kintora::app::kSteps)
        (this->*step.openButton)->setAccessibleDescription(tr("Sin responder"));
    for (const TickRow& row : kTicks) {
        auto* tick = new TickMark(client_, tr(row.accessibleName));
        tick->setObjectName(QString::fromLatin1(row.name));
        kintora::ui::place(tick, row.x, row.y, kTickSize.width(), kTickSize.height());
        this->*row.member = tick;
    }

    BitBtn1 = new kintora::ui::ExitButton(client_, kintora::ui::msSansSerif(11));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    kintora::ui::setFontAndColour(BitBtn1, kintora::ui::msSansSerif(11), Qt::black);
    // Centred: (469 - 75) / 2 = 197.
    kintora::ui::place(BitBtn1, 197, 360, 75, 25);
}

TickMark* TFormPpal::tickMark(int imageNumber) const {
    if (imageNumber < 1 || imageNumber > int(std::size(kTicks))) return nullptr;
    // Numbers count from 1 and positions from 0: 5 gives kTicks[4], Image5, the tick of A.3.
    return this->*kTicks[imageNumber - 1].member;
}

void TFormPpal::showTickMark(int imageNumber) {
    if (TickMark* tick = tickMark(imageNumber)) {
        tick->show();
        // Asks for a paint of the client area, which leads through eventFilter() to FormPaint().
        // Without it, the eighth tick could appear with the final-score button still disabled.
        client_->update(tick->geometry());
        // Finds the step from its tick number, as the two orders differ: 5 belongs to A.3, whose
        // button is SpeedButton2.
        for (const kintora::app::Step& step : kintora::app::kSteps)
            if (step.tickMark == imageNumber)
                (this->*step.openButton)->setAccessibleDescription(tr("Respondida"));
    }
}

void TFormPpal::hideTickMark(int imageNumber) {
    if (TickMark* tick = tickMark(imageNumber)) {
        tick->hide();
        // Done directly because FormPaint() only ever enables the button; a repaint would not take
        // it back.
        SpeedButton9->setEnabled(false);
        for (const kintora::app::Step& step : kintora::app::kSteps)
            if (step.tickMark == imageNumber)
                (this->*step.openButton)->setAccessibleDescription(tr("Sin responder"));
    }
}

// -- Event handlers ---------------------------------------------------------

void TFormPpal::showEvent(QShowEvent* e) {
    kintora::ui::FixedDialog::showEvent(e);
    // The first step's open button has the focus from the start, and shows it.
    (this->*kintora::app::kSteps.front().openButton)->setFocus(Qt::ActiveWindowFocusReason);
    // Load once the window is on screen, so a failure is reported over it.
    QMetaObject::invokeMethod(this, &TFormPpal::activateOnce, Qt::QueuedConnection);
}

void TFormPpal::activateOnce() {
    if (tablesLoaded_) return;
    // Set before loading, so it records the attempt, not its success: a later show does not load
    // again, and a second queued call arriving meanwhile returns at once.
    tablesLoaded_ = true;
    kintora::ui::guarded([this] { FormActivate(); });
    emit activated();
}

void TFormPpal::FormActivate() { kintora::loadTables(); }

// forms() is read at each click, not when the buttons are built, because createWindows() makes the
// checklist before the question windows.
void TFormPpal::SpeedButton3Click() { openModal(kintora::app::forms().FormA1); }

void TFormPpal::SpeedButton1Click() { openModal(kintora::app::forms().FormA2); }

void TFormPpal::SpeedButton2Click() { openModal(kintora::app::forms().FormA3); }

void TFormPpal::SpeedButton4Click() { openModal(kintora::app::forms().FormB1); }

void TFormPpal::SpeedButton5Click() { openModal(kintora::app::forms().FormB2); }

void TFormPpal::SpeedButton6Click() { openModal(kintora::app::forms().FormB3); }

void TFormPpal::SpeedButton7Click() { openModal(kintora::app::forms().FormF3); }

// Runs from SpeedButton8, as lpClick() does from SpeedButton9; kButtons makes the link, and the
// labels with similar names are not connected.
void TFormPpal::LF3Click() { openModal(kintora::app::forms().FormF4); }

void TFormPpal::lpClick() { openModal(kintora::app::forms().FormGraf); }

void TFormPpal::Acercade1Click() { openModal(kintora::app::forms().AboutBox); }

bool TFormPpal::eventFilter(QObject* watched, QEvent* e) {
    if (watched == client_ && e->type() == QEvent::Paint)
        kintora::ui::guarded([this] { FormPaint(); });
    // The paint is passed on, not consumed: returning true would stop client_ from receiving it.
    return kintora::ui::FixedDialog::eventFilter(watched, e);
}

void TFormPpal::FormPaint() {
    // isVisibleTo() asks whether the tick itself is shown, even if the checklist is hidden at that
    // moment. The result is used without a null check, so every tick number in kSteps must have a
    // row in kTicks. One hidden tick out of eight is enough to leave early.
    for (const kintora::app::Step& step : kintora::app::kSteps)
        if (!tickMark(step.tickMark)->isVisibleTo(this)) return;
    // Runs again at later paints, but Qt ignores enabling a button that is already enabled, so
    // this does not set off repaint after repaint.
    SpeedButton9->setEnabled(true);
}

bool TFormPpal::FormCanResize(QSize requested) const { return requested == fixedSize_; }

void TFormPpal::resizeEvent(QResizeEvent* e) {
    kintora::ui::FixedDialog::resizeEvent(e);
    // Queued so that the size is not changed from inside the handling of a resize. The correction
    // itself arrives with fixedSize_, passes the test and ends the exchange.
    if (!FormCanResize(e->size()))
        QMetaObject::invokeMethod(
            this, [this] { resize(fixedSize_); }, Qt::QueuedConnection);
}

void TFormPpal::changeEvent(QEvent* e) {
    kintora::ui::FixedDialog::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange &&
        (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Clears just these two states, so another one, such as minimized, is kept.
                setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
            },
            Qt::QueuedConnection);
}

void TFormPpal::keyPressEvent(QKeyEvent* e) {
    // Escape does not dismiss the checklist: it closes only through its exit
    // button or its close box, which end the program.
    if (e->key() == Qt::Key_Escape) {
        // Returning here keeps the key from QDialog, which would reject the dialog on Escape.
        e->accept();
        return;
    }
    kintora::ui::FixedDialog::keyPressEvent(e);
}

void TFormPpal::closeEvent(QCloseEvent* e) {
    bool keepOpen = false;
    // keepOpen changes only after the guard has given its answer. With no guard set, the close
    // goes ahead.
    if (closeGuard_) kintora::ui::guarded([this, &keepOpen] { keepOpen = !closeGuard_(); });
    if (keepOpen) {
        e->ignore();
        return;
    }
    kintora::ui::FixedDialog::closeEvent(e);
    // The base class may still refuse the close, so closed() is emitted only for one that was
    // accepted.
    if (e->isAccepted()) kintora::ui::guarded([this] { FormClose(); });
}

// createWindows() connects this signal to the backdrop's close(), whose close event then exits the
// application's event loop.
void TFormPpal::FormClose() { emit closed(); }
