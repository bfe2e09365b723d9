/*
 * Reads the column list of one table and sorts the answer into missing, sound, foreign or
 * unreadable, without changing the database. Columns are matched by name and by whether they
 * belong to the primary key, in any order, and their declared types are not looked at.
 */
#include "store/SaveTableSchema.h"

#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlStatement.h"

namespace mellowcap {

SaveTableSchema::Result SaveTableSchema::check(platform::SqlConnection& connection, const std::string& table) {
  using Step = platform::SqlStatement::Step;
  Result result;
  platform::SqlStatement columns(connection, "SELECT name, pk FROM pragma_table_info(:table)");
  if (platform::SqlStatus bound = columns.bind(":table", table); !bound) {
    result.status = bound;
    return result;
  }
  bool key = false, value = false, type = false;
  int count = 0;
  for (;;) {
    const Step step = columns.step();
    if (step == Step::Error) {
      result.status = columns.status();
      return result;
    }
    if (step == Step::Done) break;
    // Unexpected columns are counted too: key, value, type and a fourth column set all three flags
    // but give 4, which makes the table foreign.
    ++count;
    const std::string name = columns.columnText(0);
    const bool primary = columns.columnInt(1) != 0;
    if (name == "key" && primary) key = true;
    else if (name == "value" && !primary) value = true;
    else if (name == "type" && !primary) type = true;
    else if (result.why.empty()) result.why = "unexpected column " + name + (primary ? " (primary key)" : "");
  }
  if (count == 0) {
    result.shape = Shape::Missing;
  } else if (key && value && type && count == 3) {
    result.shape = Shape::Sound;
  } else {
    result.shape = Shape::Foreign;
    // Reached without a reason when a column is simply absent, for instance when only key and
    // value exist.
    if (result.why.empty()) result.why = "the columns key (primary key), value and type are not all there";
  }
  return result;
}

}  // namespace mellowcap
