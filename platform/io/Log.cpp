#include "platform/io/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace platform {

namespace {
LogSink g_sink;
// Lines come from the game's thread and its workers (the store's file work, the sounds made
// ahead); a sink that logs in turn is served on the same thread.
std::recursive_mutex g_logMutex;

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

namespace {
// The length of the well-formed UTF-8 character at the front of `t`, or 0.
size_t utf8Length(std::string_view t) {
  const auto b = static_cast<unsigned char>(t[0]);
  const size_t n = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
  if (b >= 0xF5 || n == 0 || t.size() < n) return 0;
  for (size_t i = 1; i < n; ++i) {
    if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80) return 0;
  }
  return n;
}
}  // namespace

std::string logExcerpt(std::string_view text, size_t maxChars) {
  static const char* const hex = "0123456789abcdef";
  std::string out = "\"";
  size_t i = 0;
  for (size_t chars = 0; i < text.size() && chars < maxChars; ++chars) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const size_t n = utf8Length(text.substr(i));
      // U+0080 to U+009F are control characters too (some terminals act on them).
      const bool control = n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
      if (n > 0 && !control) {
        out.append(text.substr(i, n));
        i += n;
        continue;
      }
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
    ++i;
  }
  out += '"';
  if (i < text.size()) out += " (" + std::to_string(text.size()) + " bytes)";
  return out;
}

void log(LogLevel level, std::string_view tag, std::string_view message) {
  std::lock_guard<std::recursive_mutex> lock(g_logMutex);
  if (g_sink) {
    g_sink(level, tag, message);
    return;
  }
  static const bool verbose = std::getenv("MELLOWCAP_LOG") != nullptr;
  if (level >= LogLevel::Warning || verbose) {
    std::fprintf(stderr, "[%s] %.*s: %.*s\n", levelName(level), static_cast<int>(tag.size()), tag.data(),
                 static_cast<int>(message.size()), message.data());
  }
}

LogSink setLogSink(LogSink sink) {
  std::lock_guard<std::recursive_mutex> lock(g_logMutex);
  LogSink previous = std::move(g_sink);
  g_sink = std::move(sink);
  return previous;
}

}  // namespace platform
