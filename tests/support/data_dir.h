// The one data-folder fixture of the window tests: a temporary folder holding
// the shipped table files and, unless told otherwise, the about box's clip. It is
// the process's working directory while the object lives, as the program's data
// folder is.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kintora::test {

class DataDir {
public:
    enum Clip { WithClip, WithoutClip };
    explicit DataDir(Clip clip = WithClip);
    ~DataDir();
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;

    const std::filesystem::path& path() const { return dir_; }
    std::filesystem::path path(std::string_view name) const { return dir_ / name; }

    void remove(std::string_view name) const;
    // Replaces a file's contents with `bytes`.
    void write(std::string_view name, std::string_view bytes) const;
    // Replaces a table file's first line, keeping the rest.
    void setFirstLine(std::string_view name, std::string_view line) const;

private:
    std::filesystem::path dir_;
    std::filesystem::path previous_;
};

// The shipped data folder of the source tree.
std::filesystem::path shippedDataDir();

}  // namespace kintora::test
