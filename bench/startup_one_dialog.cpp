// A second reference for the start-up benchmark: a Qt Widgets program that shows
// one dialog holding one label, and ends once the dialog has painted.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>

namespace {

class Dialog : public QDialog {
protected:
    void paintEvent(QPaintEvent* e) override {
        QDialog::paintEvent(e);
        // Queued, so the paint under way is finished and flushed first.
        QTimer::singleShot(0, this, [] { QCoreApplication::exit(0); });
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Dialog dialog;
    dialog.setWindowTitle(QStringLiteral("Floor"));
    QLabel label(QStringLiteral("Floor"), &dialog);
    dialog.resize(469, 401);
    dialog.show();
    return app.exec();
}
