#include "platform/io/Log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {

namespace {
LogSink g_sink;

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

void log(LogLevel level, std::string_view tag, std::string_view message) {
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
  LogSink previous = std::move(g_sink);
  g_sink = std::move(sink);
  return previous;
}

}  // namespace platform
