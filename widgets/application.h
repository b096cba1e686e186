// The application object every window needs: the windows' shared look (the focus
// frame, the default typeface, the icon) and the standard error report for any
// exception that escapes an event handler.
#pragma once

#include <QApplication>

namespace kintora::ui {

class Application : public QApplication {
    Q_OBJECT
public:
    // `name` captions the error report and the application's own boxes.
    Application(int& argc, char** argv, const QString& name);
    ~Application() override;

    // Any exception escaping an event handler is shown in the standard error
    // report, and the program goes on.
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace kintora::ui
