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

int open_folder(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  int fd;
  do fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// Some file systems cannot sync a folder at all; that is no failure of ours.
bool folder_synced(int result) { return result == 0 || result == -EINVAL || result == -ENOTSUP; }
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
  // The sync runs on its own until the next frame looks at it.
  if (_ring.available() && !_hand_over()) {
    _fail();
    return Error::io_failed;
  }
  return Error::ok;
#endif
}

StagedFileReplace::Progress StagedFileReplace::advance() {
  if (_step == Step::idle) return Progress::done;
  return _ring.available() ? _advance_handed() : _advance_waiting();
}

StagedFileReplace::Progress StagedFileReplace::_advance_waiting() {
#ifndef _WIN32
  const FileIO::Clock::time_point asked = FileIO::Clock::now();
  const int result = _call_now();
  FileIO::wait_out_disk(asked);
  switch (_step) {
    case Step::idle:
      return Progress::done;
    case Step::sync:
      if (!_close() || result != 0) return _fail();
      _step = Step::rename;
      return Progress::pending;
    case Step::rename:
      if (result != 0) return _fail();
      _step = Step::sync_folder;
      return Progress::pending;
    case Step::sync_folder:
      _step = Step::idle;
      return folder_synced(result) ? Progress::done : Progress::failed;
  }
#endif
  return Progress::done;
}

StagedFileReplace::Progress StagedFileReplace::_advance_handed() {
#ifndef _WIN32
  // The call was handed over a frame ago, its time to answer: only a disk
  // slower than that is waited for, so a write still takes four polls.
  if (!_answered) _result = _ring.wait();
  FileIO::wait_out_disk(_asked);
  _answered = false;
  switch (_step) {
    case Step::idle:
      return Progress::done;
    case Step::sync:
      if (!_close() || _result != 0 || FileIO::fault_at(Fault::sync)) return _fail();
      _step = Step::rename;
      return _hand_over() ? Progress::pending : _fail();
    case Step::rename:
      if (_result != 0) return _fail();
      _step = Step::sync_folder;
      if (_hand_over()) return Progress::pending;
      _close_folder();
      _step = Step::idle;
      return Progress::failed;
    case Step::sync_folder: {
      _close_folder();
      _step = Step::idle;
      const bool synced = folder_synced(_result) && !FileIO::fault_at(Fault::folder_sync);
      return synced ? Progress::done : Progress::failed;
    }
  }
#endif
  return Progress::done;
}

bool StagedFileReplace::_hand_over() {
#ifndef _WIN32
  _asked = FileIO::Clock::now();
  _answered = false;
  bool handed = false;
  switch (_step) {
    case Step::idle:
      return true;
    case Step::sync:
      handed = _ring.sync(_fd);
      break;
    case Step::rename:
      if (FileIO::fault_at(Fault::rename)) return false;
      handed = _ring.rename(_tmp, _path);
      break;
    case Step::sync_folder:
      _folder_fd = open_folder(_path);
      if (_folder_fd < 0) return false;
      handed = _ring.sync(_folder_fd);
      break;
  }
  if (!handed) {
    // The system would not take it: the call is made here, this once.
    _result = _call_now();
    _answered = true;
  }
  return true;
#else
  return false;
#endif
}

int StagedFileReplace::_call_now() {
#ifndef _WIN32
  switch (_step) {
    case Step::idle:
      return 0;
    case Step::sync:
      return !FileIO::fault_at(Fault::sync) && sync_file(_fd) ? 0 : -EIO;
    case Step::rename:
      if (FileIO::fault_at(Fault::rename)) return -EIO;
      return ::rename(_tmp.c_str(), _path.c_str()) == 0 ? 0 : -errno;
    case Step::sync_folder: {
      if (FileIO::fault_at(Fault::folder_sync)) return -EIO;
      const Error synced = FileIO::sync_folder(_path.has_parent_path() ? _path.parent_path() : ".");
      return synced == Error::ok ? 0 : -EIO;
    }
  }
#endif
  return 0;
}

void StagedFileReplace::abandon() {
  if (_step == Step::idle) return;
  // A handed call still uses the files: it ends before they are touched.
  const bool handed_rename = _step == Step::rename && _ring.running();
  const int result = _ring.running() ? _ring.wait() : -EIO;
  const bool renamed = _step == Step::sync_folder || (handed_rename && result == 0) ||
                       (_step == Step::rename && _answered && _result == 0);
  _answered = false;
  _close();
  _close_folder();
  if (!renamed) remove_quietly(_tmp);
  _step = Step::idle;
}

StagedFileReplace::Progress StagedFileReplace::_fail() {
  abandon();
  return Progress::failed;
}

void StagedFileReplace::_close_folder() {
#ifndef _WIN32
  if (_folder_fd >= 0) ::close(_folder_fd);
#endif
  _folder_fd = -1;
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
