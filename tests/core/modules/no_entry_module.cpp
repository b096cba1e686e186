// A shared object in the modules folder without the two entry functions.
#include "core/module_loader.h"

KINTORA_MODULE_EXPORT int kintora_something_else() { return 1; }
