#include "platform/io/Settings.h"

#include <charconv>
#include <fstream>
#include <system_error>

#include "platform/io/DeviceProfile.h"
#include "platform/io/Log.h"

namespace platform {

namespace {

Settings& theSettings() {
  static Settings settings;
  return settings;
}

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
        s.error(std::string(flag) + " needs a value");
        return false;
      }
      out = args[++i];
      return true;
    };

    std::string v;
    if (flag == "--device") {
      if (takeValue(v) && s.setDevice(v)) s.deviceGiven_ = true;
    } else if (flag == "--storage") {
      takeValue(s.storage);
    } else if (flag == "--server") {
      if (takeValue(s.server)) s.serverGiven_ = true;
    } else if (flag == "--headless" && !hasInline) {
      s.headless = true;
    } else if (flag == "--frames") {
      if (takeValue(v)) {
        int n = 0;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        if (ec != std::errc() || end != v.data() + v.size() || n < 0) {
          s.error("--frames needs a whole number of frames, not \"" + v + "\"");
        } else {
          s.frames = n;
        }
      }
    } else if (flag == "--script") {
      takeValue(s.script);
    } else if (flag == "--screenshot") {
      takeValue(s.screenshot);
    } else if (flag == "--dump-tree") {
      takeValue(s.dumpTree);
    } else {
      s.unknown.emplace_back(arg);
    }
  }
  return s;
}

bool Settings::readFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return true;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error("could not read " + file.string());
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string_view text = trim(line);
    if (text.empty() || text.front() == '#') continue;
    const size_t eq = text.find('=');
    if (eq == std::string_view::npos || trim(text.substr(0, eq)).empty()) {
      error(file.filename().string() + " line " + std::to_string(number) + ": not key=value");
      continue;
    }
    const std::string key(trim(text.substr(0, eq)));
    const std::string value(trim(text.substr(eq + 1)));
    values[key] = value;
    if (key == "device" && !deviceGiven_) setDevice(value);
    if (key == "server" && !serverGiven_) server = value;
  }
  if (in.bad()) {
    error("could not read " + file.string());
    return false;
  }
  return true;
}

std::string Settings::value(std::string_view key, std::string_view fallback) const {
  const auto it = values.find(key);
  return it == values.end() ? std::string(fallback) : it->second;
}

Settings& Settings::current() { return theSettings(); }

void Settings::setCurrent(Settings settings) { theSettings() = std::move(settings); }

void Settings::reset() { theSettings() = Settings(); }

}  // namespace platform
