/*
 * Stores serialised values in one named file of the storage folder, going through the current
 * Files service at each operation. The constructor resolves the path once, and an empty path turns
 * every later operation into a no-op, so the service must exist before the object is built.
 */
#include "app/MyFile.h"

#include "platform/io/Files.h"
#include "platform/io/Log.h"
#include "store/ValueText.h"

namespace mellowcap {

namespace {

using Folder = platform::Files::Folder;

}  // namespace

MyFile::MyFile(std::string fileName) : name_(std::move(fileName)) {
  if (auto files = platform::Files::current()) {
    if (auto path = files->path(Folder::Storage, name_)) fileUrl_ = path.value;
  }
}

bool MyFile::writeBytes(const std::string& bytes) {
  auto files = platform::Files::current();
  if (!files || fileUrl_.empty()) return false;
  const platform::FileError error = files->writeBytes(Folder::Storage, name_, bytes);
  if (error != platform::FileError::None) {
    platform::logWarning("MyFile", name_ + " could not be written: " + platform::fileErrorText(error));
    return false;
  }
  return true;
}

bool MyFile::write_new(const Value& value) { return writeBytes(ValueText::write(value)); }

// Appends by rewriting: the held bytes are read, the new value is added and the whole is written
// back, so the cost grows with the file. A missing file counts as empty.
bool MyFile::write_append(const Value& value) {
  auto files = platform::Files::current();
  if (!files || fileUrl_.empty()) return false;
  std::string bytes;
  if (files->exists(Folder::Storage, name_)) {
    auto held = files->readBytes(Folder::Storage, name_);
    // Going on after a failed read would replace the held values with the new one alone.
    if (!held) return false;
    bytes = held.value;
  }
  return writeBytes(bytes + ValueText::write(value));
}

std::optional<Value> MyFile::read() const {
  auto files = platform::Files::current();
  if (!files || fileUrl_.empty() || !files->exists(Folder::Storage, name_)) return std::nullopt;
  auto bytes = files->readBytes(Folder::Storage, name_);
  if (!bytes) return std::nullopt;
  // Parsing starts at the first byte and stops after one value, so values added by write_append
  // are not returned. Only a parse failure is logged here.
  size_t pos = 0;
  auto value = ValueText::read(bytes.value, pos);
  if (!value) platform::logWarning("MyFile", name_ + " does not hold a value");
  return value;
}

void MyFile::_delete() {
  auto files = platform::Files::current();
  if (!files || fileUrl_.empty() || !files->exists(Folder::Storage, name_)) return;
  files->remove(Folder::Storage, name_);
}

bool MyFile::exists() const {
  auto files = platform::Files::current();
  return files && !fileUrl_.empty() && files->exists(Folder::Storage, name_);
}

}  // namespace mellowcap
