#include "fixed_dialog.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

#include "fonts.h"

namespace kintora::ui {

FixedDialog::FixedDialog(QWidget* parent, const QString& caption, QSize clientSize)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(caption);
    setWindowIcon(QIcon(QStringLiteral(":/kintora/icon.png")));
    setFont(msSansSerif(11));
    setFixedSize(clientSize);
    setSizeGripEnabled(false);
    setModal(true);
}

void FixedDialog::showEvent(QShowEvent* e) {
    centreOnScreen(this);
    QDialog::showEvent(e);
}

void centreOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect r = window->frameGeometry();
    r.moveCenter(screen->availableGeometry().center());
    window->move(r.topLeft());
}

void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(left, top, width, height);
}

}  // namespace kintora::ui
