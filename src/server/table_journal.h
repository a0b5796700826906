#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/value.h"

namespace velkor {

// The journal beside the checkpoint: between two full checkpoints, each poll
// in which players' commands changed tables appends one record holding the
// complete saved entries of those tables. A full checkpoint starts a new
// generation and deletes the file; at start the records of the checkpoint's
// generation are replayed onto it.
//
// The file is a plain sequence of records, nothing before, between or after:
//   4 bytes  N, the payload length, unsigned little-endian, 1 to LIMIT
//   4 bytes  N XOR 0xFFFFFFFF, little-endian
//   N bytes  {generation, sequence, tables} in the binary encoding
//   32 bytes SHA-256 of the payload
// Every append is synced to the disk before it counts, so nothing a client
// was told about can sit in a torn final record; that record is ignored, and
// any other damage refuses the journal.
class TableJournal {
 public:
  static constexpr uint32_t LIMIT = 33554432;  // largest payload, and the length folded into a checkpoint
  static constexpr std::size_t HEADER_SIZE = 8;
  static constexpr std::size_t DIGEST_SIZE = 32;
  static constexpr std::size_t OVERHEAD = HEADER_SIZE + DIGEST_SIZE;
  // A journal at its limit plus one further record of the largest size, as an
  // older writer that checked only the length before appending could leave.
  static constexpr std::size_t READ_CAP = 2 * (static_cast<std::size_t>(LIMIT) + OVERHEAD);
  static constexpr int MAX_DEPTH = 64;

  // The steps of an append that a test can make fail.
  enum class Fault {
    none,
    open,   // opening the file
    write,  // writing the record (half of it lands first, as on a full disk)
    sync,   // syncing it to the disk (the record is written but not confirmed)
  };

  // The checkpoint path followed by ".wal".
  static std::filesystem::path path_for(const std::filesystem::path& checkpoint);

  const std::string& generation() const { return _generation; }
  int64_t sequence() const { return _sequence; }
  // Bytes of the file that hold complete records.
  int64_t length() const { return _length; }

  // After a successful full checkpoint: the new generation, no records, and
  // the file deleted (a failed delete is harmless: the next append empties it).
  void rotate(const std::filesystem::path& path, std::string next_generation);

  // The framed next record for `tables` (table id -> saved entry); empty
  // without a generation, or when the payload cannot be encoded or is longer
  // than LIMIT.
  std::string record(Value tables) const;
  // The same for a `tables` dictionary already in the binary encoding, so
  // that large table states are encoded in place instead of copied first.
  std::string record_encoded(std::string_view tables) const;
  // The same built in place, so that a record of megabytes is not copied
  // once more: begin_record makes `out` the record's start (its capacity
  // kept, `tables_hint` bytes of tables foreseen), the caller appends the
  // `tables` dictionary's encoding, and finish_record frames and checksums
  // it. Both false as record_encoded is empty: no generation, or a payload
  // longer than LIMIT.
  bool begin_record(std::string& out, std::size_t tables_hint = 0) const;
  bool finish_record(std::string& out) const;
  // Whether a record of this many bytes keeps the journal within LIMIT.
  bool fits(std::size_t record_size) const;
  // Appends a record made by `record` and syncs it. False when nothing
  // durable was written: no generation, the file cannot be opened, its end is
  // not where the last complete record ended, or a write or sync failed.
  bool append_record(const std::filesystem::path& path, std::string_view framed);
  // record() and append_record() in one.
  bool append(const std::filesystem::path& path, const Value& tables);

  // Replays the journal onto a checkpoint dictionary read from disk (its
  // `generation` and `tables` are used; the entries of replayed tables are
  // replaced). True when there is no journal, when it belongs to an older
  // checkpoint, or when every complete record replayed; false with the reason
  // otherwise, and the start must be refused.
  bool recover(const std::filesystem::path& path, Value& state, std::string& why);

  // Test hook, as FileIO's: makes the given step of every following append
  // fail until clear_fault. Production code never calls it.
  static void inject_fault(Fault fault) { _fault = fault; }
  static void clear_fault() { _fault = Fault::none; }

 private:
  static bool fault_at(Fault fault) { return _fault == fault && fault != Fault::none; }
  bool replay(const Value& record, Value& tables, int64_t number, std::string& why) const;

  std::string _generation;
  int64_t _sequence = 0;
  int64_t _length = 0;

  static inline Fault _fault = Fault::none;
};

}  // namespace velkor
