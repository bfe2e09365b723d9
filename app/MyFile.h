#pragma once
#include <optional>
#include <string>

#include "store/Value.h"

namespace mellowcap {

// One file of the storage folder that holds values, one serialised value per write. The name is
// a plain name inside the storage folder; a name that would reach outside it is refused (every
// operation then does nothing, `read` gives nothing). Nothing is opened before an operation.
class MyFile {
 public:
  explicit MyFile(std::string fileName);

  // Creates or empties the file and writes the value. False when the file cannot be written.
  bool write_new(const Value& value);
  // Adds the value after what the file holds. False when the file cannot be written.
  bool write_append(const Value& value);
  // The first value of the file; nothing when the file is missing or does not read as a value
  // (with a log line).
  std::optional<Value> read() const;
  // Deletes the file; nothing happens when it is not there.
  void _delete();
  bool exists() const;

  const std::string& fileUrl() const { return fileUrl_; }

 private:
  bool writeBytes(const std::string& bytes);

  std::string name_;
  // The file's full path, empty for a refused name.
  std::string fileUrl_;
};

}  // namespace mellowcap
