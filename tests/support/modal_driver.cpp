#include "tests/support/modal_driver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <exception>
#include <memory>

#include "tests/support/input.h"

namespace kintora::test {

namespace {

constexpr int kPollMs = 10;
// Polls a window must have been the active modal window before a step acts in it,
// so that whatever it does when it opens has been done.
constexpr int kSettlePolls = 3;
// How long a step's window may take to close once the step has asked it to.
constexpr int kClosingMs = 3000;

void closeWindow(QWidget* w) {
    w->close();
    if (w->isVisible())
        if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->done(QDialog::Rejected);
}

}  // namespace

ModalDriver::ModalDriver(std::vector<Step> steps, int deadlineMs)
    : steps_(std::move(steps)), deadlineMs_(deadlineMs) {
    clock_.start();
    watchdog_.setInterval(kPollMs * 2);
    QObject::connect(&watchdog_, &QTimer::timeout, [this] { watch(); });
    watchdog_.start();
    arm(0);
}

ModalDriver::~ModalDriver() = default;

// Each step gets a timer of its own, started before the previous step acts: a
// step that opens another window blocks in that window's modal loop, and the next
// step must already be watching by then.
void ModalDriver::arm(std::size_t index) {
    if (index >= steps_.size()) return;
    auto* timer = new QTimer(&timers_);
    auto polls = std::make_shared<int>(0);
    timer->setInterval(kPollMs);
    QObject::connect(timer, &QTimer::timeout, [this, timer, index, polls] {
        if (aborted_) {
            timer->stop();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* window = steps_[index].window();
        if (!window || modal != window || !modal->isVisible()) return;
        // The offscreen platform has no window manager to give the focus back to
        // the window under a closed modal one; do what a desktop would.
        if (QApplication::activeWindow() != modal) {
            modal->activateWindow();
            return;
        }
        if (++*polls < kSettlePolls) return;
        timer->stop();
        timer->deleteLater();
        arm(index + 1);
        runStep(index, window);
    });
    timer->start();
}

void ModalDriver::runStep(std::size_t index, QWidget* window) {
    QPointer<QWidget> guard(window);
    bool threw = false;
    try {
        steps_[index].act();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "step " << index + 1 << " threw: " << e.what();
        threw = true;
    } catch (...) {
        ADD_FAILURE() << "step " << index + 1 << " threw";
        threw = true;
    }
    if (threw || ::testing::Test::HasFatalFailure()) {
        abort();
        return;
    }
    if (steps_[index].then == Then::Closes && guard &&
        !waitFor([&] { return !guard || !guard->isVisible(); }, kClosingMs)) {
        ADD_FAILURE() << "step " << index + 1 << " left its window "
                      << guard->objectName().toStdString() << " open";
        closeWindow(guard);
        return;
    }
    ++completed_;
}

void ModalDriver::abort() {
    aborted_ = true;
    watch();
}

void ModalDriver::watch() {
    if (!aborted_ && clock_.elapsed() > deadlineMs_) {
        ADD_FAILURE() << "the windows were not done within " << deadlineMs_ << " ms: " << completed_
                      << " of " << steps_.size() << " steps ran";
        aborted_ = true;
    }
    if (!aborted_) return;
    // Close the innermost window first; its modal loop returns and the next
    // poll closes the one below. Once no modal window is left, close the others,
    // so a program's event loop ends too.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        closeWindow(modal);
        return;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) closeWindow(w);
}

bool runModal(QDialog& window, std::function<void()> act, int deadlineMs) {
    ModalDriver driver({{[&window] { return &window; }, std::move(act)}}, deadlineMs);
    window.exec();
    return driver.finished();
}

MessageBoxAnswers::MessageBoxAnswers(QString objectName, QStringList buttons)
    : name_(std::move(objectName)), buttons_(std::move(buttons)) {
    timer_.setInterval(kPollMs * 2);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->objectName() != name_ || !box->isVisible()) return;
        QAbstractButton* answer = nullptr;
        if (buttons_.isEmpty())
            answer = box->button(QMessageBox::Ok);
        else
            answer = box->findChild<QAbstractButton*>(
                buttons_.at(std::min<qsizetype>(texts_.size(), buttons_.size() - 1)));
        texts_ << box->text();
        titles_ << box->windowTitle();
        icons_ << int(box->icon());
        if (answer)
            click(answer);
        else
            box->reject();
    });
    timer_.start();
}

}  // namespace kintora::test
