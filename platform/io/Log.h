#pragma once
#include <functional>
#include <string_view>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

// The runtime's log. By default warnings and errors go to standard error, and everything when
// the environment variable MELLOWCAP_LOG is set; tests install a sink to read what was logged.
using LogSink = std::function<void(LogLevel, std::string_view tag, std::string_view message)>;

void log(LogLevel level, std::string_view tag, std::string_view message);
inline void logInfo(std::string_view tag, std::string_view m) { log(LogLevel::Info, tag, m); }
inline void logWarning(std::string_view tag, std::string_view m) { log(LogLevel::Warning, tag, m); }
inline void logError(std::string_view tag, std::string_view m) { log(LogLevel::Error, tag, m); }

// Replaces the sink; an empty function restores the default one. Returns the previous sink.
LogSink setLogSink(LogSink sink);

}  // namespace platform
