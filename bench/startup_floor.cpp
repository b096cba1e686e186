// The floor of the start-up benchmark: the least a Qt Widgets program does for the
// job of Kintora's start-up, leaving out its ten hidden windows.
//  - A maximized window decodes the backdrop JPEG with libjpeg, straight into the
//    pixel format the screen takes, and draws it stretched over its whole client
//    area with smooth scaling.
//  - Once it shows, it opens a modal dialog laid out like the checklist: a menu bar,
//    14 labels in the same fonts and texts, 9 icon buttons, 8 hidden pictures and
//    one button with an icon. Each picture is decoded once.
// Both end where kintora_startup_probe ends: once both windows have painted, the
// dialog is closed, then the window, and the program exits with code 0.
// clang-format off
#include <cstdio>  // jpeglib.h uses FILE and size_t without including them
#include <jpeglib.h>
// clang-format on

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <bit>
#include <cstdlib>

namespace {

QImage decodeJpeg(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) std::exit(1);
    const QByteArray bytes = file.readAll();
    jpeg_decompress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = std::endian::native == std::endian::little ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_start_decompress(&info);
    QImage image(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

// Sizes are in pixels, not points, so the text keeps its size whatever the screen's DPI. The style
// hint steers Qt to another sans serif where the family is missing.
QFont liberation(int pixelSize, bool bold = false, bool underline = false) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

class Dialog : public QDialog {
public:
    Dialog() {
        setWindowTitle(QStringLiteral("KINTORA "));
        setModal(true);
        auto* menu = new QMenuBar(this);
        menu->setNativeMenuBar(false);
        menu->addAction(QStringLiteral("Acerca de..."));
        const int menuHeight = menu->sizeHint().height();
        menu->setGeometry(0, 0, 469, menuHeight);
        auto* client = new QWidget(this);
        client->setGeometry(0, menuHeight, 469, 401);
        setFixedSize(469, 401 + menuHeight);

        const QFont heading = liberation(11, true, true), area = liberation(12, true),
                    subject = liberation(11, true), step = liberation(11);
        const struct {
            int x, y;
            const QFont* font;
            const char* text;
        } labels[] = {
            {80, 16, &heading, "1.- FACTOR DE RIESGO REFERENTE A LA POSTURA."},
            {104, 48, &area, "Área A: "},
            {160, 48, &subject, "Extremidades superiores."},
            {120, 72, &step, "A.1.- Posición del brazo."},
            {120, 96, &step, "A.2.- Posición del antebrazo."},
            {120, 120, &step, "A.3.- Laterización de la muñeca."},
            {104, 152, &area, "Área B:"},
            {160, 152, &subject, "cuello, tronco, extremidades inferiores."},
            {120, 176, &step, "B.1.- Posición del cuello."},
            {120, 200, &step, "B.2.- Posición del tronco."},
            {120, 224, &step, "B.3.- Posición de las piernas."},
            {80, 264, &heading, "2.- FACTOR DE RIESGO POR CONTRACCIÓN ESTÁTICA DEL MÚSCULO."},
            {80, 296, &heading, "3.- FACTOR DE RIESGO POR FUERZAS."},
            {80, 332, &heading, "4.-PUNTUACIÓN FINAL DE LOS FACTORES DE RIESGO."},
        };
        for (const auto& l : labels) {
            auto* label = new QLabel(QString::fromUtf8(l.text), client);
            label->setFont(*l.font);
            label->move(l.x, l.y);
            label->adjustSize();
        }

        QIcon arrow;
        arrow.addFile(QStringLiteral(":/kintora/arrow.png"), QSize(), QIcon::Normal);
        arrow.addFile(QStringLiteral(":/kintora/arrow_disabled.png"), QSize(), QIcon::Disabled);
        const int buttonTops[] = {68, 92, 116, 172, 196, 220, 260, 292, 328};
        for (int top : buttonTops) {
            auto* button = new QToolButton(client);
            button->setAutoRaise(true);
            button->setIcon(arrow);
            button->setIconSize(QSize(16, 16));
            button->setGeometry(top < 250 ? 92 : 52, top, 25, 23);
            button->setEnabled(top != 328);
        }

        const QPixmap tick =
            QIcon(QStringLiteral(":/kintora/tick.png")).pixmap(QSize(16, 16), devicePixelRatioF());
        const QPoint tickAt[] = {{248, 68},  {260, 92},  {280, 292}, {444, 260},
                                 {276, 116}, {240, 172}, {244, 196}, {264, 220}};
        for (QPoint at : tickAt) {
            auto* picture = new QLabel(client);
            picture->setPixmap(tick);
            picture->setGeometry(at.x(), at.y(), 17, 21);
            picture->hide();
        }

        QIcon door;
        door.addFile(QStringLiteral(":/kintora/door.png"), QSize(), QIcon::Normal);
        door.addFile(QStringLiteral(":/kintora/door_disabled.png"), QSize(), QIcon::Disabled);
        auto* exit = new QPushButton(door, QStringLiteral("&Salir"), client);
        exit->setIconSize(QSize(18, 18));
        exit->setGeometry(197, 360, 75, 25);
    }
};

class Backdrop : public QWidget {
public:
    Backdrop()
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
          picture_(QPixmap::fromImage(decodeJpeg(QStringLiteral(":/kintora/backdrop.jpg")))) {
        setWindowTitle(QStringLiteral("Kintora"));
        // Qt skips clearing the background, so paintEvent has to cover the whole window, as it
        // does.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), picture_);
    }
    void showEvent(QShowEvent*) override {
        if (!opened_)
            QTimer::singleShot(0, this, [this] {
                opened_ = true;
                dialog_.exec();
            });
    }

public:
    Dialog dialog_;

private:
    QPixmap picture_;
    bool opened_ = false;
};

// Notes the first paint of each window; once both have painted, closes the dialog
// and then the window, which ends the program.
class EndPoint : public QObject {
public:
    explicit EndPoint(Backdrop* backdrop) : backdrop_(backdrop) {}

protected:
    // Installed on the application, the filter sees a paint before its receiver does. Returning
    // false lets the event go on to be painted.
    bool eventFilter(QObject* receiver, QEvent* e) override {
        if (e->type() == QEvent::Paint && receiver->isWidgetType() && !reached_) {
            // A child's paint counts for the window it sits in, so a label's paint marks the
            // dialog.
            const QWidget* window = static_cast<QWidget*>(receiver)->window();
            if (window == backdrop_) backdropPainted_ = true;
            if (window == &backdrop_->dialog_) dialogPainted_ = true;
            if (backdropPainted_ && dialogPainted_) {
                reached_ = true;
                // Queued because the paint that completes the pair has not yet been carried out.
                // The dialog goes first, which ends its nested loop.
                QTimer::singleShot(0, backdrop_, [b = backdrop_] {
                    b->dialog_.close();
                    b->close();
                    QCoreApplication::exit(0);
                });
            }
        }
        return false;
    }

private:
    Backdrop* backdrop_;
    bool backdropPainted_ = false, dialogPainted_ = false, reached_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/kintora/icon.png")));
    // Set before the windows are built, so their widgets start with this font.
    app.setFont(liberation(11));
    Backdrop backdrop;
    EndPoint endPoint(&backdrop);
    // Must come before the window is shown, or a first paint could be missed.
    app.installEventFilter(&endPoint);
    // This also fires inside the dialog's nested loop, and _Exit ends the process from there at
    // once. The non-zero code makes bench_startup report a failed run after 300,000 ms, five
    // minutes.
    QTimer::singleShot(300'000, [] {
        std::fputs("startup_floor: the windows did not both paint in time\n", stderr);
        std::_Exit(3);
    });
    backdrop.showMaximized();
    return app.exec();
}
