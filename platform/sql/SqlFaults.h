#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Test seam of the database wrapper: makes opens or statements fail with a chosen engine code,
// and counts the statements that run. Production code never sets a fault; tests call reset()
// after use. The database calls consult it on every open and every statement run.
class SqlFaults {
 public:
  enum class OpenKind { Any, ReadOnly, ReadWrite };

  // Opens (of that kind) of a file whose path ends with `pathSuffix` fail with `code` (e.g.
  // SQLITE_CANTOPEN), `times` times (-1: until reset). SQLITE_READONLY on a read-write open
  // opens the file read-only instead, as the engine does with a write-protected file.
  static void failOpen(const std::string& pathSuffix, int code, int times = -1, OpenKind kind = OpenKind::Any);
  // Runs of statements whose text contains `sqlPart` fail at their first step with `code` (e.g.
  // SQLITE_IOERR, SQLITE_FULL): the first `skip` matching runs go normally, then `times` fail
  // (-1: until reset).
  static void failStatement(const std::string& sqlPart, int code, int times = -1, int skip = 0);
  static void reset();

  // Statement runs (also failed ones) since the last reset, over every connection.
  static uint64_t statementsRun();

  // Used by the wrapper: the injected code for this open or statement run, or 0.
  static int openFault(const std::string& path, bool readOnly);
  static int statementFault(const std::string& sql);

 private:
  struct Rule {
    std::string match;
    int code = 0;
    int times = -1;
    int skip = 0;
    OpenKind kind = OpenKind::Any;
  };
  static int take(std::vector<Rule>& rules, bool suffix, const std::string& subject, OpenKind kind);

  static std::vector<Rule> openRules_;
  static std::vector<Rule> stepRules_;
  static uint64_t steps_;
};

}  // namespace platform
