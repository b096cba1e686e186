#include "widgets/pictures.h"

#include <QCoreApplication>
#include <QHash>
#include <QWidget>

namespace kintora::ui {

namespace {

// All use is on the GUI thread, so the cache needs no lock.
struct Cache {
    QHash<QString, QIcon> icons;       // by the pictures' names
    QHash<QString, QPixmap> pictures;  // by name, size and pixel density
};

Cache& cache() {
    static Cache kept;
    return kept;
}

// Called before the first entry goes in after a start or a release.
void releaseWithTheApplication() {
    const Cache& kept = cache();
    if (kept.icons.isEmpty() && kept.pictures.isEmpty()) qAddPostRoutine(releasePictures);
}

}  // namespace

QIcon icon(const QString& normal, const QString& disabled) {
    const QString key = disabled.isEmpty() ? normal : normal + QLatin1Char('\n') + disabled;
    if (auto found = cache().icons.constFind(key); found != cache().icons.cend()) return *found;
    QIcon made;
    made.addFile(normal, QSize(), QIcon::Normal);
    if (!disabled.isEmpty()) made.addFile(disabled, QSize(), QIcon::Disabled);
    releaseWithTheApplication();
    cache().icons.insert(key, made);
    return made;
}

QPixmap picture(const QString& resource, QSize size, const QWidget* widget) {
    const qreal density = widget ? widget->devicePixelRatioF() : 1.0;
    const QString key = QStringLiteral("%1 %2x%3 @%4")
                            .arg(resource)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(density);
    if (auto found = cache().pictures.constFind(key); found != cache().pictures.cend())
        return *found;
    const QPixmap made = icon(resource).pixmap(size, density);
    releaseWithTheApplication();
    cache().pictures.insert(key, made);
    return made;
}

void releasePictures() {
    Cache& kept = cache();
    kept.pictures.clear();
    kept.icons.clear();
}

}  // namespace kintora::ui
