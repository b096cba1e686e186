#include "app/application.h"

#include <QFile>

#include "app/forms.h"
#include "core/version.h"
#include "widgets/error_report.h"
#include "widgets/focus_frame.h"
#include "widgets/fonts_and_colours.h"
#include "widgets/pictures.h"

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
    : QApplication(programNameOnly(argc), argv) {
    if (argc > 1 && argv[1] && argv[1][0] != '-' && argv[1][0] != '\0')
        recordArgument_ = QFile::decodeName(argv[1]);
    setApplicationName(QString::fromLatin1(kTitle));
    setApplicationVersion(QString::fromLatin1(kintora::kVersion));
    setDesktopFileName(QString::fromLatin1(kintora::kAppId));
    setWindowIcon(ui::icon(QStringLiteral(":/kintora/icon.png")));
    // Every window shows which control has the focus, plainly.
    setStyle(new ui::FocusFrameStyle);
    // Menus and message boxes share the windows' default typeface.
    setFont(ui::msSansSerif(11));
}

KintoraApplication::~KintoraApplication() {
    destroyWindows();
    // The shared pictures go while the application object is still whole.
    ui::releasePictures();
}

bool KintoraApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ui::showErrorReportForCurrentException();
        return false;
    }
}

void KintoraApplication::destroyWindows() {
    while (!windows_.empty()) windows_.pop_back();
    forms() = Forms{};
}

}  // namespace kintora::app
