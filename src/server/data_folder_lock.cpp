/*
 * Implements one exclusive, non-waiting file lock twice, with LockFileEx on Windows and flock
 * elsewhere. The open handle or descriptor is the whole state: it is stored only once the lock is
 * taken, so a set value means the lock is held, and releasing twice does no harm.
 */
#include "server/data_folder_lock.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace velkor {

DataFolderLock::~DataFolderLock() { release(); }

#ifdef _WIN32

Error DataFolderLock::acquire(const std::filesystem::path& file) {
  // A lock already held is given up first, so a failed second call leaves none.
  release();
  // Sharing read and write lets a second server open the file too, so the conflict shows up at the
  // lock call as unavailable.
  HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return Error::io_failed;
  OVERLAPPED whole{};
  if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole)) {
    // Read before CloseHandle, which may overwrite the last error.
    const DWORD failure = GetLastError();
    CloseHandle(handle);
    return failure == ERROR_LOCK_VIOLATION ? Error::unavailable : Error::io_failed;
  }
  _handle = handle;
  return Error::ok;
}

void DataFolderLock::release() {
  if (_handle == nullptr) return;
  OVERLAPPED whole{};
  UnlockFileEx(static_cast<HANDLE>(_handle), 0, MAXDWORD, MAXDWORD, &whole);
  CloseHandle(static_cast<HANDLE>(_handle));
  _handle = nullptr;
}

bool DataFolderLock::held() const { return _handle != nullptr; }

#else

Error DataFolderLock::acquire(const std::filesystem::path& file) {
  release();
  int fd;
  // O_CLOEXEC keeps an exec'd child from inheriting the descriptor and with it the lock.
  do fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return Error::io_failed;
  // flock belongs to this open file, not to the process: a second server in
  // the same process is refused as well as one in another process.
  int result;
  do result = ::flock(fd, LOCK_EX | LOCK_NB);
  while (result != 0 && errno == EINTR);
  if (result != 0) {
    // Saved before close, which may change errno.
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    return busy ? Error::unavailable : Error::io_failed;
  }
  _fd = fd;
  return Error::ok;
}

void DataFolderLock::release() {
  if (_fd < 0) return;
  ::flock(_fd, LOCK_UN);
  ::close(_fd);
  _fd = -1;
}

bool DataFolderLock::held() const { return _fd >= 0; }

#endif

}  // namespace velkor
