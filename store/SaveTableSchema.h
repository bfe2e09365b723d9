#pragma once
#include <string>

#include "platform/sql/SqlStatus.h"

namespace platform {
class SqlConnection;
}

namespace mellowcap {

// Whether a database holds the save table in the shape the store reads and writes: the columns
// `key` (the primary key), `value` and `type`, and nothing else. A table of that name in any
// other shape is damage: the store's statements would fail on it at every start. The open of
// the save and the check of an imported save ask the same question here.
class SaveTableSchema {
 public:
  enum class Shape {
    Missing,     // no table of that name
    Sound,       // the save table
    Foreign,     // a table of that name in another shape
    Unreadable,  // the question failed (see status: a busy database, a damaged file)
  };
  struct Result {
    Shape shape = Shape::Unreadable;
    platform::SqlStatus status;
    // What is wrong with a foreign table, for the log.
    std::string why;
  };

  static Result check(platform::SqlConnection& connection, const std::string& table);
};

}  // namespace mellowcap
