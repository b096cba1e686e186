// "Nuevas evaluaciones desde fotos..." inside the program: photos, their
// identification file and the folder chosen, a draft written for each photo
// under the progress dialog, and a summary naming what failed; "Detener" stops
// the batch, leaving only whole drafts; a draft opens on the photo window with
// its proposal waiting, and once saved by the evaluator it is a draft no more.
#include "app/draft_batch.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "app/checklist.h"
#include "app/forms.h"
#include "app/record_menu.h"
#include "app/startup.h"
#include "measurement/photo_window.h"
#include "measurement/proposal_session.h"
#include "record/document.h"
#include "record/record_file.h"
#include "tests/support/data_dir.h"
#include "tests/support/input.h"
#include "tests/support/modal_driver.h"
#include "tests/support/program.h"
#include "tests/support/standing_worker.h"

using kintora::PhotoWindow;
using kintora::app::DraftBatchCommand;
using kintora::app::forms;
using kintora::test::application;
using kintora::test::checklist;
using kintora::test::click;
using kintora::test::MessageBoxAnswers;
using kintora::test::ModalDriver;
using kintora::test::waitFor;
namespace pose = kintora::pose;
namespace posture = kintora::posture;

namespace {

TFormPpal* list() { return forms().FormPpal; }
kintora::record::Document* document() { return forms().document; }
DraftBatchCommand* command() { return list()->findChild<DraftBatchCommand*>(); }
// The photo window is looked up at each call and may not exist yet, which is why the wait for it
// tests the pointer before asking whether it is visible.
PhotoWindow* photoWindow() { return list()->findChild<PhotoWindow*>(); }

void clickMenu(QAction* action) {
    QMenuBar* bar = list()->MainMenu1;
    // The positions come from the menu bar and the menu themselves, so the clicks land on the
    // entries wherever the layout puts them. The menu must be up before its entry is clicked; if
    // it never opens, ASSERT_TRUE leaves this helper only and the calling step goes on.
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(list()->Evaluacion1->menuAction()).center());
    ASSERT_TRUE(waitFor([] { return list()->Evaluacion1->isVisible(); }, 3000));
    QTest::mouseClick(list()->Evaluacion1, Qt::LeftButton, {},
                      list()->Evaluacion1->actionGeometry(action).center());
}

QProgressDialog* progressDialog() {
    // Gives null for no modal window and for one of another type, so the driver step that uses it
    // as its finder takes hold only of the progress dialog.
    return qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
}

// Photos go straight into the temporary directory and drafts into its subfolder out, so written()
// lists drafts alone. configure() has to be called from a step of the running program, because the
// command it sets up is a child of the checklist.
class DraftBatchTest : public kintora::test::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("out")));
    }
    // The command of the program running, its dialogs answered by the test and
    // its model the test's own.
    void configure(const QStringList& photos) {
        ASSERT_NE(command(), nullptr);
        kintora::catalog::DraftOptions options;
        // Stands in for the pose model, with the photo's width as the switch: 333 holds the call,
        // other widths get a result at once, made for the photo's size.
        options.propose = [this](const pose::Request& r) {
            // A photo 333 pixels wide is held until the batch is stopped.
            if (r.photo.width == 333) {
                ++held;
                // Looks at the cancel flag every 10 ms, at most 1000 times, so a photo that is
                // never cancelled is let go after about 10 seconds instead of blocking the test
                // for good. A request without a flag counts as not cancelled.
                for (int i = 0; i < 1000 && !(r.cancel && r.cancel->load()); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                pose::Result stopped;
                stopped.error = pose::Error::Cancelled;
                return stopped;
            }
            return kintora::test::standingWorker(r.photo.width, r.photo.height);
        };
        command()->setOptions(options);
        command()->setFolderChooser([this](QWidget*, const QString&) { return out(); });
        command()->setIdentificationChooser([this](QWidget*, const QString&) { return csv; });
        // The list is copied into the chooser, since the caller's may be gone when the command
        // asks for it. The folder and csv are read from the fixture at that moment instead, so csv
        // has to be set before the menu entry is clicked.
        command()->setPhotosChooser([photos](QWidget*, const QString&) { return photos; });
    }
    // Runs the program with `steps`, the first in the checklist.
    void runProgram(std::vector<ModalDriver::Step> steps) {
        ModalDriver driver(std::move(steps));
        EXPECT_EQ(kintora::app::run(application()), 0);
        EXPECT_TRUE(driver.finished());
    }
    QString out() const { return dir.filePath(QStringLiteral("out")); }
    // The file name's suffix decides the image format, as save() is given none. The default width
    // of 640 keeps a photo clear of the 333 that makes propose wait.
    QString photo(const QString& name, QSize size = {640, 480}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    QStringList written() const { return QDir(out()).entryList(QDir::Files, QDir::Name); }

    kintora::test::DataDir data;
    QTemporaryDir dir;
    QString csv;
    std::atomic<int> held{0};
};

TEST_F(DraftBatchTest, DraftsAreWrittenAndOpenOnThePhotoWithTheirProposalWaiting) {
    const QString a = photo(QStringLiteral("IMG_1.jpg"));
    const QString b = photo(QStringLiteral("IMG_2.png"), {480, 640});
    QFile broken(dir.filePath(QStringLiteral("rota.jpg")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no es una foto");
    broken.close();
    csv = dir.filePath(QStringLiteral("ids.csv"));
    QFile ids(csv);
    ASSERT_TRUE(ids.open(QIODevice::WriteOnly));
    ids.write(
        "foto,empresa,puesto,tarea,trabajador,lado\n"
        "IMG_1.jpg,Conservas Peña,Línea 2,Encajar,María,derecho\n"
        "IMG_2.png,Conservas Peña,Línea 2\n");
    ids.close();
    // The unreadable file stands between the two good ones, so the batch has to go on past a
    // failure to reach 2 of 3. The row for IMG_2.png has three of the six columns, and its draft
    // is expected all the same.
    const QStringList photos{a, broken.fileName(), b};
    runProgram(
        {{checklist,
          [&] {
              configure(photos);
              const QString before = document()->filePath();

              MessageBoxAnswers summary("DraftSummary", QStringList{});
              clickMenu(list()->Fotos1);
              ASSERT_TRUE(waitFor([&] { return !summary.texts().isEmpty(); }, 30000));
              EXPECT_EQ(summary.texts().constFirst(),
                        QStringLiteral("Borradores escritos en «%1»: 2 de 3 fotos.")
                            .arg(QDir::toNativeSeparators(out())));
              EXPECT_EQ(summary.icons().constFirst(), int(QMessageBox::Warning));
              EXPECT_EQ(written(),
                        (QStringList{QStringLiteral("IMG_1.rula"), QStringLiteral("IMG_2.rula")}));
              // The open record is left as it was.
              EXPECT_EQ(document()->filePath(), before);
              EXPECT_FALSE(document()->isModified());

              // Opened, the draft shows its photo with the points to check flagged and
              // the notes "Proponer puntos" gives, its answers unset and nothing changed.
              const QString draft = QDir(out()).filePath(QStringLiteral("IMG_1.rula"));
              ASSERT_TRUE(forms().recordMenu->openFile(draft));
              ASSERT_TRUE(
                  waitFor([] { return photoWindow() && photoWindow()->isVisible(); }, 5000));
              PhotoWindow* window = photoWindow();
              EXPECT_TRUE(document()->draft());
              EXPECT_EQ(document()->identification().worker, QStringLiteral("María"));
              EXPECT_EQ(document()->answers(), kintora::AssessmentAnswers{});
              EXPECT_FALSE(document()->isModified());
              EXPECT_FALSE(document()->undoStack()->canUndo());
              // The right knee, hardly seen, is the one joint to check.
              std::bitset<posture::kJointCount> knee;
              knee.set(std::size_t(posture::Joint::Knee));
              EXPECT_EQ(window->flaggedJoints(), knee);
              const QString note =
                  window->findChild<QLabel*>(QStringLiteral("ProposalNote"))->text();
              EXPECT_TRUE(note.contains(QStringLiteral("se ven poco"))) << note.toStdString();
              EXPECT_EQ(
                  window->proposalSession()->notes(),
                  QStringList{QStringLiteral(
                      "Los puntos marcados con un círculo rojo discontinuo se ven poco: muévalos a "
                      "su sitio o confírmelos.")});

              // Saved by the evaluator, it is a record like any other.
              list()->Guardar1->trigger();
              EXPECT_FALSE(document()->draft());
              // Read back from disk, so the draft mark has to be gone from the file and not just
              // from the open document. Points in it still count as proposed: saving ends the
              // draft but does not confirm them all.
              const kintora::record::Record saved = kintora::record::load(draft);
              EXPECT_FALSE(saved.draft);
              ASSERT_TRUE(saved.photo);
              EXPECT_TRUE(posture::anyProposed(saved.photo->posture));
              window->close();
              list()->close();
          },
          ModalDriver::Then::StaysOpen}});
}

TEST_F(DraftBatchTest, StopLeavesTheDraftsWrittenWholeAndNothingOfTheOthers) {
    QStringList photos{photo(QStringLiteral("uno.jpg")), photo(QStringLiteral("dos.jpg"))};
    for (int i = 0; i < 4; ++i) photos << photo(QStringLiteral("parada %1.jpg").arg(i), {333, 250});
    MessageBoxAnswers summary("DraftSummary", QStringList{});
    runProgram({{checklist,
                 [&] {
                     configure(photos);
                     clickMenu(list()->Fotos1);
                     // This wait processes events, and the next step, the click on the stop
                     // button, runs inside it. The first step therefore ends after the second.
                     ASSERT_TRUE(waitFor([&] { return !summary.texts().isEmpty(); }, 30000));
                     EXPECT_EQ(
                         summary.texts().constFirst(),
                         QStringLiteral("Borradores escritos en «%1»: 2 de 6 fotos. Se ha detenido "
                                        "antes de terminar: las demás fotos no se han tratado.")
                             .arg(QDir::toNativeSeparators(out())));
                     list()->close();
                 },
                 ModalDriver::Then::StaysOpen},
                {[] { return static_cast<QWidget*>(progressDialog()); },
                 [this] {
                     QProgressDialog* p = progressDialog();
                     // Both conditions are needed. A value of 2 says that the two ordinary photos
                     // are done, and held above 0 that a third is being worked on, so the stop
                     // comes in mid-batch. Clicked earlier, it could leave one draft or none and
                     // the summary would not read 2 of 6.
                     ASSERT_TRUE(waitFor([&] { return held > 0 && p->value() >= 2; }, 20000));
                     click(p->findChild<QPushButton*>());
                 }}});
    // Sorted by name, hence dos before uno although uno was given first. No file for the four held
    // photos may be there, not even a partial one.
    EXPECT_EQ(written(), (QStringList{QStringLiteral("dos.rula"), QStringLiteral("uno.rula")}));
    for (const QString& name : written())
        EXPECT_TRUE(kintora::record::load(QDir(out()).filePath(name)).draft) << name.toStdString();
}

}  // namespace
