#include "platform/shutdown_signal.h"

#include <csignal>

namespace hp {
namespace {
volatile std::sig_atomic_t received = 0;
extern "C" void onShutdownSignal(int sig) { received = sig; }
}  // namespace

void installShutdownSignals() {
    struct sigaction action {};
    action.sa_handler = onShutdownSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocking wait returns and the loop notices
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int shutdownSignal() { return received; }

}  // namespace hp
