#include "app/startup.h"

#include <cxxabi.h>

#include <QMessageBox>
#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "app/application.h"
#include "app/backdrop.h"
#include "app/checklist.h"
#include "app/forms.h"
#include "app/record_menu.h"
#include "app/recovery.h"
#include "widgets/error_report.h"
#include "widgets/translations.h"

namespace kintora::app {

namespace {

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

// Shows the "Application Error" box for the exception being handled (call inside
// a catch block).
void showStartupFailure() {
    const QString message = ui::currentExceptionMessage();
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"),
                    QStringLiteral("Exception %1 in module kintora.\n%2")
                        .arg(currentExceptionType(), ui::errorReportText(message)),
                    QMessageBox::Ok);
    box.setObjectName(QStringLiteral("ApplicationError"));
    box.exec();
}

}  // namespace

bool start(KintoraApplication& app) { return start(app, RecoveryDelays{}); }

bool start(KintoraApplication& app, const RecoveryDelays& delays) {
    try {
        app.createWindows();
    } catch (...) {
        showStartupFailure();
        app.destroyWindows();
        return false;
    }
    // Qt's own texts (its dialogs') in the program's language are read once the
    // checklist is up, before anything that could open a dialog: reading them
    // earlier would hold up the first window.
    QObject::connect(
        forms().FormPpal, &TFormPpal::activated, &app, [&app] { ui::installQtTranslations(app); },
        Qt::SingleShotConnection);
    // A record named on the command line opens once the tables have loaded (or
    // failed to), over the checklist.
    if (const QString path = app.recordArgument(); !path.isEmpty()) {
        TFormPpal* checklist = forms().FormPpal;
        QObject::connect(
            checklist, &TFormPpal::activated, checklist,
            [path] {
                if (RecordMenu* menu = forms().recordMenu)
                    ui::guarded([menu, &path] { menu->openFile(path); });
            },
            Qt::SingleShotConnection);
    }
    // The assessment in progress keeps a recovery copy; the copies an earlier run
    // left are offered next, once the tables have loaded.
    RecordMenu* menu = forms().recordMenu;
    auto* recovery = new Recovery(
        forms().document, forms().FormPpal, [menu] { return menu->maybeSave(); }, delays,
        menu);  // the menu's child, gone with the checklist
    QObject::connect(forms().FormPpal, &TFormPpal::activated, recovery, &Recovery::offerLeftCopies,
                     Qt::SingleShotConnection);
    forms().Form1->showMaximized();
    return true;
}

int run(KintoraApplication& app) { return run(app, RecoveryDelays{}); }

int run(KintoraApplication& app, const RecoveryDelays& delays) {
    if (!start(app, delays)) return 1;
    return app.exec();
}

}  // namespace kintora::app
