#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "base/file_io.h"
#include "core/error.h"

namespace velkor {

// An atomic replacement of one file (as FileIO::write_atomic makes it: the
// bytes into `<path>.tmp`, synced, renamed over `<path>`, the folder synced)
// cut into steps that each make at most one call that waits for the disk,
// so that a loop that must answer every frame can take one step per frame.
//
// begin() writes the bytes into the temporary file and asks the system to
// start putting them on the disk; each advance() then takes the next step:
// the sync of the file, the rename, the sync of the folder. Until advance()
// answers done, `<path>` holds its old content; a failure at any step leaves
// it so and removes the temporary file (except after the rename, when only
// the folder's sync is missing, as FileIO::write_atomic leaves it too). The
// fault points of FileIO apply to the same steps.
//
// Where the system has no such steps the whole replacement is made by begin().
class StagedFileReplace {
 public:
  enum class Progress { pending, done, failed };

  StagedFileReplace() = default;
  StagedFileReplace(const StagedFileReplace&) = delete;
  StagedFileReplace& operator=(const StagedFileReplace&) = delete;
  ~StagedFileReplace() { abandon(); }

  // Starts a replacement; io_failed when the temporary file cannot be made
  // or written (nothing is left in progress then). A replacement still in
  // progress is abandoned first.
  Error begin(const std::filesystem::path& path, std::string_view bytes, FileIO::Access access);
  // The next step; pending while steps remain.
  Progress advance();
  // Stops a replacement in progress; `<path>` keeps its old content.
  void abandon();
  bool busy() const { return _step != Step::idle; }

 private:
  enum class Step { idle, sync, rename, sync_folder };

  Progress _fail();
  bool _close();

  Step _step = Step::idle;
  int _fd = -1;
  std::filesystem::path _path;
  std::filesystem::path _tmp;
};

}  // namespace velkor
