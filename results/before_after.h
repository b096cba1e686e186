// Before and after: two records of the same job (an assessment and its follow-up
// after a change) compared on one page: both identifications and dates, each
// question's answer side by side with the changes marked, each score with its
// change, the total and the action level before and after, and both photos (as
// the records keep them, blurred where they were) with their angles. Saved and
// printed alike (page_document.h).
#pragma once

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <vector>

#include "core/posture_geometry.h"
#include "record/record.h"
#include "results/page_document.h"
#include "results/report_pages.h"

namespace kintora::report {

// A line of the comparison: what it is, its value before and after, and the
// change ("+2", "−1", "=" for a score; "cambia" or nothing for an answer).
struct ComparedLine {
    QString label;
    QString before;
    QString after;
    QString change;
    bool changed = false;
};

// A record's photo with its posture and the rows under it (the view and the
// angles); a null photo and `missing` when the record keeps none.
struct ComparedPhoto {
    QImage photo;
    posture::Posture posture;
    std::vector<Field> rows;
    QString note;
    QString missing;
};

struct BeforeAfterPage {
    QString title;
    QString written;
    QString beforeHeading, afterHeading;
    std::vector<Field> before, after;  // each record's identification, its date and its file
    QString answersHeading;
    std::vector<ComparedLine> answers;  // a line for each question
    QString scoresHeading;
    std::vector<ComparedLine> scores;  // the body parts', A, B, C, D and the total
    ComparedLine level;                // the action level
    QColor beforeColour, afterColour;  // the levels' colours (invalid for none)
    QString photosHeading;
    ComparedPhoto beforePhoto, afterPhoto;
    QString changedLegend;
    Footer footer;
};

// The comparison of `before` with `after`. Throws std::runtime_error with the
// reason when a photo does not decode.
BeforeAfterPage beforeAfterOf(const record::ListedRecord& before, const record::ListedRecord& after,
                              const QDateTime& written);

// Paints the page on `page`.
void paintBeforeAfter(Page& page, const BeforeAfterPage& content);

// The one page to paint (the document refers to `content`, which must outlive it).
PageDocument documentOf(const BeforeAfterPage& content);

// Writes the page to `path` as a PDF, whole or not at all; throws
// std::runtime_error naming the file ("No se pudo guardar el informe …").
void saveBeforeAfter(const QString& path, const BeforeAfterPage& content);

}  // namespace kintora::report
