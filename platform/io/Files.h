#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/io/FileResult.h"

namespace platform {

// The application's folders and the files in them. The application folder holds what ships
// with the game (the data files under textfile/, the master database); the storage folder holds
// what the game writes (the save database and its backup). Callers name files by a plain name
// inside a folder; anything that would reach outside it is refused (FileError::BadName, with a
// warning in the log). Nothing here throws.
class Files {
 public:
  enum class Folder {
    Application,  // read-only by convention
    TextFiles,    // the application folder's textfile/
    Storage,
  };

  Files(std::string applicationDir, std::string storageDir);

  // The application folder: $MELLOWCAP_APP_DIR when set, else the folder of the executable.
  static std::string defaultApplicationDir();
  // The storage folder: $XDG_DATA_HOME/mellowcap, else ~/.local/share/mellowcap.
  static std::string defaultStorageDir();

  // The instance the game reaches; set by whoever creates it (the shell, a test), null before.
  static std::shared_ptr<Files> current();
  static void setCurrent(std::shared_ptr<Files> files);

  const std::string& folderPath(Folder folder) const;

  // The full path of a plain name in a folder, or BadName.
  FileResult<std::string> path(Folder folder, const std::string& name) const;

  bool exists(Folder folder, const std::string& name) const;
  FileResult<uint64_t> size(Folder folder, const std::string& name) const;
  // Modification time in milliseconds since 1970.
  FileResult<int64_t> modificationTime(Folder folder, const std::string& name) const;
  FileError setModificationTime(Folder folder, const std::string& name, int64_t msSince1970);

  // Replaces the destination as a whole: the copy is written beside it, synced and renamed over
  // it, so a crash leaves either the old or the new file.
  FileError copy(Folder fromFolder, const std::string& from, Folder toFolder, const std::string& to);
  // Removing a file that is not there is NotFound.
  FileError remove(Folder folder, const std::string& name);
  // Renames a file within its folder, replacing the destination; durable once it returns None.
  FileError rename(Folder folder, const std::string& from, const std::string& to);
  FileResult<std::string> readBytes(Folder folder, const std::string& name) const;
  // Written the same way as copy(): whole or not at all.
  FileError writeBytes(Folder folder, const std::string& name, const std::string& bytes);

  // Makes the folder (and its parents) when missing. Writes and copies do it themselves.
  FileError makeFolder(Folder folder) const;
  // Whether files can be made and written in the folder (it exists and we may write there).
  bool writable(Folder folder) const;

  // Free bytes for an unprivileged writer on the folder's volume (0 when it cannot be told).
  uint64_t freeSpace(Folder folder) const;
  // Test seam: a fixed answer for freeSpace, or nullopt for the real one.
  void setFreeSpaceOverride(std::optional<uint64_t> bytes) { freeSpaceOverride_ = bytes; }

 private:
  FileError writeWhole(const std::string& target, const std::function<bool(int fd)>& writeBody);

  std::string applicationDir_;
  std::string textDir_;
  std::string storageDir_;
  std::optional<uint64_t> freeSpaceOverride_;
};

}  // namespace platform
