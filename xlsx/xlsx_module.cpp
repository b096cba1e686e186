// The spreadsheet module's one function, over libxlsxwriter.
#include <xlsxwriter.h>

#include <map>
#include <string>

#include "core/module_loader.h"
#include "xlsx/xlsx.h"

namespace kintora::xlsx {
namespace {

// Folds the library's codes into the few reasons a caller can tell apart. Codes not listed, such
// as a string over the length limit or a row out of range, become InvalidData.
Failure failureOf(lxw_error error) {
    switch (error) {
        case LXW_NO_ERROR:
            return Failure::None;
        case LXW_ERROR_MEMORY_MALLOC_FAILED:
            return Failure::Memory;
        case LXW_ERROR_CREATING_XLSX_FILE:
        case LXW_ERROR_CREATING_TMPFILE:
            return Failure::CreateFile;
        case LXW_ERROR_READING_TMPFILE:
        case LXW_ERROR_ZIP_FILE_OPERATION:
        case LXW_ERROR_ZIP_PARAMETER_ERROR:
        case LXW_ERROR_ZIP_BAD_ZIP_FILE:
        case LXW_ERROR_ZIP_INTERNAL_ERROR:
        case LXW_ERROR_ZIP_FILE_ADD:
        case LXW_ERROR_ZIP_CLOSE:
            return Failure::WriteFile;
        default:
            return Failure::InvalidData;
    }
}

// Creates the workbook, fills its one sheet and closes it, carrying the first error through to the
// end. Once the workbook exists no path returns early, because the close is also what frees it.
Failure write(const Table& table, const char* path, std::string* detail) {
    // The library's own temporary files go beside the workbook, not to the
    // system's temporary folder.
    std::string folder(path);
    const std::size_t slash = folder.find_last_of('/');
    // "out/a.xlsx" gives "out" and "a.xlsx" gives "."; for "/a.xlsx" the slash is at 0, so one
    // character is kept to give "/" and not an empty name.
    folder = slash == std::string::npos ? std::string(".") : folder.substr(0, slash ? slash : 1);
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    options.tmpdir = folder.data();
    lxw_workbook* book = workbook_new_opt(path, &options);
    if (!book) {
        if (detail) *detail = "workbook_new_opt failed";
        return Failure::Memory;
    }
    lxw_error error = LXW_NO_ERROR;
    // Later errors don't replace the first, so `detail` names the original cause and not something
    // that followed from it.
    auto keep = [&](lxw_error e) {
        if (error == LXW_NO_ERROR) error = e;
    };
    const std::string sheetName = table.sheetName.empty() ? "Hoja1" : table.sheetName;
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName.c_str());
    if (!sheet) {
        // A null sheet comes without a code, so this one stands for it and reaches the caller as
        // InvalidData.
        keep(LXW_ERROR_INVALID_SHEETNAME_CHARACTER);
    } else {
        lxw_format* bold = workbook_add_format(book);
        format_set_bold(bold);
        for (std::size_t c = 0; c < table.header.size(); ++c)
            keep(worksheet_write_string(sheet, 0, lxw_col_t(c), table.header[c].c_str(), bold));
        // One format per fill colour, shared by every cell of that colour.
        std::map<std::uint32_t, lxw_format*> fills;
        // Gives null for a cell without a fill, which the library takes as no format. The map only
        // borrows its pointers: the workbook owns the formats and frees them when closed.
        auto formatOf = [&](const Cell& cell) -> lxw_format* {
            if (!cell.fill) return nullptr;
            auto [it, added] = fills.try_emplace(*cell.fill, nullptr);
            if (added) {
                it->second = workbook_add_format(book);
                format_set_pattern(it->second, LXW_PATTERN_SOLID);
                format_set_bg_color(it->second, lxw_color_t(*cell.fill));
            }
            return it->second;
        };
        // An error, in the header too, stops the loop before the next row; the rest of the current
        // row is still tried.
        for (std::size_t r = 0; r < table.rows.size() && error == LXW_NO_ERROR; ++r) {
            // Row 0 is the header, so data row r goes to sheet row r + 1. The check comes before
            // the cast to the library's narrower row type, which could wrap a huge index.
            if (r + 1 >= LXW_ROW_MAX) {
                keep(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
                break;
            }
            const auto row = lxw_row_t(r + 1);
            for (std::size_t c = 0; c < table.rows[r].size(); ++c) {
                const Cell& cell = table.rows[r][c];
                lxw_format* format = formatOf(cell);
                // A number wins over a text in the same cell. A cell with neither is written only
                // when it has a fill, as a blank that carries the colour.
                if (cell.number)
                    keep(worksheet_write_number(sheet, row, lxw_col_t(c), *cell.number, format));
                else if (!cell.text.empty())
                    keep(worksheet_write_string(sheet, row, lxw_col_t(c), cell.text.c_str(),
                                                format));
                else if (format)
                    keep(worksheet_write_blank(sheet, row, lxw_col_t(c), format));
            }
        }
        worksheet_freeze_panes(sheet, 1, 0);
    }
    // Closing writes the file and frees the workbook, whatever came before.
    const lxw_error closed = workbook_close(book);
    // A failure to close, such as a full disk, counts only when nothing failed earlier.
    keep(closed);
    if (error != LXW_NO_ERROR && detail) *detail = lxw_strerror(error);
    return failureOf(error);
}

constexpr Interface kInterface{&write};

}  // namespace
}  // namespace kintora::xlsx

KINTORA_MODULE_EXPORT int kintora_module_version() { return kintora::xlsx::Interface::kVersion; }

// The type is lost here, so the caller must cast back to `const Interface*`. It points to a static
// constant: nothing to free, but valid only while the module stays loaded.
KINTORA_MODULE_EXPORT const void* kintora_module_interface() { return &kintora::xlsx::kInterface; }
