// Feeds arbitrary bytes through the line reader and the integer conversion, and
// through the loader on a temporary file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "error.h"
#include "score_tables.h"
#include "text_file.h"

namespace {
const std::filesystem::path& workDir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 ("kintora-fuzz-tables-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    kintora::LineSplitter lines(bytes);
    for (int i = 0; i < 64 && !lines.atEnd(); ++i) {
        const std::string line = lines.next();
        try {
            const std::int32_t v = kintora::strToInt(line);
            // A converted value written back in decimal converts to itself.
            if (kintora::strToInt(std::to_string(v)) != v) std::abort();
        } catch (const kintora::Error& e) {
            if (e.kind() != kintora::Error::Kind::InvalidInteger) std::abort();
        }
    }

    // The same bytes as all three table files.
    for (const char* name : {kintora::kTableAFile, kintora::kTableBFile, kintora::kTableCFile})
        std::ofstream(workDir() / name, std::ios::binary | std::ios::trunc).write(bytes.data(),
                                                                                  bytes.size());
    kintora::ScoreTables tables;
    try {
        kintora::loadTables(tables, workDir());
    } catch (const kintora::Error&) {
    }
    return 0;
}
