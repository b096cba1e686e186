// The spreadsheet module: writes a table to an .xlsx workbook through
// libxlsxwriter, loaded the first time someone exports one (core/module_loader.h),
// so that start-up pays neither for the module nor for the library. This header is
// all its callers see of it: plain C++, and including it links nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kintora::xlsx {

// A cell: a number (written as a number, so that a spreadsheet adds it up) or a
// text (UTF-8), with a fill colour (0xRRGGBB) when `fill` is set.
struct Cell {
    std::string text;
    std::optional<double> number;
    std::optional<std::uint32_t> fill;
};

// One worksheet: a header row, in bold and frozen so that it stays in sight, and
// the rows under it. A row may be shorter than the header.
struct Table {
    std::string sheetName;  // at most 31 characters, none of []:*?/\ ; "Hoja1" when empty
    std::vector<std::string> header;
    std::vector<std::vector<Cell>> rows;
};

// Why a workbook could not be written.
enum class Failure {
    None,
    Memory,       // no memory for it
    CreateFile,   // its file (or the library's temporary file) could not be made
    WriteFile,    // writing or closing its file failed (a full disk)
    InvalidData,  // a text too long for a cell, a bad sheet name, too many rows
};

// What a module of this version gives.
struct Interface {
    static constexpr const char* kModuleName = "xlsx";
    static constexpr int kVersion = 1;

    // Writes `table` as a workbook at `path` (a new file, or one replaced), the
    // library's temporary files in the same folder. On failure returns why, with
    // the library's own words in `detail` when given; what is left at `path` is
    // then no workbook and the caller removes it.
    Failure (*write)(const Table& table, const char* path, std::string* detail);
};

}  // namespace kintora::xlsx
