#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/crypto.h"
#include "core/error.h"
#include "core/value.h"

namespace velkor {

// The checkpoint file: one value in the binary encoding, inside an integrity
// frame, replaced atomically on every write.
//
// The value's bytes are cut into segments, each compressed on its own (a
// zlib stream) or kept as it is, so that a writer may keep the compressed
// segments of what did not change and copy them whole into the next file:
//
//   offset 0        8 bytes    MAGIC
//   offset 8        8 bytes    S, the number of segments
//   offset 16       8 bytes    P, the payload's length (all segments inflated)
//   offset 24       S × 56     per segment: its form (0 as it is, 1 a zlib
//                              stream), its inflated length, its stored
//                              length, SHA-256 of its stored bytes
//   offset 24+56S   32 bytes   SHA-256 of everything before it
//   then            the stored segments, one after the other, to the end
// Numbers are unsigned little-endian. The payload is the segments inflated
// and joined in order.
//
// The frame the previous version wrote is still read:
//   FIRST_MAGIC, N (8 bytes), N bytes of payload, SHA-256 of the payload.
//
// A file that is shorter or longer than its frame says, any of whose digests
// differs, or whose segments do not inflate to exactly their lengths, is
// refused as a whole: a damaged checkpoint is never read as a smaller or an
// empty one.
class CheckpointFile {
 public:
  static constexpr std::string_view MAGIC = "VQTCKPT2";
  static constexpr std::string_view FIRST_MAGIC = "VQTCKPT1";
  static constexpr std::size_t HEADER_SIZE = 24;
  static constexpr std::size_t DIGEST_SIZE = Crypto::DIGEST_SIZE;
  static constexpr std::size_t ROW_SIZE = 24 + DIGEST_SIZE;
  // The largest file written and read, frame included, and the largest
  // payload. The frame's lengths are 64 bits and the encoding's containers
  // may hold 2^32 entries, so the bound is the machine's: a payload must fit
  // in the address space twice over (its bytes and the value decoded from
  // them). Writing refuses anything larger, so that no checkpoint is written
  // that start-up would refuse.
  static constexpr std::size_t READ_CAP =
      sizeof(std::size_t) >= 8 ? static_cast<std::size_t>(16) << 30 : static_cast<std::size_t>(1) << 30;
  static constexpr int MAX_DEPTH = 64;
  // The zlib level of segments that are kept and copied into later files:
  // the fastest, since a change packs its group again before the write, so
  // the compressing is paid at every checkpoint that changed it.
  static constexpr int KEPT_LEVEL = 1;

  // One piece of the payload as the file stores it.
  struct Segment {
    std::string stored;       // a zlib stream, or the bytes themselves
    uint64_t raw_size = 0;    // the length it inflates to
    bool compressed = false;  // false: `stored` is the bytes themselves
    Crypto::Digest digest{};  // SHA-256 of `stored`
  };
  // A segment compressed at `level`; false only when the compressor cannot
  // allocate. `out` is replaced.
  static bool pack(std::string_view raw, int level, Segment& out);
  // A segment of the bytes as they are, for what is made anew for every
  // write (the live tables): compressing it would cost more than writing it.
  static void keep(std::string raw, Segment& out);

  // The file's bytes for these segments, in `out` (replaced; its capacity is
  // reused, so that a large file does not cost fresh pages at every write).
  static void frame(const std::vector<const Segment*>& segments, std::string& out);
  // The file's bytes for a payload in one segment; empty when it cannot be packed.
  static std::string frame(std::string_view payload);
  // The payload of either frame; false with the reason when the frame is
  // wrong (`payload` is then unspecified).
  static bool unframe(std::string_view file, std::string& payload, std::string& why);

  // Encodes, frames and replaces the file (readable by its owner only: it
  // holds every account). invalid_data when the value cannot be encoded;
  // too_large when the file or its payload would exceed `cap` (nothing is
  // written); io_failed when any step of the replacement failed.
  static Error write(const std::filesystem::path& path, const Value& value, std::size_t cap = READ_CAP);
  // The same for the bytes of a file already framed (frame() above, or
  // CheckpointEncoder::encode); invalid_data when they are no frame.
  static Error write_buffer(const std::filesystem::path& path, const std::string& file, std::size_t cap = READ_CAP);
  // The checks of write_buffer before the disk is touched: ok, invalid_data
  // or too_large.
  static Error writable(const std::string& file, std::size_t cap = READ_CAP);
  // unavailable: no file. corrupt_file: anything else that keeps the value
  // from being read back whole, `why` says what.
  static Error read(const std::filesystem::path& path, Value& out, std::string& why);

 private:
  static bool unframe_first(std::string_view file, std::string& payload, std::string& why);
  static bool unframe_segments(std::string_view file, std::string& payload, std::string& why);
  // The checks of a segment table whose digest is right.
  static bool table_fits(std::string_view file, std::size_t count, std::string& why);
  static bool join_segments(std::string_view file, std::size_t count, std::string& payload, std::string& why);
  // The payload length a frame declares; 0 for anything that is no frame
  // of this version.
  static uint64_t declared_payload(std::string_view file);
};

}  // namespace velkor
