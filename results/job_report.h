// The report of a job: several records (the sides of a workstation's tasks, or
// any) in one PDF, a cover page first (the job's identification and a table of
// task and side with each score and action level, the higher side of each task
// marked where both were assessed) followed by each record's own pages, numbered
// over the whole document. Saved and printed alike (page_document.h).
#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "record/record.h"
#include "results/page_document.h"
#include "results/report.h"
#include "results/report_pages.h"

namespace kintora::report {

// The report of a record read from a file, as contentOf() gives an open
// document's; none when its answers make no score. Throws kintora::Error when
// the tables cannot score them.
std::optional<Content> contentOfRecord(const record::ListedRecord& listed,
                                       const QDateTime& written);

// A row of the cover's table: a record's task and side, its date, its scores
// (posture A and B, C and D, the total), its action level in its colour, and
// the mark of the higher side of its task (empty for none).
struct CoverRow {
    QString task;
    QString side;
    QString date;
    QStringList scores;
    QString level;
    QColor levelColour;  // invalid when there is no level
    QString mark;
};

struct CoverPage {
    QString title;
    QString written;
    std::vector<Field> job;  // the company, the workstation, how many records, when
    QString tableHeading;
    QStringList columns;
    std::vector<CoverRow> rows;
    QString legend;
    Footer footer;
};

struct JobReport {
    std::vector<CoverPage> cover;  // as many pages as its rows take
    std::vector<Pages> records;    // each record's pages, those that make a report
    int pageCount() const;
};

// How many of the cover's rows a page holds.
inline constexpr int kCoverRowsPerPage = 26;

// The report of `records`, in their order on the cover by task (each task's
// sides together) and their pages in the order given. Throws std::runtime_error
// with the reason when a record's photo does not decode.
JobReport jobReportOf(const std::vector<record::ListedRecord>& records, const QDateTime& written);

// The pages to paint, the cover's first.
PageDocument documentOf(const JobReport& report);

// Paints a cover page on `page`.
void paintCoverPage(Page& page, const CoverPage& cover);

// Writes the report to `path` as a whole or not at all; throws
// std::runtime_error naming the file ("No se pudo guardar el informe …").
void saveJobReport(const QString& path, const JobReport& report);

}  // namespace kintora::report
