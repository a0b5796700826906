#include "server/staged_file_replace.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace velkor {

namespace {

using Fault = FileIO::FaultPoint;

#ifndef _WIN32
bool write_all(int fd, std::string_view bytes) {
  constexpr std::size_t MAX_CALL = 1 << 30;
  while (!bytes.empty()) {
    const ssize_t count = ::write(fd, bytes.data(), std::min(bytes.size(), MAX_CALL));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

bool sync_file(int fd) {
  int result;
  do result = ::fsync(fd);
  while (result != 0 && errno == EINTR);
  return result == 0;
}

// The disk starts taking the bytes now, so that the sync of the next step
// waits for less of them.
void start_writeback(int fd) {
#ifdef __linux__
  ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
  (void)fd;
#endif
}
#endif

void remove_quietly(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

}  // namespace

Error StagedFileReplace::begin(const std::filesystem::path& path, std::string_view bytes, FileIO::Access access) {
  abandon();
  if (path.empty()) return Error::invalid_data;
#ifdef _WIN32
  return FileIO::write_atomic(path, bytes, access);
#else
  _path = path;
  _tmp = FileIO::tmp_path(path);
  _fd = FileIO::fault_at(Fault::open_tmp) ? -1 : FileIO::create_fresh(_tmp, access);
  if (_fd < 0) {
    remove_quietly(_tmp);
    return Error::io_failed;
  }
  // The write fault point: half of the bytes are written, then it fails.
  const bool faulty = FileIO::fault_at(Fault::write);
  const bool written = write_all(_fd, faulty ? bytes.substr(0, bytes.size() / 2) : bytes) && !faulty;
  if (!written) {
    _close();
    remove_quietly(_tmp);
    return Error::io_failed;
  }
  start_writeback(_fd);
  _step = Step::sync;
  return Error::ok;
#endif
}

StagedFileReplace::Progress StagedFileReplace::advance() {
#ifndef _WIN32
  switch (_step) {
    case Step::idle:
      return Progress::done;
    case Step::sync: {
      const bool synced = !FileIO::fault_at(Fault::sync) && sync_file(_fd);
      if (!_close() || !synced) return _fail();
      _step = Step::rename;
      return Progress::pending;
    }
    case Step::rename:
      if (FileIO::fault_at(Fault::rename) || ::rename(_tmp.c_str(), _path.c_str()) != 0) return _fail();
      _step = Step::sync_folder;
      return Progress::pending;
    case Step::sync_folder: {
      _step = Step::idle;
      const bool synced = !FileIO::fault_at(Fault::folder_sync) &&
                          FileIO::sync_folder(_path.has_parent_path() ? _path.parent_path() : ".") == Error::ok;
      return synced ? Progress::done : Progress::failed;
    }
  }
#endif
  return Progress::done;
}

void StagedFileReplace::abandon() {
  if (_step == Step::idle) return;
  const bool renamed = _step == Step::sync_folder;
  _close();
  if (!renamed) remove_quietly(_tmp);
  _step = Step::idle;
}

StagedFileReplace::Progress StagedFileReplace::_fail() {
  abandon();
  return Progress::failed;
}

bool StagedFileReplace::_close() {
#ifndef _WIN32
  if (_fd < 0) return true;
  const int fd = _fd;
  _fd = -1;
  // Linux closes the descriptor even when close reports EINTR: never retried.
  return ::close(fd) == 0 || errno == EINTR;
#else
  return true;
#endif
}

}  // namespace velkor
