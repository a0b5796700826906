#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "base/file_io.h"
#include "core/error.h"
#include "server/disk_ring.h"

namespace velkor {

// An atomic replacement of one file (as FileIO::write_atomic makes it: the
// bytes into `<path>.tmp`, synced, renamed over `<path>`, the folder synced)
// cut into steps that each make at most one call that waits for the disk,
// so that a loop that must answer every frame can take one step per frame.
//
// begin() writes the bytes into the temporary file and asks the system to
// start putting them on the disk; advance() then takes the next steps: the
// sync of the file, the rename, the sync of the folder, one a call. Where the
// system can carry out such a call on its own (DiskRing), each is handed to
// it at once and the next advance() takes its answer (waiting only for a
// disk slower than the time between the two calls) and hands over the next;
// elsewhere each advance() makes its call itself. Until the rename is asked,
// `<path>` holds its old content (a handed rename may land before the
// advance() that takes its answer); a failure before the rename leaves it so
// and removes the temporary file, a failure after it (only the folder's sync
// missing) leaves the new content, as FileIO::write_atomic does. The fault
// points and the disk wait of FileIO apply to the same steps.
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
  // Stops a replacement in progress, waiting for a call already handed to
  // the system: `<path>` keeps its old content unless that call was the
  // rename and it went through (then `<path>` holds the new one, as after a
  // rename whose folder's sync is missing).
  void abandon();
  bool busy() const { return _step != Step::idle; }
  // Whether the steps are handed to the system rather than waited for.
  bool hands_over() const { return _ring.available(); }

 private:
  enum class Step { idle, sync, rename, sync_folder };

  Progress _advance_waiting();
  Progress _advance_handed();
  // Hands the present step's call over; false when it failed at once.
  bool _hand_over();
  // The present step's call, made here, waiting for the disk: its result.
  int _call_now();
  Progress _fail();
  bool _close();
  void _close_folder();

  DiskRing _ring;
  Step _step = Step::idle;
  int _fd = -1;
  int _folder_fd = -1;
  bool _answered = false;  // the handed call has finished, with `_result`
  int _result = 0;
  FileIO::Clock::time_point _asked;
  std::filesystem::path _path;
  std::filesystem::path _tmp;
};

}  // namespace velkor
