// The modal-window driver closes its windows whatever a step does, so a broken
// step fails its test instead of hanging the run.
#include "tests/support/modal_driver.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <stdexcept>
#include <string>

#include "tests/support/input.h"

using kintora::test::ModalDriver;
using kintora::test::runModal;

namespace {

// Runs `act` in a modal dialog with the failures it reports caught, and returns
// their messages joined.
std::string failuresOf(std::function<void()> act, bool* finished, int deadlineMs = 5000) {
    QDialog dialog;
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        *finished = runModal(dialog, std::move(act), deadlineMs);
    }
    EXPECT_FALSE(dialog.isVisible());
    std::string messages;
    for (int i = 0; i < results.size(); ++i) messages += results.GetTestPartResult(i).message();
    return messages;
}

TEST(ModalDriver, ClosesTheWindowAfterAFailedAssertion) {
    bool finished = true;
    const std::string failures = failuresOf([] { ASSERT_TRUE(false) << "broken step"; }, &finished);
    EXPECT_FALSE(finished);
    EXPECT_NE(failures.find("broken step"), std::string::npos) << failures;
}

TEST(ModalDriver, ClosesTheWindowAfterAnException) {
    bool finished = true;
    const std::string failures =
        failuresOf([] { throw std::runtime_error("no such control"); }, &finished);
    EXPECT_FALSE(finished);
    EXPECT_NE(failures.find("no such control"), std::string::npos) << failures;
}

TEST(ModalDriver, ReportsAndClosesAWindowTheStepLeftOpen) {
    bool finished = true;
    const std::string failures = failuresOf([] {}, &finished);
    EXPECT_FALSE(finished);
    EXPECT_NE(failures.find("left its window"), std::string::npos) << failures;
}

// A step waiting for a window that never comes up gives up at the deadline and
// closes what is open.
TEST(ModalDriver, GivesUpAtItsDeadline) {
    QDialog other;
    ::testing::TestPartResultArray results;
    QElapsedTimer clock;
    clock.start();
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        ModalDriver driver({{[] { return nullptr; }, [] {}}}, 300);
        other.exec();
        EXPECT_FALSE(driver.finished());
    }
    EXPECT_FALSE(other.isVisible());
    ASSERT_EQ(results.size(), 1);
    EXPECT_NE(std::string(results.GetTestPartResult(0).message()).find("0 of 1 steps ran"),
              std::string::npos);
}

TEST(ModalDriver, AStepThatClosesItsWindowFinishes) {
    QDialog dialog;
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    EXPECT_TRUE(runModal(dialog, [ok] { kintora::test::click(ok); }));
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
}

}  // namespace
