#pragma once

namespace platform {

// Closing the terminal that started the game sends it SIGHUP, which would end the process on
// the spot and lose the session. While installed, a hang-up is only noted; the window's loop
// then closes the game the way a quit request does (the game saves, then the program exits).
class HangupSignal {
 public:
  HangupSignal();
  ~HangupSignal();
  HangupSignal(const HangupSignal&) = delete;
  HangupSignal& operator=(const HangupSignal&) = delete;

  // Whether a hang-up arrived since this object was made.
  bool received() const;
};

}  // namespace platform
