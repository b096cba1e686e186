#include "app/application.h"

#include <QFile>

#include "app/backdrop.h"
#include "app/checklist.h"
#include "app/draft_batch.h"
#include "app/forms.h"
#include "app/overview_binding.h"
#include "app/photo_binding.h"
#include "app/record_menu.h"
#include "app/record_reports.h"
#include "app/steps.h"
#include "core/version.h"
#include "questions/question_windows.h"
#include "record/document.h"
#include "results/about_box.h"
#include "results/report_output.h"
#include "results/results_window.h"

namespace kintora::app {

Forms& forms() {
    static Forms references;
    return references;
}

namespace {

// The program reads no argument: the toolkit is handed the program's name alone,
// so that none of its own options (-style, -reverse, -platform...) applies. The
// toolkit keeps a reference to the count for the application's life.
int& programNameOnly(int argc) {
    static int count = 0;
    count = argc > 0 ? 1 : 0;
    return count;
}

}  // namespace

KintoraApplication::KintoraApplication(int& argc, char** argv)
    : ui::Application(programNameOnly(argc), argv, QString::fromLatin1(kTitle)) {
    if (argc > 1 && argv[1] && argv[1][0] != '-' && argv[1][0] != '\0')
        recordArgument_ = QFile::decodeName(argv[1]);
    setApplicationVersion(QString::fromLatin1(kintora::kVersion));
    setDesktopFileName(QString::fromLatin1(kintora::kAppId));
}

KintoraApplication::~KintoraApplication() { destroyWindows(); }

// The windows are created here, in the program's one fixed order.
void KintoraApplication::createWindows() {
    Forms& f = forms();
    auto* document = new record::Document;
    document_.reset(document);
    f.document = document;
    // Its report's content, with the answers in the question windows' words.
    f.reportOutput = new report::ReportOutput(*document, document);
    f.Form1 = own(new TForm1);
    f.FormPpal = own(new TFormPpal);
    f.FormGraf = own(new TFormGraf(*document));
    f.FormA1 = own(new TFormA1);
    f.FormA2 = own(new TFormA2);
    f.FormB1 = own(new TFormB1);
    f.FormA3 = own(new TFormA3);
    f.FormB2 = own(new TFormB2);
    f.FormB3 = own(new TFormB3);
    f.FormF3 = own(new TFormF3);
    f.FormF4 = own(new TFormF4);
    f.AboutBox = own(new TAboutBox);

    // Closing the checklist ends the program: the backdrop, the main window, goes too.
    QObject::connect(f.FormPpal, &TFormPpal::closed, f.Form1, &QWidget::close);
    showDocument(*document, *f.FormPpal);
    report::ReportOutput* output = f.reportOutput;
    TFormGraf* results = f.FormGraf;
    QObject::connect(results, &TFormGraf::reportRequested, output,
                     [output, results](report::Output what) { output->run(what, results); });
    f.recordMenu = new RecordMenu(f.FormPpal, document, output);
    // "Informe de un puesto..." (saved or printed) and "Antes y después...", over
    // record files.
    f.recordReports = new RecordReports(f.FormPpal, f.FormPpal->Puesto1, f.FormPpal->AntesDespues1,
                                        f.FormPpal->ImprimirPuesto1);
    // The photo window is made when first asked for; only its menu entry is wired here.
    new PhotoBinding(f.FormPpal, f.recordMenu);  // the menu's child
    // The overview of a folder too, made when first asked for.
    new OverviewBinding(f.FormPpal, f.recordMenu, f.recordReports);  // the menu's child
    // Drafts from photos, written beside the open record, never into it.
    new DraftBatchCommand(f.FormPpal);  // the checklist's child
}

void KintoraApplication::destroyWindows() {
    while (!windows_.empty()) windows_.pop_back();
    document_.reset();
    forms() = Forms{};
}

}  // namespace kintora::app
