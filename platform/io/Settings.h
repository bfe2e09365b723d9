#pragma once
#include <filesystem>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The program's settings: the whole command line and the small settings file `settings.txt` in
// the storage folder, parsed into this one object.
//
// Command line (a value follows its flag as the next argument or after "=", both forms work):
//   --device ios|android|desktop   the device profile (default desktop)
//   --storage DIR                  the storage folder (default: the platform's own)
//   --server URL                   the game server
//   --headless                     no window, the virtual clock
//   --data-transfer                the first scene change opens the data-transfer dialog
//   --frames N                     frames to run headless
//   --script FILE                  the input script of the headless driver
//   --screenshot FILE              a PNG of the last frame
//   --dump-tree FILE               the display tree as text after the last frame
//   --seed N                       the random source's seed (default: fixed headless, fresh in
//                                  the window)
//   --help, -h                     the usage, and nothing else
// Any other argument is an error (listed in `errors`).
//
// Settings file: one `key=value` a line; blanks around key and value are dropped, lines that
// are empty or start with "#" are skipped. Every key lands in `values` (the game's addresses
// and hosts are read from there); `device` and `server` also set their fields unless the
// command line gave them: the command line wins.
//
// Nothing here throws; what could not be read is logged and listed in `errors`.
class Settings {
 public:
  static constexpr const char* kFileName = "settings.txt";
  // A settings file larger than this is not read: no real one comes near it.
  static constexpr size_t kMaxFileBytes = 64 * 1024;

  std::string device = "desktop";
  std::string storage;
  std::string server;
  bool headless = false;
  bool dataTransfer = false;
  int frames = 0;  // 0: not given
  std::string script;
  std::string screenshot;
  std::string dumpTree;

  bool help = false;
  // The random source's seed when the command line gave one.
  std::optional<uint64_t> seed;
  std::map<std::string, std::string, std::less<>> values;
  std::vector<std::string> errors;

  // argv[0] is the program and is skipped.
  static Settings fromCommandLine(int argc, const char* const* argv);
  static Settings fromArguments(const std::vector<std::string>& args);

  // Reads a settings file into this object. A missing file is no error (nothing to read);
  // false when the file exists but could not be read, is no regular file (a pipe, a device, a
  // folder) or is larger than kMaxFileBytes: then nothing of it is taken. A leading UTF-8 byte
  // order mark is skipped.
  bool readFile(const std::filesystem::path& file);

  // A value of the settings file, or the fallback.
  std::string value(std::string_view key, std::string_view fallback = {}) const;

  bool ok() const { return errors.empty(); }

  // The running program's settings; defaults until set. `reset` restores the defaults (tests).
  static Settings& current();
  static void setCurrent(Settings settings);
  static void reset();

 private:
  // A problem of the settings file: logged and listed.
  void error(std::string message);
  // A problem of the command line: listed only (the shell prints it once, with the usage).
  void argumentError(std::string message);
  bool setDevice(std::string_view name);

  bool deviceGiven_ = false;
  bool serverGiven_ = false;
};

}  // namespace platform
