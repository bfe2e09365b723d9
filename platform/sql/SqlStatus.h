#pragma once
#include <string>

namespace platform {

// The outcome of a database call: the engine's result code (extended), its message, and what
// was being done when it failed.
struct SqlStatus {
  // Broad classes of engine failures that callers tell apart.
  enum class ErrorClass { None, Io, Full, Corrupt, NotADatabase, CantOpen, ReadOnly, Busy, Constraint, Misuse, Other };

  int code = 0;         // 0 is success; otherwise the engine's extended result code
  std::string message;  // the engine's message
  std::string detail;   // the operation and statement text it came from

  bool ok() const { return code == 0; }
  explicit operator bool() const { return ok(); }
  int primaryCode() const { return code & 0xff; }
  ErrorClass errorClass() const;
  // The engine's name of the code, e.g. "SQLITE_IOERR".
  std::string codeName() const;
  // One line with everything known: code name and number, message and detail.
  std::string describe() const;

  static SqlStatus success() { return {}; }
  // A failure with the engine's own message for that code.
  static SqlStatus failure(int code, std::string detail = {});
};

}  // namespace platform
