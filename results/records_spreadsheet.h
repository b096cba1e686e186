// A list of records exported as a spreadsheet (.xlsx): the columns of
// catalog::tableOf() under their titles, a bold header row that stays in sight
// (frozen), numbers as numbers and each action level's cell in its colour. Written through the
// spreadsheet module (xlsx/xlsx.h), which the program loads the first time it
// exports one.
#pragma once

#include <QString>
#include <vector>

#include "catalog/table.h"
#include "xlsx/xlsx.h"

namespace kintora::report {

// The worksheet of `table`, each action level's cell filled with its colour.
xlsx::Table spreadsheetOf(const catalog::Table& table);

// Writes the table of `rows` (their readable records) to `path` as a whole or
// not at all: on failure
// nothing is left at `path` (a file already there stays as it was) and
// std::runtime_error is thrown with a message in the program's language naming
// the file and the reason ("No se pudo guardar la hoja de cálculo "…": …").
void saveSpreadsheet(const QString& path, const std::vector<const catalog::Row*>& rows);

}  // namespace kintora::report
