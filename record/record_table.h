// Records as the rows of a table: one row a record, with the same columns a list
// of records is exported with (to a spreadsheet, a CSV file): the identification,
// the side and the date, every answer, every score and the action level, and the
// record's file last. Qt Core only; what a cell looks like (the action level's
// colour) is the exporter's.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "record/record.h"

namespace kintora::record {

// A record and the file it was read from.
struct ListedRecord {
    Record record;
    QString path;
};

// A cell: a number, or a text (empty for nothing).
struct TableCell {
    QString text;
    std::optional<double> number;

    bool operator==(const TableCell&) const = default;
};

struct RecordTable {
    QStringList header;
    std::vector<std::vector<TableCell>> rows;  // each as long as the header
    // The column of the action level (a number from 1 to 4, or nothing).
    int actionLevelColumn = -1;
};

// The table of `records`, in their order. The identification's columns are named
// in the program's language; the answers and the scores by their keys in a
// record file (docs/record-format.md). A record whose answers give no score has
// its scores and level empty; the scores are those of the loaded score tables
// (kintora::scoreTables()).
RecordTable recordTable(const std::vector<ListedRecord>& records);

}  // namespace kintora::record
