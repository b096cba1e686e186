// What the eight question windows have in common: a fixed frame with a close box,
// exclusive main options, independent modifier boxes, and an exit button that is
// enabled, together with the window's tick mark on the checklist, once the main
// question is answered.
#pragma once

#include <initializer_list>

#include <QHash>
#include <QRadioButton>

#include "core/scoring.h"
#include "widgets/error_report.h"
#include "widgets/fixed_dialog.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;

namespace kintora::ui {
class ExitButton;
}

class QuestionWindow : public kintora::ui::FixedDialog {
    Q_OBJECT
public:
    QuestionWindow(const QString& caption, QSize clientSize, QWidget* parent = nullptr);

    // Writes this window's part of the assessment answers (the states of its
    // option buttons and modifier boxes) into `answers`.
    virtual void collect(kintora::AssessmentAnswers& answers) const = 0;

    kintora::ui::ExitButton* exitButton() const { return BitBtn1; }

signals:
    // The main question has been answered: the checklist shows this window's tick mark.
    void answered();

protected:
    // Whether an option row is drawn on the window colour or on the menu colour.
    enum class Row { Window, MenuColour };

    // A decorative group frame with a bold caption, drawn behind the controls
    // created after it. The caption font is 12 px Arial bold unless given. The
    // first frame's caption, the window's question, is also the window's
    // accessible description.
    QGroupBox* frame(const char* name, int x, int y, int w, int h, const QString& caption = {});
    QGroupBox* frame(const char* name, int x, int y, int w, int h, const QString& caption,
                     const QFont& captionFont);
    // Options and modifiers are created in reading order, which is their Tab
    // order; the exit button comes last. A text that would cross the border of
    // the frame it lies in is set a little tighter.
    //
    // A main option; the options sharing a parent form one exclusive set. Tab
    // reaches each set once, at its chosen option (or its first while none is).
    QRadioButton* option(const char* name, int x, int y, int w, int h, const QString& text,
                         Row row = Row::Window, QWidget* parent = nullptr);
    // A modifier box: independent; Tab reaches it and Space ticks it.
    QCheckBox* modifier(const char* name, int x, int y, int w, int h, const QString& text);
    // A posture picture ":/kintora/postures/<window>_<name in lower case>.png",
    // stretched to its box. Pictures are decoded the first time the window shows,
    // which keeps start-up, where every window is built, quick.
    QLabel* illustration(const char* window, const char* name, int x, int y, int w, int h,
                         const QString& description);
    // Places the exit button and sets the Tab order: the options and modifiers
    // as created, then the exit button.
    void placeExitButton(int x, int y);

    // Runs `handler` whenever `button` becomes chosen, however that happens
    // (mouse, keyboard or assistive technology).
    template <class Form>
    void whenChosen(QRadioButton* button, void (Form::*handler)()) {
        Form* form = static_cast<Form*>(this);
        connect(button, &QRadioButton::toggled, this, [form, handler](bool checked) {
            if (checked) kintora::ui::guarded([&] { (form->*handler)(); });
        });
    }

    // The common action once the main question is answered: enable the exit
    // button and show the tick mark.
    void markAnswered();

    // 1-based position of the chosen option in `buttons`, 0 when none is chosen.
    static int chosen(std::initializer_list<const QRadioButton*> buttons);
    static bool ticked(const QCheckBox* box);

    void showEvent(QShowEvent* e) override;

    kintora::ui::ExitButton* BitBtn1 = nullptr;

private:
    // How far right (in the control's parent) a control's text may reach: short
    // of the border of the frame it lies in.
    int textLimit(const QWidget* control) const;

    QList<QGroupBox*> frames_;
    QList<QWidget*> tabOrder_;
    // One exclusive set per parent. An explicit group, because options left to
    // auto-exclusivity also take the Tab stop from options nested in a frame below
    // them, which left the wrist twist out of reach of the keyboard.
    QHash<QWidget*, QButtonGroup*> sets_;
    // Pictures not decoded yet, with their resource names.
    QList<QPair<QLabel*, QString>> pendingPictures_;
};
