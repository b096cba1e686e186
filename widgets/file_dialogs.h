// The one place that asks the evaluator for a file: a record to open, where to
// save a record, where to save a report. Qt's own dialogs, modal, with the
// object names the tests find them by ("RecordFileDialog", "ReportFileDialog").
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace kintora::ui {

enum class FileKind { Record, Report };
enum class FileAction { Open, Save };

// Asks for a file of `kind`, modal over `parent`. `suggested` is a folder when
// opening and a full path when saving. Returns the chosen path, or an empty one
// when the evaluator cancels.
QString chooseFile(QWidget* parent, FileKind kind, FileAction action, const QString& suggested);

// Asks for a file: `suggested` as chooseFile() takes it; empty when cancelled.
// What the windows hold so that tests can answer in place of the dialog.
using FileChooser = std::function<QString(QWidget* parent, const QString& suggested)>;

}  // namespace kintora::ui
