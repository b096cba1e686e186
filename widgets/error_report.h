// The standard error report: a message box captioned with the application title,
// an error icon and an OK button. After it is dismissed the program goes on.
#pragma once

#include <QString>
#include <exception>

class QWidget;

namespace kintora::ui {

// The text the box shows: the message, plus a full stop when its last character
// sorts after ".".
QString errorReportText(const QString& message);

// Shows the box modally for a message.
void showErrorReport(const QString& message);

// The message of the exception being handled (call inside a catch block).
QString currentExceptionMessage();

// Shows the box for the exception being handled (call inside a catch block).
void showErrorReportForCurrentException();

// Runs an event handler's body; any exception it throws is shown in the box.
template <class F>
void guarded(F&& body) noexcept {
    try {
        body();
    } catch (...) {
        showErrorReportForCurrentException();
    }
}

}  // namespace kintora::ui
