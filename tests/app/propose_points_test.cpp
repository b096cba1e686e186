// "Proponer puntos" in the running program: the photo window opened by Ctrl+F, a
// photo of a worker from a Debian package, the pose module loaded on first use,
// the joints proposed and their angles shown, and no answer changed.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <vector>

#include "app/application.h"
#include "app/checklist.h"
#include "app/forms.h"
#include "app/startup.h"
#include "core/module_loader.h"
#include "measurement/photo_window.h"
#include "measurement/point_proposal.h"
#include "record/document.h"
#include "tests/support/data_dir.h"
#include "tests/support/input.h"
#include "tests/support/modal_driver.h"
#include "tests/support/program.h"

using kintora::PhotoWindow;
using kintora::app::forms;
using kintora::test::application;
using kintora::test::checklist;
using kintora::test::click;
using kintora::test::ModalDriver;
using kintora::test::press;
using kintora::test::waitFor;
using S = kintora::test::ModalDriver::Step;
using Then = kintora::test::ModalDriver::Then;

namespace {

// Whether a library whose file name holds `name` is mapped into this process.
bool mapped(const char* name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains(name);
}

class ProposePointsProgramTest : public kintora::test::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        kintora::setModuleFolder(KINTORA_MODULE_FOLDER);
    }
    void TearDown() override {
        kintora::setModuleFolder({});
        ProgramTest::TearDown();
    }
    kintora::test::DataDir data;
};

TEST_F(ProposePointsProgramTest, TheJointsOfAPhotoProposedAndTheirAnglesShownWithNoAnswerChanged) {
    std::vector<S> steps;
    steps.push_back(
        S{checklist,
          [] {
              // Not loaded at start-up, nor the video module.
              EXPECT_FALSE(kintora::isModuleLoaded("pose"));
              EXPECT_FALSE(kintora::isModuleLoaded("video"));
              ASSERT_TRUE(QFile::exists(QStringLiteral("/proc/self/maps")));
              EXPECT_FALSE(mapped("libkintora_video"));
              EXPECT_FALSE(mapped("libavcodec"));
              press(Qt::Key_F, Qt::ControlModifier);
              PhotoWindow* window = nullptr;
              ASSERT_TRUE(waitFor([&] {
                  window = forms().FormPpal->findChild<PhotoWindow*>();
                  return window && window->isVisible();
              }));
              ASSERT_TRUE(window->openPhoto(QStringLiteral(KINTORA_CAMERA_PHOTO)));
              const kintora::AssessmentAnswers before = forms().document->answers();
              auto* propose = window->findChild<QPushButton*>(QStringLiteral("ProposePoints"));
              ASSERT_NE(propose, nullptr);
              click(propose);
              // A deadline generous enough for a loaded machine: the
              // module and the model are read now.
              auto placed = [window] {
                  for (auto j : kintora::posture::kJoints)
                      if (!window->measurement().posture[j]) return false;
                  return true;
              };
              ASSERT_TRUE(waitFor([&] { return !window->pointProposal()->busy(); }, 60000));
              ASSERT_TRUE(placed());
              EXPECT_TRUE(kintora::isModuleLoaded("pose"));
              // A photo needs no clip's module.
              EXPECT_FALSE(kintora::isModuleLoaded("video"));
              // The angles of a lateral view are listed with their values.
              auto* angles = window->findChild<QTreeWidget*>(QStringLiteral("Angles"));
              ASSERT_NE(angles, nullptr);
              int shown = 0;
              for (int i = 0; i < angles->topLevelItemCount(); ++i) {
                  QTreeWidgetItem* row = angles->topLevelItem(i);
                  if (row->isHidden()) continue;
                  EXPECT_TRUE(row->data(1, Qt::UserRole).isValid()) << row->text(0).toStdString();
                  ++shown;
              }
              EXPECT_EQ(shown, 5);
              // The points are the document's; the answers are not touched.
              ASSERT_TRUE(forms().document->photo());
              EXPECT_EQ(forms().document->photo()->posture, window->measurement().posture);
              EXPECT_EQ(forms().document->answers(), before);
              forms().document->startNew();  // leave without a question
              forms().FormPpal->close();
          },
          Then::StaysOpen});
    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
}

}  // namespace
