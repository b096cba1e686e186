// Driving modal windows. A window opened modally blocks whoever opened it until it
// closes, so what a test does in it runs from a timer inside its modal loop. The
// driver runs a test's steps that way, one window after another, and guarantees
// that no window stays open: whatever a step does (a failed assertion, an
// exception, a window that never comes up), the windows are closed and the test
// goes on to report the failure instead of hanging.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <cstddef>
#include <functional>
#include <vector>

class QDialog;
class QWidget;

namespace kintora::test {

class ModalDriver {
public:
    // What becomes of a step's window once the step is over.
    enum class Then {
        // The step closes its window. If it is still open when the step returns,
        // the driver waits a moment for it, then closes it and reports the failure.
        Closes,
        // The window stays open (the checklist, while the step opens other windows
        // from it and the next step acts in them).
        StaysOpen,
    };

    struct Step {
        // The window the step acts in; the step runs once it is the active modal
        // window and has the focus.
        std::function<QWidget*()> window;
        std::function<void()> act;
        Then then = Then::Closes;
    };

    static constexpr int kDefaultDeadlineMs = 60000;

    // Starts watching at once: the steps run as their windows come up. Past the
    // deadline, or after a step fails fatally or throws, every modal window (and
    // then every other window) is closed until none is left.
    explicit ModalDriver(std::vector<Step> steps, int deadlineMs = kDefaultDeadlineMs);
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    // Every step has run to its end without a fatal failure.
    bool finished() const { return completed_ == steps_.size() && !aborted_; }
    std::size_t stepsCompleted() const { return completed_; }

private:
    void arm(std::size_t index);
    void runStep(std::size_t index, QWidget* window);
    void watch();
    void abort();

    std::vector<Step> steps_;
    int deadlineMs_;
    std::size_t completed_ = 0;
    bool aborted_ = false;
    QElapsedTimer clock_;
    QObject timers_;  // parent of the step timers, so they die with the driver
    QTimer watchdog_;
};

// Opens `window` modally, runs `act` in it once it is up and has the focus, and
// returns once it has closed, closing it whatever `act` does. Returns whether
// `act` ran to its end and the window closed by itself.
bool runModal(QDialog& window, std::function<void()> act,
              int deadlineMs = ModalDriver::kDefaultDeadlineMs);

// Answers message boxes as they come up, as a person would: every box whose
// object name is `objectName` ("ErrorReport", "RecoveryQuestion") is recorded and
// answered with the button whose object name is in `buttons`, one box after
// another (the last for every box after); with no buttons given, with its OK
// button. A box without the named button is closed as Escape closes it. Set it up
// before the box can open; it answers while it lives. Its icons are recorded as
// the number of QMessageBox::Icon.
class MessageBoxAnswers {
public:
    explicit MessageBoxAnswers(QString objectName, QStringList buttons = {});
    MessageBoxAnswers(const char* objectName, QStringList buttons)
        : MessageBoxAnswers(QString::fromLatin1(objectName), std::move(buttons)) {}
    MessageBoxAnswers(const char* objectName, const char* button)
        : MessageBoxAnswers(QString::fromLatin1(objectName),
                            QStringList{QString::fromUtf8(button)}) {}
    const QStringList& texts() const { return texts_; }
    const QStringList& titles() const { return titles_; }
    const QList<int>& icons() const { return icons_; }

private:
    QString name_;
    QStringList buttons_;
    QTimer timer_;
    QStringList texts_, titles_;
    QList<int> icons_;
};

}  // namespace kintora::test
