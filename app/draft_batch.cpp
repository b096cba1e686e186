/*
 * Turns a selection of photos into draft assessments while the window stays responsive. run()
 * gathers the photos, an optional identification table and a target folder through replaceable
 * chooser functions, then hands the writing to a worker thread while a local event loop serves the
 * progress dialog. The threads share locals of run(): a cancel flag, the batch and a failure text,
 * the last two read back only once the worker is joined. draftSummary() then words the result.
 */
#include "app/draft_batch.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <atomic>
#include <exception>
#include <optional>
#include <thread>

#include "app/checklist.h"
#include "widgets/error_report.h"

namespace kintora::app {

namespace {

// The most failures the summary lists in its text; the rest are in its details.
constexpr int kListedFailures = 5;

}  // namespace

// The total comes from the caller, not from batch.outcomes: with 10 photos chosen and three
// outcomes holding a written path, the text says 3 of 10.
QString draftSummary(const catalog::DraftBatch& batch, int photos, const QString& folder) {
    int written = 0;
    for (const catalog::DraftOutcome& o : batch.outcomes) written += !o.written.isEmpty();
    QString text = DraftBatchCommand::tr("Borradores escritos en «%1»: %2 de %3 fotos.")
                       .arg(QDir::toNativeSeparators(folder))
                       .arg(written)
                       .arg(photos);
    if (batch.cancelled)
        text += u' ' + DraftBatchCommand::tr(
                           "Se ha detenido antes de terminar: las demás fotos no se han tratado.");
    return text;
}

DraftBatchCommand::DraftBatchCommand(TFormPpal* checklist)
    : QObject(checklist), checklist_(checklist) {
    choosePhotos_ = [](QWidget* parent, const QString& folder) {
        return QFileDialog::getOpenFileNames(
            parent, DraftBatchCommand::tr("Fotos de las nuevas evaluaciones"), folder,
            DraftBatchCommand::tr("Fotos (*.jpg *.jpeg *.png)"));
    };
    // Cancelling here gives an empty path, which run() takes as "no table" and goes on; an empty
    // answer from either of the other two choosers ends the run.
    chooseCsv_ = [](QWidget* parent, const QString& folder) {
        return QFileDialog::getOpenFileName(
            parent,
            DraftBatchCommand::tr(
                "Identificación de las fotos (CSV, opcional: Cancelar para ninguna)"),
            folder, DraftBatchCommand::tr("Archivos CSV (*.csv)"));
    };
    chooseFolder_ = [](QWidget* parent, const QString& folder) {
        return QFileDialog::getExistingDirectory(
            parent, DraftBatchCommand::tr("Carpeta de los borradores"), folder);
    };
    connect(checklist->Fotos1, &QAction::triggered, this,
            [this] { ui::guarded([this] { run(); }); });
}

void DraftBatchCommand::run() {
    const QStringList photos = choosePhotos_(checklist_, QString());
    if (photos.isEmpty()) return;
    const QString from = QFileInfo(photos.constFirst()).absolutePath();

    catalog::IdentificationTable ids;
    const QString csv = chooseCsv_(checklist_, from);
    if (!csv.isEmpty()) {
        try {
            ids = catalog::readIdentifications(csv);
        } catch (const catalog::DraftError& e) {
            ui::showErrorReport(e.message());
            return;
        }
    }
    const QString folder = chooseFolder_(checklist_, from);
    if (folder.isEmpty()) return;

    QProgressDialog progress(DraftBatchCommand::tr("Escribiendo los borradores..."),
                             DraftBatchCommand::tr("Detener"), 0, int(photos.size()), checklist_);
    progress.setObjectName(QStringLiteral("DraftProgress"));
    progress.setWindowTitle(QApplication::applicationName());
    progress.setWindowModality(Qt::ApplicationModal);
    // With auto-close and auto-reset on, reaching the maximum would reset and hide the dialog
    // while the worker may still be finishing. run() hides it itself after the join.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);
    progress.setValue(0);

    std::atomic_bool cancel{false};
    catalog::DraftBatch batch;
    std::optional<QString> failure;
    QEventLoop loop;
    QPointer<QProgressDialog> dialog(&progress);
    // Stopping only raises the flag given to writeDrafts(). The loop keeps running until the
    // worker posts its quit, so a stopped batch still reaches the summary.
    connect(&progress, &QProgressDialog::canceled, &loop, [&] {
        cancel = true;
        if (dialog) dialog->setLabelText(DraftBatchCommand::tr("Deteniendo..."));
    });
    const catalog::DraftOptions options = options_;
    const catalog::Identifications byPhoto = ids.byPhoto;
    // The context of what the worker posts: the loop, which outlives the worker.
    std::thread worker([&, options, byPhoto] {
        // An exception leaving a thread's function would terminate the program, so every kind is
        // caught here and carried over as text.
        try {
            batch = catalog::writeDrafts(
                photos, folder, byPhoto, options, 0,
                [&](int done, int) {
                    // Widgets may be touched only on the GUI thread, so the update is queued to
                    // the loop's thread. The count is captured by value because the callback's
                    // parameter is gone by the time the update runs.
                    QMetaObject::invokeMethod(
                        &loop,
                        [&, done] {
                            if (dialog && !cancel) dialog->setValue(done);
                        },
                        Qt::QueuedConnection);
                },
                &cancel);
        } catch (const catalog::DraftError& e) {
            failure = e.message();
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        } catch (...) {
            failure = QStringLiteral("unknown error");
        }
        // Queued, so that a worker that ends before loop.exec() starts still stops it: a direct
        // quit at that point would be lost. Progress updates posted earlier are delivered first.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    progress.show();
    loop.exec();
    // The join must come before batch and failure are read, and before the locals the worker
    // refers to go out of scope.
    worker.join();
    progress.hide();

    if (failure) {
        ui::showErrorReport(*failure);
        return;
    }
    QStringList problems = ids.problems;
    for (const catalog::DraftOutcome& o : batch.outcomes)
        if (!o.error.isEmpty()) problems << o.error;
    QMessageBox box(problems.isEmpty() ? QMessageBox::Information : QMessageBox::Warning,
                    QApplication::applicationName(),
                    draftSummary(batch, int(photos.size()), folder), QMessageBox::Ok, checklist_);
    box.setObjectName(QStringLiteral("DraftSummary"));
    if (!problems.isEmpty()) {
        // With 7 problems, the text lists the first 5 and a line saying 2 more, while the details
        // hold all 7.
        QStringList listed = problems.mid(0, kListedFailures);
        if (problems.size() > kListedFailures)
            listed << DraftBatchCommand::tr("(y %1 más: véanse los detalles)")
                          .arg(problems.size() - kListedFailures);
        box.setInformativeText(listed.join(u'\n'));
        box.setDetailedText(problems.join(u'\n'));
    }
    box.exec();
}

}  // namespace kintora::app
