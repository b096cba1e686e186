#include "core/score_tables.h"

#include <span>

#include "core/text_file.h"

namespace kintora {

ScoreTables& scoreTables() {
    static ScoreTables tables;
    return tables;
}

namespace {
// Reads one line a cell from `file` in file order, storing each cell as soon as its
// line converts.
void fill(const std::filesystem::path& file, std::span<std::int32_t> cells) {
    TextFile in(file);
    for (std::int32_t& cell : cells) cell = strToInt(in.readLine());
    in.close();
}
}  // namespace

void loadTables(ScoreTables& tables, const std::filesystem::path& dir) {
    fill(dir / kTableAFile, tables.a);
    fill(dir / kTableCFile, tables.c);
    fill(dir / kTableBFile, tables.b);
}

void loadTables() { loadTables(scoreTables(), {}); }

}  // namespace kintora
