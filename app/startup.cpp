// Start-up: the windows are created here, in the program's one fixed order.
#include <QMessageBox>

#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <typeinfo>

#include "app/application.h"
#include "app/backdrop.h"
#include "app/checklist.h"
#include "app/evaluation.h"
#include "app/identification_dialog.h"
#include "app/forms.h"
#include "app/recovery.h"
#include "app/steps.h"
#include "questions/question_windows.h"
#include "results/about_box.h"
#include "results/results_window.h"
#include "widgets/error_report.h"

namespace kintora::app {

namespace {

// Answering a question window's main question shows its tick mark on the
// checklist; a window restored unanswered hides it.
void showTickWhenAnswered(QuestionWindow* window, int imageNumber) {
    TFormPpal* checklist = forms().FormPpal;
    QObject::connect(window, &QuestionWindow::answered, checklist,
                     [checklist, imageNumber] { checklist->showTickMark(imageNumber); });
    QObject::connect(window, &QuestionWindow::unanswered, checklist,
                     [checklist, imageNumber] { checklist->hideTickMark(imageNumber); });
}

// Names the type of the exception being handled, e.g. "std::runtime_error".
QString currentExceptionType() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (!type) return QStringLiteral("unknown");
    int status = 0;
    char* name = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    QString result = QString::fromLatin1(status == 0 && name ? name : type->name());
    std::free(name);
    return result;
}

}  // namespace

void KintoraApplication::createWindows() {
    Forms& f = forms();
    f.Form1 = own(new TForm1);
    f.FormPpal = own(new TFormPpal);
    f.FormGraf = own(new TFormGraf(&currentAnswers, &describeAnswers));
    f.FormA1 = own(new TFormA1);
    f.FormA2 = own(new TFormA2);
    f.FormB1 = own(new TFormB1);
    f.FormA3 = own(new TFormA3);
    f.FormB2 = own(new TFormB2);
    f.FormB3 = own(new TFormB3);
    f.FormF3 = own(new TFormF3);
    f.FormF4 = own(new TFormF4);
    f.AboutBox = own(new TAboutBox);
    f.FormDatos = own(new TFormDatos);

    for (const Step& step : kSteps) showTickWhenAnswered(step.window(), step.tickMark);
    f.evaluation = new Evaluation(f.FormPpal, f.FormDatos, f.FormGraf);
    new Recovery(f.evaluation, f.FormPpal);  // a child of the evaluation
}

void showStartupFailure() {
    const QString message = ui::currentExceptionMessage();
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"),
                    QStringLiteral("Exception %1 in module kintora.\n%2")
                        .arg(currentExceptionType(), ui::errorReportText(message)),
                    QMessageBox::Ok);
    box.setObjectName(QStringLiteral("ApplicationError"));
    box.exec();
}

bool start(KintoraApplication& app) {
    try {
        app.createWindows();
    } catch (...) {
        showStartupFailure();
        app.destroyWindows();
        return false;
    }
    // A record named on the command line opens once the tables have loaded (or
    // failed to), over the checklist.
    if (const QString path = app.recordArgument(); !path.isEmpty()) {
        TFormPpal* checklist = forms().FormPpal;
        QObject::connect(
            checklist, &TFormPpal::activated, checklist,
            [path] {
                if (Evaluation* evaluation = forms().evaluation)
                    ui::guarded([evaluation, &path] { evaluation->openFile(path); });
            },
            Qt::SingleShotConnection);
    }
    // Then the recovery copies an earlier run left are offered.
    if (Recovery* recovery = Recovery::instance())
        QObject::connect(forms().FormPpal, &TFormPpal::activated, recovery, &Recovery::offerLeftCopies,
                         Qt::SingleShotConnection);
    forms().Form1->showMaximized();
    return true;
}

int run(KintoraApplication& app) {
    if (!start(app)) return 1;
    return app.exec();
}

}  // namespace kintora::app
