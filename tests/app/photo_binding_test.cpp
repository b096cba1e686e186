// The photo window inside the program, driven as an evaluator would: opened from
// the "Evaluación" menu by Ctrl+F and by mouse, a photo measured with the mouse,
// the answers it proposes accepted into the question windows, the face blurred
// before the first save, and the photo with its points back from the record.
#include "app/photo_binding.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <cmath>
#include <utility>
#include <vector>

#include "app/application.h"
#include "app/checklist.h"
#include "app/forms.h"
#include "app/identification_dialog.h"
#include "app/record_menu.h"
#include "app/startup.h"
#include "app/steps.h"
#include "measurement/photo_canvas.h"
#include "measurement/photo_window.h"
#include "questions/question_windows.h"
#include "record/document.h"
#include "record/photo.h"
#include "record/record_file.h"
#include "tests/support/data_dir.h"
#include "tests/support/input.h"
#include "tests/support/modal_driver.h"
#include "tests/support/program.h"

using kintora::PhotoWindow;
using kintora::app::forms;
using kintora::app::kSteps;
using kintora::posture::Joint;
using kintora::posture::Point;
using kintora::test::application;
using kintora::test::checklist;
using kintora::test::click;
using kintora::test::ModalDriver;
using kintora::test::press;
using kintora::test::waitFor;
using S = kintora::test::ModalDriver::Step;
using Then = kintora::test::ModalDriver::Then;

namespace {

TFormPpal* list() { return forms().FormPpal; }
kintora::record::Document* document() { return forms().document; }
PhotoWindow* photoWindow() { return list()->findChild<PhotoWindow*>(); }

// A worker seen from the right, facing the photo's right: trunk and neck upright,
// the upper arm 60 degrees forward, the elbow bent 90 degrees, the wrist straight.
// The joints in the order the window asks for them.
const std::vector<std::pair<Joint, Point>> kJoints = {
    {Joint::Shoulder, {200, 100}}, {Joint::Elbow, {252, 130}},
    {Joint::Wrist, {277, 87}},     {Joint::Knuckles, {287, 70}},
    {Joint::Hip, {200, 220}},      {Joint::Knee, {240, 270}},
    {Joint::Ear, {200, 60}},       {Joint::OtherShoulder, {206, 100}},
    {Joint::OtherHip, {206, 220}},
};

// A photo of 400 x 300 pixels, drawn.
QImage drawnPhoto() {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(QColor(210, 220, 230));
    QPainter painter(&image);
    painter.setPen(QPen(Qt::darkBlue, 6));
    painter.drawLine(200, 60, 200, 220);
    painter.drawLine(200, 100, 252, 130);
    painter.drawLine(252, 130, 277, 87);
    painter.setBrush(QColor(230, 190, 160));
    painter.drawEllipse(QPointF(200, 50), 22, 28);
    return image;
}

// How many pixels of `kept` differ in grey from the drawn photo by more than the
// kept JPEG's error: inside the face's ellipse, and outside it past a band of 8
// pixels (where the JPEG's blocks mix both).
std::pair<int, int> changedFromTheDrawing(const QImage& kept, const QRectF& ellipse) {
    const QImage drawn = drawnPhoto();
    auto within = [](const QRectF& e, int x, int y) {
        const double nx = (x + 0.5 - e.center().x()) / (e.width() / 2);
        const double ny = (y + 0.5 - e.center().y()) / (e.height() / 2);
        return nx * nx + ny * ny <= 1;
    };
    const QRectF wider = ellipse.adjusted(-8, -8, 8, 8);
    int in = 0, out = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            if (std::abs(qGray(kept.pixel(x, y)) - qGray(drawn.pixel(x, y))) <= 40) continue;
            if (within(ellipse, x, y))
                ++in;
            else if (!within(wider, x, y))
                ++out;
        }
    return {in, out};
}

QAbstractButton* buttonIn(QWidget* window, const char* name) {
    return window->findChild<QAbstractButton*>(QString::fromLatin1(name));
}

// Chooses an entry of the "Evaluación" menu with the mouse.
void clickMenu(QAction* action) {
    QMenuBar* bar = list()->MainMenu1;
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(list()->Evaluacion1->menuAction()).center());
    ASSERT_TRUE(waitFor([] { return list()->Evaluacion1->isVisible(); }, 3000));
    QTest::mouseClick(list()->Evaluacion1, Qt::LeftButton, {},
                      list()->Evaluacion1->actionGeometry(action).center());
}

// Places every joint with a click where the window asks for it.
void placeJointsByMouse(PhotoWindow* window) {
    kintora::PhotoCanvas* canvas = window->canvas();
    for (const auto& [joint, at] : kJoints) {
        ASSERT_EQ(window->asked(), joint);
        const QPoint where = canvas->toWidget(at).toPoint();
        QTest::mouseClick(canvas, Qt::LeftButton, {}, where);
        ASSERT_TRUE(window->measurement().posture[joint]);
    }
    EXPECT_FALSE(window->asked());
}

TFormDatos* identificationWindow() {
    return qobject_cast<TFormDatos*>(QApplication::activeModalWidget());
}

QWidget* proposals() {
    QWidget* w = QApplication::activeModalWidget();
    return w && w->objectName() == QLatin1String("ProposalDialog") ? w : nullptr;
}
QWidget* faceBlurQuestion() {
    QWidget* w = QApplication::activeModalWidget();
    return w && w->objectName() == QLatin1String("FaceBlurQuestion") ? w : nullptr;
}
QWidget* blurPreview() {
    QWidget* w = QApplication::activeModalWidget();
    return w && w->objectName() == QLatin1String("FaceBlurPreview") ? w : nullptr;
}
void clickButtonText(QWidget* window, const QString& text) {
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == text) return click(b);
    ADD_FAILURE() << "no button " << text.toStdString();
}

bool optionChosen(int step, const char* name) {
    auto* b =
        kSteps[std::size_t(step)].window()->findChild<QAbstractButton*>(QString::fromLatin1(name));
    return b && b->isChecked();
}

// The points the window shows, as the record keeps them.
std::vector<std::optional<Point>> pointsOf(const kintora::posture::Posture& p) {
    return {p.points.begin(), p.points.end()};
}

class PhotoBindingTest : public kintora::test::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        photoPath = folder.filePath(QStringLiteral("postura.png"));
        ASSERT_TRUE(drawnPhoto().save(photoPath));
    }
    QString file(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    kintora::test::DataDir data;
    QTemporaryDir folder;
    QString photoPath;
};

// A new record: the window by Ctrl+F, the photo measured by mouse, the proposals
// accepted into the question windows, the face asked about before the file
// dialog (cancelled, then blurred), "Nueva" clearing the window and "Abrir..."
// bringing the photo and points back.
TEST_F(PhotoBindingTest, MeasuredProposedBlurredSavedClearedAndReopened) {
    const QString path = file("ana.rula");
    int fileDialogs = 0;
    std::vector<std::optional<Point>> placed;
    std::vector<S> steps;
    steps.push_back(
        S{checklist,
          [&] {
              // Nothing of the photo window is made before it is asked for.
              EXPECT_EQ(photoWindow(), nullptr);
              press(Qt::Key_F, Qt::ControlModifier);
              ASSERT_TRUE(waitFor([] { return photoWindow() && photoWindow()->isVisible(); }));
              PhotoWindow* window = photoWindow();
              ASSERT_TRUE(window->openPhoto(photoPath));
              ASSERT_TRUE(document()->photo());
              EXPECT_EQ(document()->photo()->size, QSize(400, 300));
              placeJointsByMouse(window);
              placed = pointsOf(window->measurement().posture);
              // Every point is in the document as it is placed.
              EXPECT_EQ(pointsOf(document()->photo()->posture), placed);
              EXPECT_TRUE(document()->isModified());
              // The question windows show what was measured for them.
              QLabel* line = forms().FormA1->measuredLine();
              ASSERT_NE(line, nullptr);
              EXPECT_EQ(line->text(), QStringLiteral("Medido en la foto: 60° de flexión"));
              ASSERT_NE(forms().FormB2->measuredLine(), nullptr);
              EXPECT_EQ(forms().FormB2->measuredLine()->text(),
                        QStringLiteral("Medido en la foto: 0° de flexión"));
              EXPECT_EQ(forms().FormB3->measuredLine(), nullptr);  // legs: nothing measured
              click(buttonIn(window, "Propose"));
          },
          Then::StaysOpen});
    steps.push_back(S{proposals, [] {
                          // The options as the question windows word them.
                          QWidget* dialog = proposals();
                          click(buttonIn(dialog, "TickAll"));
                          click(buttonIn(dialog, "Accept"));
                      }});
    steps.push_back(S{
        checklist,
        [&] {
            const kintora::AssessmentAnswers& a = document()->answers();
            EXPECT_EQ(a.upperArm, 3);  // 45 to 90 degrees
            EXPECT_EQ(a.lowerArm, 1);
            EXPECT_EQ(a.wrist, 1);
            EXPECT_EQ(a.neck, 1);
            EXPECT_EQ(a.trunk, 1);
            // The windows, their exit buttons and the tick marks follow.
            for (int step : {0, 1, 3, 4}) {
                EXPECT_TRUE(kSteps[std::size_t(step)].window()->exitButton()->isEnabled()) << step;
                EXPECT_TRUE(list()->tickMark(kSteps[std::size_t(step)].tickMark)->isVisible())
                    << step;
            }
            EXPECT_TRUE(optionChosen(0, "a13"));
            // The wrist's window still asks for the twist, which a photo cannot measure.
            EXPECT_TRUE(optionChosen(2, "a31"));
            EXPECT_FALSE(kSteps[2].window()->exitButton()->isEnabled());
            EXPECT_FALSE(list()->tickMark(kSteps[5].tickMark)->isVisible());  // legs
            // The face is asked about before the file dialog.
            forms().recordMenu->setSaveChooser([&](QWidget*, const QString&) {
                ++fileDialogs;
                EXPECT_TRUE(document()->photoState().faceBlurChosen());
                EXPECT_TRUE(document()->photo() && document()->photo()->faceBlurred);
                return path;
            });
            clickMenu(list()->Guardar1);
        },
        Then::StaysOpen});
    // Cancelled: no file dialog, nothing written, the face still to be asked about.
    steps.push_back(S{faceBlurQuestion,
                      [] { clickButtonText(faceBlurQuestion(), QStringLiteral("Cancelar")); }});
    steps.push_back(S{checklist,
                      [&] {
                          EXPECT_EQ(fileDialogs, 0);
                          EXPECT_FALSE(QFileInfo::exists(path));
                          EXPECT_TRUE(document()->isModified());
                          EXPECT_EQ(photoWindow()->measurement().faceBlur,
                                    kintora::record::FaceBlur::NotAsked);
                          clickMenu(list()->Guardar1);
                      },
                      Then::StaysOpen});
    steps.push_back(S{faceBlurQuestion, [] {
                          clickButtonText(faceBlurQuestion(), QStringLiteral("Difuminar la cara"));
                      }});
    // The blurred face shown before anything is written; written on "Guardar".
    steps.push_back(S{
        blurPreview, [&] {
            QWidget* preview = blurPreview();
            EXPECT_EQ(fileDialogs, 0);
            EXPECT_FALSE(QFileInfo::exists(path));
            auto* shown = preview->findChild<QLabel*>(QStringLiteral("Preview"));
            ASSERT_NE(shown, nullptr);
            const QImage image = shown->pixmap().toImage();
            const QImage expected = document()->photoState().shownPhoto();
            // The whole photo, the face blurred as it is kept.
            EXPECT_EQ(image.width() * expected.height(), image.height() * expected.width());
            const QRectF face = *document()->photoState().blur;
            const double scale = double(image.width()) / expected.width();
            const QPoint head = (face.center() * scale).toPoint();
            EXPECT_LE(
                std::abs(qGray(image.pixel(head)) - qGray(expected.pixel(face.center().toPoint()))),
                30);
            clickButtonText(preview, QStringLiteral("Guardar"));
        }});
    steps.push_back(
        S{checklist,
          [&] {
              EXPECT_EQ(fileDialogs, 1);
              ASSERT_TRUE(QFileInfo::exists(path));
              EXPECT_FALSE(list()->isWindowModified());
              const kintora::record::Record saved = kintora::record::load(path);
              ASSERT_TRUE(saved.photo);
              EXPECT_TRUE(saved.photo->faceBlurred);
              EXPECT_TRUE(saved.photo->blur);
              EXPECT_EQ(pointsOf(saved.photo->posture), placed);
              // The kept pixels are the blurred ones: the head's outline is
              // gone inside the ellipse, the rest is as drawn.
              const QImage kept = kintora::record::photoImage(*saved.photo);
              ASSERT_EQ(kept.size(), QSize(400, 300));
              const auto [changedIn, changedOut] = changedFromTheDrawing(kept, *saved.photo->blur);
              EXPECT_GT(changedIn, 300);
              EXPECT_EQ(changedOut, 0);

              clickMenu(list()->Nueva1);
              PhotoWindow* window = photoWindow();
              EXPECT_FALSE(window->measurement().hasPhoto());
              EXPECT_FALSE(document()->photo());
              EXPECT_FALSE(forms().FormA1->measuredLine()->isVisibleTo(forms().FormA1));

              forms().recordMenu->setOpenChooser([&](QWidget*, const QString&) { return path; });
              clickMenu(list()->Abrir1);
              ASSERT_TRUE(window->measurement().hasPhoto());
              EXPECT_EQ(pointsOf(window->measurement().posture), placed);
              EXPECT_EQ(window->measurement().faceBlur, kintora::record::FaceBlur::Blurred);
              EXPECT_FALSE(list()->isWindowModified());
              EXPECT_EQ(forms().FormA1->measuredLine()->text(),
                        QStringLiteral("Medido en la foto: 60° de flexión"));
              list()->close();
          },
          Then::StaysOpen});
    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
}

// A point placed in the photo window and undone from the checklist's menu goes
// from the record and from the window alike; redone, it is back in both.
// The record's own keys work from the photo window: Ctrl+S there saves it, and
// Ctrl+Shift+S asks for another file.
TEST_F(PhotoBindingTest, SavedByItsKeysFromThePhotoWindow) {
    const QString path = file("desde_la_foto.rula");
    const QString other = file("otra.rula");
    std::vector<S> steps;
    steps.push_back(S{checklist,
                      [&] {
                          press(Qt::Key_F, Qt::ControlModifier);
                          ASSERT_TRUE(
                              waitFor([] { return photoWindow() && photoWindow()->isVisible(); }));
                          PhotoWindow* window = photoWindow();
                          // The keys pressed in the photo window, not in the checklist.
                          window->activateWindow();
                          window->canvas()->setFocus();
                          ASSERT_TRUE(waitFor([window] {
                              return QApplication::activeWindow() == window &&
                                     QApplication::focusWidget() == window->canvas();
                          }));
                          QStringList asked;
                          forms().recordMenu->setSaveChooser([&](QWidget*, const QString&) {
                              asked << path;
                              return asked.size() == 1 ? path : other;
                          });
                          kintora::AssessmentAnswers answers = document()->answers();
                          answers.upperArm = 2;
                          document()->setAnswers(answers);
                          press(Qt::Key_S, Qt::ControlModifier);
                          ASSERT_TRUE(QFileInfo::exists(path));
                          EXPECT_EQ(kintora::record::load(path).answers.upperArm, 2);
                          EXPECT_FALSE(document()->isModified());
                          EXPECT_EQ(asked.size(), 1);
                          press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
                          EXPECT_EQ(asked.size(), 2);
                          EXPECT_TRUE(QFileInfo::exists(other));
                          window->close();
                          list()->close();
                      },
                      Then::StaysOpen});
    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
}

TEST_F(PhotoBindingTest, APointUndoneFromTheMenuLeavesTheWindowToo) {
    std::vector<S> steps;
    steps.push_back(S{
        checklist,
        [&] {
            press(Qt::Key_F, Qt::ControlModifier);
            ASSERT_TRUE(waitFor([] { return photoWindow() && photoWindow()->isVisible(); }));
            PhotoWindow* window = photoWindow();
            ASSERT_TRUE(window->openPhoto(photoPath));
            placeJointsByMouse(window);
            const auto placed = pointsOf(window->measurement().posture);
            ASSERT_EQ(pointsOf(document()->photo()->posture), placed);
            const Joint last = kJoints.back().first;
            EXPECT_TRUE(list()->Deshacer1->text().startsWith(QStringLiteral("Des&hacer: colocar ")))
                << list()->Deshacer1->text().toStdString();

            list()->Deshacer1->trigger();
            EXPECT_FALSE(document()->photo()->posture[last]);
            EXPECT_FALSE(window->measurement().posture[last]);
            EXPECT_EQ(pointsOf(window->measurement().posture),
                      pointsOf(document()->photo()->posture));

            list()->Rehacer1->trigger();
            EXPECT_EQ(pointsOf(document()->photo()->posture), placed);
            EXPECT_EQ(pointsOf(window->measurement().posture), placed);
            window->close();
            list()->close();
        },
        Then::StaysOpen});
    steps.push_back(S{kintora::test::saveChangesQuestion,
                      [] { kintora::test::answerSaveChanges("Descartar"); }});
    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
}

// A record with a photo opened in a fresh program: the question windows show the
// angles before the photo window is made; the menu opens the window with the
// photo and points; accepted proposals mark the record changed; and the other
// side keeps the photo and its view without the points, which were this side's,
// and the face's blur as chosen for it: saved without asking again.
TEST_F(PhotoBindingTest, ARecordWithAPhotoOpenedFromTheMenuAndItsOtherSide) {
    const QString path = file("ana-derecho.rula");
    kintora::record::Record record;
    record.identification.worker = QStringLiteral("Ana Pérez");
    record.identification.side = kintora::record::Side::Right;
    kintora::posture::Posture posture;
    for (const auto& [joint, at] : kJoints) posture[joint] = at;
    // Saved with the face not blurred, its ellipse placed.
    const QRectF ellipse(170, 16, 60, 70);
    record.photo = kintora::record::keptPhoto(drawnPhoto(), posture, false, ellipse);
    kintora::record::save(path, record, std::nullopt);
    application().setRecordArgument(path);
    const QString otherPath = file("ana-izquierdo.rula");
    // Any question about the face is recorded and cancelled.
    kintora::test::MessageBoxAnswers faceQuestions("FaceBlurQuestion", QStringList{});

    std::vector<S> steps;
    steps.push_back(S{checklist,
                      [&] {
                          ASSERT_TRUE(waitFor([] { return document()->photo().has_value(); }));
                          EXPECT_EQ(photoWindow(), nullptr);
                          ASSERT_NE(forms().FormA2->measuredLine(), nullptr);
                          EXPECT_EQ(forms().FormA2->measuredLine()->text(),
                                    QStringLiteral("Medido en la foto: 90° de flexión"));
                          clickMenu(list()->Foto1);
                          ASSERT_TRUE(
                              waitFor([] { return photoWindow() && photoWindow()->isVisible(); }));
                          PhotoWindow* window = photoWindow();
                          EXPECT_EQ(window->side(), PhotoWindow::Side::Right);
                          ASSERT_TRUE(window->measurement().hasPhoto());
                          EXPECT_EQ(window->measurement().posture, posture);
                          EXPECT_EQ(list()->windowTitle(),
                                    u"ana-derecho.rula[*] - Ana Pérez, lado derecho - KINTORA"_qs);
                          EXPECT_FALSE(list()->isWindowModified());
                          click(buttonIn(window, "Propose"));
                      },
                      Then::StaysOpen});
    steps.push_back(S{proposals, [] {
                          // Only the trunk's proposal ticked, as a person would, on its box.
                          auto* rows =
                              proposals()->findChild<QTreeWidget*>(QStringLiteral("Proposals"));
                          ASSERT_NE(rows, nullptr);
                          QTreeWidgetItem* trunk =
                              rows->topLevelItem(rows->topLevelItemCount() - 1);
                          trunk->setCheckState(0, Qt::Checked);
                          click(buttonIn(proposals(), "Accept"));
                      }});
    steps.push_back(S{checklist,
                      [] {
                          EXPECT_EQ(document()->answers().trunk, 1);
                          EXPECT_EQ(document()->answers().upperArm, 0);  // not accepted: unchanged
                          EXPECT_TRUE(optionChosen(4, "b21"));
                          EXPECT_TRUE(kSteps[4].window()->exitButton()->isEnabled());
                          EXPECT_TRUE(list()->tickMark(kSteps[4].tickMark)->isVisible());
                          EXPECT_FALSE(list()->tickMark(kSteps[0].tickMark)->isVisible());
                          EXPECT_TRUE(list()->isWindowModified());  // the unsaved mark

                          clickMenu(list()->Otrolado1);
                      },
                      Then::StaysOpen});
    steps.push_back(S{kintora::test::saveChangesQuestion,
                      [] { kintora::test::answerSaveChanges("Descartar"); }});
    steps.push_back(S{
        checklist,
        [&] {
            PhotoWindow* window = photoWindow();
            EXPECT_EQ(document()->identification().side, kintora::record::Side::Left);
            EXPECT_EQ(window->side(), PhotoWindow::Side::Left);
            ASSERT_TRUE(document()->photo());
            ASSERT_TRUE(window->measurement().hasPhoto());
            for (const auto& p : document()->photo()->posture.points) EXPECT_FALSE(p);
            EXPECT_EQ(window->measurement().posture, document()->photo()->posture);
            EXPECT_EQ(window->asked(), Joint::Shoulder);
            EXPECT_FALSE(forms().FormA1->measuredLine()->isVisibleTo(forms().FormA1));
            // The face was chosen about for this very photo: kept with it,
            // with its ellipse, and not asked again.
            EXPECT_EQ(window->measurement().faceBlur, kintora::record::FaceBlur::Declined);
            EXPECT_TRUE(window->measurement().blur);
            forms().recordMenu->setSaveChooser([&](QWidget*, const QString&) { return otherPath; });
            clickMenu(list()->Guardar1);
            ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(otherPath); }, 5000));
            EXPECT_TRUE(faceQuestions.texts().isEmpty());
            const kintora::record::Record saved = kintora::record::load(otherPath);
            ASSERT_TRUE(saved.photo);
            EXPECT_FALSE(saved.photo->faceBlurred);
            ASSERT_TRUE(saved.photo->blur);
            EXPECT_EQ(*saved.photo->blur, ellipse);
            // Not blurred: the kept pixels are as drawn inside the ellipse too.
            EXPECT_EQ(changedFromTheDrawing(kintora::record::photoImage(*saved.photo), ellipse),
                      std::make_pair(0, 0));
            EXPECT_EQ(saved.photo->jpeg, record.photo->jpeg);
            EXPECT_EQ(saved.identification.side, kintora::record::Side::Left);

            document()->startNew();  // leave without a question
            EXPECT_FALSE(window->measurement().hasPhoto());
            list()->close();
        },
        Then::StaysOpen});
    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
}

// A recovered copy with a photo, never shown in the window: saving asks about the
// face through the window made for the question, before any file dialog, both
// for a record never saved and for the copy of a saved one (a photo may have
// been placed since its last save); "No difuminar" saves it as it is.
TEST_F(PhotoBindingTest, ARecoveredPhotoIsAskedAboutBeforeItsSave) {
    const QString unsaved = file("recuperada.rula"), saved = file("guardada.rula");
    kintora::record::Record record;
    record.identification.worker = QStringLiteral("Ana Pérez");
    record.photo = kintora::record::keptPhoto(drawnPhoto(), {});
    int fileDialogs = 0;
    auto checkSaved = [&](const QString& path) {
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        const kintora::record::Record back = kintora::record::load(path);
        ASSERT_TRUE(back.photo);
        EXPECT_FALSE(back.photo->faceBlurred);
        EXPECT_EQ(back.photo->jpeg, record.photo->jpeg);
    };
    std::vector<S> steps;
    steps.push_back(S{checklist,
                      [&] {
                          document()->setRecord(record, QString(), true);
                          EXPECT_EQ(photoWindow(), nullptr);
                          forms().recordMenu->setSaveChooser([&](QWidget*, const QString&) {
                              ++fileDialogs;
                              return unsaved;
                          });
                          clickMenu(list()->Guardar1);
                      },
                      Then::StaysOpen});
    steps.push_back(S{faceBlurQuestion, [&] {
                          EXPECT_EQ(fileDialogs, 0);
                          clickButtonText(faceBlurQuestion(), QStringLiteral("No difuminar"));
                      }});
    steps.push_back(S{checklist,
                      [&] {
                          EXPECT_EQ(fileDialogs, 1);
                          checkSaved(unsaved);
                          ASSERT_NE(photoWindow(), nullptr);
                          EXPECT_FALSE(photoWindow()->isVisible());
                          // The copy of a record saved at `saved`: saved there again, asked first.
                          document()->setRecord(record, saved, true);
                          clickMenu(list()->Guardar1);
                      },
                      Then::StaysOpen});
    steps.push_back(S{faceBlurQuestion, [&] {
                          EXPECT_FALSE(QFileInfo::exists(saved));
                          clickButtonText(faceBlurQuestion(), QStringLiteral("No difuminar"));
                      }});
    steps.push_back(S{checklist,
                      [&] {
                          EXPECT_EQ(fileDialogs, 1);  // its file was known
                          checkSaved(saved);
                          list()->close();
                      },
                      Then::StaysOpen});
    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
}

// The blurred face shown before a save: "Cancelar" there cancels the save and
// the choice, so that the face is asked about again; "Ajustar el difuminado"
// writes nothing and shows the photo window with the ellipse selected.
TEST_F(PhotoBindingTest, TheBlurShownBeforeTheSaveIsCancelledOrAdjusted) {
    const QString path = file("vista_previa.rula");
    kintora::record::Record record;
    record.photo = kintora::record::keptPhoto(drawnPhoto(), {});
    auto blurThenPreview = [](const char* button) {
        return std::vector<S>{
            S{faceBlurQuestion,
              [] { clickButtonText(faceBlurQuestion(), QStringLiteral("Difuminar la cara")); }},
            S{blurPreview, [button] {
                  EXPECT_TRUE(document()->photoState().blurred());
                  clickButtonText(blurPreview(), QString::fromUtf8(button));
              }}};
    };
    std::vector<S> steps;
    steps.push_back(S{checklist,
                      [&] {
                          document()->setRecord(record, path, true);
                          clickMenu(list()->Guardar1);
                      },
                      Then::StaysOpen});
    for (S& s : blurThenPreview("Cancelar")) steps.push_back(std::move(s));
    steps.push_back(S{checklist,
                      [&] {
                          EXPECT_FALSE(QFileInfo::exists(path));
                          EXPECT_EQ(document()->photoState().faceBlur,
                                    kintora::record::FaceBlur::NotAsked);
                          EXPECT_TRUE(document()->isModified());
                          clickMenu(list()->Guardar1);
                      },
                      Then::StaysOpen});
    for (S& s : blurThenPreview("Ajustar el difuminado")) steps.push_back(std::move(s));
    steps.push_back(S{checklist,
                      [&] {
                          EXPECT_FALSE(QFileInfo::exists(path));
                          PhotoWindow* window = photoWindow();
                          ASSERT_NE(window, nullptr);
                          EXPECT_TRUE(window->isVisible());
                          EXPECT_EQ(window->canvas()->selected(), int(kintora::Handle::BlurCentre));
                          EXPECT_TRUE(document()->photoState().blurred());
                          // Adjusted, the next save writes at once.
                          clickMenu(list()->Guardar1);
                          ASSERT_TRUE(QFileInfo::exists(path));
                          EXPECT_TRUE(kintora::record::load(path).photo->faceBlurred);
                          window->close();
                          list()->close();
                      },
                      Then::StaysOpen});
    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
}

// A new record holding only a photo and its points carries the unsaved mark on
// the program's own caption; with the photo undone it is as fresh as it was.
TEST_F(PhotoBindingTest, ANewRecordHoldingOnlyAPhotoIsMarkedUnsaved) {
    std::vector<S> steps;
    steps.push_back(S{checklist,
                      [&] {
                          EXPECT_EQ(list()->windowTitle(), QStringLiteral("KINTORA "));
                          press(Qt::Key_F, Qt::ControlModifier);
                          ASSERT_TRUE(
                              waitFor([] { return photoWindow() && photoWindow()->isVisible(); }));
                          PhotoWindow* window = photoWindow();
                          ASSERT_TRUE(window->openPhoto(photoPath));
                          placeJointsByMouse(window);
                          EXPECT_TRUE(document()->isModified());
                          EXPECT_EQ(list()->windowTitle(), QStringLiteral("KINTORA [*]"));
                          EXPECT_TRUE(list()->isWindowModified());
                          // Every step undone: no photo, nothing to save, no mark.
                          while (document()->undoStack()->canUndo()) list()->Deshacer1->trigger();
                          EXPECT_FALSE(document()->photoState().hasPhoto());
                          EXPECT_EQ(list()->windowTitle(), QStringLiteral("KINTORA "));
                          EXPECT_FALSE(list()->isWindowModified());
                          list()->Rehacer1->trigger();  // the photo again
                          EXPECT_TRUE(list()->isWindowModified());
                          window->close();
                          list()->close();
                      },
                      Then::StaysOpen});
    steps.push_back(S{kintora::test::saveChangesQuestion,
                      [] { kintora::test::answerSaveChanges("Descartar"); }});
    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
}

// The photo window follows the side assessed: a right lateral photo measured for
// the right side is said to show the other side once the identification says
// the left, and proposes nothing from it while its view is the right one; the other
// side ("Evaluar el otro lado") keeps the photo's view, which is said to be of
// the other side until the points are placed again.
TEST_F(PhotoBindingTest, TheWindowSaysWhenThePhotoShowsTheOtherSide) {
    const QString path = file("ana-derecho.rula");
    kintora::record::Record record;
    record.identification.worker = QStringLiteral("Ana Pérez");
    record.identification.side = kintora::record::Side::Right;
    kintora::posture::Posture posture;
    for (const auto& [joint, at] : kJoints) posture[joint] = at;
    record.photo = kintora::record::keptPhoto(drawnPhoto(), posture, false);
    kintora::record::save(path, record, std::nullopt);
    application().setRecordArgument(path);
    auto note = [] {
        auto* label = photoWindow()->findChild<QLabel*>(QStringLiteral("SideNote"));
        return label && label->isVisible() ? label->text() : QString();
    };
    auto proposing = [] { return buttonIn(photoWindow(), "Propose")->isEnabled(); };

    std::vector<S> steps;
    steps.push_back(S{checklist,
                      [&] {
                          ASSERT_TRUE(waitFor([] { return document()->photo().has_value(); }));
                          clickMenu(list()->Foto1);
                          ASSERT_TRUE(
                              waitFor([] { return photoWindow() && photoWindow()->isVisible(); }));
                          EXPECT_EQ(note(), QString());
                          EXPECT_TRUE(proposing());
                          clickMenu(list()->Datos1);
                      },
                      Then::StaysOpen});
    steps.push_back(S{identificationWindow, [] {
                          TFormDatos* d = identificationWindow();
                          d->ComboLado->setFocus();
                          QTest::keyClick(d->ComboLado, Qt::Key_Home);  // "Derecho"
                          QTest::keyClick(d->ComboLado, Qt::Key_Down);  // "Izquierdo"
                          click(d->ButtonAceptar);
                      }});
    steps.push_back(
        S{checklist,
          [&] {
              PhotoWindow* window = photoWindow();
              ASSERT_EQ(document()->identification().side, kintora::record::Side::Left);
              EXPECT_EQ(window->side(), PhotoWindow::Side::Left);
              EXPECT_EQ(note(), QStringLiteral("La foto muestra el lado derecho y se evalúa el "
                                               "izquierdo: coloque los puntos de nuevo o abra "
                                               "otra foto."));
              EXPECT_FALSE(proposing());
              EXPECT_EQ(window->measurement().posture, posture);  // nothing taken away
              // The view said to be the left one: the points are taken as the left side's.
              auto* view = window->findChild<QComboBox*>(QStringLiteral("View"));
              QTest::keyClick(view, Qt::Key_Down);
              ASSERT_EQ(window->measurement().posture.view, kintora::posture::View::LeftLateral);
              EXPECT_EQ(note(), QString());
              EXPECT_TRUE(proposing());
              // Undone from the menu: the right side's view is back, and so is the note.
              list()->Deshacer1->trigger();
              ASSERT_EQ(window->measurement().posture.view, kintora::posture::View::RightLateral);
              EXPECT_FALSE(note().isEmpty());
              EXPECT_FALSE(proposing());

              clickMenu(list()->Otrolado1);
          },
          Then::StaysOpen});
    steps.push_back(S{kintora::test::saveChangesQuestion,
                      [] { kintora::test::answerSaveChanges("Descartar"); }});
    steps.push_back(
        S{checklist,
          [&] {
              PhotoWindow* window = photoWindow();
              ASSERT_EQ(document()->identification().side, kintora::record::Side::Right);
              EXPECT_EQ(window->measurement().posture.view, kintora::posture::View::RightLateral);
              EXPECT_EQ(note(), QString());  // the right side's view, for the right side

              // Its other side again: the left, on the right side's view.
              clickMenu(list()->Otrolado1);
          },
          Then::StaysOpen});
    steps.push_back(S{kintora::test::saveChangesQuestion,
                      [] { kintora::test::answerSaveChanges("Descartar"); }});
    steps.push_back(S{checklist,
                      [&] {
                          PhotoWindow* window = photoWindow();
                          ASSERT_EQ(document()->identification().side, kintora::record::Side::Left);
                          EXPECT_EQ(note(), QStringLiteral("La foto muestra el lado derecho y se "
                                                           "evalúa el izquierdo: coloque los "
                                                           "puntos de nuevo o abra otra foto."));
                          EXPECT_FALSE(proposing());
                          placeJointsByMouse(window);
                          EXPECT_EQ(note(), QString());
                          EXPECT_TRUE(proposing());
                          document()->startNew();  // leave without a question
                          list()->close();
                      },
                      Then::StaysOpen});
    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
}

}  // namespace
