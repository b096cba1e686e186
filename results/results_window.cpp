#include "results/results_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QTimer>

#include "widgets/buttons.h"
#include "widgets/error_report.h"
#include "widgets/fonts_and_colours.h"
#include "widgets/pictures.h"

using kintora::ui::arial;
using kintora::ui::place;
using kintora::ui::setFontAndColour;

namespace {

// The display fields: where each lies, what it shows before any figure, and what
// it is called for a screen reader.
struct Field {
    QLineEdit* TFormGraf::*member;
    const char* name;
    int x, y, w, h;
    const char16_t* initial;
    const char16_t* accessibleName;
};

constexpr Field kFields[] = {
    {&TFormGraf::Editb, "Editb", 8, 64, 153, 19, u"BRAZO", u"Brazo"},
    {&TFormGraf::Editantb, "Editantb", 8, 80, 153, 19, u"ANTEBRAZO", u"Antebrazo"},
    {&TFormGraf::Editm, "Editm", 8, 96, 153, 19, u"MUÑECA", u"Muñeca"},
    {&TFormGraf::Editlm, "Editlm", 8, 112, 153, 19, u"LAT. MUÑECA", u"Lateralización de la muñeca"},
    {&TFormGraf::EditPA, "EditPA", 216, 80, 57, 19, u"", u"Puntuación postura A"},
    {&TFormGraf::Edit7, "Edit7", 312, 80, 73, 19, u"  MÚSCULO", u"Músculo (grupo A)"},
    {&TFormGraf::EditMA, "EditMA", 312, 96, 73, 19, u"", u"Puntuación del músculo (grupo A)"},
    {&TFormGraf::Edit6, "Edit6", 416, 80, 65, 19, u"  FUERZA", u"Fuerza (grupo A)"},
    {&TFormGraf::EditFA, "EditFA", 416, 96, 65, 19, u"", u"Puntuación de la fuerza (grupo A)"},
    {&TFormGraf::Edit11, "Edit11", 520, 80, 97, 19, u" PUNTUACIÓN C", u"Puntuación C"},
    {&TFormGraf::EditC, "EditC", 520, 96, 97, 19, u"", u"Valor de la puntuación C"},
    {&TFormGraf::EditTot, "EditTot", 540, 168, 65, 22, u"", u"Total"},
    {&TFormGraf::Editcll, "Editcll", 8, 232, 153, 19, u"CUELLO", u"Cuello"},
    {&TFormGraf::Editt, "Editt", 8, 248, 153, 19, u"TRONCO", u"Tronco"},
    {&TFormGraf::Editp, "Editp", 8, 264, 153, 19, u"PIERNAS", u"Piernas"},
    {&TFormGraf::EditPB, "EditPB", 216, 240, 57, 19, u"", u"Puntuación postura B"},
    {&TFormGraf::Edit19, "Edit19", 312, 240, 73, 19, u"  MÚSCULO", u"Músculo (grupo B)"},
    {&TFormGraf::EditMB, "EditMB", 312, 256, 73, 19, u"", u"Puntuación del músculo (grupo B)"},
    {&TFormGraf::Edit21, "Edit21", 416, 240, 65, 19, u"  FUERZA", u"Fuerza (grupo B)"},
    {&TFormGraf::EditFB, "EditFB", 416, 256, 65, 19, u"", u"Puntuación de la fuerza (grupo B)"},
    {&TFormGraf::Edit25, "Edit25", 520, 240, 97, 19, u" PUNTUACIÓN D", u"Puntuación D"},
    {&TFormGraf::EditD, "EditD", 520, 256, 97, 19, u"", u"Valor de la puntuación D"},
};

struct Symbol {
    QLabel* TFormGraf::*member;
    const char* name;
    int x, y, w, h;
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

struct Arrow {
    QLabel* TFormGraf::*member;
    const char* name;
    int x, y;
    const char* picture;
    const char16_t* accessibleName;
};

constexpr Arrow kArrows[] = {
    {&TFormGraf::Image1, "Image1", 168, 80, ":/kintora/arrow_right_blue.png", u"Flecha hacia la derecha"},
    {&TFormGraf::Image3, "Image3", 552, 120, ":/kintora/arrow_down_blue.png", u"Flecha hacia abajo"},
    {&TFormGraf::Image2, "Image2", 552, 208, ":/kintora/arrow_up_blue.png", u"Flecha hacia arriba"},
    {&TFormGraf::Image4, "Image4", 168, 240, ":/kintora/arrow_right_blue.png", u"Flecha hacia la derecha"},
};

struct Caption {
    QLabel* TFormGraf::*member;
    const char* name;
    int x, y, w, h;
    const char16_t* text;
    bool large;  // the group letters: Arial 13 px bold, fuchsia
};

constexpr Caption kCaptions[] = {
    {&TFormGraf::Label3, "Label3", 8, 48, 9, 16, u"A", true},
    {&TFormGraf::Label1, "Label1", 200, 64, 118, 14, u"Puntuación postura A", false},
    {&TFormGraf::Label5, "Label5", 504, 176, 30, 14, u"Total:", false},
    {&TFormGraf::Label4, "Label4", 8, 216, 9, 16, u"B", true},
    {&TFormGraf::Label2, "Label2", 208, 224, 117, 14, u"Puntuación postura B", false},
};

QString qs(const char16_t* text) { return QString::fromUtf16(text); }

}  // namespace

TFormGraf::TFormGraf(AnswersSource answers, QWidget* parent)
    : FixedDialog(parent, QStringLiteral("PUNTUACIÓN FINAL DE LOS FACTORES DE RIESGO."),
                  QSize(631, 350)),
      answers_(std::move(answers)) {
    setObjectName(QStringLiteral("FormGraf"));

    // Labels are disabled and so drawn greyed, as the platform draws them.
    for (const Caption& c : kCaptions) {
        auto* label = new QLabel(qs(c.text), this);
        label->setObjectName(QString::fromLatin1(c.name));
        label->setFont(c.large ? arial(13, true) : arial(11, true));
        if (c.large) {
            QPalette p = label->palette();
            p.setColor(QPalette::Active, QPalette::WindowText, kintora::ui::fuchsia());
            p.setColor(QPalette::Inactive, QPalette::WindowText, kintora::ui::fuchsia());
            label->setPalette(p);
        }
        label->setEnabled(false);
        place(label, c.x, c.y, c.w, c.h);
        this->*c.member = label;
    }

    for (const Field& f : kFields) {
        auto* edit = new QLineEdit(qs(f.initial), this);
        edit->setObjectName(QString::fromLatin1(f.name));
        edit->setFrame(false);
        edit->setReadOnly(true);
        edit->setEnabled(false);
        edit->setAccessibleName(qs(f.accessibleName));
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, Qt::white);
        edit->setPalette(p);
        place(edit, f.x, f.y, f.w, f.h);
        this->*f.member = edit;
    }
    {
        setFontAndColour(EditTot, arial(13, true), Qt::black);
        QPalette p = EditTot->palette();
        p.setColor(QPalette::Base, kintora::ui::silver());
        EditTot->setPalette(p);
    }

    for (const Symbol& s : kSymbols) {
        auto* symbol = new QLabel(qs(s.text), this);
        symbol->setObjectName(QString::fromLatin1(s.name));
        setFontAndColour(symbol, arial(24, true), Qt::blue);
        QPalette p = symbol->palette();
        p.setColor(QPalette::Window, kintora::ui::menuColour());
        symbol->setPalette(p);
        symbol->setAutoFillBackground(true);
        symbol->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        symbol->setAccessibleName(s.text[0] == u'+' ? QStringLiteral("más") : QStringLiteral("igual"));
        symbol->setEnabled(false);
        place(symbol, s.x, s.y, s.w, s.h);
        this->*s.member = symbol;
    }

    for (const Arrow& a : kArrows) {
        auto* picture = new QLabel(this);
        picture->setObjectName(QString::fromLatin1(a.name));
        picture->setPixmap(kintora::ui::picture(QString::fromLatin1(a.picture), QSize(16, 16), picture));
        picture->setScaledContents(true);
        picture->setAttribute(Qt::WA_TranslucentBackground);
        picture->setAccessibleName(qs(a.accessibleName));
        place(picture, a.x, a.y, 33, 33);
        this->*a.member = picture;
    }

    BitBtn1 = new kintora::ui::ExitButton(this, arial(11));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    setFontAndColour(BitBtn1, arial(11), Qt::black);
    place(BitBtn1, 524, 308, 75, 25);
}

void TFormGraf::showEvent(QShowEvent* e) {
    FixedDialog::showEvent(e);
    FormActivate();
}

void TFormGraf::FormActivate() {
    QString failure;
    try {
        const std::optional<kintora::ScoreReport> report =
            kintora::computeScores(answers_(), kintora::scoreTables());
        if (report) {
            showReport(*report);
            return;
        }
    } catch (...) {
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
        edit->setText(qs(f.initial));
        edit->setCursorPosition(0);
    }
}

void TFormGraf::showReport(const kintora::ScoreReport& r) {
    auto figure = [](const QString& prefix, long long value) {
        return prefix + QString::number(value);
    };
    const QString blanks3 = QStringLiteral("   ");
    const kintora::BodyPartScores& p = r.parts;
    Editb->setText(figure(QStringLiteral("BRAZO") + QString(18, u' '), p.upperArm));
    Editantb->setText(figure(QStringLiteral("ANTEBRAZO") + QString(8, u' '), p.lowerArm));
    Editm->setText(figure(QStringLiteral("MUÑECA") + QString(15, u' '), p.wrist));
    Editlm->setText(figure(QStringLiteral("LAT. MUÑECA") + QString(6, u' '), p.wristTwist));
    Editcll->setText(figure(QStringLiteral("CUELLO") + QString(11, u' '), p.neck));
    Editt->setText(figure(QStringLiteral("TRONCO") + QString(10, u' '), p.trunk));
    Editp->setText(figure(QStringLiteral("PIERNAS") + QString(10, u' '), p.legs));
    EditPA->setText(figure(blanks3, r.postureA));
    EditPB->setText(figure(blanks3, r.postureB));
    EditMA->setText(figure(blanks3, p.muscleUse));
    EditMB->setText(figure(blanks3, p.muscleUse));
    EditFA->setText(figure(blanks3, p.force));
    EditFB->setText(figure(blanks3, p.force));
    EditC->setText(figure(blanks3, r.scoreC));
    EditD->setText(figure(blanks3, r.scoreD));
    EditTot->setText(figure(blanks3, r.grand));
    for (const Field& f : kFields) (this->*f.member)->setCursorPosition(0);  // show from the left
}
