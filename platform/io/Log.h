#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

// The runtime's log. By default warnings and errors go to standard error, and everything when
// the environment variable MELLOWCAP_LOG is set; tests install a sink to read what was logged.
// Any thread may log: the sink hears one line at a time.
using LogSink = std::function<void(LogLevel, std::string_view tag, std::string_view message)>;

void log(LogLevel level, std::string_view tag, std::string_view message);
inline void logInfo(std::string_view tag, std::string_view m) { log(LogLevel::Info, tag, m); }
inline void logWarning(std::string_view tag, std::string_view m) { log(LogLevel::Warning, tag, m); }
inline void logError(std::string_view tag, std::string_view m) { log(LogLevel::Error, tag, m); }

// Outside text as a log line may quote it: in double quotes, at most `maxChars` characters
// (whole UTF-8 characters), control characters, quotes, backslashes and broken UTF-8 bytes
// escaped as \xNN, \" and \\, and the full size in bytes after it when it was cut. A huge or
// hostile text can thus neither flood the log nor forge its lines or drive the terminal.
std::string logExcerpt(std::string_view text, size_t maxChars = 64);

// Replaces the sink; an empty function restores the default one. Returns the previous sink.
LogSink setLogSink(LogSink sink);

}  // namespace platform
