// The whole program, in-process, against what a careless or hostile hand can leave
// in its data folder or on its command line: every such table file gives its
// message and the program goes on; such a clip stops start-up with the
// "Application Error" box; command-line arguments, the toolkit's own options
// included, change nothing.
#include "tests/support/hostile_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStyle>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/application.h"
#include "app/checklist.h"
#include "app/forms.h"
#include "app/startup.h"
#include "app/steps.h"
#include "questions/question_windows.h"
#include "tests/support/data_dir.h"
#include "tests/support/input.h"
#include "tests/support/modal_driver.h"
#include "tests/support/program.h"
#include "tools/clip/avi_writer.h"
#include "widgets/buttons.h"

using kintora::app::forms;
using kintora::app::kSteps;
using kintora::test::application;
using kintora::test::checklist;
using kintora::test::click;
using kintora::test::DataDir;
using kintora::test::MessageBoxAnswers;
using kintora::test::ModalDriver;
using kintora::test::PipeGuard;
using kintora::test::waitFor;
using S = kintora::test::ModalDriver::Step;
using Then = kintora::test::ModalDriver::Then;
namespace fs = std::filesystem;

namespace {

// How long a whole run may take before a pipe it may be stuck on is written to:
// well within the test's time, well beyond a slow run's.
constexpr int kPipeDeadlineMs = 60000;

bool linkTo(const fs::path& target, const fs::path& link) {
    return ::symlink(target.c_str(), link.c_str()) == 0;
}

// A hostile entry put in the data folder in place of one of its files.
struct Hostile {
    const char* name;
    const char* file;
    std::function<bool(const fs::path&)> make;
    QString message;  // the text of the box it brings up
};

void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

const QString kNotAnInteger = QStringLiteral("' is not a valid integer value.");
const QString kEllipsis = QStringLiteral("\u2026");

std::string lfOnlyLines() {
    std::string s;
    for (int i = 0; i < 1'000'000; ++i) s += "7\n";  // 2 MB, one line
    return s;
}

class HostileTables : public kintora::test::ProgramTestWithParam<Hostile> {};

// The box comes up over the checklist; after OK the evaluator answers a question
// and leaves by the exit button, and the program ends normally.
TEST_P(HostileTables, GiveTheirMessageAndTheProgramGoesOn) {
    const Hostile& h = GetParam();
    DataDir data;
    data.remove(h.file);
    ASSERT_TRUE(h.make(data.path(h.file)));
    MessageBoxAnswers reports(QStringLiteral("ErrorReport"));
    const kintora::app::Step& upperArm = kSteps[0];
    bool ticked = false;
    ModalDriver driver({
        {checklist,
         [&] {
             EXPECT_TRUE(waitFor([&] { return reports.texts().size() == 1; }));
             click(forms().FormPpal->*upperArm.openButton);
         },
         Then::StaysOpen},
        {[&] { return upperArm.window(); },
         [&] {
             QuestionWindow* w = upperArm.window();
             click(w->findChild<QAbstractButton*>(QStringLiteral("a11")));
             click(w->exitButton());
         }},
        {checklist,
         [&] {
             ticked = forms().FormPpal->tickMark(upperArm.tickMark)->isVisible();
             click(forms().FormPpal->BitBtn1);
         },
         Then::StaysOpen},
        // An answer is a change: closing asks about it first.
        {kintora::test::saveChangesQuestion, [] { kintora::test::answerSaveChanges("Descartar"); }},
    });
    int code = -1;
    {
        // A program stuck on a pipe is let go after a while: the test then fails
        // instead of hanging.
        PipeGuard guard({data.path(h.file), data.path("pipe")}, kPipeDeadlineMs);
        code = kintora::app::run(application());
        EXPECT_FALSE(guard.fired()) << "blocked on a pipe";
    }
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(reports.titles(), QStringList{QStringLiteral("Kintora")});
    EXPECT_EQ(reports.texts(), QStringList{h.message});
    EXPECT_TRUE(ticked) << "the checklist did not go on after the box";
}

INSTANTIATE_TEST_SUITE_P(
    DataFolder, HostileTables,
    ::testing::Values(
        Hostile{"PipeAsTableA", "area_a.dat", kintora::test::makeFifo,
                QStringLiteral("File access denied.")},
        Hostile{"LinkToAPipeAsTableB", "area_b.dat",
                [](const fs::path& p) {
                    return kintora::test::makeFifo(p.parent_path() / "pipe") &&
                           linkTo(p.parent_path() / "pipe", p);
                },
                QStringLiteral("File access denied.")},
        Hostile{"LinkToDevZeroAsTableA", "area_a.dat",
                [](const fs::path& p) { return linkTo("/dev/zero", p); },
                QStringLiteral("File access denied.")},
        Hostile{"SocketAsTableC", "area_c.dat", kintora::test::makeSocket,
                QStringLiteral("File access denied.")},
        Hostile{"OneLineOf100MB", "area_a.dat",
                [](const fs::path& p) { return kintora::test::makeSparseFile(p, 100'000'000); },
                QLatin1Char('\'') + QString(80, QChar(0)) + kEllipsis + kNotAnInteger},
        Hostile{"TwoMBOfLfOnlyLines", "area_c.dat",
                [](const fs::path& p) {
                    const std::string lines = lfOnlyLines();
                    std::ofstream out(p, std::ios::binary);
                    out.write(lines.data(), std::streamsize(lines.size()));
                    out.close();
                    return bool(out);
                },
                QLatin1Char('\'') + QString::fromLatin1(lfOnlyLines().substr(0, 80)) + kEllipsis +
                    kNotAnInteger}),
    [](const auto& info) { return std::string(info.param.name); });

// A well-formed clip whose frames, decoded, would take more memory than an
// animation may keep: nine frames of 1024 x 1024 pixels in a few hundred bytes.
bool writeClipTooLargeToKeep(const fs::path& p) {
    kintora::clip::AviLayout layout;
    layout.width = 1024;
    layout.height = 1024;
    layout.rle8 = true;
    layout.palette = {0x000000, 0xFFFFFF};
    const kintora::clip::Bytes end = {0, 1};  // each frame: end of bitmap
    const kintora::clip::Bytes bytes =
        kintora::clip::writeAvi(layout, std::vector<kintora::clip::Bytes>(9, end));
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    return bool(out);
}

class HostileClip : public kintora::test::ProgramTestWithParam<Hostile> {};

// Start-up stops with the "Application Error" box, no window is shown, and the
// program ends with code 1.
TEST_P(HostileClip, StopsStartUpWithAnApplicationError) {
    const Hostile& h = GetParam();
    DataDir data;
    data.remove(h.file);
    ASSERT_TRUE(h.make(data.path(h.file)));
    MessageBoxAnswers failures(QStringLiteral("ApplicationError"));
    int code = -1;
    {
        PipeGuard guard({data.path(h.file)}, kPipeDeadlineMs);
        code = kintora::app::run(application());
        EXPECT_FALSE(guard.fired()) << "blocked on a pipe";
    }
    EXPECT_EQ(code, 1);
    EXPECT_EQ(failures.titles(), QStringList{QStringLiteral("Application Error")});
    ASSERT_EQ(failures.texts().size(), 1);
    EXPECT_TRUE(failures.texts().front().endsWith(h.message))
        << failures.texts().front().toStdString();
    EXPECT_EQ(forms().Form1, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    DataFolder, HostileClip,
    ::testing::Values(Hostile{"Pipe", "vond_peq.avi", kintora::test::makeFifo,
                              QStringLiteral("Cannot open AVI.")},
                      Hostile{"LinkToDevZero", "vond_peq.avi",
                              [](const fs::path& p) { return linkTo("/dev/zero", p); },
                              QStringLiteral("Cannot open AVI.")},
                      Hostile{"Directory", "vond_peq.avi",
                              [](const fs::path& p) { return fs::create_directory(p); },
                              QStringLiteral("Cannot open AVI.")},
                      Hostile{"200MBOfZeros", "vond_peq.avi",
                              [](const fs::path& p) {
                                  return kintora::test::makeSparseFile(p, 200'000'000);
                              },
                              QStringLiteral("Cannot open AVI.")},
                      Hostile{"FramesTooLargeToKeep", "vond_peq.avi", writeClipTooLargeToKeep,
                              QStringLiteral("Cannot open AVI.")}),
    [](const auto& info) { return std::string(info.param.name); });

// The program reads no argument: started with the toolkit's own options after its
// name (the test program runs itself as the program), it has the same arguments,
// direction, style and platform as without them.
TEST(CommandLine, ArgumentsAreIgnoredToolkitOptionsIncluded) {
    auto facts = [] {
        return QStringLiteral("arguments=%1 direction=%2 style=%3 platform=%4")
            .arg(QCoreApplication::arguments().size())
            .arg(QGuiApplication::isRightToLeft() ? QStringLiteral("rtl") : QStringLiteral("ltr"))
            .arg(QApplication::style()->name(), QGuiApplication::platformName());
    };
    if (qEnvironmentVariableIsSet("KINTORA_TEST_ARGUMENTS_CHILD")) {
        std::printf("facts: %s\n", facts().toUtf8().constData());
        return;
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KINTORA_TEST_ARGUMENTS_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=CommandLine.ArgumentsAreIgnoredToolkitOptionsIncluded"),
         QStringLiteral("-reverse"), QStringLiteral("-style"), QStringLiteral("windows"),
         QStringLiteral("-platform"), QStringLiteral("minimal"), QStringLiteral("anything")});
    ASSERT_TRUE(child.waitForStarted(30000));
    if (!child.waitForFinished(90000)) {
        child.kill();
        child.waitForFinished(5000);
        FAIL() << "the program did not end";
    }
    EXPECT_EQ(child.exitCode(), 0);
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    const qsizetype at = out.indexOf(QStringLiteral("facts: "));
    ASSERT_GE(at, 0) << out.toStdString();
    const QString childFacts = out.mid(at + 7).section(QLatin1Char('\n'), 0, 0);
    EXPECT_TRUE(childFacts.startsWith(QStringLiteral("arguments=1 "))) << childFacts.toStdString();
    EXPECT_EQ(childFacts, facts());
}

}  // namespace
