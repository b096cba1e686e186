// The overview of a folder of records over the open document: "Evaluaciones de
// una carpeta..." shows it (made the first time it is asked for); a record it
// asks for is opened as "Abrir..." opens one (asking first about unsaved
// changes), and "Nueva en el mismo puesto" starts a new record with the
// identification it keeps, asking first too. Its spreadsheet is written by the
// results' exporter, its job report and before and after by the "Evaluación"
// menu's reports, each asking where to save it.
#pragma once

#include <QObject>
#include <QPointer>

#include "record/record.h"

class TFormPpal;

namespace kintora::overview {
class OverviewWindow;
}

namespace kintora::app {

class RecordMenu;
class RecordReports;

class OverviewBinding : public QObject {
    Q_OBJECT
public:
    // Wires the checklist's "Evaluaciones de una carpeta..." and the document of
    // `menu`, whose child it becomes; the reports the window asks for are made by
    // `reports`.
    OverviewBinding(TFormPpal* checklist, RecordMenu* menu, RecordReports* reports);
    ~OverviewBinding() override;

    // The window, null until it is first asked for.
    overview::OverviewWindow* window() const;
    // Makes the window if need be, shows it, brings it forward and lists its
    // folder (asking for one the first time).
    void showWindow();

    // The window's requests.
    void open(const QString& path);
    void startAtSameWorkstation(const record::Identification& kept);

private:
    TFormPpal* checklist_;
    RecordMenu* menu_;
    RecordReports* reports_;
    QPointer<overview::OverviewWindow> window_;
};

}  // namespace kintora::app
