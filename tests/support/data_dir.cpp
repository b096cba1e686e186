/*
 * Gives a test a temporary copy of the shipped data files and makes that folder the process's
 * current directory, so relative names reach copies it can alter. Overlapping objects must end in
 * reverse order, as each restores the directory it found.
 */
#include "tests/support/data_dir.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kintora::test {

namespace fs = std::filesystem;

fs::path shippedDataDir() { return KINTORA_DATA_DIR; }

DataDir::DataDir(Clip clip) : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "kintora-data-XXXXXX").string();
    // mkdtemp writes the real folder name over the X's in place, so pattern names the folder only
    // afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a data folder");
    dir_ = pattern;
    for (const char* name : {"area_a.dat", "area_b.dat", "area_c.dat", "vond_peq.avi"}) {
        if (clip == WithoutClip && std::string_view(name) == "vond_peq.avi") continue;
        fs::copy_file(shippedDataDir() / name, dir_ / name);
    }
    fs::current_path(dir_);
}

DataDir::~DataDir() {
    std::error_code ignored;
    // Leaves the folder before deleting it; file errors are dropped, not thrown from a destructor.
    fs::current_path(previous_, ignored);
    fs::remove_all(dir_, ignored);
}

void DataDir::remove(std::string_view name) const { fs::remove(path(name)); }

void DataDir::write(std::string_view name, std::string_view bytes) const {
    std::ofstream(path(name), std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
}

void DataDir::setFirstLine(std::string_view name, std::string_view line) const {
    std::ifstream in(path(name), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // The first CR and all after it stay: "5\r\n7" given "9" becomes "9\r\n7". Without a CR, the
    // line replaces the whole file.
    const std::size_t end = bytes.find('\r');
    write(name, std::string(line) + (end == std::string::npos ? std::string() : bytes.substr(end)));
}

}  // namespace kintora::test
