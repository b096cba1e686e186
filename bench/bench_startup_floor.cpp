// The floor for bench_startup: the least a Qt Widgets program does to put one
// dialog on screen. Prints one line once the dialog is shown, then ends.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Floor"));
    QLabel label(QStringLiteral("Floor"), &dialog);
    dialog.resize(469, 401);
    QTimer::singleShot(0, &dialog, [&] {
        std::fputs("dialog shown\n", stdout);
        std::fflush(stdout);
        dialog.close();
        app.quit();
    });
    dialog.show();
    return app.exec();
}
