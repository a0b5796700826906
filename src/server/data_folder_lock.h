#pragma once

#include <filesystem>

#include "core/error.h"

namespace velkor {

// An exclusive lock on a lock file, held from before the checkpoint is read
// until the server stops, so that two servers never restore and overwrite
// the same checkpoint and journal. The system releases it when the process
// ends, however it ends; nothing needs cleaning up after a crash.
class DataFolderLock {
 public:
  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Creates the lock file when missing and takes its lock without waiting.
  // unavailable: another holder has it; io_failed: the file cannot be opened.
  Error acquire(const std::filesystem::path& file);
  void release();
  bool held() const;

 private:
#ifdef _WIN32
  void* _handle = nullptr;
#else
  int _fd = -1;
#endif
};

}  // namespace velkor
