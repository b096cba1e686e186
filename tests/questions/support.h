// Helpers for driving the question and results windows as a person would.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

#include <ostream>

QT_BEGIN_NAMESPACE
// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace kintora::qtest {

// Processes events until `done` holds or `ms` milliseconds pass; returns `done()`.
inline bool waitFor(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QTest::qWait(10);
    return done();
}

// Clicks a button where a person would: a push button in its middle, an option
// or a check box on its indicator.
inline void click(QAbstractButton* button) {
    const QPoint at = qobject_cast<QPushButton*>(button)
                          ? button->rect().center()
                          : QPoint(6, button->height() / 2);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
}

// Drives whatever modal windows come up while a modal loop runs: every 10 ms the
// active modal window is handed to `step`, which returns true once it has finished
// its work. Stops by itself after `ms` milliseconds, closing what is still open so a
// broken window cannot hang the test; `finished()` then stays false.
class ModalDriver {
public:
    explicit ModalDriver(std::function<bool(QWidget*)> step, int ms = 10000)
        : step_(std::move(step)) {
        clock_.start();
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this, ms] {
            QWidget* modal = QApplication::activeModalWidget();
            if (clock_.elapsed() > ms) {
                timer_.stop();
                if (modal) modal->close();
                return;
            }
            if (modal && modal->isVisible() && step_(modal)) {
                finished_ = true;
                timer_.stop();
            }
        });
        timer_.start();
    }
    bool finished() const { return finished_; }

private:
    std::function<bool(QWidget*)> step_;
    QTimer timer_;
    QElapsedTimer clock_;
    bool finished_ = false;
};

// The error report box, when it is the modal window.
inline QMessageBox* errorReport(QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    return box && box->objectName() == QLatin1String("ErrorReport") ? box : nullptr;
}

}  // namespace kintora::qtest
