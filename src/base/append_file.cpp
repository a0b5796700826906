/*
 * Keeps one append-only descriptor together with the offset of its end. Two sets of helpers with
 * the same names, one for Windows and one for POSIX, hide the system calls, so the class methods
 * hold no platform code. Writing only hands bytes to the system; durability needs a later
 * successful sync. A descriptor of -1 means closed.
 */
#include "base/append_file.h"

#include "base/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velkor {

namespace fs = std::filesystem;

namespace {

// One system call moves at most this much (the Windows calls take an int).
constexpr std::size_t MAX_CALL_BYTES = 1 << 30;

#ifdef _WIN32

int open_appending(const fs::path& path, bool truncate) {
  // Without _O_BINARY each newline would grow to two bytes and the file would outrun the counted
  // position.
  const int flags = _O_WRONLY | _O_CREAT | _O_APPEND | _O_BINARY | (truncate ? _O_TRUNC : 0);
  return _wopen(path.c_str(), flags, _S_IREAD | _S_IWRITE);
}

long long write_some(int fd, const char* data, std::size_t size) {
  return _write(fd, data, static_cast<unsigned>(std::min(size, MAX_CALL_BYTES)));
}

bool sync_contents(int fd) { return _commit(fd) == 0; }
bool close_descriptor(int fd) { return _close(fd) == 0; }

int64_t descriptor_size(int fd) {
  struct _stat64 info {};
  return _fstat64(fd, &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}

#else

int open_appending(const fs::path& path, bool truncate) {
  const int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (truncate ? O_TRUNC : 0);
  int fd;
  do fd = ::open(path.c_str(), flags, 0666);
  while (fd < 0 && errno == EINTR);
  return fd;
}

long long write_some(int fd, const char* data, std::size_t size) {
  return ::write(fd, data, std::min(size, MAX_CALL_BYTES));
}

bool sync_contents(int fd) {
  int result;
#ifdef __linux__
  // The data and the size, without the times that fsync would also write.
  do result = ::fdatasync(fd);
  while (result != 0 && errno == EINTR);
#else
  do result = ::fsync(fd);
  while (result != 0 && errno == EINTR);
#endif
  return result == 0;
}

// Linux closes the descriptor even when close reports EINTR: never retried.
bool close_descriptor(int fd) { return ::close(fd) == 0 || errno == EINTR; }

int64_t descriptor_size(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}


#endif

}  // namespace

AppendFile::~AppendFile() { close(); }

// The source is left closed, so its destructor cannot close the descriptor now owned here.
AppendFile::AppendFile(AppendFile&& other) noexcept
    : _fd(std::exchange(other._fd, -1)), _position(std::exchange(other._position, 0)) {}

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
  // Without this test a self-move would close the very file it should keep.
  if (this != &other) {
    close();
    _fd = std::exchange(other._fd, -1);
    _position = std::exchange(other._position, 0);
  }
  return *this;
}

Error AppendFile::open(const fs::path& path, bool truncate) {
  // Runs before any check, so a failed open also leaves the object closed.
  close();
  if (path.empty()) return Error::invalid_data;
  std::error_code ignored;
  // Must be asked before opening, which creates the file. A failed query counts as missing and
  // merely causes an extra folder sync.
  const bool existed = fs::exists(path, ignored);
  const int fd = open_appending(path, truncate);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? Error::unavailable : Error::io_failed;
  const int64_t size = descriptor_size(fd);
  // A bare file name has no parent, so the current folder is synced.
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  if (size < 0 || (!existed && !is_ok(FileIO::sync_folder(folder)))) {
    close_descriptor(fd);
    return Error::io_failed;
  }
  // Members are set only once every step has succeeded.
  _fd = fd;
  // Read after any truncation: an existing 500-byte file starts at 500, a truncated one at 0.
  _position = size;
  return Error::ok;
}

int64_t AppendFile::size() const { return is_open() ? descriptor_size(_fd) : -1; }

bool AppendFile::write(std::string_view bytes) {
  if (!is_open()) return false;
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const long long count = write_some(_fd, data, left);
    if (count < 0 && errno == EINTR) continue;
    // A count of zero is a failure too; otherwise the loop could spin without progress.
    if (count <= 0) return false;
    data += count;
    left -= static_cast<std::size_t>(count);
    _position += count;
  }
  return true;
}

bool AppendFile::sync_data() { return is_open() && sync_contents(_fd); }

bool AppendFile::close() {
  if (!is_open()) return true;
  const bool closed = close_descriptor(_fd);
  // Forgotten even when closing failed, so the same number is never closed twice.
  _fd = -1;
  _position = 0;
  return closed;
}

}  // namespace velkor
