#pragma once

namespace hp {

// Under AddressSanitizer: keeps the OpenGL driver's libraries (Mesa's
// *_dri.so) loaded to the end of the process, so the leak check at exit can
// name the memory a driver keeps for the life of the process and let it pass.
// Does nothing in other builds. Call once a context exists.
void keepGraphicsDriversLoaded();

}  // namespace hp
