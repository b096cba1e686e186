#include "core/score_tables.h"

#include <span>

#include "core/text_file.h"

namespace kintora {

ScoreTables& scoreTables() {
    static ScoreTables tables;
    return tables;
}

namespace {
// Reads one line a cell from `in` in file order, storing each cell as soon as its
// line converts.
void fill(TextFile& in, std::span<std::int32_t> cells) {
    for (std::int32_t& cell : cells) cell = strToInt(in.readLine());
}

void fill(const std::filesystem::path& file, std::span<std::int32_t> cells) {
    TextFile in(file);
    fill(in, cells);
    in.close();
}

// Neck rows 1 to 5, then neck row 6 unless the file ends right after them, or
// holds nothing more than empty lines (a trailing line end an editor may add, with
// which such files have always loaded). Past line 60 the file's end is told from
// an empty line by looking for a next byte: once a file has ended, TextFile gives
// empty lines, which would not tell them apart.
void fillTableB(const std::filesystem::path& file, ScoreTables& tables) {
    TextFile in(file);
    const std::span<std::int32_t> cells(tables.b);
    fill(in, cells.first(ScoreTables::kCellsB));
    // Five rows until a sixth is stored whole: a row part old and part new is
    // never scored.
    tables.neckRowsB = ScoreTables::kNeck;
    if (!in.atEnd()) {
        const std::string first = in.readLine();
        bool onlyEmptyLines = first.empty();
        while (onlyEmptyLines && !in.atEnd()) onlyEmptyLines = in.readLine().empty();
        if (!onlyEmptyLines) {
            const std::span<std::int32_t> row6 =
                cells.subspan(ScoreTables::kCellsB, ScoreTables::kCellsBRow);
            row6.front() = strToInt(first);
            fill(in, row6.subspan(1));
            tables.neckRowsB = ScoreTables::kNeckMax;
        }
    }
    in.close();
}
}  // namespace

void loadTables(ScoreTables& tables, const std::filesystem::path& dir) {
    fill(dir / kTableAFile, tables.a);
    fill(dir / kTableCFile, tables.c);
    fillTableB(dir / kTableBFile, tables);
}

void loadTables() { loadTables(scoreTables(), {}); }

}  // namespace kintora
