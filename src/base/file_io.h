#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"

namespace velkor {

// Whole-file reads with a size cap, atomic replacement and small folder
// helpers. Nothing here throws; every failure is an Error.
//
// Atomic replacement: the new bytes go to `<path>.tmp`, which is flushed and
// synced, then renamed over `<path>`, then the folder is synced. When any step
// before the rename fails, `<path>` keeps its old content and the temporary
// file is removed. When only the final folder sync fails, the rename has
// already happened: `<path>` holds the new content, but its survival of a
// power loss is not confirmed, so the write still answers io_failed and the
// caller treats it as a failed write (it may safely write again).
class FileIO {
 public:
  static constexpr std::size_t DEFAULT_READ_CAP = 8 * 1024 * 1024;

  // Who may read a file that write_atomic creates (POSIX permission bits;
  // Windows keeps the folder's own access rules).
  enum class Access {
    everyone,    // 0666 less the process umask
    owner_only,  // 0600: files that hold secrets
  };

  // The steps of an atomic replacement that a test can make fail.
  enum class FaultPoint {
    none,
    open_tmp,     // creating the temporary file
    write,        // writing its bytes (half of them are written first)
    sync,         // flushing it to the disk
    rename,       // moving it over the target
    folder_sync,  // syncing the folder after the rename
  };

  // The whole file into `out` (emptied first; left empty on failure).
  // unavailable: no such file; too_large: more than `max_bytes` (refused
  // before the content is read, and never more than `max_bytes` are held);
  // io_failed: not a regular file, or the system refused the read.
  static Error read(const std::filesystem::path& path, std::size_t max_bytes, std::string& out);

  // Replaces `path` with `bytes` atomically (see above). An empty path is
  // invalid_data; every other failure is io_failed.
  static Error write_atomic(const std::filesystem::path& path, std::string_view bytes,
                            Access access = Access::everyone);

  // Copies the file at `path`, whatever it holds, to `<path>.bad` by atomic
  // replacement, so that one copy of an unreadable file survives before a new
  // one is written in its place. An older `.bad` is replaced. The copy is
  // streamed: files of any size are kept. unavailable: no such file.
  static Error keep_bad_copy(const std::filesystem::path& path);
  static std::filesystem::path bad_copy_path(const std::filesystem::path& path);
  static std::filesystem::path tmp_path(const std::filesystem::path& path);
  // A fresh file at `path`, opened for writing as write_atomic opens its
  // temporary file (a stale file or link in its place is removed first);
  // -1 on failure. The descriptor is the caller's to close.
  static int create_fresh(const std::filesystem::path& path, Access access);

  // The names of the entries of `folder`, sorted by their bytes (directory
  // order differs between systems). unavailable: no such folder.
  static Error list(const std::filesystem::path& folder, std::vector<std::string>& names);
  static bool exists(const std::filesystem::path& path);
  // ok when nothing is left at `path` afterwards, also when nothing was
  // there; io_failed when the removal was refused (a non-empty folder too).
  static Error remove(const std::filesystem::path& path);
  // Creates the folder and its parents; ok when it already exists.
  static Error ensure_folder(const std::filesystem::path& path);
  // Makes the folder's entries (a new or renamed name) durable. File systems
  // that cannot sync a folder answer ok; so do systems whose renames are
  // durable by themselves.
  static Error sync_folder(const std::filesystem::path& folder);

  // Test hook: makes the given step of every following atomic replacement
  // (write_atomic and keep_bad_copy) fail until clear_fault. Production code
  // never calls it, so the point stays `none` there.
  static void inject_fault(FaultPoint point) { _fault = point; }
  static void clear_fault() { _fault = FaultPoint::none; }
  static bool fault_at(FaultPoint point) { return _fault == point && point != FaultPoint::none; }

  // Test and benchmark hook: a slow disk. Each call of an atomic replacement
  // that waits for the disk (the file's sync, the rename, the folder's sync)
  // answers no sooner than `wait` after it was asked; zero (the default)
  // leaves the disk as it is.
  using Clock = std::chrono::steady_clock;
  static void inject_disk_wait(std::chrono::microseconds wait) { _disk_wait = wait; }
  static std::chrono::microseconds disk_wait() { return _disk_wait; }
  // Sleeps out what the wait leaves of a call asked at `asked`.
  static void wait_out_disk(Clock::time_point asked);

 private:
  static inline FaultPoint _fault = FaultPoint::none;
  static inline std::chrono::microseconds _disk_wait{0};
};

}  // namespace velkor
