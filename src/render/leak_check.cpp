#include "render/leak_check.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <string_view>

// Read by the leak checker at start-up: what the drivers allocate once and
// never free is theirs, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:_dri.so\n"; }

namespace hp {

void keepGraphicsDriversLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && std::string_view(info->dlpi_name).ends_with("_dri.so"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace hp
#else
namespace hp {

void keepGraphicsDriversLoaded() {}

}  // namespace hp
#endif
