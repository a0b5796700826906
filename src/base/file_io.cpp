#include "base/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <system_error>
#include <thread>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velkor {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t COPY_CHUNK = 64 * 1024;
// One system call moves at most this much (the Windows calls take an int).
constexpr std::size_t MAX_CALL_BYTES = 1 << 30;

// Thin wrappers over the system's file descriptors, so that the logic below
// is written once for every platform.
#ifdef _WIN32

int open_for_reading(const fs::path& path) { return _wopen(path.c_str(), _O_RDONLY | _O_BINARY); }

int create_for_writing(const fs::path& path, FileIO::Access) {
  return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
}

long long read_some(int fd, char* buffer, std::size_t size) {
  return _read(fd, buffer, static_cast<unsigned>(std::min(size, MAX_CALL_BYTES)));
}

long long write_some(int fd, const char* data, std::size_t size) {
  return _write(fd, data, static_cast<unsigned>(std::min(size, MAX_CALL_BYTES)));
}

bool sync_descriptor(int fd) { return _commit(fd) == 0; }
bool close_descriptor(int fd) { return _close(fd) == 0; }

bool regular_file_size(int fd, int64_t& size) {
  struct _stat64 info {};
  if (_fstat64(fd, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) return false;
  size = info.st_size;
  return true;
}

bool move_over(const fs::path& from, const fs::path& to) {
  return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// MOVEFILE_WRITE_THROUGH already waits for the rename to reach the disk.
bool sync_folder(const fs::path&) { return true; }

#else

int open_for_reading(const fs::path& path) {
  // Non-blocking so that a FIFO in its place cannot hang the open; regular
  // files ignore the flag.
  int fd;
  do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  while (fd < 0 && errno == EINTR);
  return fd;
}

int create_for_writing(const fs::path& path, FileIO::Access access) {
  // A stale file from an interrupted write (or a link planted in its place)
  // is removed, so the new one is always fresh and has the wanted mode.
  ::unlink(path.c_str());
  const mode_t mode = access == FileIO::Access::owner_only ? 0600 : 0666;
  int fd;
  do fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

long long read_some(int fd, char* buffer, std::size_t size) {
  return ::read(fd, buffer, std::min(size, MAX_CALL_BYTES));
}

long long write_some(int fd, const char* data, std::size_t size) {
  return ::write(fd, data, std::min(size, MAX_CALL_BYTES));
}

bool sync_descriptor(int fd) {
  int result;
  do result = ::fsync(fd);
  while (result != 0 && errno == EINTR);
  return result == 0;
}

// Linux closes the descriptor even when close reports EINTR: never retried.
bool close_descriptor(int fd) { return ::close(fd) == 0 || errno == EINTR; }

bool regular_file_size(int fd, int64_t& size) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  size = static_cast<int64_t>(info.st_size);
  return true;
}

bool move_over(const fs::path& from, const fs::path& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

bool sync_folder(const fs::path& folder) {
  int fd;
  do fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  int result;
  do result = ::fsync(fd);
  while (result != 0 && errno == EINTR);
  // Some file systems cannot sync a folder at all; that is no failure of ours.
  const bool synced = result == 0 || errno == EINVAL || errno == ENOTSUP;
  ::close(fd);
  return synced;
}

#endif

// Closes a descriptor on every path out of a function.
class Descriptor {
 public:
  explicit Descriptor(int fd) : _fd(fd) {}
  ~Descriptor() {
    if (_fd >= 0) close_descriptor(_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return _fd; }
  bool valid() const { return _fd >= 0; }
  // Closes now and tells whether the system accepted it.
  bool close() {
    const bool closed = close_descriptor(_fd);
    _fd = -1;
    return closed;
  }

 private:
  int _fd;
};

bool missing_file_error(int error) { return error == ENOENT || error == ENOTDIR; }

// Reads up to `size` bytes, retrying interrupted calls: the count, 0 at the
// end of the file, negative on failure.
long long read_retrying(int fd, char* buffer, std::size_t size) {
  long long count;
  do count = read_some(fd, buffer, size);
  while (count < 0 && errno == EINTR);
  return count;
}

bool write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const long long count = write_some(fd, data, size);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    data += count;
    size -= static_cast<std::size_t>(count);
  }
  return true;
}

// write_all with the test fault: half of the bytes reach the file, then the
// write fails, as on a full disk.
bool write_checked(int fd, std::string_view bytes) {
  if (FileIO::fault_at(FileIO::FaultPoint::write)) {
    write_all(fd, bytes.data(), bytes.size() / 2);
    return false;
  }
  return write_all(fd, bytes.data(), bytes.size());
}

void discard(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

fs::path folder_of(const fs::path& path) {
  const fs::path parent = path.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

// The atomic replacement shared by write_atomic and keep_bad_copy: `fill`
// writes the new content into the temporary file's descriptor.
Error replace_atomically(const fs::path& target, FileIO::Access access,
                         const std::function<bool(int fd)>& fill) {
  using Fault = FileIO::FaultPoint;
  const fs::path tmp = FileIO::tmp_path(target);
  Descriptor file(FileIO::fault_at(Fault::open_tmp) ? -1 : create_for_writing(tmp, access));
  if (!file.valid()) {
    discard(tmp);
    return Error::io_failed;
  }
  const bool written = fill(file.get());
  auto asked = FileIO::Clock::now();
  const bool synced = written && !FileIO::fault_at(Fault::sync) && sync_descriptor(file.get());
  FileIO::wait_out_disk(asked);
  const bool closed = file.close();
  if (!synced || !closed) {
    discard(tmp);
    return Error::io_failed;
  }
  asked = FileIO::Clock::now();
  if (FileIO::fault_at(Fault::rename) || !move_over(tmp, target)) {
    discard(tmp);
    return Error::io_failed;
  }
  FileIO::wait_out_disk(asked);
  asked = FileIO::Clock::now();
  const bool folder_synced = !FileIO::fault_at(Fault::folder_sync) && is_ok(FileIO::sync_folder(folder_of(target)));
  FileIO::wait_out_disk(asked);
  return folder_synced ? Error::ok : Error::io_failed;
}

fs::path with_suffix(const fs::path& path, const char* suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

}  // namespace

fs::path FileIO::tmp_path(const fs::path& path) { return with_suffix(path, ".tmp"); }

int FileIO::create_fresh(const fs::path& path, Access access) { return create_for_writing(path, access); }

fs::path FileIO::bad_copy_path(const fs::path& path) { return with_suffix(path, ".bad"); }

Error FileIO::read(const fs::path& path, std::size_t max_bytes, std::string& out) {
  out.clear();
  if (path.empty()) return Error::unavailable;
  Descriptor file(open_for_reading(path));
  if (!file.valid()) return missing_file_error(errno) ? Error::unavailable : Error::io_failed;
  int64_t size = 0;
  if (!regular_file_size(file.get(), size)) return Error::io_failed;
  if (static_cast<uint64_t>(size) > max_bytes) return Error::too_large;

  // The size is only a hint (the file may grow meanwhile, and some files
  // report 0): read to the end, never holding more than the cap.
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::size_t filled = 0;
  while (true) {
    if (filled == bytes.size()) {
      char extra = 0;
      const long long count = read_retrying(file.get(), &extra, 1);
      if (count < 0) return Error::io_failed;
      if (count == 0) break;
      if (filled == max_bytes) return Error::too_large;
      bytes.resize(std::min(max_bytes, std::max(filled * 2, COPY_CHUNK)));
      bytes[filled++] = extra;
      continue;
    }
    const long long count = read_retrying(file.get(), bytes.data() + filled, bytes.size() - filled);
    if (count < 0) return Error::io_failed;
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
  }
  bytes.resize(filled);
  out = std::move(bytes);
  return Error::ok;
}

Error FileIO::write_atomic(const fs::path& path, std::string_view bytes, Access access) {
  if (path.empty()) return Error::invalid_data;
  return replace_atomically(path, access, [bytes](int fd) { return write_checked(fd, bytes); });
}

Error FileIO::keep_bad_copy(const fs::path& path) {
  if (path.empty()) return Error::invalid_data;
  Descriptor source(open_for_reading(path));
  if (!source.valid()) return missing_file_error(errno) ? Error::unavailable : Error::io_failed;
  int64_t unused_size = 0;
  if (!regular_file_size(source.get(), unused_size)) return Error::io_failed;

  std::string chunk(COPY_CHUNK, '\0');
  const auto copy = [&](int fd) {
    while (true) {
      const long long count = read_retrying(source.get(), chunk.data(), chunk.size());
      if (count < 0) return false;
      if (count == 0) return true;
      if (!write_checked(fd, std::string_view(chunk.data(), static_cast<std::size_t>(count)))) return false;
    }
  };
  return replace_atomically(bad_copy_path(path), Access::everyone, copy);
}

Error FileIO::list(const fs::path& folder, std::vector<std::string>& names) {
  names.clear();
  std::error_code error;
  fs::directory_iterator entry(folder, error);
  if (error) {
    const bool missing = error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
    return missing ? Error::unavailable : Error::io_failed;
  }
  try {
    for (; entry != fs::directory_iterator(); entry.increment(error)) {
      if (error) break;
      // UTF-8 on every platform (Windows names are wide).
      const std::u8string name = entry->path().filename().u8string();
      names.emplace_back(name.begin(), name.end());
    }
  } catch (const std::exception&) {
    error = std::make_error_code(std::errc::io_error);
  }
  if (error) {
    names.clear();
    return Error::io_failed;
  }
  std::sort(names.begin(), names.end());
  return Error::ok;
}

bool FileIO::exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

Error FileIO::remove(const fs::path& path) {
  if (path.empty()) return Error::invalid_data;
  std::error_code error;
  fs::remove(path, error);
  if (error && error != std::errc::no_such_file_or_directory) return Error::io_failed;
  return Error::ok;
}

Error FileIO::ensure_folder(const fs::path& path) {
  if (path.empty()) return Error::invalid_data;
  std::error_code error;
  fs::create_directories(path, error);
  if (!fs::is_directory(path, error)) return Error::io_failed;
  return Error::ok;
}

void FileIO::wait_out_disk(Clock::time_point asked) {
  if (_disk_wait.count() > 0) std::this_thread::sleep_until(asked + _disk_wait);
}

Error FileIO::sync_folder(const fs::path& folder) {
  return velkor::sync_folder(folder) ? Error::ok : Error::io_failed;
}

}  // namespace velkor
