#pragma once
#include <string>
#include <string_view>
#include <vector>
#include <sys/types.h>

namespace platform {

// Opens web addresses in the system browser. Only "http:" and "https:" addresses are opened
// (the scheme in any case); anything else ("javascript:", "file:", an address starting with
// "-", control characters) is refused with a log line.
//
// In the window build the address is handed to `xdg-open` as one argument of an argument
// vector (posix_spawnp, no shell). Headless runs and tests record the request instead.
class BrowserOpener {
 public:
  enum class Mode { Record, Spawn };
  enum class Result { Opened, Recorded, Refused, Failed };

  static BrowserOpener& current();

  Result open(std::string_view address);

  // Every address that `open` accepted, in order (recorded or started).
  const std::vector<std::string>& requests() const { return requests_; }

  Mode mode() const { return mode_; }
  void setMode(Mode mode) { mode_ = mode; }
  // The program started in Spawn mode ("xdg-open"); tests point it at a stand-in.
  void setProgram(std::string program) { program_ = std::move(program); }

  // Collects browser launchers that have ended. Runs on each `open` too.
  void reap();

  // Tests: Record mode, "xdg-open", no requests.
  void reset();

  static bool acceptable(std::string_view address);

 private:
  Mode mode_ = Mode::Record;
  std::string program_ = "xdg-open";
  std::vector<std::string> requests_;
  std::vector<pid_t> children_;
};

}  // namespace platform
