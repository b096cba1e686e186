// Code that only some users need (printing, the pose model) lives in modules of
// its own, shared objects the program loads the first time someone asks for
// them, so that start-up pays neither their linking nor their libraries. Plain
// C++ over dlopen.
//
// A module named "print" is the file "libkintora_print.so" in the modules folder.
// It exports two C functions:
//   extern "C" int kintora_module_version();           // its interface's version
//   extern "C" const void* kintora_module_interface(); // its interface, static
// The caller knows the interface's type and version for each name; a module whose
// version differs is refused, so an old module never runs behind a new program.
// KINTORA_MODULE_EXPORT declares the two functions in a module's source.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// Declares one of a module's two entry functions, exported whatever the module's
// default visibility.
#define KINTORA_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

namespace kintora {

// A module that could not be loaded. kind() says why, so that a caller can say it
// in the program's language; what() carries the details (the file, dlerror()).
class ModuleError : public std::runtime_error {
public:
    enum class Kind {
        Missing,       // no such file in the modules folder
        Unloadable,    // the file is there but the dynamic linker refused it
        NotAModule,    // it lacks the two entry functions
        WrongVersion,  // its interface is of another version
    };
    ModuleError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// The folder modules are read from: "../lib/kintora/modules" beside the running
// program's own folder (/usr/bin/kintora reads /usr/lib/kintora/modules), or the
// folder set by setModuleFolder(). Never taken from the environment or the
// working directory.
std::string moduleFolder();
// Replaces the folder (the tests, whose programs live elsewhere in the build
// tree); an empty string restores the default.
void setModuleFolder(std::string folder);

// The file of the module `name`: "libkintora_<name>.so". A name is lower-case
// letters, digits and '_' (at most 64); any other throws std::invalid_argument.
std::string moduleFileName(std::string_view name);

// Loads the module `name` once per process (later calls return the same
// interface at once) and returns its interface. Throws ModuleError, or
// std::invalid_argument for a malformed name. Thread-safe: concurrent first loads
// end in one load, and the others wait for it. A failed load is not remembered
// (a later call tries again); a file refused as no module or of another version
// stays mapped, as a loaded module does, for the rest of the process.
const void* loadModule(std::string_view name, int version);

// Whether the module `name` has been loaded by this process.
bool isModuleLoaded(std::string_view name);

// Typed form: `Interface` declares `static constexpr int kVersion` and
// `static constexpr const char* kModuleName`.
template <class Interface>
const Interface& module() {
    return *static_cast<const Interface*>(loadModule(Interface::kModuleName, Interface::kVersion));
}

}  // namespace kintora
