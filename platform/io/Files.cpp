/*
 * Maps a folder and a plain name to a path and runs POSIX file calls on it, reporting failures as
 * FileError values. The methods that take a name pass it through path() first, so a refused name
 * never reaches the system. Whole-file writes and copies share writeWhole(), which fills a
 * temporary file, syncs it and renames it over the target. The current instance is a process-wide
 * shared pointer that has to be set before current() gives anything but null.
 */
#include "platform/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/io/Log.h"

namespace platform {

namespace {

std::shared_ptr<Files> g_current;

const char* kTag = "Files";

bool plainName(const std::string& name) {
  if (name.empty() || name == ".") return false;
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
  // Refuses ".." anywhere in the name, so "a..b" is turned down as well.
  if (name.find("..") != std::string::npos) return false;
  // An embedded null would cut the path short at c_str(), and the system would see another name
  // than the one checked.
  if (name.find('\0') != std::string::npos) return false;
  return true;
}

// Reads errno, so call it straight after the failed call, before anything else can change it.
FileError errnoError() { return (errno == ENOENT || errno == ENOTDIR) ? FileError::NotFound : FileError::Io; }

// Folder paths are joined with "/" later, so "/data//" becomes "/data"; the root "/" is kept, as
// an empty string would no longer name it.
std::string stripTrailingSlash(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

// Makes missing parents first by calling itself on the shorter path. With only "/a" present,
// "/a/b/c" recurses to "/a/b", then to "/a", which exists, and the folders b and c are made on the
// way back.
bool makeDirs(const std::string& dir) {
  if (dir.empty()) return false;
  struct stat st {};
  if (::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  size_t slash = dir.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !makeDirs(dir.substr(0, slash))) return false;
  // EEXIST counts as success because another process may make the folder between the stat above
  // and this call.
  return ::mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST;
}

bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    // write may take only part of the data, so the loop moves on by the count it reports.
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// A rename is recorded in the folder, so the folder itself is synced to make the new name survive
// a power loss. This is best effort: a failure here is not reported.
void syncFolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

const char* fileErrorText(FileError e) {
  switch (e) {
    case FileError::None: return "ok";
    case FileError::BadName: return "not a plain file name";
    case FileError::NotFound: return "no such file";
    case FileError::Io: return "input/output failure";
  }
  return "?";
}

// textDir_ is built from applicationDir_, which works because the class declares applicationDir_
// first; members are initialised in declaration order.
Files::Files(std::string applicationDir, std::string storageDir)
    : applicationDir_(stripTrailingSlash(std::move(applicationDir))),
      textDir_(applicationDir_ + "/textfile"),
      storageDir_(stripTrailingSlash(std::move(storageDir))) {}

std::string Files::defaultApplicationDir() {
  if (const char* env = std::getenv("MELLOWCAP_APP_DIR"); env && *env) return env;
  char buf[4096];
  // readlink adds no terminating null, so the string below is built from the returned length.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) {
    std::string exe(buf, static_cast<size_t>(n));
    size_t slash = exe.find_last_of('/');
    if (slash != std::string::npos) return slash == 0 ? "/" : exe.substr(0, slash);
  }
  return ".";
}

std::string Files::defaultStorageDir() {
  // A relative XDG_DATA_HOME is ignored and the choice falls through to HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/mellowcap";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/mellowcap";
  return "./mellowcap-data";
}

std::shared_ptr<Files> Files::current() { return g_current; }

void Files::setCurrent(std::shared_ptr<Files> files) { g_current = std::move(files); }

const std::string& Files::folderPath(Folder folder) const {
  switch (folder) {
    case Folder::Application: return applicationDir_;
    case Folder::TextFiles: return textDir_;
    case Folder::Storage: break;
  }
  return storageDir_;
}

FileResult<std::string> Files::path(Folder folder, const std::string& name) const {
  if (!plainName(name)) {
    logWarning(kTag, "refused file name \"" + name + "\": only plain names inside the folder are allowed");
    return FileResult<std::string>::failure(FileError::BadName);
  }
  return FileResult<std::string>::success(folderPath(folder) + "/" + name);
}

bool Files::exists(Folder folder, const std::string& name) const {
  auto p = path(folder, name);
  if (!p) return false;
  struct stat st {};
  // Only a regular file counts, so a folder of that name gives false.
  return ::stat(p.value.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FileResult<uint64_t> Files::size(Folder folder, const std::string& name) const {
  auto p = path(folder, name);
  if (!p) return FileResult<uint64_t>::failure(p.error);
  struct stat st {};
  if (::stat(p.value.c_str(), &st) != 0) return FileResult<uint64_t>::failure(errnoError());
  return FileResult<uint64_t>::success(static_cast<uint64_t>(st.st_size));
}

FileResult<int64_t> Files::modificationTime(Folder folder, const std::string& name) const {
  auto p = path(folder, name);
  if (!p) return FileResult<int64_t>::failure(p.error);
  struct stat st {};
  if (::stat(p.value.c_str(), &st) != 0) return FileResult<int64_t>::failure(errnoError());
  // Nanoseconds are cut down to whole milliseconds: 12 s and 345678901 ns give 12345.
  int64_t ms = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
  return FileResult<int64_t>::success(ms);
}

FileError Files::setModificationTime(Folder folder, const std::string& name, int64_t msSince1970) {
  auto p = path(folder, name);
  if (!p) return p.error;
  struct timespec times[2];
  times[0].tv_sec = 0;
  // Leaves the access time as it is; only the second entry, the modification time, is set.
  times[0].tv_nsec = UTIME_OMIT;
  int64_t sec = msSince1970 / 1000;
  int64_t rem = msSince1970 % 1000;
  // Division rounds toward zero, but tv_nsec must not be negative. For -1500 ms, sec is -1 and rem
  // is -500; the correction gives -2 s plus 500 ms.
  if (rem < 0) {
    rem += 1000;
    --sec;
  }
  times[1].tv_sec = static_cast<time_t>(sec);
  times[1].tv_nsec = static_cast<long>(rem * 1000000);
  if (::utimensat(AT_FDCWD, p.value.c_str(), times, 0) != 0) return errnoError();
  return FileError::None;
}

FileError Files::makeFolder(Folder folder) const {
  return makeDirs(folderPath(folder)) ? FileError::None : FileError::Io;
}

// Making a file in a folder needs search permission as well as write permission, hence both flags.
bool Files::writable(Folder folder) const { return ::access(folderPath(folder).c_str(), W_OK | X_OK) == 0; }

// The temporary file sits beside the target so that the rename stays within one folder and
// replaces the target in one step. Until then the old target is untouched, and a failure after
// opening removes the temporary file. The body must not close the descriptor, as that is done
// here.
FileError Files::writeWhole(const std::string& target, const std::function<bool(int fd)>& writeBody) {
  std::string temp = target + ".part";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errnoError();
  // The data must reach the disk before the rename; otherwise a crash could leave the new name on
  // incomplete contents.
  bool good = writeBody(fd) && ::fsync(fd) == 0;
  // close stands first in the condition so that it runs even when writing has failed.
  good = (::close(fd) == 0) && good;
  if (!good || ::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return FileError::Io;
  }
  syncFolderOf(target);
  return FileError::None;
}

FileError Files::copy(Folder fromFolder, const std::string& from, Folder toFolder, const std::string& to) {
  auto src = path(fromFolder, from);
  if (!src) return src.error;
  auto dst = path(toFolder, to);
  if (!dst) return dst.error;
  // Copying a file onto itself succeeds at once, without checking that the file exists.
  if (src.value == dst.value) return FileError::None;
  // Opened before the destination folder is made, so a missing source leaves nothing behind.
  int in = ::open(src.value.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errnoError();
  if (FileError e = makeFolder(toFolder); e != FileError::None) {
    ::close(in);
    return e;
  }
  FileError result = writeWhole(dst.value, [in](int out) {
    char buf[65536];
    for (;;) {
      ssize_t n = ::read(in, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return false;
      // A read of 0 bytes is the end of the file, which makes the copy complete.
      if (n == 0) return true;
      if (!writeAll(out, buf, static_cast<size_t>(n))) return false;
    }
  });
  ::close(in);
  if (result != FileError::None) logWarning(kTag, "copy of " + from + " to " + to + " failed");
  return result;
}

FileError Files::remove(Folder folder, const std::string& name) {
  auto p = path(folder, name);
  if (!p) return p.error;
  if (::unlink(p.value.c_str()) != 0) return errnoError();
  return FileError::None;
}

FileError Files::rename(Folder folder, const std::string& from, const std::string& to) {
  auto src = path(folder, from);
  if (!src) return src.error;
  auto dst = path(folder, to);
  if (!dst) return dst.error;
  if (::rename(src.value.c_str(), dst.value.c_str()) != 0) return errnoError();
  syncFolderOf(dst.value);
  return FileError::None;
}

FileResult<std::string> Files::readBytes(Folder folder, const std::string& name) const {
  auto p = path(folder, name);
  if (!p) return FileResult<std::string>::failure(p.error);
  int fd = ::open(p.value.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FileResult<std::string>::failure(errnoError());
  std::string out;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      // Bytes read before the failure are dropped, so a caller never gets part of a file as a
      // success.
      return FileResult<std::string>::failure(FileError::Io);
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return FileResult<std::string>::success(std::move(out));
}

FileError Files::writeBytes(Folder folder, const std::string& name, const std::string& bytes) {
  auto p = path(folder, name);
  if (!p) return p.error;
  if (FileError e = makeFolder(folder); e != FileError::None) return e;
  // The lambda holds only a reference to bytes, which is enough because writeWhole runs it before
  // returning.
  return writeWhole(p.value, [&bytes](int fd) { return writeAll(fd, bytes.data(), bytes.size()); });
}

uint64_t Files::freeSpace(Folder folder) const {
  if (freeSpaceOverride_) return *freeSpaceOverride_;
  std::string dir = folderPath(folder);
  struct statvfs vfs {};
  // The storage folder may not exist before the first write: ask about its nearest parent.
  while (::statvfs(dir.c_str(), &vfs) != 0) {
    size_t slash = dir.find_last_of('/');
    // Stops when no parent is left to try: at the root, or at a relative name without a slash.
    if (slash == std::string::npos || dir == "/") return 0;
    dir = slash == 0 ? "/" : dir.substr(0, slash);
  }
  // f_bavail counts blocks of f_frsize bytes; widening both first keeps the product in 64 bits.
  return static_cast<uint64_t>(vfs.f_bavail) * static_cast<uint64_t>(vfs.f_frsize);
}

}  // namespace platform
