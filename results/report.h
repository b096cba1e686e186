// The assessment report: one A4 page in PDF with who and what was assessed and on
// which side, the answers as the question windows show them with the posture
// pictures chosen, a body chart, the scores of the report the results window
// shows, the action level and the observations; and, when the record keeps a
// photo of the posture, the angle measured on it beside each answer it supports
// and a second page with the photo, its points, lines and angles. Written only
// when the evaluator asks for it.
//
// What the report says is gathered here (Content) and worded for its pages in
// report_content.h; the pages are painted from that wording alone
// (report_first_page.h, report_photo_page.h, through report_primitives.h), on a
// PDF or a printer alike (paintPage, paintPages).
#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

#include "core/assessment_description.h"
#include "core/scoring.h"
#include "record/record.h"
#include "results/report_pages.h"

class QIODevice;
class QPagedPaintDevice;

namespace kintora::record {
class Document;
}

namespace kintora::report {

struct Content {
    QDateTime written;
    AssessmentDescription questions;  // in the checklist's order
    ScoreReport scores;
    QString actionLevel;  // "Nivel de actuación N: ..."
    record::Identification identification;
    QString recordFile;                  // the record's file name; empty while it is unsaved
    std::optional<record::Photo> photo;  // the record's photo, with its points
    record::FromPhoto fromPhoto;         // the answers accepted from the photo
    // The summary of the video the photo is a frame of; none without one.
    std::optional<record::VideoSummary> video;
};

// The report of the answers the question windows describe as `questions`,
// scored as `scores`, of the assessment `identification` names, kept in the
// record file `recordPath` (empty when unsaved; only its name is shown).
Content gather(AssessmentDescription questions, const ScoreReport& scores, const QDateTime& written,
               record::Identification identification = {}, const QString& recordPath = {});

// The one way the program makes a report: of the document's record, its scores
// and its file, the answers worded as the question windows describe them
// (`questions`). None when the answers make no report; throws kintora::Error
// when the tables cannot score them.
std::optional<Content> contentOf(const record::Document& document, AssessmentDescription questions,
                                 const QDateTime& written);

// Where the body chart lies, in millimetres from the page's top-left corner.
QPointF bodyChartPosition();

// Sets up `device` (a PDF writer or a printer) for the page.
void setUpPage(QPagedPaintDevice& device);
// The report's pages: 1, and 1 more with the photo's, 1 more with the video's.
int pageCount(const Content& content);
// The number of the video's page (after the photo's); 0 when there is none.
int videoPageNumber(const Content& content);
// Sets up `device` for the page and paints the report's pages on it (a second
// one for the photo): those in the device's page ranges (a printer's range chosen
// in the print dialog) when it has any, else all. Throws std::runtime_error when
// the device cannot be painted on, the photo does not decode, or no page lies in
// the ranges. The PDF and the printer are painted by it alike.
void paintPage(QPagedPaintDevice& device, const Content& content);
// Sets up `device` for the page and paints `pages` on it, each there is, in
// order. Throws std::runtime_error when the device cannot be painted on or there
// is no page.
void paintPages(QPagedPaintDevice& device, const Pages& pages);

// Paints the page as a PDF onto `device`, which must be open for writing.
void write(QIODevice& device, const Content& content);

// Writes the report to `path` as a whole or not at all: on failure nothing is
// left at `path` (a file already there stays as it was) and std::runtime_error is
// thrown with a message naming the file.
void save(const QString& path, const Content& content);

// The colour that marks an action level (green, yellow, orange, red); the text
// says the level without it. Invalid for a number that is no level.
QColor levelColour(int level);

// The user's documents folder, or the home folder when there is none.
QString defaultFolder();

}  // namespace kintora::report
