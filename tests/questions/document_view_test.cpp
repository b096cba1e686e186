// The question windows and the photo window as views of the program's document:
// an answer set on the document by another writer (the photo's proposals, a
// record put in place, undo and redo) moves the window, its exit button, the
// checklist's tick mark and the final-score button, and a click in any window
// afterwards keeps it; a photo's point or its face's blur set on the document
// moves the photo window and the question windows' measured lines likewise.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/application.h"
#include "app/checklist.h"
#include "app/forms.h"
#include "app/steps.h"
#include "core/answer_fields.h"
#include "measurement/photo_canvas.h"
#include "measurement/photo_window.h"
#include "questions/question_window.h"
#include "questions/question_windows.h"
#include "record/document.h"
#include "tests/measurement/photo_fixture.h"
#include "tests/support/data_dir.h"
#include "tests/support/input.h"
#include "tests/support/program.h"
#include "widgets/buttons.h"

using kintora::AnswerField;
using kintora::AssessmentAnswers;
using kintora::PhotoWindow;
using kintora::app::forms;
using kintora::app::kSteps;
using kintora::posture::Joint;
using kintora::posture::Point;
using kintora::test::application;
using kintora::test::click;
using kintora::test::press;
using kintora::test::waitFor;

namespace {

const AnswerField& field(std::string_view key) {
    for (const AnswerField& f : kintora::kAnswerFields)
        if (key == f.key) return f;
    ADD_FAILURE() << "no answer " << key;
    return kintora::kAnswerFields[0];
}

const kintora::app::Step& step(std::string_view name) {
    for (const kintora::app::Step& s : kSteps)
        if (name == s.name) return s;
    ADD_FAILURE() << "no step " << name;
    return kSteps[0];
}

QAbstractButton* control(const char* stepName, const char* name) {
    QuestionWindow* window = step(stepName).window();
    auto* b = window ? window->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(b, nullptr) << stepName << " " << name;
    return b;
}

// Clicks a control of a step's window, shown for the click, as a person would.
void clickIn(const char* stepName, const char* name) {
    QAbstractButton* b = control(stepName, name);
    if (!b) return;
    QuestionWindow* window = step(stepName).window();
    window->show();
    click(b);
    window->close();
}

struct ViewCase {
    const char* step;
    // Set on the document, one answer after the other.
    std::vector<std::pair<const char*, int>> answers;
    std::vector<const char*> shown;  // the options the window then shows chosen
    // A click afterwards: a box, in this window or another, and the answer it ticks.
    const char* clickStep;
    const char* clickControl;
    const char* clickTicks;
};

// One row per step, in the checklist's order; each leaves its step answered.
const ViewCase kCases[] = {
    {"A.1", {{"upperArm", 3}}, {"a13"}, "A.1", "a15", "upperArmRotated"},
    {"A.2", {{"lowerArm", 2}}, {"a22"}, "A.2", "a23", "lowerArmAcrossOrOut"},
    {"A.3", {{"wrist", 3}, {"wristTwist", 2}}, {"a33", "a36"}, "A.3", "a34", "wristDeviated"},
    {"B.1", {{"neck", 4}}, {"b14"}, "B.1", "b16", "neckTwisted"},
    {"B.2", {{"trunk", 2}}, {"b22"}, "B.2", "b25", "trunkTwisted"},
    {"B.3", {{"legs", 2}}, {"b32"}, "A.1", "a16", "upperArmAbducted"},
    {"2", {{"muscleUse", 2}}, {"f32"}, "A.1", "a17", "armSupported"},
    {"3", {{"force", 5}}, {"f45"}, "B.1", "b15", "neckSideBent"},
};

class DocumentView : public kintora::test::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        application().createWindows();
        QSignalSpy activated(list(), &TFormPpal::activated);
        list()->show();
        ASSERT_TRUE(waitFor([&] { return activated.count() == 1; }));
    }
    void TearDown() override {
        list()->hide();  // not closed: that would end the program
        ProgramTest::TearDown();
    }

    static TFormPpal* list() { return forms().FormPpal; }
    static kintora::record::Document& document() { return *forms().document; }
    static bool tickShown(const kintora::app::Step& s) {
        return list()->tickMark(s.tickMark)->isVisibleTo(list());
    }

    kintora::test::DataDir data_;
};

TEST_F(DocumentView, AnAnswerSetOnTheDocumentMovesTheWindowTheTickAndTheFinalScore) {
    for (const ViewCase& c : kCases) {
        SCOPED_TRACE(c.step);
        const kintora::app::Step& s = step(c.step);
        QuestionWindow* window = s.window();
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(tickShown(s));
        EXPECT_FALSE(window->exitButton()->isEnabled());

        for (const auto& [key, value] : c.answers) {
            // Answered only once every answer is set (the wrist needs two).
            EXPECT_FALSE(tickShown(s)) << key;
            document().setAnswer(field(key), value);
        }
        for (const char* name : c.shown) EXPECT_TRUE(control(c.step, name)->isChecked()) << name;
        EXPECT_TRUE(window->exitButton()->isEnabled());
        EXPECT_TRUE(tickShown(s));
        if (&c != &std::end(kCases)[-1]) {
            list()->repaint();  // the final-score rule runs on repaint
            EXPECT_FALSE(list()->SpeedButton9->isEnabled());
        }

        // A click afterwards writes its own answer and keeps the one set.
        clickIn(c.clickStep, c.clickControl);
        for (const auto& [key, value] : c.answers)
            EXPECT_EQ(kintora::answerValue(document().answers(), field(key)), value) << key;
        EXPECT_EQ(kintora::answerValue(document().answers(), field(c.clickTicks)), 1);
        for (const char* name : c.shown) EXPECT_TRUE(control(c.step, name)->isChecked()) << name;
        EXPECT_TRUE(control(c.clickStep, c.clickControl)->isChecked());
        EXPECT_TRUE(tickShown(s));
    }
    // All eight answered on the document: the final score at the next repaint.
    EXPECT_TRUE(waitFor([] { return list()->SpeedButton9->isEnabled(); }));
}

// An answer the document clears (a record put in place, an undone change) takes
// the window's choice, its exit button, its tick mark and the final score with it;
// choosing again brings them back.
TEST_F(DocumentView, AnAnswerClearedOnTheDocumentClearsTheWindowTheTickAndTheFinalScore) {
    for (const ViewCase& c : kCases)
        for (const auto& [key, value] : c.answers) document().setAnswer(field(key), value);
    ASSERT_TRUE(waitFor([] { return list()->SpeedButton9->isEnabled(); }));

    const kintora::app::Step& upperArm = step("A.1");
    document().setAnswer(field("upperArm"), 0);
    for (const char* name : {"a11", "a12", "a13", "a14"})
        EXPECT_FALSE(control("A.1", name)->isChecked()) << name;
    EXPECT_FALSE(upperArm.window()->exitButton()->isEnabled());
    EXPECT_FALSE(tickShown(upperArm));
    EXPECT_FALSE(list()->SpeedButton9->isEnabled());

    clickIn("A.1", "a12");
    EXPECT_EQ(document().answers().upperArm, 2);
    EXPECT_TRUE(upperArm.window()->exitButton()->isEnabled());
    EXPECT_TRUE(tickShown(upperArm));
    EXPECT_TRUE(waitFor([] { return list()->SpeedButton9->isEnabled(); }));
}

// Undo and redo from the checklist's "Evaluación" menu walk the same changes back
// and forth: each answer set on the document and each click in a window is one
// step, and the windows, their exit buttons, the tick marks and the final score
// follow every step.
TEST_F(DocumentView, UndoAndRedoMoveTheWindowTheTickAndTheFinalScoreBackAndForth) {
    QAction* undo = list()->Deshacer1;
    QAction* redo = list()->Rehacer1;
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    for (const ViewCase& c : kCases) {
        for (const auto& [key, value] : c.answers) document().setAnswer(field(key), value);
        clickIn(c.clickStep, c.clickControl);
    }
    ASSERT_TRUE(waitFor([] { return list()->SpeedButton9->isEnabled(); }));

    // Back, step by step, from the last change to the first.
    for (auto c = std::rbegin(kCases); c != std::rend(kCases); ++c) {
        SCOPED_TRACE(c->step);
        const kintora::app::Step& s = step(c->step);
        ASSERT_TRUE(undo->isEnabled());
        undo->trigger();  // the click
        EXPECT_EQ(kintora::answerValue(document().answers(), field(c->clickTicks)), 0);
        EXPECT_FALSE(control(c->clickStep, c->clickControl)->isChecked());
        for (const char* name : c->shown) EXPECT_TRUE(control(c->step, name)->isChecked()) << name;
        EXPECT_TRUE(tickShown(s));
        for (std::size_t i = c->answers.size(); i-- > 0;) undo->trigger();  // the answers
        for (const char* name : c->shown) EXPECT_FALSE(control(c->step, name)->isChecked()) << name;
        EXPECT_FALSE(s.window()->exitButton()->isEnabled());
        EXPECT_FALSE(tickShown(s));
        list()->repaint();
        EXPECT_FALSE(list()->SpeedButton9->isEnabled());
    }
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(document().answers(), AssessmentAnswers{});

    // And forth again, to where the evaluator was.
    for (const ViewCase& c : kCases) {
        SCOPED_TRACE(c.step);
        const kintora::app::Step& s = step(c.step);
        for (std::size_t i = 0; i < c.answers.size(); ++i) redo->trigger();
        for (const char* name : c.shown) EXPECT_TRUE(control(c.step, name)->isChecked()) << name;
        EXPECT_TRUE(s.window()->exitButton()->isEnabled());
        EXPECT_TRUE(tickShown(s));
        redo->trigger();
        EXPECT_TRUE(control(c.clickStep, c.clickControl)->isChecked());
        EXPECT_EQ(kintora::answerValue(document().answers(), field(c.clickTicks)), 1);
    }
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_TRUE(waitFor([] { return list()->SpeedButton9->isEnabled(); }));
}

// One edit of the photo, made on the document as another writer would make it.
struct PhotoCase {
    const char* name;
    std::function<void(kintora::record::Document&)> edit;
    // What the photo window then shows of it.
    std::function<bool(PhotoWindow&)> shown;
    const char* undoText;
    // Whether it changes the angle measured for the lower arm.
    bool movesLowerArm;
};

kintora::posture::Posture withElbowAt(kintora::posture::Posture p) {
    p[Joint::Elbow] = Point{470, 330};
    return p;
}

const PhotoCase kPhotoCases[] = {
    {"TheElbowMoved",
     [](kintora::record::Document& d) { d.setPosture(withElbowAt(d.photoState().posture)); },
     [](PhotoWindow& w) {
         const QListWidget* points = w.findChild<QListWidget*>(QStringLiteral("Points"));
         return points->item(int(Joint::Elbow))->text().endsWith(QStringLiteral(": 470, 330"));
     },
     "mover el codo", true},
    {"TheFaceBlurred",
     [](kintora::record::Document& d) {
         d.setFaceBlur(kintora::record::FaceBlur::Blurred,
                       kintora::record::suggestedBlur(d.photoState().posture));
     },
     [](PhotoWindow& w) {
         return w.findChild<QPushButton*>(QStringLiteral("BlurFace"))->isChecked();
     },
     "cambiar el difuminado de la cara", false},
    {"TheView",
     [](kintora::record::Document& d) {
         kintora::posture::Posture p = d.photoState().posture;
         p.view = kintora::posture::View::Frontal;
         d.setPosture(p);
     },
     [](PhotoWindow& w) {
         return w.findChild<QComboBox*>(QStringLiteral("View"))->currentData().toInt() ==
                int(kintora::posture::View::Frontal);
     },
     "cambiar la vista", false},
};

class DocumentPhotoView : public DocumentView {
protected:
    void SetUp() override {
        DocumentView::SetUp();
        if (HasFatalFailure()) return;
        kintora::record::PhotoState photo;
        photo.photo = kintora::test::stickFigurePhoto().convertToFormat(QImage::Format_RGB32);
        photo.posture = kintora::test::stickFigurePosture();
        document().setPhotoState(photo);
        list()->Foto1->trigger();
        window = list()->findChild<PhotoWindow*>();
        ASSERT_NE(window, nullptr);
        window->resize(1000, 700);
        ASSERT_TRUE(waitFor([this] { return window->isVisible(); }));
        window->canvas()->fitToWindow();
    }
    void TearDown() override {
        if (window) window->close();
        DocumentView::TearDown();
    }
    // What the evaluator sees of the photo and of what was measured on it.
    struct Seen {
        QImage canvas;
        QString lowerArm, upperArm;
        bool operator==(const Seen&) const = default;
        friend void PrintTo(const Seen& s, std::ostream* os) {
            *os << s.lowerArm.toStdString() << " / " << s.upperArm.toStdString();
        }
    };
    Seen seen() const {
        // Without the handle selected, which the window keeps as it likes, nor the
        // focus ring, which shows where the keys go.
        window->canvas()->setSelected(-1);
        const bool focused = window->canvas()->hasFocus();
        if (focused) window->canvas()->clearFocus();
        QApplication::processEvents();
        Seen s{window->canvas()->grab().toImage(), forms().FormA2->measuredLine()->text(),
               forms().FormA1->measuredLine()->text()};
        if (focused) window->canvas()->setFocus();
        return s;
    }
    // The wrist raised a pixel from the photo window's keyboard, as a person would.
    void raiseTheWrist() {
        window->activateWindow();
        auto* points = window->findChild<QListWidget*>(QStringLiteral("Points"));
        points->setCurrentRow(-1);
        points->setCurrentRow(int(Joint::Wrist));
        window->canvas()->setFocus();
        press(Qt::Key_Up);
    }

    PhotoWindow* window = nullptr;
};

// Each edit set on the document moves the photo window's canvas and controls and
// the question windows' measured lines; a key pressed in the photo window
// afterwards keeps it; undo from the checklist's menu walks both back, and redo
// from the photo window's keys walks them forth again, each named by its change.
TEST_F(DocumentPhotoView, APhotoEditOnTheDocumentMovesThePhotoWindowAndTheMeasuredLines) {
    QAction* undo = list()->Deshacer1;
    auto* undoButton = window->findChild<QPushButton*>(QStringLiteral("Undo"));
    ASSERT_NE(undoButton, nullptr);
    ASSERT_NE(forms().FormA2->measuredLine(), nullptr);
    for (const PhotoCase& c : kPhotoCases) {
        SCOPED_TRACE(c.name);
        const Seen before = seen();
        const kintora::posture::Posture posture = document().photoState().posture;
        c.edit(document());
        EXPECT_TRUE(c.shown(*window));
        const Seen edited = seen();
        EXPECT_NE(edited.canvas, before.canvas);
        EXPECT_EQ(edited.lowerArm != before.lowerArm, c.movesLowerArm)
            << edited.lowerArm.toStdString();
        const QString text = QString::fromUtf8(c.undoText);
        EXPECT_EQ(undoButton->toolTip(), QStringLiteral("Deshacer: ") + text);
        EXPECT_EQ(undo->text(), QStringLiteral("Des&hacer: ") + text);

        raiseTheWrist();
        const Point wrist = *posture[Joint::Wrist];
        EXPECT_EQ(document().photoState().posture[Joint::Wrist], (Point{wrist.x, wrist.y - 1}));
        EXPECT_TRUE(c.shown(*window));
        EXPECT_EQ(undoButton->toolTip(), QStringLiteral("Deshacer: mover la muñeca"));

        undo->trigger();  // the key
        EXPECT_EQ(document().photoState().posture[Joint::Wrist], wrist);
        EXPECT_TRUE(c.shown(*window));
        EXPECT_EQ(seen(), edited);
        undo->trigger();  // the edit
        EXPECT_FALSE(c.shown(*window));
        EXPECT_EQ(document().photoState().posture, posture);
        EXPECT_EQ(seen(), before);

        window->activateWindow();
        window->canvas()->setFocus();
        press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // the edit again
        EXPECT_TRUE(c.shown(*window));
        EXPECT_EQ(seen(), edited);
        click(undoButton);
        EXPECT_EQ(seen(), before);
        press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // and the key
        EXPECT_EQ(document().photoState().posture[Joint::Wrist], (Point{wrist.x, wrist.y - 1}));
        EXPECT_TRUE(c.shown(*window));
    }
    EXPECT_EQ(document().photoState().posture[Joint::Elbow], (Point{470, 330}));
    EXPECT_TRUE(document().photoState().blurred());
}

}  // namespace
