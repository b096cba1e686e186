#include "widgets/pictures.h"

#include <QIcon>
#include <QWidget>

namespace kintora::ui {

QPixmap picture(const QString& resource, QSize size, const QWidget* widget) {
    return QIcon(resource).pixmap(size, widget ? widget->devicePixelRatioF() : 1.0);
}

}  // namespace kintora::ui
