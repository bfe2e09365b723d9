/*
 * Builds one settings object from two sources: the arguments are parsed first into a fresh object,
 * then the settings file is read into that same object. The order matters, because parsing records
 * whether the arguments gave the device and the server, and the file read leaves fields so marked
 * alone. A bad argument or line does not stop the parsing; problems pile up in one list that
 * decides ok(). A single process-wide object holds the settings in force and is replaced as a
 * whole.
 */
#include "platform/io/Settings.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/io/DeviceProfile.h"
#include "platform/io/Log.h"

namespace platform {

namespace {

Settings& theSettings() {
  static Settings settings;
  return settings;
}

// The result is a view into the caller's text, so that text must outlive it; a text of blanks
// alone gives an empty view.
std::string_view trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

void Settings::error(std::string message) {
  logWarning("settings", message);
  errors.push_back(std::move(message));
}

void Settings::argumentError(std::string message) { errors.push_back(std::move(message)); }

bool Settings::setDevice(std::string_view name) {
  if (!DeviceProfile::preset(name)) {
    error("unknown device \"" + std::string(name) + "\" (ios, android or desktop)");
    return false;
  }
  device = std::string(name);
  return true;
}

Settings Settings::fromCommandLine(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    if (argv[i]) args.emplace_back(argv[i]);
  }
  return fromArguments(args);
}

Settings Settings::fromArguments(const std::vector<std::string>& args) {
  Settings s;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string_view flag = arg;
    std::string inlineValue;
    bool hasInline = false;
    if (arg.starts_with("--")) {
      const size_t eq = arg.find('=');
      if (eq != std::string_view::npos) {
        flag = arg.substr(0, eq);
        inlineValue = std::string(arg.substr(eq + 1));
        hasInline = true;
      }
    }
    // The value of a flag that takes one: after "=", else the next argument.
    const auto takeValue = [&](std::string& out) {
      if (hasInline) {
        out = inlineValue;
        return true;
      }
      if (i + 1 >= args.size()) {
        s.argumentError(std::string(flag) + " needs a value");
        return false;
      }
      // Moves the loop's own index on, so the value is not parsed again as an argument.
      out = args[++i];
      return true;
    };

    std::string v;
    if (flag == "--device") {
      if (takeValue(v)) {
        if (DeviceProfile::preset(v)) {
          s.device = v;
          // Set for a known name only: after a bad --device the file's device still applies.
          s.deviceGiven_ = true;
        } else {
          s.argumentError("unknown device \"" + v + "\" (ios, android or desktop)");
        }
      }
    } else if (flag == "--storage") {
      // An empty folder would silently mean the player's own save folder.
      if (takeValue(s.storage) && s.storage.empty()) s.argumentError("--storage needs a folder, not an empty text");
    } else if (flag == "--server") {
      // Even an empty value counts as given, so --server= keeps the file's server out.
      if (takeValue(s.server)) s.serverGiven_ = true;
    } else if (flag == "--headless" && !hasInline) {
      s.headless = true;
    } else if (flag == "--data-transfer" && !hasInline) {
      s.dataTransfer = true;
    } else if (flag == "--frames") {
      if (takeValue(v)) {
        int n = 0;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // from_chars stops at the first character it cannot use: "10x" yields 10 but ends before
        // the x, so the end is compared too. Empty and overflowing texts fail through ec.
        if (ec != std::errc() || end != v.data() + v.size() || n < 0) {
          s.argumentError("--frames needs a whole number of frames, not \"" + v + "\"");
        } else {
          s.frames = n;
        }
      }
    } else if (flag == "--script") {
      if (takeValue(s.script) && s.script.empty()) s.argumentError("--script needs a file, not an empty text");
    } else if (flag == "--screenshot") {
      takeValue(s.screenshot);
    } else if (flag == "--dump-tree") {
      takeValue(s.dumpTree);
    } else if (flag == "--seed") {
      if (takeValue(v)) {
        uint64_t n = 0;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        if (ec != std::errc() || end != v.data() + v.size()) {
          s.argumentError("--seed needs a whole number, not \"" + v + "\"");
        } else {
          s.seed = n;
        }
      }
    } else if ((flag == "--help" || flag == "-h") && !hasInline) {
      s.help = true;
    } else if (arg.starts_with("-")) {
      // Also reached by a switch with a value, such as --headless=1, since switches match only
      // without "=".
      s.argumentError("unknown option " + std::string(arg));
    } else {
      s.argumentError("unexpected argument \"" + std::string(arg) + "\"");
    }
  }
  return s;
}

// True means the file was gone through, not that its lines were good: malformed lines and unknown
// devices are added to errors while the remaining lines are still taken.
bool Settings::readFile(const std::filesystem::path& file) {
  std::error_code ec;
  // Follows links: a link to a device or a pipe is no settings file.
  const auto status = std::filesystem::status(file, ec);
  // Checked before ec, because status may set ec for a missing path too.
  if (status.type() == std::filesystem::file_type::not_found) return true;
  if (ec || status.type() != std::filesystem::file_type::regular) {
    error(file.string() + " is not a regular file; not read");
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error("could not read " + file.string());
    return false;
  }
  // One byte beyond the limit is enough to tell a file that is too large from one of exactly 65536
  // bytes, without reading it whole.
  std::string text(kMaxFileBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets eof and fail, which is the normal case; only bad means a
  // read error.
  if (in.bad()) {
    error("could not read " + file.string());
    return false;
  }
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxFileBytes) {
    error(file.string() + " is larger than " + std::to_string(kMaxFileBytes) + " bytes; not read");
    return false;
  }
  // An editor may start the file with a UTF-8 byte order mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);

  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const std::string_view t = trim(line);
    if (t.empty() || t.front() == '#') continue;
    // The first "=" splits, so in "link=a?b=c" the value is "a?b=c".
    const size_t eq = t.find('=');
    if (eq == std::string_view::npos || trim(t.substr(0, eq)).empty()) {
      error(file.filename().string() + " line " + std::to_string(number) + ": not key=value");
      continue;
    }
    const std::string key(trim(t.substr(0, eq)));
    const std::string value(trim(t.substr(eq + 1)));
    // A key given twice keeps its last value.
    values[key] = value;
    if (key == "device" && !deviceGiven_) setDevice(value);
    if (key == "server" && !serverGiven_) server = value;
  }
  return true;
}

std::string Settings::value(std::string_view key, std::string_view fallback) const {
  const auto it = values.find(key);
  return it == values.end() ? std::string(fallback) : it->second;
}

Settings& Settings::current() { return theSettings(); }

// Assigns into the one object, so references from current() stay valid and see the new values.
void Settings::setCurrent(Settings settings) { theSettings() = std::move(settings); }

void Settings::reset() { theSettings() = Settings(); }

}  // namespace platform
