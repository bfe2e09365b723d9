#pragma once
#include <string>
#include <vector>

#include "platform/sql/SqlStatus.h"

namespace platform {
class SqlConnection;
}

namespace mellowcap {

// The save file taken as hostile input (a file from another device or from the server): it is
// opened read-only with the engine's defensive mode on and trusted schema off, must pass the
// engine's integrity check, and must hold exactly the save table — the table with its three
// columns and the key's own index, no other table, index, view or trigger — whose every type
// tag is one the store knows. Only then are its rows read; a fresh file made by our own code
// from those rows is what the game uses.
class SaveFileCheck {
 public:
  struct Row {
    std::string key;
    std::string value;
    std::string type;
  };
  struct Result {
    bool ok = false;
    std::string why;  // what was refused, for the log (never the file's contents)
    std::vector<Row> rows;
  };

  // Every file starts with these 16 bytes.
  static constexpr const char HEADER[] = "SQLite format 3";  // and its terminating NUL
  static constexpr size_t HEADER_SIZE = 16;
  static bool hasHeader(const std::string& bytes);

  // The statement that makes the save table.
  static std::string createTableSql(const std::string& table);

  // The shape of the save table in an open database: the columns key (the primary key), value
  // and type, all TEXT, in that order and nothing else. A table of that name in another shape is
  // damage: the store's statements would fail on it at every start. The import's check and the
  // open of the game's own save ask this same question.
  enum class Shape {
    Missing,     // no table of that name
    Sound,       // the save table
    Foreign,     // a table of that name in another shape
    Unreadable,  // the question failed (see status: a busy database, a damaged file)
  };
  struct TableShape {
    Shape shape = Shape::Unreadable;
    platform::SqlStatus status;
    std::string why;  // what is wrong with a foreign table, for the log
  };
  static TableShape tableShape(platform::SqlConnection& connection, const std::string& table);

  // Checks the file at `path` and reads the rows of `table`.
  static Result check(const std::string& path, const std::string& table);

  // Makes a new database at `path` (replacing any file there) holding `rows` in `table`.
  // False when anything failed; a half-made file is removed.
  static bool rebuild(const std::string& path, const std::string& table, const std::vector<Row>& rows);
};

}  // namespace mellowcap
