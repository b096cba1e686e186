// A module that calls a function no library defines: the dynamic linker can only
// refuse it.
#include "core/module_loader.h"

extern "C" int kintora_test_defined_nowhere();

KINTORA_MODULE_EXPORT int kintora_module_version() { return kintora_test_defined_nowhere(); }

KINTORA_MODULE_EXPORT const void* kintora_module_interface() { return nullptr; }
