/*
 * Holds static lists of rules that force a chosen code on matching opens or statement runs, shared
 * by all connections. Both lookups end in take(), which tries the rules in the order they were
 * added and uses up their counts.
 */
#include "platform/sql/SqlFaults.h"

namespace platform {

std::vector<SqlFaults::Rule> SqlFaults::openRules_;
std::vector<SqlFaults::Rule> SqlFaults::stepRules_;
uint64_t SqlFaults::steps_ = 0;

void SqlFaults::failOpen(const std::string& pathSuffix, int code, int times, OpenKind kind) {
  openRules_.push_back(Rule{pathSuffix, code, times, 0, kind});
}

void SqlFaults::failStatement(const std::string& sqlPart, int code, int times, int skip) {
  stepRules_.push_back(Rule{sqlPart, code, times, skip, OpenKind::Any});
}

void SqlFaults::reset() {
  openRules_.clear();
  stepRules_.clear();
  steps_ = 0;
}

uint64_t SqlFaults::statementsRun() { return steps_; }

// The first rule that fires wins. With skip 2 and times 1, the first two matches lower skip to 0,
// the third returns the code and lowers times to 0, and later ones pass. A negative times is not
// lowered.
int SqlFaults::take(std::vector<Rule>& rules, bool suffix, const std::string& subject, OpenKind kind) {
  for (Rule& r : rules) {
    if (r.kind != OpenKind::Any && r.kind != kind) continue;
    bool hit = suffix ? (subject.size() >= r.match.size() &&
                         subject.compare(subject.size() - r.match.size(), r.match.size(), r.match) == 0)
                      : subject.find(r.match) != std::string::npos;
    if (!hit || r.times == 0) continue;
    if (r.skip > 0) {
      --r.skip;
      continue;
    }
    if (r.times > 0) --r.times;
    return r.code;
  }
  return 0;
}

int SqlFaults::openFault(const std::string& path, bool readOnly) {
  if (openRules_.empty()) return 0;
  return take(openRules_, true, path, readOnly ? OpenKind::ReadOnly : OpenKind::ReadWrite);
}

int SqlFaults::statementFault(const std::string& sql) {
  ++steps_;
  if (stepRules_.empty()) return 0;
  return take(stepRules_, false, sql, OpenKind::Any);
}

}  // namespace platform
