/*
 * Takes an flock lock on an open descriptor and keeps that descriptor as the sign that the lock is
 * held.
 */
#include "platform/io/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

FileLock::~FileLock() { release(); }

FileLock::Result FileLock::acquire(const std::string& path) {
  // An earlier lock is given up first, even if the new attempt then fails.
  release();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return Result::Failed;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Read before close, which may overwrite errno.
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    return busy ? Result::HeldElsewhere : Result::Failed;
  }
  fd_ = fd;
  return Result::Acquired;
}

void FileLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing lets go of the lock
  fd_ = -1;
}

}  // namespace platform
