#include "app/backdrop.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>

#include "app/checklist.h"
#include "app/forms.h"
#include "app/jpeg_image.h"
#include "widgets/error_report.h"
#include "widgets/fixed_dialog.h"
#include "widgets/pictures.h"

namespace {
constexpr QSize kDesignSize(760, 556);
}

namespace kintora::ui {

StretchedPicture::StretchedPicture(QWidget* parent) : QLabel(parent) {
    // The picture covers every pixel, so nothing beneath it need be drawn.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StretchedPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPixmap picture = pixmap();
    if (picture.isNull()) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), picture);
}

}  // namespace kintora::ui

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Kintora"));
    setWindowIcon(kintora::ui::icon(QStringLiteral(":/kintora/icon.png")));
    resize(kDesignSize);
    kintora::ui::centreOnScreen(this);

    Image1 = new kintora::ui::StretchedPicture(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The double-resolution picture only where the screen's pixels are that dense:
    // it takes four times as long to decode.
    QPixmap backdrop = QPixmap::fromImage(kintora::app::loadJpeg(
        devicePixelRatioF() > 1.0 ? QStringLiteral(":/kintora/backdrop@2x.jpg")
                                  : QStringLiteral(":/kintora/backdrop.jpg")));
    backdrop.setDevicePixelRatio(backdrop.width() / 640.0);
    Image1->setPixmap(backdrop);
    Image1->setGeometry(rect());
    Image1->setAccessibleName(QStringLiteral("Kintora"));
}

void TForm1::resizeEvent(QResizeEvent* e) {
    Image1->setGeometry(rect());
    QWidget::resizeEvent(e);
}

void TForm1::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Some platforms never activate a window (offscreen, a bare X server), so the
    // first show starts the checklist too; the flag keeps it to once.
    QMetaObject::invokeMethod(this, &TForm1::activateOnce, Qt::QueuedConnection);
}

void TForm1::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        QMetaObject::invokeMethod(this, &TForm1::activateOnce, Qt::QueuedConnection);
        QMetaObject::invokeMethod(this, &TForm1::returnToModalWindow, Qt::QueuedConnection);
    }
}

void TForm1::returnToModalWindow() {
    // While the checklist (or a window opened from it) is open, the backdrop answers
    // nothing; a window manager that ignores the windows' hints may even have
    // minimized the checklist, leaving the user nothing to click. Activating the
    // backdrop hands the activation back to the modal window on top, restoring the
    // modal windows that were minimized.
    QWidget* top = QApplication::activeModalWidget();
    if (!top) return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isModal() && w->isVisible() && (w->windowState() & Qt::WindowMinimized))
            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    top->raise();
    top->activateWindow();
}

void TForm1::activateOnce() {
    if (activated_ || !isVisible()) return;
    activated_ = true;
    kintora::ui::guarded([this] { FormActivate(); });
}

void TForm1::FormActivate() {
    repaint();
    if (TFormPpal* checklist = kintora::app::forms().FormPpal) checklist->exec();
}

void TForm1::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    // Closing the main window ends the program, leaving any modal loop still running.
    if (e->isAccepted()) QCoreApplication::exit(0);
}
