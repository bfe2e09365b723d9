/*
 * Swaps in a SIGHUP handler that only sets a flag, and puts the earlier handler back on
 * destruction.
 */
#include "platform/shell/HangupSignal.h"

#include <csignal>

namespace platform {

namespace {
// Of this type because the handler can interrupt the program between any two instructions.
volatile std::sig_atomic_t g_received = 0;
struct sigaction g_previous {};

extern "C" void noteHangup(int) { g_received = 1; }
}  // namespace

HangupSignal::HangupSignal() {
  g_received = 0;
  struct sigaction action {};
  action.sa_handler = noteHangup;
  sigemptyset(&action.sa_mask);
  sigaction(SIGHUP, &action, &g_previous);
}

HangupSignal::~HangupSignal() { sigaction(SIGHUP, &g_previous, nullptr); }

bool HangupSignal::received() const { return g_received != 0; }

}  // namespace platform
