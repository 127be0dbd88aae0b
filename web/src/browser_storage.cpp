/*
 * Hands the copying to the page's script, skipping it while the write count is unchanged.
 */
#include "browser_storage.h"

#include <emscripten.h>

namespace hp {

void BrowserStorage::persist() {
    EM_ASM(Module.hidepointStorage.persist());
}

void BrowserStorage::persistIfWritten(std::uint64_t storeWrites) {
    if (storeWrites == persistedWrites_) return;
    persistedWrites_ = storeWrites;
    persist();
}

}  // namespace hp
