/*
 * Turns a kind and an action into one modal Qt dialog and returns a single path; no file is read
 * or written here. The kind selects the wording, filter and suffix, while the action selects the
 * dialog's mode and how the suggestion is read.
 */
#include "widgets/file_dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace kintora::ui {

QString chooseFile(QWidget* parent, FileKind kind, FileAction action, const QString& suggested) {
    const bool saving = action == FileAction::Save;
    const bool record = kind == FileKind::Record;
    const QString title =
        record
            ? (saving
                   ? QCoreApplication::translate("kintora::ui::FileDialogs", "Guardar evaluación")
                   : QCoreApplication::translate("kintora::ui::FileDialogs", "Abrir evaluación"))
            : QCoreApplication::translate("kintora::ui::FileDialogs", "Guardar informe");
    QFileDialog dialog(parent, title);
    dialog.setObjectName(record ? QStringLiteral("RecordFileDialog")
                                : QStringLiteral("ReportFileDialog"));
    dialog.setModal(true);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet; opening insists on an existing file.
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(
        record
            ? QCoreApplication::translate("kintora::ui::FileDialogs", "Evaluaciones RULA (*.rula)")
            : QCoreApplication::translate("kintora::ui::FileDialogs", "Documentos PDF (*.pdf)"));
    // Completes a name typed without an extension: "ana" comes back as "ana.rula" for a record.
    dialog.setDefaultSuffix(record ? QStringLiteral("rula") : QStringLiteral("pdf"));
    const QFileInfo file(suggested);
    if (saving) {
        // "/tmp/ana.rula" opens the dialog in "/tmp" with "ana.rula" filled in.
        dialog.setDirectory(file.absolutePath());
        dialog.selectFile(file.fileName());
    } else {
        // Here the suggestion is the folder itself, and absolutePath() would give its parent.
        dialog.setDirectory(suggested);
    }
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.constFirst();
}

}  // namespace kintora::ui
