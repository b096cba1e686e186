/*
 * Builds a dialog of fixed size from hard-coded pixel positions, then adapts its labels to the
 * fonts in use. The constructor hangs the icon, the animation, a frame and the labels on a
 * bevelled panel, and puts the button on the dialog itself. label() only places a text;
 * fitToText() enlarges it later, from a callback registered for the first show. The animation is
 * opened and started last, and the key handler keeps a plain Escape from the base class.
 */
#include "results/about_box.h"

#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "widgets/animate.h"
#include "widgets/fixed_dialog.h"
#include "widgets/fonts_and_colours.h"
#include "widgets/pictures.h"

namespace {

// A panel in the window colour with a lowered outer and a raised inner bevel.
class BevelPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QColor face = palette().color(QPalette::Base);
        const QColor shadow(128, 128, 128), light(255, 255, 255);
        p.fillRect(rect(), face);
        // The bottom and right edges are drawn second, so the shared corner pixels at bottom left
        // and top right take the bottomRight colour.
        auto bevel = [&](QRect r, const QColor& topLeft, const QColor& bottomRight) {
            p.setPen(topLeft);
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(bottomRight);
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
        };
        bevel(rect(), shadow, light);                         // outer, lowered
        bevel(rect().adjusted(1, 1, -1, -1), light, shadow);  // inner, raised
    }
};

// A label at its design place, grown like an auto-sized label when its text
// needs more room than the design gave it.
QLabel* label(QWidget* parent, const char* name, int x, int y, int w, int h, const QString& text,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop, bool wrap = false,
              const QFont* font = nullptr) {
    auto* l = new QLabel(text, parent);
    // Without a font the label keeps the one it inherits. QLabel stores its own copy, so the
    // caller's font may be a local.
    if (font) l->setFont(*font);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(align);
    l->setWordWrap(wrap);
    l->setGeometry(x, y, w, h);
    return l;
}

// Makes a label as large as its text: taller for a wrapped text, wider for a
// line (growing about its centre when centred), and never lower than a line.
void fitToText(QLabel* l) {
    const QFontMetrics fm(l->font());
    QRect r = l->geometry();
    // A wrapped label keeps its width and can only gain height; an unwrapped one can only gain
    // width here. Neither ever shrinks below its design size.
    if (l->wordWrap()) {
        r.setHeight(std::max(
            r.height(),
            fm.boundingRect(QRect(0, 0, r.width(), 0), int(Qt::TextWordWrap), l->text()).height()));
    } else if (const int need = fm.horizontalAdvance(l->text()) + 1; need > r.width()) {
        // Half the growth goes to the left, so the centre stays put: a centred label 54 wide that
        // needs 75 moves 10 to the left and ends 75 wide.
        if (l->alignment() & Qt::AlignHCenter) r.translate(-(need - r.width()) / 2, 0);
        r.setWidth(need);
    }
    r.setHeight(std::max(r.height(), fm.height()));
    l->setGeometry(r);
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : FixedDialog(parent, tr("Acerca de..."), QSize(298, 266), CloseBox::Hidden) {
    setObjectName(QStringLiteral("AboutBox"));

    Panel1 = new BevelPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 281, 215);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 8, 50, 53);
    ProgramIcon->setPixmap(
        kintora::ui::picture(QStringLiteral(":/kintora/icon.png"), QSize(32, 32), ProgramIcon));
    // The pixmap is stretched to the label's 50 by 53 pixels, whatever size the picture has.
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setAccessibleName(tr("Icono del programa"));

    Animate1 = new kintora::ui::Animate(Panel1);
    Animate1->setObjectName(QStringLiteral("Animate1"));
    Animate1->setGeometry(213, 9, 60, 45);

    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
    const QFont productFont = kintora::ui::msSansSerif(16, true);
    ProductName = label(Panel1, "ProductName", 110, 16, 54, 20, QStringLiteral("Kintora"),
                        Qt::AlignLeft | Qt::AlignTop, false, &productFont);
    Version = label(Panel1, "Version", 114, 40, 53, 13, tr("Version 1.1"));
    Department = label(Panel1, "Department", 41, 80, 198, 13,
                       tr("Evaluación ergonómica de puestos"), centred);
    Label1 = label(Panel1, "Label1", 56, 96, 170, 13, tr("Método RULA"), centred);

    // Created before the three labels that lie inside it, because later siblings stack on top. The
    // local pointer is needed for setFrameStyle, as the member is a plain QWidget.
    auto* bevel = new QFrame(Panel1);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(63, 120, 154, 55);
    Bevel1 = bevel;

    Comments = label(Panel1, "Comments", 82, 122, 118, 13, QStringLiteral("McAtamney y Corlett"),
                     centred, true);
    Label3 = label(Panel1, "Label3", 86, 138, 109, 13, QStringLiteral("(1993)"), centred);
    Label4 = label(Panel1, "Label4", 86, 155, 109, 13, QStringLiteral("Kintora 1.0"), centred);
    Label2 =
        label(Panel1, "Label2", 89, 195, 101, 13, QStringLiteral("kintora@example.org"), centred);

    // A child of the dialog, not of the panel: the panel ends at y = 223 and the button starts at
    // 231.
    OKButton = new QPushButton(tr("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(111, 231, 75, 25);
    OKButton->setDefault(true);
    OKButton->setAutoDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    // Measuring waits until the first show, so that fitToText works with the font each label has
    // by then.
    atFirstShow([this] {
        for (QLabel* l :
             {ProductName, Version, Department, Label1, Comments, Label3, Label4, Label2})
            fitToText(l);
    });

    // The clip plays from now on, whether the box is showing or not.
    Animate1->open(QStringLiteral("vond_peq.avi"));
    // This needs the clip opened just above. If opening throws, the constructor is left, and the
    // QObject base deletes the child widgets already made.
    Animate1->play(1, 30, 0);
}

void TAboutBox::keyPressEvent(QKeyEvent* e) {
    // QDialog would reject the dialog on Escape, so the event is accepted and goes no further.
    // Escape with a modifier still reaches the base class.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        return;
    }
    FixedDialog::keyPressEvent(e);
}
