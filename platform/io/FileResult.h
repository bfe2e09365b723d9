#pragma once
#include <string>
#include <utility>

namespace platform {

// Why a file operation did not do what was asked.
enum class FileError {
  None,
  BadName,   // not a plain name inside the folder ("/", "\\", "..", an absolute path, empty)
  NotFound,  // the file (or the folder) is not there
  Io,        // the system refused or failed the operation
};

const char* fileErrorText(FileError e);

// A value, or the error that kept it from being made. Never throws.
template <class T>
struct FileResult {
  T value{};
  FileError error = FileError::None;

  bool ok() const { return error == FileError::None; }
  explicit operator bool() const { return ok(); }
  static FileResult success(T v) { return FileResult{std::move(v), FileError::None}; }
  static FileResult failure(FileError e) { return FileResult{T{}, e}; }
};

}  // namespace platform
