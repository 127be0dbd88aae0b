/*
 * Hides the pointer once but sets the lock again on every update.
 */
#include "camera/CursorLockHide.h"

#include "platform/input.h"

namespace hp {

HP_COMPONENT(CursorLockHide);

void CursorLockHide::start() { Input::setCursorVisible(false); }

void CursorLockHide::update() { Input::setCursorLocked(true); }

}  // namespace hp
