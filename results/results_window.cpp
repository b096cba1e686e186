/*
 * Builds a window that shows a score report as a formula of fields, signs and arrows, and refills
 * it whenever it is shown. Constant tables hold the place, texts and target member of the
 * formula's controls; small maker functions turn a row into a widget and store it in that member,
 * through which later code reaches it. On showing, FormActivate asks the document for its scores
 * and goes to showReport, or to showInitialTexts when there are none or scoring throws. These two
 * keep the fields, the level, the button, the print action and shown_ in step. Saving and printing
 * are requested by signal and done elsewhere.
 */
#include "results/results_window.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "core/action_level.h"
#include "core/score_tables.h"
#include "record/document.h"
#include "results/report_printing.h"
#include "widgets/buttons.h"
#include "widgets/error_report.h"
#include "widgets/fonts_and_colours.h"
#include "widgets/level_colours.h"
#include "widgets/pictures.h"
#include "widgets/posture_names.h"

using kintora::ui::arial;
using kintora::ui::place;
using kintora::ui::setFontAndColour;

namespace {

// The display fields: where each lies, what it shows before any figure, and what
// it is called for a screen reader.
struct Field {
    // Pointer to the form's member that receives the widget. makeField writes through it, and
    // showInitialTexts and showReport use it to reach every field in a loop.
    QLineEdit* TFormGraf::*member;
    const char* name;
    int x, y, w, h;
    // The Spanish source text, not yet translated; tx looks it up when the widget is made and
    // again when the field is reset.
    const char* initial;
    // What a screen reader calls it: a body part's score by the body part's
    // name, any other field by its own.
    const char* accessibleName;
    // Each row sets either this or accessibleName and leaves the other null. makeField tests this
    // one first.
    int kintora::BodyPartScores::*part = nullptr;
};

// QT_TRANSLATE_NOOP marks a text for the translation tools and yields the plain literal, which
// lets the table stay constexpr; the lookup happens later, in tx. Rows in a column are 16 apart
// but 19 high, so neighbours overlap by 3: Editb spans 64 to 83 and Editantb starts at 80. The
// field created later covers the shared strip.
constexpr Field kFields[] = {
    {&TFormGraf::Editb, "Editb", 8, 64, 153, 19, QT_TRANSLATE_NOOP("TFormGraf", "BRAZO"), nullptr,
     &kintora::BodyPartScores::upperArm},
    {&TFormGraf::Editantb, "Editantb", 8, 80, 153, 19, QT_TRANSLATE_NOOP("TFormGraf", "ANTEBRAZO"),
     nullptr, &kintora::BodyPartScores::lowerArm},
    {&TFormGraf::Editm, "Editm", 8, 96, 153, 19, QT_TRANSLATE_NOOP("TFormGraf", "MUÑECA"), nullptr,
     &kintora::BodyPartScores::wrist},
    {&TFormGraf::Editlm, "Editlm", 8, 112, 153, 19, QT_TRANSLATE_NOOP("TFormGraf", "LAT. MUÑECA"),
     nullptr, &kintora::BodyPartScores::wristTwist},
    {&TFormGraf::EditPA, "EditPA", 216, 80, 57, 19, "",
     QT_TRANSLATE_NOOP("TFormGraf", "Puntuación postura A")},
    {&TFormGraf::Edit7, "Edit7", 312, 80, 73, 19, QT_TRANSLATE_NOOP("TFormGraf", "  MÚSCULO"),
     QT_TRANSLATE_NOOP("TFormGraf", "Músculo (grupo A)")},
    {&TFormGraf::EditMA, "EditMA", 312, 96, 73, 19, "",
     QT_TRANSLATE_NOOP("TFormGraf", "Puntuación del músculo (grupo A)")},
    {&TFormGraf::Edit6, "Edit6", 416, 80, 65, 19, QT_TRANSLATE_NOOP("TFormGraf", "  FUERZA"),
     QT_TRANSLATE_NOOP("TFormGraf", "Fuerza (grupo A)")},
    {&TFormGraf::EditFA, "EditFA", 416, 96, 65, 19, "",
     QT_TRANSLATE_NOOP("TFormGraf", "Puntuación de la fuerza (grupo A)")},
    {&TFormGraf::Edit11, "Edit11", 520, 80, 97, 19, QT_TRANSLATE_NOOP("TFormGraf", " PUNTUACIÓN C"),
     QT_TRANSLATE_NOOP("TFormGraf", "Puntuación C")},
    {&TFormGraf::EditC, "EditC", 520, 96, 97, 19, "",
     QT_TRANSLATE_NOOP("TFormGraf", "Valor de la puntuación C")},
    {&TFormGraf::EditTot, "EditTot", 540, 168, 65, 22, "", QT_TRANSLATE_NOOP("TFormGraf", "Total")},
    {&TFormGraf::Editcll, "Editcll", 8, 232, 153, 19, QT_TRANSLATE_NOOP("TFormGraf", "CUELLO"),
     nullptr, &kintora::BodyPartScores::neck},
    {&TFormGraf::Editt, "Editt", 8, 248, 153, 19, QT_TRANSLATE_NOOP("TFormGraf", "TRONCO"), nullptr,
     &kintora::BodyPartScores::trunk},
    {&TFormGraf::Editp, "Editp", 8, 264, 153, 19, QT_TRANSLATE_NOOP("TFormGraf", "PIERNAS"),
     nullptr, &kintora::BodyPartScores::legs},
    {&TFormGraf::EditPB, "EditPB", 216, 240, 57, 19, "",
     QT_TRANSLATE_NOOP("TFormGraf", "Puntuación postura B")},
    {&TFormGraf::Edit19, "Edit19", 312, 240, 73, 19, QT_TRANSLATE_NOOP("TFormGraf", "  MÚSCULO"),
     QT_TRANSLATE_NOOP("TFormGraf", "Músculo (grupo B)")},
    {&TFormGraf::EditMB, "EditMB", 312, 256, 73, 19, "",
     QT_TRANSLATE_NOOP("TFormGraf", "Puntuación del músculo (grupo B)")},
    {&TFormGraf::Edit21, "Edit21", 416, 240, 65, 19, QT_TRANSLATE_NOOP("TFormGraf", "  FUERZA"),
     QT_TRANSLATE_NOOP("TFormGraf", "Fuerza (grupo B)")},
    {&TFormGraf::EditFB, "EditFB", 416, 256, 65, 19, "",
     QT_TRANSLATE_NOOP("TFormGraf", "Puntuación de la fuerza (grupo B)")},
    {&TFormGraf::Edit25, "Edit25", 520, 240, 97, 19,
     QT_TRANSLATE_NOOP("TFormGraf", " PUNTUACIÓN D"),
     QT_TRANSLATE_NOOP("TFormGraf", "Puntuación D")},
    {&TFormGraf::EditD, "EditD", 520, 256, 97, 19, "",
     QT_TRANSLATE_NOOP("TFormGraf", "Valor de la puntuación D")},
};

struct Symbol {
    QLabel* TFormGraf::*member;
    const char* name;
    int x, y, w, h;
    // makeSymbol picks the spoken name from the first character: "+" is read as "más" and anything
    // else as "igual".
    const char16_t* text;
};

constexpr Symbol kSymbols[] = {
    {&TFormGraf::Edit5, "Edit5", 276, 80, 21, 29, u"+"},
    {&TFormGraf::Edit9, "Edit9", 392, 80, 17, 29, u"+"},
    {&TFormGraf::Edit10, "Edit10", 484, 80, 21, 33, u"="},
    {&TFormGraf::Edit17, "Edit17", 280, 240, 33, 33, u"+"},
    {&TFormGraf::Edit23, "Edit23", 388, 240, 21, 33, u"+"},
    {&TFormGraf::Edit24, "Edit24", 484, 240, 25, 33, u"="},
};

// A row has no size because makeArrow gives every arrow the same 33 by 33.
struct Arrow {
    QLabel* TFormGraf::*member;
    const char* name;
    int x, y;
    const char* picture;
    const char* accessibleName;
};

constexpr Arrow kArrows[] = {
    {&TFormGraf::Image1, "Image1", 168, 80, ":/kintora/arrow_right_blue.png",
     QT_TRANSLATE_NOOP("TFormGraf", "Flecha hacia la derecha")},
    {&TFormGraf::Image3, "Image3", 552, 120, ":/kintora/arrow_down_blue.png",
     QT_TRANSLATE_NOOP("TFormGraf", "Flecha hacia abajo")},
    {&TFormGraf::Image2, "Image2", 552, 208, ":/kintora/arrow_up_blue.png",
     QT_TRANSLATE_NOOP("TFormGraf", "Flecha hacia arriba")},
    {&TFormGraf::Image4, "Image4", 168, 240, ":/kintora/arrow_right_blue.png",
     QT_TRANSLATE_NOOP("TFormGraf", "Flecha hacia la derecha")},
};

struct Caption {
    QLabel* TFormGraf::*member;
    const char* name;
    int x, y, w, h;
    // The letters "A" and "B" are not marked for translation, yet they go through tx like the
    // rest; tr returns the source text when it finds no translation.
    const char* text;
    bool large;  // the group letters: Arial 13 px bold, fuchsia
};

constexpr Caption kCaptions[] = {
    {&TFormGraf::Label3, "Label3", 8, 48, 9, 16, "A", true},
    {&TFormGraf::Label1, "Label1", 200, 64, 118, 14,
     QT_TRANSLATE_NOOP("TFormGraf", "Puntuación postura A"), false},
    {&TFormGraf::Label5, "Label5", 504, 176, 30, 14, QT_TRANSLATE_NOOP("TFormGraf", "Total:"),
     false},
    {&TFormGraf::Label4, "Label4", 8, 216, 9, 16, "B", true},
    {&TFormGraf::Label2, "Label2", 208, 224, 117, 14,
     QT_TRANSLATE_NOOP("TFormGraf", "Puntuación postura B"), false},
};

// The order the controls are created in, which is the order a screen reader
// reads them in: the Group A sum up to score C, the Group B sum up to score D,
// then the arrows from C and D to the total. (A widget created later also lies
// above those created before it.)
constexpr std::string_view kFormulaOrder[] = {
    "Label3", "Editb",  "Editantb", "Editm",  "Editlm",  "Image1", "Label1", "EditPA",
    "Edit5",  "Edit7",  "EditMA",   "Edit9",  "Edit6",   "EditFA", "Edit10", "Edit11",
    "EditC",  "Label4", "Editcll",  "Editt",  "Editp",   "Image4", "Label2", "EditPB",
    "Edit17", "Edit19", "EditMB",   "Edit23", "Edit21",  "EditFB", "Edit24", "Edit25",
    "EditD",  "Image3", "Image2",   "Label5", "EditTot",
};

// Disabled text that carries information: visibly greyer than enabled text, yet
// well over 4.5:1 against the white fields and against the window colour.
const QColor kDisabledText(80, 80, 80);
// The group letters keep a hint of their fuchsia.
const QColor kDisabledLetter(128, 56, 128);

QString qs(const char16_t* text) { return QString::fromUtf16(text); }

// A text of the tables above in the program's language.
QString tx(const char* text) { return TFormGraf::tr(text); }

// The whole outcome in one sentence, for a screen reader.
QString outcomeSentence(const kintora::ScoreReport& r, int level) {
    // The chained arg calls fill the lowest remaining placeholder first, so their order must
    // follow %1 to %15. A translation may move the placeholders around, as the numbers and not the
    // positions decide. The inserted values are plain integers, so none can bring in a new "%"
    // marker. Muscle use and force appear once, since both groups share the same figures.
    const kintora::BodyPartScores& p = r.parts;
    return TFormGraf::tr(
               "Resultado: brazo %1, antebrazo %2, muñeca %3, lateralización de la muñeca %4, "
               "postura A %5; cuello %6, tronco %7, piernas %8, postura B %9; músculo %10, "
               "fuerza %11; puntuación C %12, puntuación D %13; total %14, nivel de actuación %15.")
        .arg(p.upperArm)
        .arg(p.lowerArm)
        .arg(p.wrist)
        .arg(p.wristTwist)
        .arg(r.postureA)
        .arg(p.neck)
        .arg(p.trunk)
        .arg(p.legs)
        .arg(r.postureB)
        .arg(p.muscleUse)
        .arg(p.force)
        .arg(r.scoreC)
        .arg(r.scoreD)
        .arg(r.grand)
        .arg(level);
}

// Labels are disabled, as the platform draws them greyed.
void makeCaption(TFormGraf* form, const Caption& c) {
    auto* label = new QLabel(tx(c.text), form);
    label->setObjectName(QString::fromLatin1(c.name));
    label->setFont(c.large ? arial(13, true) : arial(11, true));
    QPalette p = label->palette();
    if (c.large) {
        // The Active and Inactive colours apply only if the label is enabled. It is disabled
        // below, so what shows is the Disabled colour.
        p.setColor(QPalette::Active, QPalette::WindowText, kintora::ui::fuchsia());
        p.setColor(QPalette::Inactive, QPalette::WindowText, kintora::ui::fuchsia());
    }
    p.setColor(QPalette::Disabled, QPalette::WindowText, c.large ? kDisabledLetter : kDisabledText);
    label->setPalette(p);
    label->setEnabled(false);
    place(label, c.x, c.y, c.w, c.h);
    form->*c.member = label;
}

// Makes a field that displays text and takes no input. Setting Base without a colour group covers
// all groups, so the field stays white while disabled; the text colour needs replacing just for
// the Disabled group. The widget belongs to the form as its parent, and the member is a plain
// pointer to it.
void makeField(TFormGraf* form, const Field& f) {
    auto* edit = new QLineEdit(tx(f.initial), form);
    edit->setObjectName(QString::fromLatin1(f.name));
    edit->setFrame(false);
    edit->setReadOnly(true);
    edit->setEnabled(false);
    edit->setAccessibleName(f.part ? kintora::names::bodyPart(f.part) : tx(f.accessibleName));
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::Text, kDisabledText);
    edit->setPalette(p);
    place(edit, f.x, f.y, f.w, f.h);
    form->*f.member = edit;
}

void makeSymbol(TFormGraf* form, const Symbol& s) {
    auto* symbol = new QLabel(qs(s.text), form);
    symbol->setObjectName(QString::fromLatin1(s.name));
    setFontAndColour(symbol, arial(24, true), Qt::blue);
    // Read back after setFontAndColour, so that setting the palette again keeps what that call put
    // there.
    QPalette p = symbol->palette();
    p.setColor(QPalette::Disabled, QPalette::WindowText, Qt::blue);  // blue, disabled or not
    p.setColor(QPalette::Window, kintora::ui::menuColour());
    symbol->setPalette(p);
    // A label does not paint its Window colour unless this is on.
    symbol->setAutoFillBackground(true);
    symbol->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    symbol->setAccessibleName(s.text[0] == u'+' ? TFormGraf::tr("más") : TFormGraf::tr("igual"));
    symbol->setEnabled(false);
    place(symbol, s.x, s.y, s.w, s.h);
    form->*s.member = symbol;
}

// Asks for the picture at 16 by 16 and lets setScaledContents stretch it over the 33 by 33 label.
// Unlike the other controls of the formula, the label stays enabled: QLabel draws a disabled
// pixmap greyed.
void makeArrow(TFormGraf* form, const Arrow& a) {
    auto* picture = new QLabel(form);
    picture->setObjectName(QString::fromLatin1(a.name));
    picture->setPixmap(
        kintora::ui::picture(QString::fromLatin1(a.picture), QSize(16, 16), picture));
    picture->setScaledContents(true);
    picture->setAttribute(Qt::WA_TranslucentBackground);
    picture->setAccessibleName(tx(a.accessibleName));
    place(picture, a.x, a.y, 33, 33);
    form->*a.member = picture;
}

}  // namespace

// Keeps a reference to the document, which must therefore outlive the window. The formula's
// members have no value until createFormula has run, so it comes first, and this order also places
// the level and the buttons after the formula. No scores are read here; that waits for the first
// showing.
TFormGraf::TFormGraf(const kintora::record::Document& document, QWidget* parent)
    : FixedDialog(parent, tr("PUNTUACIÓN FINAL DE LOS FACTORES DE RIESGO."), QSize(631, 350)),
      document_(document) {
    setObjectName(QStringLiteral("FormGraf"));

    createFormula();
    createActionLevel();
    createButtons();
}

// The formula: captions, fields, the "+" and "=" signs and the arrows, created in
// the order a screen reader reads them.
void TFormGraf::createFormula() {
    // Counts the controls made, to compare with the size of the tables. They hold 5 captions, 22
    // fields, 6 symbols and 4 arrows, so the 37 names must yield 37. A table row left out of
    // kFormulaOrder, or a name misspelt there, gives 36 and throws instead of leaving a member
    // unset. A new control thus needs both a table row and an entry in the order.
    std::size_t made = 0;
    for (std::string_view name : kFormulaOrder) {
        for (const Caption& c : kCaptions)
            if (name == c.name) makeCaption(this, c), ++made;
        for (const Field& f : kFields)
            if (name == f.name) makeField(this, f), ++made;
        for (const Symbol& s : kSymbols)
            if (name == s.name) makeSymbol(this, s), ++made;
        for (const Arrow& a : kArrows)
            if (name == a.name) makeArrow(this, a), ++made;
    }
    if (made !=
        std::size(kCaptions) + std::size(kFields) + std::size(kSymbols) + std::size(kArrows))
        throw std::logic_error("the results window's formula order misses a control");
    {
        // The total keeps its own look, black on silver, enabled or not.
        setFontAndColour(EditTot, arial(13, true), Qt::black);
        // This has to follow the loop, which creates EditTot, and it replaces the white base and
        // grey disabled text that makeField gave it.
        QPalette p = EditTot->palette();
        p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
        p.setColor(QPalette::Base, kintora::ui::silver());
        EditTot->setPalette(p);
    }
}

// The action level, in the free space below the Group B row: its colour, and the
// text that says it all without the colour.
void TFormGraf::createActionLevel() {
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setLineWidth(1);
    {
        QPalette p = Shape1->palette();
        // The box frame is drawn in WindowText, so this is the outline. The fill is the Window
        // colour, which showReport sets to suit the level.
        p.setColor(QPalette::WindowText, QColor(64, 64, 64));
        Shape1->setPalette(p);
    }
    Shape1->setAutoFillBackground(true);
    // An explicit hide keeps the square hidden when the window itself is shown; showReport makes
    // it visible once a level has a colour.
    Shape1->hide();
    place(Shape1, 8, 301, 13, 13);

    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    setFontAndColour(Label6, arial(11, true), Qt::black);
    Label6->setWordWrap(true);
    Label6->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label6->setTextFormat(Qt::PlainText);
    // Ends at x = 395, 8 short of the save button at 403, so longer texts wrap instead of running
    // under it.
    place(Label6, 28, 300, 367, 32);
}

// The save button and the exit button, side by side at the foot.
void TFormGraf::createButtons() {
    Button1 = new QPushButton(tr("&Guardar informe..."), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    setFontAndColour(Button1, arial(11), Qt::black);
    Button1->setEnabled(false);
    place(Button1, 403, 308, 113, 25);
    connect(Button1, &QPushButton::clicked, this,
            [this] { kintora::ui::guarded([this] { Button1Click(); }); });

    BitBtn1 = new kintora::ui::ExitButton(this, arial(11));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    setFontAndColour(BitBtn1, arial(11), Qt::black);
    place(BitBtn1, 524, 308, 75, 25);
    // Enter leaves, unless the focus is on the save button.
    BitBtn1->setDefault(true);

    // The action sits in no menu, so adding it to the window is what makes its shortcut work.
    // While it is disabled the shortcut does nothing, which is why its handler can emit without
    // looking at shown_.
    Imprimir1 = new QAction(tr("Imprimir informe..."), this);
    Imprimir1->setObjectName(QStringLiteral("Imprimir1"));
    Imprimir1->setShortcut(QKeySequence::Print);
    Imprimir1->setEnabled(false);
    addAction(Imprimir1);
    connect(Imprimir1, &QAction::triggered, this, [this] {
        kintora::ui::guarded([this] { emit reportRequested(kintora::report::Output::Print); });
    });
}

// Refills the fields before the window is first painted. There is no check for spontaneous events,
// so a show that comes from the window system, such as restoring a minimised window, refreshes the
// figures as well.
void TFormGraf::showEvent(QShowEvent* e) {
    FixedDialog::showEvent(e);
    FormActivate();
    // The window opens with the focus on its exit button.
    BitBtn1->setFocus();
}

// There are three ways through: a report is shown and the function returns; an empty result falls
// through with no message; an exception leaves its message in failure. showReport is called inside
// the try, so if it throws halfway, the partly written fields are reset as well.
void TFormGraf::FormActivate() {
    QString failure;
    try {
        if (const std::optional<kintora::ScoreReport> report = document_.scores()) {
            showReport(*report);
            return;
        }
    } catch (...) {
        // Must be called within the handler, where the exception is still the current one; the
        // text is kept for use after it.
        failure = kintora::ui::currentExceptionMessage();
    }
    // Nothing to show, or the tables cannot score these answers: never leave
    // figures of earlier answers on view.
    showInitialTexts();
    if (!failure.isEmpty()) {
        // Reported once the window is up, over it.
        QTimer::singleShot(0, this, [failure] {
            kintora::ui::guarded([&] { kintora::ui::showErrorReport(failure); });
        });
    }
}

void TFormGraf::showInitialTexts() {
    for (const Field& f : kFields) {
        QLineEdit* edit = this->*f.member;
        edit->setText(tx(f.initial));
        // setText leaves the cursor at the end, which would scroll a text wider than its field and
        // hide its start.
        edit->setCursorPosition(0);
    }
    // From here Button1Click emits nothing, even if it is called directly.
    shown_.reset();
    Label6->clear();
    Shape1->hide();
    // The name and the description below speak of the last outcome, so they are cleared along with
    // what is on view.
    Shape1->setAccessibleName({});
    Button1->setEnabled(false);
    Imprimir1->setEnabled(false);
    setAccessibleDescription({});
}

// Writes the 16 fields that carry figures. Edit7, Edit6, Edit11, Edit19, Edit21 and Edit25 are
// headings and keep their initial texts.
void TFormGraf::showReport(const kintora::ScoreReport& r) {
    auto figure = [](const QString& prefix, long long value) {
        return prefix + QString::number(value);
    };
    const QString blanks3 = QStringLiteral("   ");
    const kintora::BodyPartScores& p = r.parts;
    // A part's name and the blanks that set its figure where the Spanish name's
    // would be: a name shorter or longer by some letters takes as many blanks
    // more or fewer.
    auto name = [](const char* spanish, int blanks) {
        const QString text = tx(spanish);
        // BRAZO with 18 blanks puts the figure after 23 characters, so a name of 9 letters gets 18
        // + 5 - 9 = 14 blanks. Sizes are taken from QString because "Ñ" is two bytes in UTF-8 but
        // one character here. For a much longer name the sum can fall to zero or below; one blank
        // is then kept, so that the name and figure do not run together.
        const qsizetype fill = blanks + QString::fromUtf8(spanish).size() - text.size();
        return text + QString(std::max<qsizetype>(fill, 1), u' ');
    };
    Editb->setText(figure(name(QT_TRANSLATE_NOOP("TFormGraf", "BRAZO"), 18), p.upperArm));
    Editantb->setText(figure(name(QT_TRANSLATE_NOOP("TFormGraf", "ANTEBRAZO"), 8), p.lowerArm));
    Editm->setText(figure(name(QT_TRANSLATE_NOOP("TFormGraf", "MUÑECA"), 15), p.wrist));
    Editlm->setText(figure(name(QT_TRANSLATE_NOOP("TFormGraf", "LAT. MUÑECA"), 6), p.wristTwist));
    Editcll->setText(figure(name(QT_TRANSLATE_NOOP("TFormGraf", "CUELLO"), 11), p.neck));
    Editt->setText(figure(name(QT_TRANSLATE_NOOP("TFormGraf", "TRONCO"), 10), p.trunk));
    Editp->setText(figure(name(QT_TRANSLATE_NOOP("TFormGraf", "PIERNAS"), 10), p.legs));
    EditPA->setText(figure(blanks3, r.postureA));
    EditPB->setText(figure(blanks3, r.postureB));
    // The report has one figure for muscle use and one for force, and each goes into both sums.
    EditMA->setText(figure(blanks3, p.muscleUse));
    EditMB->setText(figure(blanks3, p.muscleUse));
    EditFA->setText(figure(blanks3, p.force));
    EditFB->setText(figure(blanks3, p.force));
    EditC->setText(figure(blanks3, r.scoreC));
    EditD->setText(figure(blanks3, r.scoreD));
    EditTot->setText(figure(blanks3, r.grand));
    for (const Field& f : kFields) (this->*f.member)->setCursorPosition(0);  // show from the left

    // Level 0 stands for a grand score that has no action level. The label and the spoken
    // description are still written with it.
    const int level = kintora::actionLevel(r.grand).value_or(0);
    Label6->setText(kintora::ui::actionLevelText(level));
    // Null when the level has no look. The square then gets no colour and no accessible name and
    // is hidden, so no colour from an earlier report stays on view.
    const kintora::ui::LevelLook* look = kintora::ui::levelLook(level);
    QPalette swatch = Shape1->palette();
    swatch.setColor(QPalette::Window, look ? QColor(look->colour) : QColor());
    Shape1->setPalette(swatch);
    Shape1->setAccessibleName(
        look ? tr("Color del nivel de actuación: ") + kintora::ui::colourName(*look) : QString());
    Shape1->setVisible(look != nullptr);
    setAccessibleDescription(outcomeSentence(r, level));
    // Set after the texts are written, just before saving and printing are enabled. If anything
    // above throws, FormActivate clears it through showInitialTexts.
    shown_ = r;
    Button1->setEnabled(true);
    Imprimir1->setEnabled(true);
}

void TFormGraf::Button1Click() {
    // As a public slot this can be called while the button is disabled, hence the test. The signal
    // carries the kind of output but not the report itself.
    if (shown_) emit reportRequested(kintora::report::Output::Save);
}
