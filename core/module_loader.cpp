#include "core/module_loader.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>

namespace kintora {

namespace {

namespace fs = std::filesystem;

// Everything below is guarded by one mutex: loading is rare, and holding the lock
// through dlopen() is what makes two first loads of a module end in one.
std::mutex& lock() {
    static std::mutex m;
    return m;
}

// The folder set by setModuleFolder(); empty for the default.
std::string& folderOverride() {
    static std::string folder;
    return folder;
}

struct Loaded {
    const void* interface;
    int version;
};
std::map<std::string, Loaded, std::less<>>& loaded() {
    static std::map<std::string, Loaded, std::less<>> modules;
    return modules;
}

// A module's name becomes part of a file name: letters, digits and '_' only, so
// that no name can reach outside the modules folder.
bool validName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// The running program's own file, from the kernel: not argv[0], which the caller
// of exec() chooses, and not the environment.
std::string ownProgram() {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<size_t>(n) >= path.size()) return {};
    path.resize(static_cast<size_t>(n));
    return path;
}

std::string defaultFolder() {
    const std::string program = ownProgram();
    if (program.empty()) return {};
    return (fs::path(program).parent_path() / ".." / "lib" / "kintora" / "modules")
        .lexically_normal()
        .string();
}

std::string folderLocked() { return folderOverride().empty() ? defaultFolder() : folderOverride(); }

using VersionFunction = int (*)();
using InterfaceFunction = const void* (*)();

}  // namespace

std::string moduleFolder() {
    const std::lock_guard guard(lock());
    return folderLocked();
}

void setModuleFolder(std::string folder) {
    const std::lock_guard guard(lock());
    folderOverride() = std::move(folder);
}

std::string moduleFileName(std::string_view name) {
    if (!validName(name))
        throw std::invalid_argument("not a module name: \"" + std::string(name) + "\"");
    return "libkintora_" + std::string(name) + ".so";
}

const void* loadModule(std::string_view name, int version) {
    const std::string file = moduleFileName(name);
    const std::lock_guard guard(lock());
    if (const auto it = loaded().find(name); it != loaded().end()) {
        if (it->second.version != version)
            throw ModuleError(ModuleError::Kind::WrongVersion,
                              file + ": interface version " + std::to_string(it->second.version) +
                                  ", expected " + std::to_string(version));
        return it->second.interface;
    }

    const std::string folder = folderLocked();
    if (folder.empty())
        throw ModuleError(ModuleError::Kind::Missing,
                          file + ": the program's own folder is unknown");
    const std::string path = (fs::path(folder) / file).string();
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            throw ModuleError(ModuleError::Kind::Missing, path + ": no such file");
        throw ModuleError(ModuleError::Kind::Unloadable, path + ": " + std::strerror(error));
    }
    if (!S_ISREG(info.st_mode))
        throw ModuleError(ModuleError::Kind::Unloadable, path + ": not a regular file");

    // An absolute path: the dynamic linker searches nothing for the module itself.
    // RTLD_NOW, so that a module missing a symbol fails here rather than when a
    // function of it is first called. A module is never unloaded: its interface
    // is handed out for the rest of the process.
    dlerror();
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        throw ModuleError(ModuleError::Kind::Unloadable, why ? why : path);
    }
    const auto versionOf =
        reinterpret_cast<VersionFunction>(::dlsym(handle, "kintora_module_version"));
    const auto interfaceOf =
        reinterpret_cast<InterfaceFunction>(::dlsym(handle, "kintora_module_interface"));
    if (!versionOf || !interfaceOf)
        throw ModuleError(ModuleError::Kind::NotAModule,
                          path + ": lacks kintora_module_version or kintora_module_interface");
    const int found = versionOf();
    if (found != version)
        throw ModuleError(ModuleError::Kind::WrongVersion,
                          path + ": interface version " + std::to_string(found) + ", expected " +
                              std::to_string(version));
    const void* interface = interfaceOf();
    if (!interface) throw ModuleError(ModuleError::Kind::NotAModule, path + ": gives no interface");
    loaded().emplace(std::string(name), Loaded{interface, found});
    return interface;
}

bool isModuleLoaded(std::string_view name) {
    const std::lock_guard guard(lock());
    return loaded().find(name) != loaded().end();
}

}  // namespace kintora
