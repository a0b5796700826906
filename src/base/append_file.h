#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "core/error.h"

namespace velkor {

// A file that only grows at its end, for logs whose every record must be on
// the disk before anyone is told about it (the server's journal). Closed by
// its destructor; nothing throws.
class AppendFile {
 public:
  AppendFile() = default;
  ~AppendFile();
  AppendFile(AppendFile&& other) noexcept;
  AppendFile& operator=(AppendFile&& other) noexcept;
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // Opens `path` for appending, creating it when missing (then the folder is
  // synced too, so the new file's name survives a power loss with its
  // records); `truncate` empties it first. An open file is closed first.
  // unavailable: the folder does not exist; io_failed: any other refusal.
  Error open(const std::filesystem::path& path, bool truncate);
  bool is_open() const { return _fd >= 0; }

  // Where the next write lands: the file's size when it was opened plus every
  // byte written since. −1 when closed.
  int64_t position() const { return is_open() ? _position : -1; }
  // The file's present size as the system reports it; −1 when closed or
  // unknown.
  int64_t size() const;

  // Appends all of `bytes` (partial writes are continued). False when the
  // system refused part of them; the bytes that did land count in position().
  bool write(std::string_view bytes);
  // Waits until the written bytes are on the disk.
  bool sync_data();
  // False when the system reported an error on closing (a deferred write
  // error); the file is closed either way. True when nothing was open.
  bool close();

 private:
  int _fd = -1;
  int64_t _position = 0;
};

}  // namespace velkor
