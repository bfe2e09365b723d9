/*
 * Sorts engine result codes into classes and puts them into words. Classes and names go by the low
 * eight bits, so an extended code falls under its base code, while describe() also prints the full
 * number.
 */
#include "platform/sql/SqlStatus.h"

#include <sqlite3.h>

namespace platform {

// For example, SQLITE_IOERR_READ is 266, and 266 & 0xff is 10, SQLITE_IOERR, so it is classed as
// Io.
SqlStatus::ErrorClass SqlStatus::errorClass() const {
  switch (primaryCode()) {
    case SQLITE_OK: return ErrorClass::None;
    case SQLITE_IOERR: return ErrorClass::Io;
    case SQLITE_FULL: return ErrorClass::Full;
    case SQLITE_CORRUPT: return ErrorClass::Corrupt;
    case SQLITE_NOTADB: return ErrorClass::NotADatabase;
    case SQLITE_CANTOPEN: return ErrorClass::CantOpen;
    case SQLITE_READONLY: return ErrorClass::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return ErrorClass::Busy;
    case SQLITE_CONSTRAINT: return ErrorClass::Constraint;
    case SQLITE_MISUSE: return ErrorClass::Misuse;
    default: return ErrorClass::Other;
  }
}

std::string SqlStatus::codeName() const {
  switch (primaryCode()) {
    case SQLITE_OK: return "SQLITE_OK";
    case SQLITE_ERROR: return "SQLITE_ERROR";
    case SQLITE_INTERNAL: return "SQLITE_INTERNAL";
    case SQLITE_PERM: return "SQLITE_PERM";
    case SQLITE_ABORT: return "SQLITE_ABORT";
    case SQLITE_BUSY: return "SQLITE_BUSY";
    case SQLITE_LOCKED: return "SQLITE_LOCKED";
    case SQLITE_NOMEM: return "SQLITE_NOMEM";
    case SQLITE_READONLY: return "SQLITE_READONLY";
    case SQLITE_INTERRUPT: return "SQLITE_INTERRUPT";
    case SQLITE_IOERR: return "SQLITE_IOERR";
    case SQLITE_CORRUPT: return "SQLITE_CORRUPT";
    case SQLITE_NOTFOUND: return "SQLITE_NOTFOUND";
    case SQLITE_FULL: return "SQLITE_FULL";
    case SQLITE_CANTOPEN: return "SQLITE_CANTOPEN";
    case SQLITE_PROTOCOL: return "SQLITE_PROTOCOL";
    case SQLITE_SCHEMA: return "SQLITE_SCHEMA";
    case SQLITE_TOOBIG: return "SQLITE_TOOBIG";
    case SQLITE_CONSTRAINT: return "SQLITE_CONSTRAINT";
    case SQLITE_MISMATCH: return "SQLITE_MISMATCH";
    case SQLITE_MISUSE: return "SQLITE_MISUSE";
    case SQLITE_RANGE: return "SQLITE_RANGE";
    case SQLITE_NOTADB: return "SQLITE_NOTADB";
    // A code without a case keeps its number: 23 becomes "SQLITE_23".
    default: return "SQLITE_" + std::to_string(primaryCode());
  }
}

// A failure made with code 10 and detail "step: X" reads "SQLITE_IOERR (10): disk I/O error [step:
// X]".
std::string SqlStatus::describe() const {
  if (ok()) return "ok";
  std::string out = codeName() + " (" + std::to_string(code) + "): " + message;
  if (!detail.empty()) out += " [" + detail + "]";
  return out;
}

SqlStatus SqlStatus::failure(int code, std::string detail) {
  SqlStatus s;
  s.code = code;
  // The text is looked up from the code alone, so this works without an open connection but gives
  // only the general wording; SqlConnection::lastError() has the message of the actual failure.
  s.message = sqlite3_errstr(code);
  s.detail = std::move(detail);
  return s;
}

}  // namespace platform
