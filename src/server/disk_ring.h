#pragma once

#include <cstdint>
#include <filesystem>

namespace velkor {

// The calls of a file's atomic replacement that wait for the disk (the sync
// of a file or a folder, a rename) handed to the system, which carries them
// out while the caller goes on (Linux's io_uring; the kernel's own workers
// wait, no thread of ours). One call at a time: ask for it, go on, and take
// its answer later.
//
// Where the system offers no such queue (another system, an old kernel, a
// sandbox that forbids it), available() is false and the caller makes the
// calls itself.
class DiskRing {
 public:
  DiskRing();
  ~DiskRing();
  DiskRing(const DiskRing&) = delete;
  DiskRing& operator=(const DiskRing&) = delete;

  bool available() const { return _ring >= 0; }
  bool running() const { return _running; }

  // Ask for a call; false when it could not be handed over (nothing runs then).
  bool sync(int fd);
  bool rename(const std::filesystem::path& from, const std::filesystem::path& to);
  // The running call's result (0, or the negated errno), waiting for it
  // when it has not finished yet; -EIO when none runs.
  int wait();

 private:
  bool _submit(uint8_t opcode, int fd, const void* address, uint64_t second_address);
  bool _take(int& result);
  void _close();

  int _ring = -1;
  bool _running = false;
  void* _sq_map = nullptr;
  std::size_t _sq_map_size = 0;
  void* _cq_map = nullptr;
  std::size_t _cq_map_size = 0;
  void* _sqes = nullptr;
  std::size_t _sqes_size = 0;
  // The rings' shared words (see io_uring_setup(2)).
  unsigned* _sq_tail = nullptr;
  unsigned* _sq_mask = nullptr;
  unsigned* _sq_array = nullptr;
  unsigned* _cq_head = nullptr;
  unsigned* _cq_tail = nullptr;
  unsigned* _cq_mask = nullptr;
  void* _cqes = nullptr;
};

}  // namespace velkor
