/*
 * Turns the exception being handled into text and shows it in a modal box.
 */
#include "widgets/error_report.h"

#include <QApplication>
#include <QMessageBox>

#include "core/error.h"

namespace kintora::ui {

QString errorReportText(const QString& message) {
    // "No file" gains a stop because "e" sorts after "."; "Done!" stays as it is because "!" sorts
    // before it.
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}

void showErrorReport(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(),
                    errorReportText(message), QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ErrorReport"));
    box.exec();
}

QString currentExceptionMessage() {
    try {
        // Rethrows the current exception to find its type. With none being handled, this ends the
        // program.
        throw;
    } catch (const kintora::Error& e) {
        // Error text is UTF-8, whereas what() is read in the local encoding.
        return QString::fromStdString(e.utf8());
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}

void showErrorReportForCurrentException() {
    const QString message = currentExceptionMessage();
    try {
        showErrorReport(message);
    } catch (...) {
        // Nothing more can be reported; the program goes on where it was.
    }
}

}  // namespace kintora::ui
