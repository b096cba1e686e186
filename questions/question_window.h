// What the eight question windows have in common: a fixed frame with a close box,
// exclusive main options, independent modifier boxes, and an exit button that is
// enabled once the main question is answered. A window is a view of a document's
// answers: it builds its controls from its window's table of questions
// (record/question_table.h) and a table of their places, writes each change the
// evaluator makes into the document, and shows the document's answers whenever
// they change.
#pragma once

#include <QHash>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "core/scoring.h"
#include "record/question_table.h"
#include "widgets/error_report.h"
#include "widgets/fixed_dialog.h"
#include "widgets/posture_names.h"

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
    // A window of the questions `texts` lists, showing a document of its own
    // until showDocument() gives it another.
    QuestionWindow(const kintora::record::QuestionWindowText& texts, QSize clientSize,
                   QWidget* parent = nullptr);
    ~QuestionWindow() override;

    // The window's questions, options and texts.
    const kintora::record::QuestionWindowText& texts() const { return texts_; }
    // The document whose answers the window shows and sets.
    kintora::record::Document& document() const;

    kintora::ui::ExitButton* exitButton() const { return BitBtn1; }

    // The angle measured on a photo for this window's question, shown as one
    // line ("Medido en la foto: 52° de flexión") in free space of the window, where
    // it covers no control and moves none, and added to what a screen reader
    // hears with the window. The angle is worded as names::inWords() words it: a
    // negative flexion reads as extension, a negative abduction as adduction.
    // None: the line goes.
    using Movement = kintora::names::Movement;
    void setMeasuredAngle(std::optional<double> degrees, Movement movement = Movement::Flexion);
    // The line, or null before any angle was set.
    QLabel* measuredLine() const { return measured_; }
    // Makes the window a view of `document`: each option the evaluator chooses
    // and each box ticked or unticked here is written into the document as that
    // one answer, and the window shows the document's answers, its exit button
    // enabled with them, whenever they change. The binding is cut when either
    // goes; without a document the window shows one of its own again.
    void showDocument(kintora::record::Document& document);

    // Whether an option row is drawn on the window colour or on the menu colour.
    enum class Row { Window, MenuColour };

    // Where a form's controls lie, as each form's table of places gives them.
    // Each names its control as the questions' table does, and the member of the
    // form that holds it.
    //
    // A decorative group frame with a bold caption, drawn behind the controls:
    // the title of the table's question `question` (none when negative), in 12 px
    // Arial bold, or in 12 px MS Sans Serif bold. The first frame's caption, the
    // window's question, is also the window's accessible description.
    template <class Form>
    struct FramePlace {
        QGroupBox* Form::*member;
        const char* name;
        int x, y, w, h;
        int question = -1;
        bool msSansSerif = false;
    };
    // A main option or a modifier box, in reading order, which is the Tab order
    // (the exit button comes last). The options sharing a parent form one
    // exclusive set: the window, or the frame `in`.
    template <class Form>
    struct ButtonPlace {
        std::variant<QRadioButton * Form::*, QCheckBox * Form::*> member;
        const char* name;
        int x, y, w, h;
        Row row = Row::Window;
        QGroupBox* Form::*in = nullptr;
    };
    // A posture picture, stretched to its box.
    template <class Form>
    struct PicturePlace {
        QLabel* Form::*member;
        const char* name;
        int x, y, w, h;
    };
    template <class Form>
    struct Layout {
        std::span<const FramePlace<Form>> frames;
        std::span<const ButtonPlace<Form>> buttons;
        QPoint exitButton;
        std::span<const PicturePlace<Form>> pictures = {};
    };

signals:
    // The window's answers in the document changed, and answer its main question.
    void answered();
    // The window's answers in the document changed, and leave a main question
    // unanswered.
    void unanswered();
    // The evaluator chose an option or ticked or unticked a box.
    void changed();

protected:
    // Makes the controls `layout` places, with the table's texts, into the
    // members of `form` (this window).
    template <class Form>
    void build(Form* form, const Layout<Form>& layout) {
        for (const FramePlace<Form>& f : layout.frames)
            form->*f.member = frame(f.name, f.x, f.y, f.w, f.h, f.question, f.msSansSerif);
        for (const ButtonPlace<Form>& b : layout.buttons) {
            if (auto* option = std::get_if<QRadioButton * Form::*>(&b.member))
                form->** option =
                    this->option(b.name, b.x, b.y, b.w, b.h, b.row, b.in ? form->*b.in : nullptr);
            else
                form->*std::get<QCheckBox * Form::*>(b.member) =
                    modifier(b.name, b.x, b.y, b.w, b.h);
        }
        placeExitButton(layout.exitButton);
        for (const PicturePlace<Form>& p : layout.pictures)
            form->*p.member = illustration(p.name, p.x, p.y, p.w, p.h);
        bindControls();
    }
    // The label of the second line of an option's text, the table's label `name`.
    QLabel* secondLine(const char* name, int x, int y, int w, int h);

    // Runs `handler` whenever `button` becomes chosen, however that happens
    // (mouse, keyboard or assistive technology), after the choice is written
    // into the document.
    template <class Form>
    void whenChosen(QRadioButton* button, void (Form::*handler)()) {
        Form* form = static_cast<Form*>(this);
        connect(button, &QRadioButton::toggled, this, [this, form, handler](bool checked) {
            if (checked && !refreshing_) kintora::ui::guarded([&] { (form->*handler)(); });
        });
    }

    // The common action once a main option is chosen: the exit button is
    // enabled when the document's answers answer the window.
    void markAnswered();

    kintora::ui::ExitButton* BitBtn1 = nullptr;

private:
    QGroupBox* frame(const char* name, int x, int y, int w, int h, int question, bool msSansSerif);
    QRadioButton* option(const char* name, int x, int y, int w, int h, Row row, QWidget* parent);
    QCheckBox* modifier(const char* name, int x, int y, int w, int h);
    QLabel* illustration(const char* name, int x, int y, int w, int h);
    void placeExitButton(QPoint at);
    // Finds each of the table's options and boxes among the controls made, and
    // wires it to the document.
    void bindControls();

    // How far right (in the control's parent) a control's text may reach: short
    // of the border of the frame it lies in.
    int textLimit(const QWidget* control) const;
    // Fits an option's or a modifier's text to the window when it is first shown.
    void fitText(QAbstractButton* button, QStyle::SubElement contents);

    // The evaluator's choice or tick, into the document.
    void write(const kintora::AnswerField& field, int value);
    // Sets every control to the document's answers when this window's have
    // changed since they were last shown.
    void follow();
    // Shows the angle the document's photo gives for this window's question.
    void followPhoto();

    const kintora::record::QuestionWindowText& texts_;
    // The table's options and boxes, question by question.
    std::vector<std::vector<QRadioButton*>> options_;
    std::vector<std::vector<QCheckBox*>> boxes_;
    // The document shown, and the window's own while it is given none.
    kintora::record::Document* own_;
    QPointer<kintora::record::Document> document_;
    QMetaObject::Connection following_, measuring_, replacing_, gone_;
    // This window's answers as the controls show them.
    kintora::AssessmentAnswers shown_;
    // follow() is setting the controls: nothing is written and no handler runs.
    bool refreshing_ = false;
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
};
