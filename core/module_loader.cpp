/*
 * Finds a module's shared object, checks it and keeps its interface by name for later calls. One
 * mutex guards both the folder override and the table of loaded modules. loadModule() holds it
 * through the whole load, so a second caller waits and then finds the entry.
 */
#include "core/module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

namespace kintora {
namespace {

// Function-local statics are built on first use, so these three work even when called during
// another file's static initialisation.
std::mutex& lock() {
    static std::mutex m;
    return m;
}
std::string& folderOverride() {
    static std::string folder;
    return folder;
}
std::map<std::string, const void*, std::less<>>& loaded() {
    static std::map<std::string, const void*, std::less<>> modules;
    return modules;
}

std::string defaultFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "lib/kintora/modules";
    return (exe.parent_path().parent_path() / "lib" / "kintora" / "modules").string();
}

}  // namespace

std::string moduleFolder() {
    std::lock_guard guard(lock());
    return folderOverride().empty() ? defaultFolder() : folderOverride();
}

void setModuleFolder(std::string folder) {
    std::lock_guard guard(lock());
    folderOverride() = std::move(folder);
}

const void* loadModule(std::string_view name, int version) {
    // Fetched before the lock is taken: moduleFolder() locks the same mutex, which is not
    // recursive.
    const std::string folder = moduleFolder();
    std::lock_guard guard(lock());
    if (auto it = loaded().find(name); it != loaded().end()) return it->second;
    const std::string path = folder + "/libkintora_" + std::string(name) + ".so";
    // Tested apart from dlopen(), whose null result alone would not tell an absent file from a
    // refused one.
    if (::access(path.c_str(), F_OK) != 0)
        throw ModuleError(ModuleError::Kind::Missing, "no module " + path);
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        throw ModuleError(ModuleError::Kind::Unloadable, path + ": " + (why ? why : "not loadable"));
    }
    using VersionFn = int (*)();
    using InterfaceFn = const void* (*)();
    auto versionFn = reinterpret_cast<VersionFn>(::dlsym(handle, "kintora_module_version"));
    auto interfaceFn = reinterpret_cast<InterfaceFn>(::dlsym(handle, "kintora_module_interface"));
    if (!versionFn || !interfaceFn) {
        ::dlclose(handle);
        throw ModuleError(ModuleError::Kind::NotAModule, path + " lacks the module entry functions");
    }
    // The version is compared before interfaceFn() is called, so a mismatched module never hands
    // out its interface.
    if (const int v = versionFn(); v != version) {
        ::dlclose(handle);
        throw ModuleError(ModuleError::Kind::WrongVersion,
                          path + " has interface version " + std::to_string(v) + ", not " +
                              std::to_string(version));
    }
    const void* interface = interfaceFn();
    // The handle is deliberately left open from here on, because the stored pointer leads into the
    // module's own memory.
    loaded().emplace(std::string(name), interface);
    return interface;
}

bool isModuleLoaded(std::string_view name) {
    std::lock_guard guard(lock());
    return loaded().contains(name);
}

}  // namespace kintora
