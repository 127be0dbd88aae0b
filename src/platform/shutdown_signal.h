#pragma once

namespace hp {

// SIGINT and SIGTERM only set a flag; the main loop sees it, flushes the
// profile and exits, since a signal handler may not touch the store itself.
void installShutdownSignals();
int shutdownSignal();  // 0 while none arrived

}  // namespace hp
