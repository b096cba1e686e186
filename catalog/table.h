// Rows of records as a table, its columns listed once for every export of a list
// of records (the CSV, the spreadsheet, kintora-records): the identification (the
// date as yyyy-MM-dd), the side's key, each answer (an option's number, 0 for
// none; a box 1 when ticked, 0 when not), each body part's score, the posture
// scores, C, D, the grand score and the action level (empty while the answers
// give no score), whether there is a photo (1 or 0), the keys of the photo's
// points still unchecked (proposed and never confirmed or moved; separated by
// blanks, empty for none), and the file's path last. Each column has a key (the
// record file's own: an answer's "answers.<key>", a score's "scores.<key>") and a
// title for a reader (the identification's, the level's, the photo's, the
// unchecked points' and the file's in the program's language; the others their
// keys). Qt Core only; how a cell looks is the exporter's.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "catalog/record_list.h"

namespace kintora::catalog {

// A cell: a number, or a text (empty for nothing).
struct Cell {
    QString text;
    std::optional<double> number;

    // The cell as a CSV field or a filter reads it: the number written out.
    QString shown() const;
    bool operator==(const Cell&) const = default;
};

struct Table {
    QStringList keys;                     // in the columns' order
    QStringList titles;                   // the same columns, as a reader sees them
    std::vector<std::vector<Cell>> rows;  // each as long as the header
    // The column of the action level (a number from 1 to 4, or nothing).
    int actionLevelColumn = -1;
};

// The columns' keys, in their order.
QStringList columnKeys();

// The table of `rows`' readable records, in their order (rows that could not
// be read, and null ones, are left out).
Table tableOf(const std::vector<const Row*>& rows);

}  // namespace kintora::catalog
