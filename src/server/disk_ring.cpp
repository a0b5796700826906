#include "server/disk_ring.h"

#include <cerrno>

#if defined(__linux__) && !defined(__ANDROID__) && __has_include(<linux/io_uring.h>)
#define VELKOR_DISK_RING 1
#endif

#ifdef VELKOR_DISK_RING
#include <fcntl.h>
#include <linux/io_uring.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>
#endif

namespace velkor {

#ifdef VELKOR_DISK_RING

namespace {

// At most one call is in flight, so a tiny queue is enough.
constexpr unsigned RING_ENTRIES = 2;

// The kernel reports where each ring word lies as a byte offset into the mapping, hence the
// arithmetic on char pointers.
template <typename T>
T* at_offset(void* base, uint32_t offset) {
  return reinterpret_cast<T*>(static_cast<char*>(base) + offset);
}

// Pairs with the kernel's release of the completion tail: once the new tail is seen, the entry
// before it can be read.
unsigned load_acquire(unsigned* word) { return std::atomic_ref<unsigned>(*word).load(std::memory_order_acquire); }

// Everything written or read before this store is finished from the kernel's view when it sees the
// new index.
void store_release(unsigned* word, unsigned value) {
  std::atomic_ref<unsigned>(*word).store(value, std::memory_order_release);
}

// Repeats a call that a signal interrupted; any other failure comes back negative with errno still
// set for the caller.
int enter(int ring, unsigned submit, unsigned wait_for) {
  const unsigned flags = wait_for > 0 ? IORING_ENTER_GETEVENTS : 0u;
  int result;
  do result = static_cast<int>(::syscall(__NR_io_uring_enter, ring, submit, wait_for, flags, nullptr, 0));
  while (result < 0 && errno == EINTR);
  return result;
}

// Whether the kernel knows the operations this queue hands over.
bool knows_operations(int ring) {
  // An opcode is one byte, so 256 slots cover them all. The probe ends in an open array, which is
  // why it lives in a larger buffer, and the kernel wants that buffer zeroed.
  constexpr unsigned OPS = 256;
  std::vector<unsigned char> buffer(sizeof(io_uring_probe) + OPS * sizeof(io_uring_probe_op), 0);
  auto* probe = reinterpret_cast<io_uring_probe*>(buffer.data());
  if (::syscall(__NR_io_uring_register, ring, IORING_REGISTER_PROBE, probe, OPS) < 0) return false;
  const auto supported = [probe](unsigned op) {
    // Testing against `last_op` first keeps the lookup within the operations the kernel reported
    // on.
    return op <= probe->last_op && (probe->ops[op].flags & IO_URING_OP_SUPPORTED) != 0;
  };
  return supported(IORING_OP_FSYNC) && supported(IORING_OP_RENAMEAT);
}

}  // namespace

DiskRing::DiskRing() {
  io_uring_params params{};
  const int ring = static_cast<int>(::syscall(__NR_io_uring_setup, RING_ENTRIES, &params));
  if (ring < 0) return;
  // Stored before the mappings are tried, so that `_close` can release the descriptor if one of
  // them fails.
  _ring = ring;
  _sq_map_size = params.sq_off.array + params.sq_entries * sizeof(unsigned);
  _cq_map_size = params.cq_off.cqes + params.cq_entries * sizeof(io_uring_cqe);
  _sqes_size = params.sq_entries * sizeof(io_uring_sqe);
  const bool single = (params.features & IORING_FEAT_SINGLE_MMAP) != 0;
  // One mapping then serves both rings and must reach the end of the longer one: sizes of 72 and
  // 96 both become 96.
  if (single) _sq_map_size = _cq_map_size = std::max(_sq_map_size, _cq_map_size);
  constexpr int PROT = PROT_READ | PROT_WRITE;
  constexpr int SHARE = MAP_SHARED | MAP_POPULATE;
  _sq_map = ::mmap(nullptr, _sq_map_size, PROT, SHARE, ring, IORING_OFF_SQ_RING);
  // A failed mmap answers MAP_FAILED, not null; turning it into null leaves `_close` a single
  // value to test.
  if (_sq_map == MAP_FAILED) _sq_map = nullptr;
  _cq_map = single ? _sq_map : ::mmap(nullptr, _cq_map_size, PROT, SHARE, ring, IORING_OFF_CQ_RING);
  if (_cq_map == MAP_FAILED) _cq_map = nullptr;
  _sqes = ::mmap(nullptr, _sqes_size, PROT, SHARE, ring, IORING_OFF_SQES);
  if (_sqes == MAP_FAILED) _sqes = nullptr;
  if (_sq_map == nullptr || _cq_map == nullptr || _sqes == nullptr || !knows_operations(ring)) {
    _close();
    return;
  }
  _sq_tail = at_offset<unsigned>(_sq_map, params.sq_off.tail);
  _sq_mask = at_offset<unsigned>(_sq_map, params.sq_off.ring_mask);
  _sq_array = at_offset<unsigned>(_sq_map, params.sq_off.array);
  _cq_head = at_offset<unsigned>(_cq_map, params.cq_off.head);
  _cq_tail = at_offset<unsigned>(_cq_map, params.cq_off.tail);
  _cq_mask = at_offset<unsigned>(_cq_map, params.cq_off.ring_mask);
  _cqes = at_offset<void>(_cq_map, params.cq_off.cqes);
}

DiskRing::~DiskRing() {
  // A running call is waited for before the mappings go, so destruction can block as long as the
  // disk does.
  wait();
  _close();
}

void DiskRing::_close() {
  if (_sqes != nullptr) ::munmap(_sqes, _sqes_size);
  // With a single mapping both pointers are the same, and it must be unmapped only once.
  if (_cq_map != nullptr && _cq_map != _sq_map) ::munmap(_cq_map, _cq_map_size);
  if (_sq_map != nullptr) ::munmap(_sq_map, _sq_map_size);
  _sqes = _cq_map = _sq_map = nullptr;
  if (_ring >= 0) ::close(_ring);
  _ring = -1;
}

bool DiskRing::sync(int fd) { return _submit(IORING_OP_FSYNC, fd, nullptr, 0); }

bool DiskRing::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  // The kernel copies both names while the call is handed over.
  return _submit(IORING_OP_RENAMEAT, AT_FDCWD, from.c_str(), reinterpret_cast<uintptr_t>(to.c_str()));
}

bool DiskRing::_submit(uint8_t opcode, int fd, const void* address, uint64_t second_address) {
  if (!available() || _running) return false;
  const unsigned tail = *_sq_tail;
  // The tail counts on without being reset and the mask picks the slot: with two entries the mask
  // is 1, so tail 5 uses slot 1.
  const unsigned index = tail & *_sq_mask;
  io_uring_sqe& entry = static_cast<io_uring_sqe*>(_sqes)[index];
  // Slots are reused, so the fields of an earlier call have to be cleared.
  std::memset(&entry, 0, sizeof(entry));
  entry.opcode = opcode;
  entry.fd = fd;
  entry.addr = reinterpret_cast<uintptr_t>(address);
  // `off` shares its storage with `addr2`, where a rename expects the new path; a sync passes 0.
  entry.off = second_address;
  // For a rename `len` carries the folder descriptor of the new path, so a relative target starts
  // from the working directory as the source does.
  if (opcode == IORING_OP_RENAMEAT) entry.len = static_cast<uint32_t>(AT_FDCWD);
  _sq_array[index] = index;
  store_release(_sq_tail, tail + 1);
  if (enter(_ring, 1, 0) != 1) {
    // Not taken: the entry is withdrawn, so the next call starts clean.
    store_release(_sq_tail, tail);
    return false;
  }
  _running = true;
  return true;
}

bool DiskRing::_take(int& result) {
  const unsigned head = *_cq_head;
  if (head == load_acquire(_cq_tail)) return false;
  result = static_cast<io_uring_cqe*>(_cqes)[head & *_cq_mask].res;
  // Hands the slot back to the kernel, so it must come after the result has been read.
  store_release(_cq_head, head + 1);
  _running = false;
  return true;
}

int DiskRing::wait() {
  // Remains the answer when no call runs or the ring fails for good.
  int result = -EIO;
  // `_take` is tried first, so a call that has already finished costs no system call.
  while (_running && !_take(result)) {
    if (enter(_ring, 0, 1) < 0 && errno != EAGAIN && errno != EBUSY) {
      _running = false;  // the ring is gone: nothing will answer
    }
  }
  return result;
}

#else

// `_ring` keeps its initial -1, so `available()` is false and callers take their own path.
DiskRing::DiskRing() = default;
DiskRing::~DiskRing() = default;
bool DiskRing::sync(int) { return false; }
bool DiskRing::rename(const std::filesystem::path&, const std::filesystem::path&) { return false; }
int DiskRing::wait() { return -EIO; }
bool DiskRing::_submit(uint8_t, int, const void*, uint64_t) { return false; }
bool DiskRing::_take(int&) { return false; }
void DiskRing::_close() {}

#endif

}  // namespace velkor
