/*
 * Implements the shared machinery of the question windows. Derived constructors create controls
 * through frame(), option(), modifier() and illustration(), and register them with ask();
 * collect(), restore(), answers() and describe() then work from that table alone. A choice by the
 * user emits changed(), which a bound document turns into a collect(), while a replaced document
 * comes back through restore(). The restoring_ flag keeps that return path from being taken for a
 * user's change. Text fitting and picture loading wait until the window is first shown.
 */
#include "questions/question_window.h"

#include "record/document.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>

#include "widgets/buttons.h"
#include "widgets/fonts_and_colours.h"
#include "widgets/pictures.h"

using kintora::ui::arial;
using kintora::ui::navy;
using kintora::ui::place;
using kintora::ui::setFontAndColour;

namespace {

// Where a button's text begins, from its left edge.
int textLeft(const QAbstractButton* button, QStyle::SubElement contents) {
    // initFrom() fills in only what all widgets share, so the text is added by hand.
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    return button->style()->subElementRect(contents, &opt, button).left();
}

// This style's indicators take a few pixels more than the layout was drawn for:
// widen a button just enough that its whole text shows.
void widenToFit(QAbstractButton* button, QStyle::SubElement contents) {
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    const QRect textRect = button->style()->subElementRect(contents, &opt, button);
    // Compares the text's natural width with the room the style leaves beside the indicator: 200
    // pixels of text in a 190 pixel rectangle widen the button by 10. A button with room to spare
    // keeps its size.
    const int missing = button->fontMetrics().horizontalAdvance(button->text()) - textRect.width();
    if (missing > 0) button->resize(button->width() + missing, button->height());
}

// Keeps a button's text short of `right` (in its parent's coordinates): a text
// that would run further, over a frame's border, is drawn with its letters
// slightly closer, at most half a pixel each.
void keepTextBefore(QAbstractButton* button, QStyle::SubElement contents, int right) {
    // Space from the text's first pixel to the limit: a limit of 487, a button at 48 and a text
    // starting 20 pixels in leave 419.
    const int room = right - button->x() - textLeft(button, contents);
    const int letters = int(button->text().size());
    const int natural = button->fontMetrics().horizontalAdvance(button->text());
    // A text that fits keeps its normal font. The check on letters also keeps the division below
    // away from zero.
    if (natural <= room || letters < 2) return;
    QFont font = button->font();
    // First guess, the excess shared among the letters: 310 pixels of text in 300 of room with 40
    // letters gives -0.25 each.
    double spacing = std::max(-0.5, double(room - natural) / letters);
    for (;;) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        button->setFont(font);
        // Measures again with the font just set, since the real width may differ from the guess,
        // and tightens by 0.02 until the text fits. The floor of -0.5 ends the loop even if the
        // text is still too wide.
        if (button->fontMetrics().horizontalAdvance(button->text()) <= room || spacing <= -0.5) break;
        spacing = std::max(-0.5, spacing - 0.02);
    }
}

}  // namespace

// The exit button is made here, disabled, so that it exists before a derived constructor places
// it; markAnswered() or restore() enables it.
QuestionWindow::QuestionWindow(const QString& caption, QSize clientSize, QWidget* parent)
    : FixedDialog(parent, caption, clientSize) {
    BitBtn1 = new kintora::ui::ExitButton(this, arial(11));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    setFontAndColour(BitBtn1, arial(11), Qt::black);
    BitBtn1->setEnabled(false);
}

QGroupBox* QuestionWindow::frame(const char* name, int x, int y, int w, int h,
                                 const QString& caption) {
    return frame(name, x, y, w, h, caption, arial(12, true));
}

QGroupBox* QuestionWindow::frame(const char* name, int x, int y, int w, int h,
                                 const QString& caption, const QFont& captionFont) {
    auto* box = new QGroupBox(caption, this);
    box->setObjectName(QString::fromLatin1(name));
    setFontAndColour(box, captionFont, Qt::black);
    box->setFocusPolicy(Qt::NoFocus);
    place(box, x, y, w, h);
    box->lower();  // behind the controls that lie over it
    // A screen reader announces the window with its question, the first frame's title.
    if (frames_.isEmpty() && !caption.isEmpty()) setAccessibleDescription(caption);
    frames_.append(box);
    return box;
}

int QuestionWindow::textLimit(const QWidget* control) const {
    // The frame border that a text lying inside the frame must stay short of.
    constexpr int kBorder = 2;
    // A control nested in a frame has coordinates relative to that frame, so the limit is the
    // frame's own width.
    if (auto* frame = qobject_cast<const QGroupBox*>(control->parentWidget()))
        return frame->width() - kBorder;
    // Otherwise the control is a sibling of the frames, and the first frame holding its top left
    // corner sets the limit. QRect's right() is x + width - 1, hence the + 1: a frame at 24, 465
    // wide, gives 487.
    for (const QGroupBox* frame : frames_)
        if (frame->geometry().contains(control->pos())) return frame->geometry().right() + 1 - kBorder;
    return width();
}

void QuestionWindow::fitText(QAbstractButton* button, QStyle::SubElement contents) {
    // Widening goes first so that it measures the text at its natural spacing; only then is the
    // text tightened against the frame's border.
    atFirstShow([this, button, contents] {
        widenToFit(button, contents);
        keepTextBefore(button, contents, textLimit(button));
    });
}

QRadioButton* QuestionWindow::option(const char* name, int x, int y, int w, int h,
                                     const QString& text, Row row, QWidget* parent) {
    if (!parent) parent = this;
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // A reference into the hash: the first option of a parent finds a null entry here, and the
    // assignment below stores the new group for the options that follow.
    QButtonGroup*& set = sets_[parent];
    if (!set) set = new QButtonGroup(this);  // exclusive
    set->addButton(button);
    setFontAndColour(button, arial(11), navy());
    if (row == Row::MenuColour) {
        QPalette p = button->palette();
        p.setColor(QPalette::Window, kintora::ui::menuColour());
        button->setPalette(p);
        // Without this the button would leave its background unpainted and the palette colour
        // would not show.
        button->setAutoFillBackground(true);
    }
    place(button, x, y, w, h);
    // A switch from one option to another toggles two buttons; reacting only to the one that
    // becomes checked gives a single changed(). This connection is made before whenChosen() can be
    // given the button, so changed() goes out ahead of the handler's answered().
    connect(button, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked && !restoring_) emit changed();
    });
    fitText(button, QStyle::SE_RadioButtonContents);
    tabOrder_.append(button);
    return button;
}

QCheckBox* QuestionWindow::modifier(const char* name, int x, int y, int w, int h,
                                    const QString& text) {
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QString::fromLatin1(name));
    setFontAndColour(box, arial(11), navy());
    box->setFocusPolicy(Qt::StrongFocus);  // Tab reaches it, and Space ticks it
    place(box, x, y, w, h);
    // Unlike an option, a box reports both directions, since unticking it is also an answer.
    connect(box, &QCheckBox::toggled, this, [this] {
        if (!restoring_) emit changed();
    });
    fitText(box, QStyle::SE_CheckBoxContents);
    tabOrder_.append(box);
    return box;
}

QLabel* QuestionWindow::illustration(const char* window, const char* name, int x, int y, int w,
                                     int h, const QString& description) {
    auto* picture = new QLabel(this);
    picture->setObjectName(QString::fromLatin1(name));
    const QString file = QStringLiteral(":/kintora/postures/%1_%2.png")
                             .arg(QString::fromLatin1(window), QString::fromLatin1(name).toLower());
    atFirstShow([picture, file] { picture->setPixmap(kintora::ui::picture(file, QSize(86, 75), picture)); });
    // Recorded at once, not at first show, so describe() can name the picture of a window that has
    // never been opened.
    pictureFiles_.insert(picture, file);
    picture->setScaledContents(true);
    picture->setAccessibleName(description);
    picture->setAccessibleDescription(tr("Ilustración de la postura"));
    place(picture, x, y, w, h);
    return picture;
}

void QuestionWindow::placeExitButton(int x, int y) {
    place(BitBtn1, x, y, 75, 25);
    // Reading order, then the exit button.
    tabOrder_.append(BitBtn1);
    // Links neighbours pairwise: with two options a and b, a leads to b and b to the exit button.
    for (qsizetype i = 1; i < tabOrder_.size(); ++i) setTabOrder(tabOrder_[i - 1], tabOrder_[i]);
}

void QuestionWindow::markAnswered() {
    BitBtn1->setEnabled(true);
    emit answered();
}

void QuestionWindow::ask(Question question) { questions_.push_back(std::move(question)); }

void QuestionWindow::collect(kintora::AssessmentAnswers& answers) const {
    for (const Question& q : questions_) {
        // Starting from 0 makes a question with no option chosen read as unanswered. Fields that
        // belong to other windows are not touched.
        answers.*q.chosen = 0;
        for (std::size_t i = 0; i < q.options.size(); ++i)
            if (q.options[i].button->isChecked()) answers.*q.chosen = int(i) + 1;
        for (const Modifier& m : q.modifiers) answers.*m.ticked = m.box->isChecked();
    }
}

// Both 0 and a number beyond the list count as unanswered: with six options, 1 to 6 pass and 7
// does not.
bool QuestionWindow::answers(const kintora::AssessmentAnswers& answers) const {
    return std::all_of(questions_.begin(), questions_.end(), [&](const Question& q) {
        const int n = answers.*q.chosen;
        return n >= 1 && n <= int(q.options.size());
    });
}

void QuestionWindow::restore(const kintora::AssessmentAnswers& answers) {
    // Silences the changed() connections and the whenChosen() handlers while the controls are set
    // one by one, so no half-restored state gets out.
    restoring_ = true;
    for (const Question& q : questions_) {
        const int n = answers.*q.chosen;
        for (std::size_t i = 0; i < q.options.size(); ++i) {
            QRadioButton* button = q.options[i].button;
            const bool chosen = int(i) + 1 == n;
            // Going from option 3 to 1, checking 1 already unchecks 3 through the exclusive set,
            // so the loop finds 3 as it should be and skips it. Going from 1 to 3, option 1 must
            // be unchecked by hand first.
            if (button->isChecked() == chosen) continue;
            // An exclusive set never lets its chosen option go on its own.
            QButtonGroup* set = button->group();
            if (!chosen && set) set->setExclusive(false);
            button->setChecked(chosen);
            if (!chosen && set) set->setExclusive(true);
        }
        for (const Modifier& m : q.modifiers) m.box->setChecked(answers.*m.ticked);
    }
    // Dropped before the signals below, so that whatever listeners do to the controls is handled
    // as usual.
    restoring_ = false;
    // Judged from the answers given rather than from the buttons. The parameter hides the method's
    // name, and the local flag hides the signal's, hence both uses of this.
    const bool answered = this->answers(answers);
    BitBtn1->setEnabled(answered);
    if (answered)
        emit this->answered();
    else
        emit unanswered();
}

namespace {

// A button's text as it is drawn: "&&" is an ampersand, a lone "&" only marks
// the mnemonic.
QString shown(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            // Takes a pair as one ampersand and steps over its second half: "A && &B" becomes "A &
            // B".
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

// The points the scorer gives one answer on its own, in the score it adds to.
template <class Set>
int pointsAlone(Set set, int kintora::BodyPartScores::*score) {
    // Scores a fresh set of answers in which only this one is given, so the points come from the
    // scorer itself and not from the text on the button.
    kintora::AssessmentAnswers only;
    set(only);
    return kintora::bodyPartScores(only).*score;
}

// The question of the photo's measurement whose option `chosen` keeps; none for
// an answer no angle proposes.
std::optional<kintora::posture::Question> measuredBy(int kintora::AssessmentAnswers::*chosen) {
    using A = kintora::AssessmentAnswers;
    using kintora::posture::Question;
    // Compares pointers to members, so it tells which answer field a question fills, not what was
    // chosen; muscleUse and force fall through to none.
    if (chosen == &A::upperArm) return Question::UpperArm;
    if (chosen == &A::lowerArm) return Question::LowerArm;
    if (chosen == &A::wrist) return Question::Wrist;
    if (chosen == &A::neck) return Question::Neck;
    if (chosen == &A::trunk) return Question::Trunk;
    return std::nullopt;
}

}  // namespace

kintora::AssessmentDescription QuestionWindow::describe(
    const kintora::AssessmentAnswers& answers) const {
    kintora::AssessmentDescription out;
    for (const Question& q : questions_) {
        kintora::DescribedQuestion d;
        d.title = q.title.toStdString();
        d.measured = measuredBy(q.chosen);
        const int n = answers.*q.chosen;
        // With no valid choice the question still appears in the description, with its title but
        // without an option.
        if (n >= 1 && n <= int(q.options.size())) {
            const Option& o = q.options[std::size_t(n - 1)];
            QString text = shown(o.button->text());
            if (o.continuation) text += u' ' + o.continuation->text();
            const auto chosen = q.chosen;
            // In order: the text on screen, its points, whether it is a modifier, its picture file
            // and the text without points. An option without a picture finds no entry in the hash
            // and gets an empty file name.
            d.choices.push_back(
                {text.toStdString(),
                 pointsAlone([&](kintora::AssessmentAnswers& a) { a.*chosen = n; }, q.score),
                 false, pictureFiles_.value(o.picture).toStdString(),
                 (o.plainText.isEmpty() ? text : o.plainText).toStdString()});
        }
        for (const Modifier& m : q.modifiers) {
            // Modifiers are listed only when ticked, after the main option.
            if (!(answers.*m.ticked)) continue;
            const auto ticked = m.ticked;
            const QString text = shown(m.box->text());
            d.choices.push_back(
                {text.toStdString(),
                 pointsAlone([&](kintora::AssessmentAnswers& a) { a.*ticked = true; }, q.score),
                 true, pictureFiles_.value(m.picture).toStdString(),
                 (m.plainText.isEmpty() ? text : m.plainText).toStdString()});
        }
        out.push_back(std::move(d));
    }
    return out;
}

namespace {

// The first place, from the bottom of `window` up and from left to right, where
// a box of `size` lies inside the window and clear of every other control and
// frame; none when there is no such place.
std::optional<QPoint> freePlace(const QWidget* window, const QWidget* self, QSize size) {
    // Clear of other controls by kMargin; from kLeft in, where the frames begin.
    constexpr int kMargin = 3, kStep = 2, kLeft = 8;
    QList<QRect> taken;
    for (const QObject* o : window->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        // isHidden() is true only for controls hidden in their own right, so the search also works
        // while the window itself is not yet on screen. Controls nested in a frame are covered by
        // the frame's rectangle.
        if (!w || w == self || w->isWindow() || w->isHidden()) continue;
        taken.append(w->geometry().adjusted(-kMargin, -kMargin, kMargin, kMargin));
    }
    for (int y = window->height() - size.height() - kMargin; y >= kMargin; y -= kStep)
        for (int x = kLeft; x + size.width() + kMargin <= window->width(); x += kStep) {
            const QRect box(QPoint(x, y), size);
            if (std::none_of(taken.begin(), taken.end(), [&](const QRect& r) { return r.intersects(box); }))
                return box.topLeft();
        }
    return std::nullopt;
}

}  // namespace

void QuestionWindow::setMeasuredAngle(std::optional<double> degrees, Movement movement) {
    // The description is saved once, before any angle is added to it, so the frames must have set
    // it by then.
    if (!measured_) {
        measured_ = new QLabel(this);
        measured_->setObjectName(QStringLiteral("MeasuredOnPhoto"));
        setFontAndColour(measured_, arial(11), Qt::black);
        measured_->hide();
        plainDescription_ = accessibleDescription();
    }
    // Clearing also restores the saved description, so a screen reader no longer announces the old
    // angle.
    if (!degrees) {
        measured_->hide();
        measured_->clear();
        setAccessibleDescription(plainDescription_);
        return;
    }
    // The number is shown without its sign, which the wording carries instead: -12.6 as flexion
    // reads "13° de extensión". For abduction the sign is ignored.
    const long shown = std::lround(std::abs(*degrees));
    QString text;
    if (movement == Movement::Abduction) text = tr("Medido en la foto: %1° de abducción").arg(shown);
    else if (*degrees < 0) text = tr("Medido en la foto: %1° de extensión").arg(shown);
    else text = tr("Medido en la foto: %1° de flexión").arg(shown);
    measured_->setText(text);
    measured_->setAccessibleName(text);
    const QSize size = measured_->sizeHint();
    // Searched again for each angle, since a new text may need another width; the line itself is
    // left out of the obstacles, so its old place can be reused.
    const std::optional<QPoint> at = freePlace(this, measured_, size);
    if (at) {
        measured_->setGeometry(QRect(*at, size));
        measured_->show();
    } else {
        measured_->hide();  // no room: the screen reader still hears it
    }
    // Built from the saved description each time, so repeated measurements replace one another
    // instead of piling up.
    setAccessibleDescription(plainDescription_.isEmpty() ? text : plainDescription_ + u' ' + text);
}

void QuestionWindow::showDocument(kintora::record::Document& document) {
    // Starts from the document's current answers and overwrites only this window's fields, so what
    // the other windows have written is kept.
    connect(this, &QuestionWindow::changed, &document, [this, &document] {
        kintora::AssessmentAnswers answers = document.answers();
        collect(answers);
        document.setAnswers(answers);
    });
    // restore() emits no changed(), so showing a replaced record does not write it back. Binding
    // alone copies nothing: the controls stay as they are until the first replaced().
    connect(&document, &kintora::record::Document::replaced, this,
            [this, &document] { restore(document.answers()); });
}
