/*
 * Checks a web address, then records it or starts a launcher process for it, depending on the
 * mode. Launchers run on their own: their process ids are kept, and each later open collects those
 * that have ended without waiting for the rest. An address enters the request list only once it
 * was recorded or its launcher started.
 */
#include "platform/io/BrowserOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/io/Log.h"

extern char** environ;

namespace platform {

namespace {

// Only the text is folded to lower case, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

BrowserOpener& BrowserOpener::current() {
  static BrowserOpener opener;
  return opener;
}

bool BrowserOpener::acceptable(std::string_view address) {
  if (address.empty() || address.front() == '-') return false;
  for (const char c : address) {
    // Where char is signed, bytes from 0x80 up would compare below 0x20 and be refused without
    // this cast.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return false;
  }
  return startsWithNoCase(address, "http:") || startsWithNoCase(address, "https:");
}

BrowserOpener::Result BrowserOpener::open(std::string_view address) {
  reap();
  if (!acceptable(address)) {
    logWarning("browser", "refused to open an address that is not http or https: " +
                              std::string(address.substr(0, 200)));
    return Result::Refused;
  }
  std::string url(address);
  if (mode_ == Mode::Record) {
    logInfo("browser", "open " + url);
    requests_.push_back(std::move(url));
    return Result::Recorded;
  }

  std::string program = program_;
  char* argv[] = {program.data(), url.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (rc != 0) {
    logWarning("browser", "could not start " + program + ": " + std::strerror(rc));
    return Result::Failed;
  }
  children_.push_back(pid);
  logInfo("browser", "open " + url);
  requests_.push_back(std::move(url));
  return Result::Opened;
}

void BrowserOpener::reap() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    // waitpid gives 0 for a launcher still running, which stays in the list; ECHILD means there is
    // nothing left to collect.
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

void BrowserOpener::reset() {
  reap();
  mode_ = Mode::Record;
  program_ = "xdg-open";
  requests_.clear();
}

}  // namespace platform
