// A clip in the photo window, driven for real with the video module on the clips
// the video tests make (each frame carries its index as squares along its top):
// opened and its frame shown without the document changing, turned upright,
// stepped through by the timeline's keys, analysed with the pose model, its
// worst frame made the record's photo, and bad files refused.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QUndoStack>
#include <QUrl>

#include "core/answer_fields.h"
#include "core/module_loader.h"
#include "core/score_tables.h"
#include "measurement/photo_canvas.h"
#include "measurement/point_proposal.h"
#include "measurement/timeline.h"
#include "measurement/video_clip.h"
#include "measurement/video_panel.h"
#include "tests/measurement/photo_window_fixture.h"
#include "tests/support/input.h"
#include "tests/support/modal_driver.h"

namespace {

using kintora::test::click;
using kintora::test::waitFor;

constexpr int kDeadlineMs = 30000;

QString clip(const char* name) {
    return QDir(QStringLiteral(KINTORA_VIDEO_CLIPS)).filePath(QString::fromLatin1(name));
}

// The index a frame carries: eight squares of 16 pixels along its top, bit 0
// first, white for 1.
int indexOf(const QImage& frame) {
    int index = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (qGray(frame.pixel(bit * 16 + 8, 8)) > 128) index |= 1 << bit;
    return index;
}

class VideoWindowTest : public kintora::test::PhotoWindowFixture {
protected:
    void SetUp() override {
        PhotoWindowFixture::SetUp();
        if (HasFatalFailure()) return;
        kintora::setModuleFolder(KINTORA_MODULE_FOLDER);
        panel = window->videoPanel();
    }
    void TearDown() override {
        PhotoWindowFixture::TearDown();
        kintora::setModuleFolder({});
    }
    // Drops the clip on the window, as a file manager does.
    void drop(const QString& path) {
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(path)});
        const QPoint middle = window->rect().center();
        QDragEnterEvent enter(middle, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(middle), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &dropped);
    }
    // Opens the clip (dropped on the window) and waits for its first frame.
    void open(const char* name) {
        drop(clip(name));
        ASSERT_TRUE(
            waitFor([&] { return window->showingVideo() && !panel->clip()->busy(); }, kDeadlineMs))
            << name;
    }
    int shownIndex() const { return indexOf(panel->clip()->frame()); }
    // Presses a key on the timeline and waits for the frame it asks for.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(panel->timeline(), key, modifiers);
        ASSERT_TRUE(waitFor([&] { return !panel->clip()->busy(); }, kDeadlineMs));
    }

    kintora::VideoPanel* panel = nullptr;
};

TEST_F(VideoWindowTest, AClipIsShownUprightWithoutChangingTheDocumentAndItsKeysLandOnTheFrame) {
    // The module is loaded with the first clip, not before.
    EXPECT_FALSE(kintora::isModuleLoaded("video"));
    struct Case {
        const char* name;
        QSize size;
        bool turned;
    };
    for (const Case& c :
         {Case{"h264.mp4", {320, 240}, false}, Case{"portrait.mp4", {240, 320}, true}}) {
        SCOPED_TRACE(c.name);
        open(c.name);
        EXPECT_TRUE(kintora::isModuleLoaded("video"));
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->clip()->frame().size(), c.size);
        EXPECT_EQ(window->canvas()->photoOnView().isEmpty(), false);
        EXPECT_EQ(shownIndex(), 0);
        EXPECT_EQ(panel->note().contains(QStringLiteral("girado 90°")), c.turned)
            << panel->note().toStdString();
        // The frame is the window's view: the document has no photo yet.
        EXPECT_FALSE(window->document()->photoState().hasPhoto());
        EXPECT_FALSE(window->document()->undoStack()->canUndo());
    }

    open("h264.mp4");
    panel->timeline()->setFocus();
    for (int i = 1; i <= 3; ++i) {
        press(Qt::Key_Right);
        EXPECT_EQ(shownIndex(), i);
    }
    press(Qt::Key_Left);
    EXPECT_EQ(shownIndex(), 2);
    // A second on, at 30 frames a second; and back.
    press(Qt::Key_PageDown);
    EXPECT_EQ(shownIndex(), 32);
    press(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(shownIndex(), 2);
    // A click on the strip's middle: the clip's middle frame (90 frames, 3 s).
    const QRect strip = panel->timeline()->rect();
    QTest::mouseClick(panel->timeline(), Qt::LeftButton, {}, strip.center());
    ASSERT_TRUE(waitFor([&] { return !panel->clip()->busy(); }, kDeadlineMs));
    EXPECT_NEAR(shownIndex(), 45, 2);
    // Stepping past the last frame keeps it shown.
    press(Qt::Key_End);
    const int last = shownIndex();
    EXPECT_EQ(last, 89);
    press(Qt::Key_Right);
    EXPECT_EQ(shownIndex(), last);
    EXPECT_FALSE(window->document()->photoState().hasPhoto());

    // A photo opened in its place leaves the clip; closing the clip instead
    // shows the document's photo (none) again.
    ASSERT_TRUE(window->openPhoto(photoPath));
    EXPECT_FALSE(window->showingVideo());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->clip()->isOpen());
    EXPECT_TRUE(window->document()->photoState().hasPhoto());
    window->document()->undoStack()->undo();
    open("h264.mp4");
    click(window->findChild<QPushButton*>(QStringLiteral("CloseVideo")));
    EXPECT_FALSE(window->showingVideo());
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(VideoWindowTest, AClickOnTheFirstFrameChoosesTheWorkerAndPlacesNoPoint) {
    open("moving.mp4");
    panel->timeline()->setFocus();
    press(Qt::Key_Right);
    click(window->findChild<QPushButton*>(QStringLiteral("ChooseWorker")));
    ASSERT_TRUE(waitFor([&] { return !panel->clip()->busy(); }, kDeadlineMs));
    // Back on the first frame, waiting for the click.
    EXPECT_EQ(panel->clip()->time(), 0);
    EXPECT_TRUE(panel->choosingWorker());
    kintora::PhotoCanvas* canvas = window->canvas();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->photoOnView().center());
    EXPECT_FALSE(panel->choosingWorker());
    EXPECT_TRUE(panel->note().contains(QStringLiteral("persona elegida")))
        << panel->note().toStdString();
    EXPECT_FALSE(window->document()->photoState().hasPhoto());
    EXPECT_FALSE(window->document()->undoStack()->canUndo());
}

TEST_F(VideoWindowTest, AFileThatIsNoClipIsReportedAndLeavesTheWindowAndTheDocumentAsTheyWere) {
    ASSERT_TRUE(window->openPhoto(photoPath));
    window->document()->undoStack()->clear();
    const kintora::record::PhotoState before = window->measurement();
    const QString text = dir.filePath(QStringLiteral("notes.mp4"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a clip at all\n");
    }
    const QString fifo = dir.filePath(QStringLiteral("pipe.mp4"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const std::pair<QString, QString> cases[] = {
        {text, QStringLiteral("no es un vídeo MP4 o MOV")},
        {clip("audio_only.m4a"), QStringLiteral("solo sonido")},
        {clip("no_frames.mp4"), QStringLiteral("no tiene fotogramas")},
        {dir.path(), QStringLiteral("Es una carpeta")},
        {fifo, QStringLiteral("tubería")},
        {dir.filePath(QStringLiteral("missing.mov")), QStringLiteral("no existe")},
    };
    for (const auto& [path, says] : cases) {
        SCOPED_TRACE(says.toStdString());
        kintora::test::MessageBoxAnswers boxes(QStringLiteral("ErrorReport"));
        // Dropped where the name is a clip's, else opened as "Abrir vídeo..." does.
        if (kintora::PhotoWindow::isVideoFile(path))
            drop(path);
        else
            window->openVideo(path);
        ASSERT_TRUE(waitFor([&] { return !boxes.texts().isEmpty(); }, kDeadlineMs));
        EXPECT_TRUE(boxes.texts().first().contains(says)) << boxes.texts().first().toStdString();
        EXPECT_TRUE(boxes.texts().first().contains(QDir::toNativeSeparators(path)));
        ASSERT_TRUE(
            waitFor([] { return QApplication::activeModalWidget() == nullptr; }, kDeadlineMs));
        EXPECT_FALSE(window->showingVideo());
        EXPECT_FALSE(panel->isVisible());
        EXPECT_TRUE(window->measurement() == before);
        EXPECT_FALSE(window->document()->undoStack()->canUndo());
    }
}

TEST_F(VideoWindowTest, TheAnalysisFillsTheTimelineAndItsWorstFrameBecomesTheRecordsPhoto) {
    if (!QFile::exists(QStringLiteral(KINTORA_POSE_MODEL)))
        GTEST_SKIP() << "no pose model at " << KINTORA_POSE_MODEL;
    panel->setModelPath(KINTORA_POSE_MODEL);
    kintora::loadTables(kintora::scoreTables(), KINTORA_DATA_DIR);
    // What the camera cannot see, answered before the analysis scores the frames.
    for (const kintora::AnswerField& field : kintora::kAnswerFields)
        for (const char* key : {"wristTwist", "legs", "muscleUse", "force"})
            if (field.key == std::string_view(key))
                window->document()->setAnswer(field, std::string_view(key) == "muscleUse" ? 2 : 1);
    window->document()->undoStack()->clear();
    open("moving.mp4");
    auto* rate = window->findChild<QComboBox*>(QStringLiteral("AnalysisRate"));
    ASSERT_NE(rate, nullptr);
    rate->setCurrentIndex(rate->findText(QStringLiteral("5 por segundo")));
    click(window->findChild<QPushButton*>(QStringLiteral("Analyse")));
    EXPECT_TRUE(panel->analysing());
    // The rest of the window stays usable meanwhile.
    EXPECT_TRUE(window->findChild<QPushButton*>(QStringLiteral("OpenPhoto"))->isEnabled());
    ASSERT_TRUE(waitFor([&] { return !panel->analysing(); }, 200000));
    ASSERT_TRUE(panel->analysis().has_value()) << panel->note().toStdString();
    // Two seconds at five a second.
    EXPECT_NEAR(double(panel->analysis()->frames.size()), 10, 1);
    const auto& sides = panel->timeline()->sides();
    ASSERT_EQ(sides.count(kintora::Side::Right), 1u);
    const kintora::cycle::SideSummary& right = sides.at(kintora::Side::Right);
    ASSERT_TRUE(right.worst.has_value()) << panel->note().toStdString();
    ASSERT_FALSE(right.runs.empty());

    // The muscle use the clip proposes for the side assessed, accepted as the answer.
    auto* accept = window->findChild<QPushButton*>(QStringLiteral("AcceptMuscleUse"));
    ASSERT_NE(accept, nullptr);
    ASSERT_EQ(accept->isVisible(), kintora::cycle::proposesMuscleUse(right));
    if (accept->isVisible()) {
        EXPECT_EQ(window->document()->answers().muscleUse, 2);
        click(accept);
        EXPECT_EQ(window->document()->answers().muscleUse, 1);
    }

    click(window->findChild<QPushButton*>(QStringLiteral("GoToWorst")));
    ASSERT_TRUE(waitFor([&] { return !panel->clip()->busy(); }, kDeadlineMs));
    EXPECT_NEAR(panel->clip()->time(), right.worst->time, 0.001);
    ASSERT_NE(panel->analysedFrame(), nullptr);
    ASSERT_TRUE(panel->analysedFrame()->body);
    const QImage frame = panel->clip()->frame();
    EXPECT_FALSE(window->document()->photoState().hasPhoto());

    ASSERT_TRUE(waitFor([&] { return panel->clip()->sha256().has_value(); }, kDeadlineMs));
    click(window->findChild<QPushButton*>(QStringLiteral("UseFrame")));
    const kintora::record::Document& doc = *window->document();
    ASSERT_TRUE(doc.photoState().hasPhoto());
    EXPECT_EQ(doc.photoState().photo, frame);
    EXPECT_FALSE(window->showingVideo());
    // Every point placed is proposed, not checked; the window lists them so.
    int proposed = 0;
    for (auto j : kintora::posture::kJoints)
        if (doc.photoState().posture[j]) {
            EXPECT_TRUE(kintora::posture::unchecked(doc.photoState().posture, j));
            ++proposed;
        }
    EXPECT_GT(proposed, 0);
    EXPECT_TRUE(child<QLabel>("Unchecked")->isVisible());
    ASSERT_TRUE(doc.video().has_value());
    EXPECT_EQ(doc.video()->fileName, QStringLiteral("moving.mp4"));
    EXPECT_EQ(doc.video()->size, QFileInfo(clip("moving.mp4")).size());
    EXPECT_EQ(doc.video()->sha256.size(), 64);
    EXPECT_NEAR(doc.video()->frameTime, right.worst->time, 0.001);
    EXPECT_EQ(doc.video()->sides.at(kintora::Side::Right), right);

    // The record keeps them: saved and opened again.
    const QString saved = dir.filePath(QStringLiteral("ciclo.rula"));
    ASSERT_EQ(window->document()->save(saved), QString());
    kintora::record::Document reopened;
    ASSERT_EQ(reopened.open(saved), QString());
    ASSERT_TRUE(reopened.video().has_value());
    EXPECT_EQ(*reopened.video(), *doc.video());
    ASSERT_TRUE(reopened.photo().has_value());
    EXPECT_EQ(reopened.photo()->posture.origins, doc.photo()->posture.origins);

    // One command: undo takes the photo and the summary back together.
    window->document()->undoStack()->undo();
    EXPECT_FALSE(doc.photoState().hasPhoto());
    EXPECT_FALSE(doc.video().has_value());
}

TEST_F(VideoWindowTest, AFrameUsedWithoutAnAnalysisHasItsPointsProposedOnIt) {
    if (!QFile::exists(QStringLiteral(KINTORA_POSE_MODEL)))
        GTEST_SKIP() << "no pose model at " << KINTORA_POSE_MODEL;
    window->pointProposal()->setModelPath(KINTORA_POSE_MODEL);
    open("moving.mp4");
    ASSERT_TRUE(waitFor([&] { return panel->clip()->sha256().has_value(); }, kDeadlineMs));
    click(window->findChild<QPushButton*>(QStringLiteral("UseFrame")));
    const kintora::record::Document& doc = *window->document();
    ASSERT_TRUE(doc.photoState().hasPhoto());
    ASSERT_TRUE(doc.video().has_value());
    EXPECT_TRUE(doc.video()->sides.empty());
    EXPECT_EQ(doc.video()->frameTime, 0);
    // "Proponer puntos" runs on the frame, as on a photo just opened.
    ASSERT_TRUE(waitFor([&] { return !window->pointProposal()->busy(); }, 60000));
    ASSERT_TRUE(doc.photoState().posture[kintora::posture::Joint::Shoulder].has_value());
    EXPECT_TRUE(
        kintora::posture::unchecked(doc.photoState().posture, kintora::posture::Joint::Shoulder));
    // The frame, then its points: two changes.
    window->document()->undoStack()->undo();
    EXPECT_TRUE(doc.photoState().hasPhoto());
    EXPECT_FALSE(doc.photoState().posture[kintora::posture::Joint::Shoulder].has_value());
}

TEST_F(VideoWindowTest, AClipCutShortShowsItsFramesAndTheAnalysisStopsWithItsMessage) {
    open("cut_short.mp4");
    panel->timeline()->setFocus();
    // Past the frames that decode: the message, the window still shows a frame.
    press(Qt::Key_End);
    EXPECT_FALSE(panel->clip()->frame().isNull());
    EXPECT_TRUE(window->showingVideo());
    if (!QFile::exists(QStringLiteral(KINTORA_POSE_MODEL))) return;
    panel->setModelPath(KINTORA_POSE_MODEL);
    panel->analyse();
    ASSERT_TRUE(waitFor([&] { return !panel->analysing(); }, 200000));
    EXPECT_TRUE(panel->note().contains(QStringLiteral("dañado o cortado")))
        << panel->note().toStdString();
    EXPECT_FALSE(window->document()->photoState().hasPhoto());
}

// The timeline's keys and clicks on a timeline of its own: what each asks for.
TEST(Timeline, ItsKeysAndClicksAskForAFrameASecondOrTheNextChangeOfScore) {
    kintora::Timeline timeline;
    timeline.resize(412, timeline.sizeHint().height());
    timeline.setDuration(4);
    kintora::cycle::SideSummary right, left;
    right.runs = {{{0, 1}, 3}, {{1, 2.5}, 5}, {{2.5, 4}, 3}};
    left.runs = {{{0, 2}, 2}, {{2, 4}, 4}};
    timeline.setSides({{kintora::Side::Right, right}, {kintora::Side::Left, left}});
    timeline.setCursorTime(1.5);
    QSignalSpy seeks(&timeline, &kintora::Timeline::seekRequested);
    QSignalSpy steps(&timeline, &kintora::Timeline::stepRequested);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        double asked;  // -1: a step instead
        int step;
    };
    const Case cases[] = {
        {Qt::Key_Right, Qt::ControlModifier, 2, 0},  // the left side's change
        {Qt::Key_Left, Qt::ControlModifier, 1, 0},   // the right side's
        {Qt::Key_Right, Qt::ShiftModifier, 2.5, 0},  // a second
        {Qt::Key_PageUp, Qt::NoModifier, 0.5, 0},   {Qt::Key_PageDown, Qt::NoModifier, 2.5, 0},
        {Qt::Key_Home, Qt::NoModifier, 0, 0},       {Qt::Key_End, Qt::NoModifier, 4, 0},
        {Qt::Key_Right, Qt::NoModifier, -1, 1},     {Qt::Key_Left, Qt::NoModifier, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        seeks.clear();
        steps.clear();
        QTest::keyClick(&timeline, c.key, c.modifiers);
        if (c.asked >= 0) {
            ASSERT_EQ(seeks.size(), 1);
            EXPECT_DOUBLE_EQ(seeks.first().first().toDouble(), c.asked);
            EXPECT_TRUE(steps.isEmpty());
        } else {
            ASSERT_EQ(steps.size(), 1);
            EXPECT_EQ(steps.first().first().toInt(), c.step);
            EXPECT_TRUE(seeks.isEmpty());
        }
    }
    // Past the last change there is none to go to; before the first, the start.
    timeline.setCursorTime(3);
    seeks.clear();
    QTest::keyClick(&timeline, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_TRUE(seeks.isEmpty());
    timeline.setCursorTime(0.5);
    QTest::keyClick(&timeline, Qt::Key_Left, Qt::ControlModifier);
    ASSERT_EQ(seeks.size(), 1);
    EXPECT_DOUBLE_EQ(seeks.first().first().toDouble(), 0);
    // A click three quarters along the strip (6 pixels of margin each side, and
    // no rows' names before an analysis).
    timeline.setSides({});
    seeks.clear();
    QTest::mouseClick(&timeline, Qt::LeftButton, {}, QPoint(6 + 300, 10));
    ASSERT_EQ(seeks.size(), 1);
    EXPECT_NEAR(seeks.first().first().toDouble(), 3, 0.01);
}

}  // namespace
