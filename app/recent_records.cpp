/*
 * Keeps the recent list and the last folder in the user's settings alone, opening them anew on
 * each call and holding nothing in memory between calls.
 */
#include "app/recent_records.h"

#include <QFileInfo>
#include <QSettings>

#include "results/report.h"

namespace kintora::app {

namespace {

QSettings userSettings() { return QSettings(QStringLiteral("kintora"), QStringLiteral("kintora")); }

const QString kRecentKey = QStringLiteral("records/recent");
const QString kFolderKey = QStringLiteral("files/lastFolder");

}  // namespace

QStringList RecentRecords::list() {
    QStringList list = userSettings().value(kRecentKey).toStringList();
    // Blank entries go before the cut, so that they take no place from a real path.
    list.removeAll(QString());
    if (list.size() > kCount) list.resize(kCount);
    return list;
}

void RecentRecords::remember(const QString& path) {
    QStringList recent = list();
    // Taken out first so that a path is listed once: A, B, C becomes C, A, B when C is remembered.
    // Paths are compared as text.
    recent.removeAll(path);
    recent.prepend(path);
    if (recent.size() > kCount) recent.resize(kCount);
    userSettings().setValue(kRecentKey, recent);
}

void RecentRecords::forget(const QString& path) {
    QStringList recent = list();
    recent.removeAll(path);
    userSettings().setValue(kRecentKey, recent);
}

QString RecentRecords::lastFolder() {
    const QString folder = userSettings().value(kFolderKey).toString();
    // A folder since deleted or unmounted gives way to the default.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    return report::defaultFolder();
}

void RecentRecords::rememberFolder(const QString& path) {
    userSettings().setValue(kFolderKey, QFileInfo(path).absolutePath());
}

}  // namespace kintora::app
