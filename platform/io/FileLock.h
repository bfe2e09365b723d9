#pragma once
#include <string>

namespace platform {

// An advisory lock on a file, held from a successful acquire() until release() or destruction.
// Another holder of a lock on the same file, in this process or another one, makes acquire()
// fail at once; the lock goes with the process, so a crash never leaves it held.
class FileLock {
 public:
  FileLock() = default;
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  enum class Result { Acquired, HeldElsewhere, Failed };
  // Makes the file when missing and takes the lock without waiting.
  Result acquire(const std::string& path);
  void release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace platform
