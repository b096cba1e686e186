/*
 * Creates the controls of a question window and keeps them in step with a document of answers. A
 * user's click goes through the toggled handlers to write and into the document, whose signal
 * comes back to follow, which sets the controls and the exit button; refreshing_ stops that return
 * trip from being written again. Controls must be created before bindControls, which finds them by
 * object name, and before placeExitButton, which fixes the Tab order. The window has a document of
 * its own to fall back on when the one it shows is destroyed.
 */
#include "questions/question_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/posture_lists.h"
#include "record/document.h"
#include "record/photo_state.h"
#include "widgets/buttons.h"
#include "widgets/fonts_and_colours.h"
#include "widgets/pictures.h"
#include "widgets/tight_text.h"

using kintora::ui::arial;
using kintora::ui::navy;
using kintora::ui::place;
using kintora::ui::setFontAndColour;

namespace {

// Where a button's text begins, from its left edge.
int textLeft(const QAbstractButton* button, QStyle::SubElement contents) {
    // The indicator's width and the gap after it depend on the style, so the style is asked where
    // the contents begin.
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    return button->style()->subElementRect(contents, &opt, button).left();
}

// This style's indicators take a few pixels more than the layout was drawn for:
// widen a button just enough that its whole text shows.
void widenToFit(QAbstractButton* button, QStyle::SubElement contents) {
    // Only ever widens. A text 300 pixels long in a contents area of 280 makes the button 20
    // wider; with room to spare the size stays as laid out.
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    const QRect textRect = button->style()->subElementRect(contents, &opt, button);
    const int missing = button->fontMetrics().horizontalAdvance(button->text()) - textRect.width();
    if (missing > 0) button->resize(button->width() + missing, button->height());
}

// Keeps a button's text short of `right` (in its parent's coordinates): a text
// that would run further, over a frame's border, is set a little tighter.
void keepTextBefore(QAbstractButton* button, QStyle::SubElement contents, int right) {
    // The room is what lies between the text's start and the limit: with right at 499, the button
    // at 48 and the text 20 further in, 431 pixels. The width is passed as a function so that it
    // can be measured again once the font has changed.
    kintora::ui::tightenToFit(
        button, int(button->text().size()), right - button->x() - textLeft(button, contents),
        [button] { return button->fontMetrics().horizontalAdvance(button->text()); });
}

}  // namespace

QuestionWindow::QuestionWindow(const kintora::record::QuestionWindowText& texts, QSize clientSize,
                               QWidget* parent)
    : FixedDialog(parent, kintora::record::translated(texts, texts.caption), clientSize),
      texts_(texts),
      own_(new kintora::record::Document(this)) {
    // The exit button must exist before showDocument, because follow enables or disables it. No
    // options are bound yet at that point, so follow has no controls to set.
    BitBtn1 = new kintora::ui::ExitButton(this, arial(11));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    setFontAndColour(BitBtn1, arial(11), Qt::black);
    BitBtn1->setEnabled(false);
    showDocument(*own_);
}

QuestionWindow::~QuestionWindow() = default;

// Falls back to the window's own document as long as no other has been set.
kintora::record::Document& QuestionWindow::document() const {
    return document_ ? *document_ : *own_;
}

// A question number outside the table gives a frame without a caption. The first frame made should
// carry the question's title, as later ones do not set the window's description.
QGroupBox* QuestionWindow::frame(const char* name, int x, int y, int w, int h, int question,
                                 bool msSansSerif) {
    const QString caption =
        question >= 0 && question < int(texts_.questions.size())
            ? kintora::record::translated(texts_, texts_.questions[std::size_t(question)].title)
            : QString();
    auto* box = new QGroupBox(caption, this);
    box->setObjectName(QString::fromLatin1(name));
    setFontAndColour(box, msSansSerif ? kintora::ui::msSansSerif(12, true) : arial(12, true),
                     Qt::black);
    box->setFocusPolicy(Qt::NoFocus);
    place(box, x, y, w, h);
    box->lower();  // behind the controls that lie over it
    // A screen reader announces the window with its question, the first frame's title.
    if (frames_.isEmpty() && !caption.isEmpty()) setAccessibleDescription(caption);
    frames_.append(box);
    return box;
}

// The result is in the coordinates of the control's parent. Inside a frame that is its parent, 471
// wide, the limit is 469; for a button of the window lying over a frame at x 24 and 477 wide, it
// is 499. The + 1 is there because QRect's right() is x + width - 1. A control over no frame may
// run to the window's edge.
int QuestionWindow::textLimit(const QWidget* control) const {
    // The frame border that a text lying inside the frame must stay short of.
    constexpr int kBorder = 2;
    if (auto* frame = qobject_cast<const QGroupBox*>(control->parentWidget()))
        return frame->width() - kBorder;
    for (const QGroupBox* frame : frames_)
        if (frame->geometry().contains(control->pos()))
            return frame->geometry().right() + 1 - kBorder;
    return width();
}

void QuestionWindow::fitText(QAbstractButton* button, QStyle::SubElement contents) {
    // Measuring waits for the first show, and the limit is worked out then too, from the geometry
    // the frames have by that time.
    atFirstShow([this, button, contents] {
        widenToFit(button, contents);
        keepTextBefore(button, contents, textLimit(button));
    });
}

namespace {

// The table's text of the option or box `control`; empty for none.
QString textOf(const kintora::record::QuestionWindowText& texts, const char* control) {
    using namespace kintora::record;
    // A string_view compares the characters; comparing the two char pointers would only tell
    // whether they are the same address.
    const std::string_view name(control);
    for (const QuestionText& q : texts.questions) {
        for (const OptionText& o : q.options)
            if (name == o.control) return translated(texts, o.text);
        for (const ModifierText& m : q.modifiers)
            if (name == m.control) return translated(texts, m.text);
    }
    return {};
}

}  // namespace

QRadioButton* QuestionWindow::option(const char* name, int x, int y, int w, int h, Row row,
                                     QWidget* parent) {
    if (!parent) parent = this;
    auto* button = new QRadioButton(textOf(texts_, name), parent);
    button->setObjectName(QString::fromLatin1(name));
    // One set per parent: a31 to a33 share the window's, while a36 and a35 share GroupBox1's, so
    // choosing a twist leaves the position alone. An explicit group is needed because follow has
    // to suspend its exclusiveness to clear an option.
    QButtonGroup*& set = sets_[parent];
    if (!set) set = new QButtonGroup(this);  // exclusive
    set->addButton(button);
    setFontAndColour(button, arial(11), navy());
    if (row == Row::MenuColour) {
        QPalette p = button->palette();
        p.setColor(QPalette::Window, kintora::ui::menuColour());
        button->setPalette(p);
        // Without this the button would not paint the Window colour set just above.
        button->setAutoFillBackground(true);
    }
    place(button, x, y, w, h);
    fitText(button, QStyle::SE_RadioButtonContents);
    tabOrder_.append(button);
    return button;
}

QCheckBox* QuestionWindow::modifier(const char* name, int x, int y, int w, int h) {
    auto* box = new QCheckBox(textOf(texts_, name), this);
    box->setObjectName(QString::fromLatin1(name));
    setFontAndColour(box, arial(11), navy());
    box->setFocusPolicy(Qt::StrongFocus);  // Tab reaches it, and Space ticks it
    place(box, x, y, w, h);
    fitText(box, QStyle::SE_CheckBoxContents);
    tabOrder_.append(box);
    return box;
}

QLabel* QuestionWindow::illustration(const char* name, int x, int y, int w, int h) {
    auto* picture = new QLabel(this);
    picture->setObjectName(QString::fromLatin1(name));
    const QString file = kintora::record::pictureFile(texts_, name);
    // The picture is fetched at the first show, at 86 by 75, and the label then scales it to its
    // own size, such as 53 by 45. The names for a screen reader are set at once.
    atFirstShow([picture, file] {
        picture->setPixmap(kintora::ui::picture(file, QSize(86, 75), picture));
    });
    picture->setScaledContents(true);
    picture->setAccessibleName(kintora::record::pictureDescription(texts_, name));
    picture->setAccessibleDescription(tr("Ilustración de la postura"));
    place(picture, x, y, w, h);
    return picture;
}

QLabel* QuestionWindow::secondLine(const char* name, int x, int y, int w, int h) {
    QString text;
    // The null test comes first because a string_view cannot be made from a null pointer, and an
    // option need not have a second line. Without a match the label stays empty.
    for (const kintora::record::QuestionText& q : texts_.questions)
        for (const kintora::record::OptionText& o : q.options)
            if (o.secondLine && std::string_view(o.secondLine) == name)
                text = kintora::record::translated(texts_, o.secondLineText);
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    setFontAndColour(label, kintora::ui::msSansSerif(11), navy());
    place(label, x, y, w, h);
    label->resize(std::max(w, label->sizeHint().width()), h);  // the whole text shows
    return label;
}

void QuestionWindow::placeExitButton(QPoint at) {
    place(BitBtn1, at.x(), at.y(), 75, 25);
    // Reading order, then the exit button.
    tabOrder_.append(BitBtn1);
    // Links each control to the one before it, so this must run after the last option or box is
    // made: a control added later would not be part of the chain.
    for (qsizetype i = 1; i < tabOrder_.size(); ++i) setTabOrder(tabOrder_[i - 1], tabOrder_[i]);
}

// Builds options_ and boxes_ in the order of the texts' questions, which follow relies on when it
// uses one index for both. A control named in the texts but not created is a programming error and
// throws.
void QuestionWindow::bindControls() {
    using namespace kintora::record;
    options_.clear();
    boxes_.clear();
    for (const QuestionText& q : texts_.questions) {
        std::vector<QRadioButton*>& options = options_.emplace_back();
        const kintora::AnswerField& chosen = answerField(q.chosen);
        for (const OptionText& o : q.options) {
            auto* button = findChild<QRadioButton*>(QString::fromLatin1(o.control));
            if (!button) throw std::logic_error(std::string("no option ") + o.control);
            const int n = int(options.size()) + 1;
            // Options count from 1, leaving 0 for none chosen. Moving from the first option to the
            // second toggles both, but only the one now checked writes, so the field gets 2 and is
            // not cleared on the way.
            connect(button, &QRadioButton::toggled, this, [this, &chosen, n](bool checked) {
                if (checked && !refreshing_) write(chosen, n);
            });
            options.push_back(button);
        }
        std::vector<QCheckBox*>& boxes = boxes_.emplace_back();
        for (const ModifierText& m : q.modifiers) {
            auto* box = findChild<QCheckBox*>(QString::fromLatin1(m.control));
            if (!box) throw std::logic_error(std::string("no box ") + m.control);
            const kintora::AnswerField& ticked = answerField(m.ticked);
            // Unlike an option, a box writes on both changes, since clearing it is an answer too.
            connect(box, &QCheckBox::toggled, this, [this, &ticked](bool checked) {
                if (!refreshing_) write(ticked, checked ? 1 : 0);
            });
            boxes.push_back(box);
        }
    }
}

// The handlers above come here only when refreshing_ is false, so controls set by follow do not
// cause changed() to be emitted.
void QuestionWindow::write(const kintora::AnswerField& field, int value) {
    // The document tells every view, this one among them, of the change.
    kintora::ui::guarded([&] { document().setAnswer(field, value); });
    emit changed();
}

// Judges by what the document holds, so a window with two questions keeps its exit button disabled
// after the first is answered. The choice has to be in the document before this runs.
void QuestionWindow::markAnswered() {
    BitBtn1->setEnabled(kintora::record::answersWindow(texts_, document().answers()));
}

void QuestionWindow::followPhoto() {
    // The angle the photo's points give for the question this window asks, if
    // any of its questions is one a photo answers.
    std::optional<kintora::posture::MeasuredAngle> angle;
    const kintora::record::PhotoState& photo = document().photoState();
    if (photo.hasPhoto()) {
        const kintora::posture::Angles angles = kintora::posture::measure(photo.posture);
        // The first question that yields an angle wins; later ones are not asked.
        for (const kintora::record::QuestionText& q : texts_.questions)
            if (q.measured && !angle) angle = kintora::posture::questionAngle(*q.measured, angles);
    }
    // The line is made only once there is an angle to show.
    if (!angle) {
        if (measured_) setMeasuredAngle(std::nullopt);
        return;
    }
    setMeasuredAngle(angle->degrees, kintora::names::movement(angle->member));
}

void QuestionWindow::follow() {
    const kintora::AssessmentAnswers& answers = document().answers();
    const kintora::AssessmentAnswers part = kintora::record::partOf(texts_, answers);
    // Compares only the answers this window asks for. A change to another window's answers ends
    // here, with no control touched and no signal sent.
    if (part == shown_) return;
    shown_ = part;
    refreshing_ = true;
    for (std::size_t qi = 0; qi < options_.size(); ++qi) {
        const kintora::record::QuestionText& q = texts_.questions[qi];
        const int n = answers.*q.chosen;
        for (std::size_t i = 0; i < options_[qi].size(); ++i) {
            QRadioButton* button = options_[qi][i];
            const bool chosen = int(i) + 1 == n;
            // Going from option 3 to 1, checking the first makes the set release the third, which
            // is then skipped here. Going from 1 to 0 nothing new is checked, so the first can be
            // cleared only while the set is not exclusive.
            if (button->isChecked() == chosen) continue;
            // An exclusive set never lets its chosen option go on its own.
            QButtonGroup* set = button->group();
            if (!chosen && set) set->setExclusive(false);
            button->setChecked(chosen);
            if (!chosen && set) set->setExclusive(true);
        }
        for (std::size_t i = 0; i < boxes_[qi].size(); ++i)
            boxes_[qi][i]->setChecked(answers.*q.modifiers[i].ticked);
    }
    // Cleared before the signals below, so that a control changed by one of their receivers is
    // written to the document again.
    refreshing_ = false;
    // One of the two signals goes out at every refresh that gets this far, even if the window was
    // already answered or unanswered before; receivers must accept repeats.
    const bool answered = kintora::record::answersWindow(texts_, answers);
    BitBtn1->setEnabled(answered);
    if (answered)
        emit this->answered();
    else
        emit unanswered();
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
        // isHidden, not isVisible, is tested because the children of a window not yet shown are
        // invisible without being hidden, and their places must still count as taken.
        if (!w || w == self || w->isWindow() || w->isHidden()) continue;
        taken.append(w->geometry().adjusted(-kMargin, -kMargin, kMargin, kMargin));
    }
    // For a box 17 high in a window 410 high the search starts at y 390 and climbs by 2. The first
    // fit is the lowest one, and the leftmost at that height.
    for (int y = window->height() - size.height() - kMargin; y >= kMargin; y -= kStep)
        for (int x = kLeft; x + size.width() + kMargin <= window->width(); x += kStep) {
            const QRect box(QPoint(x, y), size);
            if (std::none_of(taken.begin(), taken.end(),
                             [&](const QRect& r) { return r.intersects(box); }))
                return box.topLeft();
        }
    return std::nullopt;
}

}  // namespace

void QuestionWindow::setMeasuredAngle(std::optional<double> degrees, Movement movement) {
    // The label is made on first use and hidden explicitly, so that showing the window does not
    // show it before it has a place. The description is saved once, before an angle is added;
    // building on that copy keeps successive angles from piling up.
    if (!measured_) {
        measured_ = new QLabel(this);
        measured_->setObjectName(QStringLiteral("MeasuredOnPhoto"));
        setFontAndColour(measured_, arial(11), Qt::black);
        measured_->hide();
        plainDescription_ = accessibleDescription();
    }
    if (!degrees) {
        measured_->hide();
        measured_->clear();
        setAccessibleDescription(plainDescription_);
        return;
    }
    const QString text =
        tr("Medido en la foto: %1").arg(kintora::names::inWords(movement, *degrees));
    measured_->setText(text);
    measured_->setAccessibleName(text);
    const QSize size = measured_->sizeHint();
    // The label itself is left out of the search, so its earlier place is free to be used again.
    const std::optional<QPoint> at = freePlace(this, measured_, size);
    if (at) {
        measured_->setGeometry(QRect(*at, size));
        measured_->show();
    } else {
        measured_->hide();  // no room: the screen reader still hears it
    }
    setAccessibleDescription(plainDescription_.isEmpty() ? text : plainDescription_ + u' ' + text);
}

// Switches the window to another document, which the caller keeps owning. The old connections are
// cut first, or the former document would go on driving the controls. If the shown document is
// destroyed, the handler for gone_ calls this again with own_; own_ needs no such handler, being
// the fallback itself.
void QuestionWindow::showDocument(kintora::record::Document& document) {
    disconnect(following_);
    disconnect(measuring_);
    disconnect(replacing_);
    disconnect(gone_);
    document_ = &document;
    const auto follows = [this] { kintora::ui::guarded([this] { follow(); }); };
    const auto measures = [this] { kintora::ui::guarded([this] { followPhoto(); }); };
    following_ = connect(&document, &kintora::record::Document::answersChanged, this, follows);
    measuring_ = connect(&document, &kintora::record::Document::photoChanged, this, measures);
    replacing_ = connect(&document, &kintora::record::Document::replaced, this, [this] {
        kintora::ui::guarded([this] {
            follow();
            followPhoto();
        });
    });
    // A document that goes before the window leaves it showing its own again.
    if (&document != own_)
        gone_ = connect(&document, &QObject::destroyed, this, [this] { showDocument(*own_); });
    // The signals report only later changes, so the present answers and photo are taken over here.
    follow();
    followPhoto();
}
