// What the eight question windows have in common: a fixed frame with a close box,
// exclusive main options, independent modifier boxes, and an exit button that is
// enabled, together with the window's tick mark on the checklist, once the main
// question is answered.
#pragma once

#include <optional>
#include <vector>

#include <QHash>
#include <QRadioButton>
#include <QStyle>

#include "core/assessment_description.h"
#include "core/scoring.h"
#include "widgets/error_report.h"
#include "widgets/fixed_dialog.h"

namespace kintora::record {
class Document;
}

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

    // Everything below derives from the window's table of its questions.
    //
    // Writes this window's part of the assessment answers (the states of its
    // option buttons and modifier boxes) into `answers`.
    void collect(kintora::AssessmentAnswers& answers) const;
    // Sets every option and box of this window exactly as `answers` say, none
    // chosen included, and the exit button and tick mark to match: answered()
    // or unanswered() follows. The only way an option becomes unchosen again.
    // Emits no changed().
    void restore(const kintora::AssessmentAnswers& answers);
    // What `answers` say for this window's questions, in its own words.
    kintora::AssessmentDescription describe(const kintora::AssessmentAnswers& answers) const;
    // Whether `answers` answer every main question of this window.
    bool answers(const kintora::AssessmentAnswers& answers) const;

    kintora::ui::ExitButton* exitButton() const { return BitBtn1; }

    // The angle measured on a photo for this window's question, shown as one
    // line ("Medido en la foto: 52° de flexión") in free space of the window, where
    // it covers no control and moves none, and added to what a screen reader
    // hears with the window. A negative flexion reads as extension. None: the
    // line goes.
    enum class Movement { Flexion, Abduction };
    void setMeasuredAngle(std::optional<double> degrees, Movement movement = Movement::Flexion);
    // The line, or null before any angle was set.
    QLabel* measuredLine() const { return measured_; }
    // Makes the window a view of `document`: each change the evaluator makes here
    // is written into the document's answers, and the window shows the document's
    // answers afresh whenever the whole record is replaced. The document must
    // outlive the window's binding (it is cut when either goes).
    void showDocument(kintora::record::Document& document);

signals:
    // The main question has been answered: the checklist shows this window's tick mark.
    void answered();
    // restore() left the main question unanswered: the tick mark goes.
    void unanswered();
    // The evaluator chose an option or ticked or unticked a box.
    void changed();

protected:
    // Whether an option row is drawn on the window colour or on the menu colour.
    enum class Row { Window, MenuColour };

    // The window's table of its questions, which collect(), restore() and
    // describe() read. Options are listed in the order the answers number them
    // (the first sets 1), which is not always the order on screen.
    //
    // `plainText` is what the option or box says without the points its text
    // ends in ("(2p).", "(+1p a ...)"), for lists that give the points beside
    // it; empty when its text carries no points.
    struct Option {
        QRadioButton* button;
        QString plainText = {};
        QLabel* picture = nullptr;       // the posture picture beside it
        QLabel* continuation = nullptr;  // a second line of its text, a label of its own
    };
    struct Modifier {
        QCheckBox* box;
        bool kintora::AssessmentAnswers::*ticked;
        QString plainText = {};
        QLabel* picture = nullptr;
    };
    struct Question {
        QString title;
        int kintora::AssessmentAnswers::*chosen;
        int kintora::BodyPartScores::*score;  // the score its points add to
        std::vector<Option> options;
        std::vector<Modifier> modifiers = {};
    };
    // Adds a question to the table; call once per question, in reading order,
    // after its controls exist.
    void ask(Question question);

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
        connect(button, &QRadioButton::toggled, this, [this, form, handler](bool checked) {
            if (checked && !restoring_) kintora::ui::guarded([&] { (form->*handler)(); });
        });
    }

    // The common action once the main question is answered: enable the exit
    // button and show the tick mark.
    void markAnswered();

    kintora::ui::ExitButton* BitBtn1 = nullptr;

private:
    // How far right (in the control's parent) a control's text may reach: short
    // of the border of the frame it lies in.
    int textLimit(const QWidget* control) const;
    // Fits an option's or a modifier's text to the window when it is first shown.
    void fitText(QAbstractButton* button, QStyle::SubElement contents);

    std::vector<Question> questions_;
    // restore() is setting the controls: no handler or changed() runs.
    bool restoring_ = false;
    QList<QGroupBox*> frames_;
    QList<QWidget*> tabOrder_;
    // One exclusive set per parent. An explicit group, because options left to
    // auto-exclusivity also take the Tab stop from options nested in a frame below
    // them, which left the wrist twist out of reach of the keyboard.
    QHash<QWidget*, QButtonGroup*> sets_;
    // The measured angle's line, made the first time an angle is set, and the
    // window's description without it.
    QLabel* measured_ = nullptr;
    QString plainDescription_;
    // Every posture picture's resource name.
    QHash<const QLabel*, QString> pictureFiles_;
};
