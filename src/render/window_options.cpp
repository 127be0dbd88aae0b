/*
 * Supplies the default asset folder from a path fixed when the program is compiled.
 */
#include "render/window_options.h"

#ifndef HP_GENERATED_DIR
#error "HP_GENERATED_DIR must name the folder the asset generators write"
#endif

namespace hp {

std::filesystem::path WindowOptions::defaultGeneratedDir() { return HP_GENERATED_DIR; }

}  // namespace hp
