#include "widgets/application.h"

#include "widgets/error_report.h"
#include "widgets/focus_frame.h"
#include "widgets/fonts_and_colours.h"
#include "widgets/pictures.h"
#include "widgets/translations.h"

namespace kintora::ui {

Application::Application(int& argc, char** argv, const QString& name) : QApplication(argc, argv) {
    setApplicationName(name);
    // The program's texts in the desktop's language, when it has it.
    installTranslations(*this);
    setWindowIcon(icon(QStringLiteral(":/kintora/icon.png")));
    // Every window shows which control has the focus, plainly.
    setStyle(new FocusFrameStyle);
    // Menus and message boxes share the windows' default typeface.
    setFont(msSansSerif(11));
}

Application::~Application() {
    // The shared pictures go while the application object is still whole.
    releasePictures();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showErrorReportForCurrentException();
        return false;
    }
}

}  // namespace kintora::ui
