// Feeds arbitrary bytes, written to temporary table files, through the line reader
// and the integer conversion, and through the loader.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/score_tables.h"
#include "core/text_file.h"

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

    // The same bytes as all three table files.
    for (const char* name : {kintora::kTableAFile, kintora::kTableBFile, kintora::kTableCFile})
        std::ofstream(workDir() / name, std::ios::binary | std::ios::trunc).write(bytes.data(),
                                                                                  bytes.size());
    // Line by line: every line either converts or fails with the conversion message.
    try {
        kintora::TextFile lines(workDir() / kintora::kTableAFile);
        for (int i = 0; i < 64; ++i) {
            try {
                const std::int32_t v = kintora::strToInt(lines.readLine());
                // A converted value written back in decimal converts to itself.
                if (kintora::strToInt(std::to_string(v)) != v) std::abort();
            } catch (const kintora::Error& e) {
                if (e.kind() != kintora::Error::Kind::InvalidInteger) std::abort();
            }
        }
        lines.close();
    } catch (const kintora::Error&) {
    }

    kintora::ScoreTables tables;
    try {
        kintora::loadTables(tables, workDir());
    } catch (const kintora::Error&) {
    }
    return 0;
}
