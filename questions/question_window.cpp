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

#include "widgets/buttons.h"
#include "widgets/fonts_and_colours.h"
#include "widgets/pictures.h"

using kintora::ui::arial;
using kintora::ui::navy;
using kintora::ui::place;
using kintora::ui::setFontAndColour;

namespace {

// This style's indicators take a few pixels more than the layout was drawn for:
// widen a button just enough that its whole text shows.
void widenToFit(QAbstractButton* button, QStyle::SubElement contents) {
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    const QRect textRect = button->style()->subElementRect(contents, &opt, button);
    const int missing = button->fontMetrics().horizontalAdvance(button->text()) - textRect.width();
    if (missing > 0) button->resize(button->width() + missing, button->height());
}

}  // namespace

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
    return box;
}

QRadioButton* QuestionWindow::option(const char* name, int x, int y, int w, int h,
                                     const QString& text, Row row, QWidget* parent) {
    if (!parent) parent = this;
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    QButtonGroup*& set = sets_[parent];
    if (!set) set = new QButtonGroup(this);  // exclusive
    set->addButton(button);
    setFontAndColour(button, arial(11), navy());
    if (row == Row::MenuColour) {
        QPalette p = button->palette();
        p.setColor(QPalette::Window, kintora::ui::menuColour());
        button->setPalette(p);
        button->setAutoFillBackground(true);
    }
    place(button, x, y, w, h);
    widenToFit(button, QStyle::SE_RadioButtonContents);
    lastInTabOrder_ = button;
    return button;
}

QCheckBox* QuestionWindow::modifier(const char* name, int x, int y, int w, int h,
                                    const QString& text) {
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QString::fromLatin1(name));
    setFontAndColour(box, arial(11), navy());
    box->setFocusPolicy(Qt::ClickFocus);
    place(box, x, y, w, h);
    widenToFit(box, QStyle::SE_CheckBoxContents);
    return box;
}

QLabel* QuestionWindow::illustration(const char* window, const char* name, int x, int y, int w,
                                     int h, const QString& description) {
    auto* picture = new QLabel(this);
    picture->setObjectName(QString::fromLatin1(name));
    const QString file = QStringLiteral(":/kintora/postures/%1_%2.png")
                             .arg(QString::fromLatin1(window), QString::fromLatin1(name).toLower());
    pendingPictures_.append({picture, file});
    picture->setScaledContents(true);
    picture->setAccessibleName(description);
    picture->setAccessibleDescription(QStringLiteral("Ilustración de la postura"));
    place(picture, x, y, w, h);
    return picture;
}

void QuestionWindow::showEvent(QShowEvent* e) {
    for (const auto& [picture, file] : pendingPictures_)
        picture->setPixmap(kintora::ui::picture(file, QSize(86, 75), picture));
    pendingPictures_.clear();
    FixedDialog::showEvent(e);
}

void QuestionWindow::placeExitButton(int x, int y) {
    place(BitBtn1, x, y, 75, 25);
    if (lastInTabOrder_) setTabOrder(lastInTabOrder_, BitBtn1);
}

void QuestionWindow::markAnswered() {
    BitBtn1->setEnabled(true);
    emit answered();
}

int QuestionWindow::chosen(std::initializer_list<const QRadioButton*> buttons) {
    int n = 1;
    for (const QRadioButton* b : buttons) {
        if (b->isChecked()) return n;
        ++n;
    }
    return 0;
}

bool QuestionWindow::ticked(const QCheckBox* box) { return box->isChecked(); }
