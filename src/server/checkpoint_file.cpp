/*
 * Turns a payload into the bytes of a checkpoint file and back, and moves such files to and from
 * disk. Going out, pack or keep makes segments, frame lays them out behind a table with digests,
 * and write_buffer lets writable judge the result before replacing the file. Coming in, read loads
 * the file, unframe picks the layout by its mark, and the payload is decoded once its lengths and
 * digests agree. The checks run in a fixed order, since each later step relies on sizes that an
 * earlier one has bounded.
 */
#include "server/checkpoint_file.h"

#include <algorithm>
#include <utility>

#include "base/bytes.h"
#include "base/deflate.h"
#include "base/file_io.h"
#include "base/value_codec.h"

namespace velkor {

namespace {

// The previous frame: mark, payload length, payload, digest.
constexpr std::size_t FIRST_HEADER_SIZE = 16;

// Shifting byte by byte puts the low byte first whatever the machine's own byte order: 258 becomes
// 2, 1 and six zeros.
void put_u64(std::string& out, uint64_t value) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Reads from the highest byte down, the inverse of put_u64. The caller must have checked that
// eight bytes exist at `at`, since nothing is checked here.
uint64_t get_u64(std::string_view bytes, std::size_t at) {
  uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

bool same_digest(std::string_view stored, const Crypto::Digest& digest) {
  return Crypto::constant_time_equal(as_bytes(stored), std::span<const uint8_t>(digest.data(), digest.size()));
}

}  // namespace

// An empty result from the compressor counts as failure, and `out` then keeps what it held. The
// digest covers the compressed bytes, so it is taken after `stored` is filled and lets a reader
// check a segment before inflating it.
bool CheckpointFile::pack(std::string_view raw, int level, Segment& out) {
  const Bytes packed = Deflate::compress(as_bytes(raw), level);
  if (packed.empty()) return false;
  out.stored.assign(reinterpret_cast<const char*>(packed.data()), packed.size());
  out.raw_size = raw.size();
  out.compressed = true;
  out.digest = Crypto::sha256(out.stored);
  return true;
}

// The length is read from `out.stored` because `raw` has been moved from. It equals the stored
// length, which table_fits demands of an uncompressed segment.
void CheckpointFile::keep(std::string raw, Segment& out) {
  out.stored = std::move(raw);
  out.raw_size = out.stored.size();
  out.compressed = false;
  out.digest = Crypto::sha256(out.stored);
}

// The segments are borrowed, not copied, and their digests are taken as they stand, so `stored`
// must not change after pack or keep has filled it. With two segments the table ends at 24 + 2 ×
// 56 = 136 and the stored bytes begin at 136 + 32 = 168.
void CheckpointFile::frame(const std::vector<const Segment*>& segments, std::string& out) {
  const std::size_t index = HEADER_SIZE + segments.size() * ROW_SIZE;
  // Adding up the exact size first lets the reserve below cover the whole file, so the appends do
  // not reallocate.
  std::size_t size = index + DIGEST_SIZE;
  uint64_t payload = 0;
  for (const Segment* segment : segments) {
    size += segment->stored.size();
    payload += segment->raw_size;
  }
  out.clear();
  out.reserve(size);
  out.append(MAGIC);
  put_u64(out, segments.size());
  put_u64(out, payload);
  for (const Segment* segment : segments) {
    put_u64(out, segment->compressed ? 1 : 0);
    put_u64(out, segment->raw_size);
    put_u64(out, segment->stored.size());
    out.append(reinterpret_cast<const char*>(segment->digest.data()), segment->digest.size());
  }
  // Taken while `out` holds just the header and the rows. The stored bytes are covered indirectly,
  // through the digest in each row, so they need not be hashed again here.
  const Crypto::Digest digest = Crypto::sha256(std::string_view(out));
  out.append(reinterpret_cast<const char*>(digest.data()), digest.size());
  for (const Segment* segment : segments) out.append(segment->stored);
}

std::string CheckpointFile::frame(std::string_view payload) {
  Segment whole;
  if (!pack(payload, KEPT_LEVEL, whole)) return {};
  std::string out;
  frame({&whole}, out);
  return out;
}

// Settles which layout the file has and that its fixed parts are present. The readers it hands
// over to subtract the header and digest sizes from the file's size, and without the length check
// here those subtractions would wrap around.
bool CheckpointFile::unframe(std::string_view file, std::string& payload, std::string& why) {
  const auto marked = [file](std::string_view mark) { return file.substr(0, mark.size()) == mark; };
  const bool first = marked(FIRST_MAGIC);
  if (!first && !marked(MAGIC)) {
    // A file shorter than the mark gets the reason of a short file, one that is long enough but
    // starts otherwise the reason of a wrong mark.
    why = file.size() < MAGIC.size() ? "the file is too short to hold a checkpoint"
                                     : "the file is not a server checkpoint (wrong mark)";
    return false;
  }
  if (file.size() < (first ? FIRST_HEADER_SIZE : HEADER_SIZE) + DIGEST_SIZE) {
    why = "the file is too short to hold a checkpoint";
    return false;
  }
  return first ? unframe_first(file, payload, why) : unframe_segments(file, payload, why);
}

// The length must match exactly before it is used for slicing: a file of 148 bytes has to declare
// 148 - 16 - 32 = 100. `payload` is assigned after the digest agrees.
bool CheckpointFile::unframe_first(std::string_view file, std::string& payload, std::string& why) {
  const uint64_t length = get_u64(file, FIRST_MAGIC.size());
  if (length != file.size() - FIRST_HEADER_SIZE - DIGEST_SIZE) {
    why = "the file's length does not match its frame (cut short or extended)";
    return false;
  }
  const std::string_view body = file.substr(FIRST_HEADER_SIZE, static_cast<std::size_t>(length));
  if (!same_digest(file.substr(FIRST_HEADER_SIZE + body.size(), DIGEST_SIZE), Crypto::sha256(as_bytes(body)))) {
    why = "the file's digest does not match its content";
    return false;
  }
  payload.assign(body);
  return true;
}

bool CheckpointFile::unframe_segments(std::string_view file, std::string& payload, std::string& why) {
  // The count is still unverified here, as the digest that covers it lies behind the table whose
  // size it determines. Dividing the room left by the row size bounds it without a multiplication
  // that could overflow.
  const uint64_t count = get_u64(file, MAGIC.size());
  // Checked before anything is multiplied by it or allocated for it.
  if (count > (file.size() - HEADER_SIZE - DIGEST_SIZE) / ROW_SIZE) {
    why = "the file's segment table does not fit in it (cut short, or a wrong count)";
    return false;
  }
  const std::size_t index = HEADER_SIZE + static_cast<std::size_t>(count) * ROW_SIZE;
  // Verified before any row is read, so that table_fits and join_segments work on the lengths as
  // they were framed.
  if (!same_digest(file.substr(index, DIGEST_SIZE), Crypto::sha256(file.substr(0, index)))) {
    why = "the digest of the file's segment table does not match it";
    return false;
  }
  return table_fits(file, static_cast<std::size_t>(count), why) &&
         join_segments(file, static_cast<std::size_t>(count), payload, why);
}

// Establishes what join_segments needs: known forms, stored lengths that fill the file to its last
// byte, and inflated lengths that add up to the declared payload within READ_CAP.
bool CheckpointFile::table_fits(std::string_view file, std::size_t count, std::string& why) {
  // The table is intact: its lengths are what the writer wrote. They must
  // account for the file exactly and for a payload a start can hold.
  const std::size_t data = HEADER_SIZE + count * ROW_SIZE + DIGEST_SIZE;
  uint64_t stored_total = 0;
  uint64_t raw_total = 0;
  // Stopping once the stored lengths pass the file's size keeps the sum from growing on towards an
  // overflow. The comparison after the loop then refuses the file, so the rows left unread do not
  // matter.
  for (std::size_t i = 0; i < count && stored_total <= file.size(); ++i) {
    const std::size_t row = HEADER_SIZE + i * ROW_SIZE;
    const uint64_t form = get_u64(file, row);
    const uint64_t raw = get_u64(file, row + 8);
    const uint64_t stored = get_u64(file, row + 16);
    // A segment kept as it is must have equal lengths. For a compressed one the two may differ,
    // and the inflating checks them later.
    if (form > 1 || (form == 0 && stored != raw)) {
      why = "segment " + std::to_string(i) + " has an unknown form or a wrong length";
      return false;
    }
    // Each length is bounded by itself before the sum is formed, so `raw_total + raw` adds two
    // numbers of at most READ_CAP and cannot wrap.
    if (raw > READ_CAP || stored > file.size() || raw_total + raw > READ_CAP) {
      why = "a segment of the file is larger than a checkpoint can be";
      return false;
    }
    raw_total += raw;
    stored_total += stored;
  }
  if (stored_total != file.size() - data) {
    why = "the file's length does not match its frame (cut short or extended)";
    return false;
  }
  if (raw_total != get_u64(file, MAGIC.size() + 8)) {
    why = "the file's segment lengths do not add up to its payload";
    return false;
  }
  return true;
}

// Walks the rows and the stored bytes side by side, `at` advancing by each stored length. It
// depends on table_fits having passed: the slices then stay inside the file and the reserve is
// bounded. On failure `payload` may hold the segments joined so far.
bool CheckpointFile::join_segments(std::string_view file, std::size_t count, std::string& payload, std::string& why) {
  payload.clear();
  payload.reserve(static_cast<std::size_t>(get_u64(file, MAGIC.size() + 8)));
  std::size_t at = HEADER_SIZE + count * ROW_SIZE + DIGEST_SIZE;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t row = HEADER_SIZE + i * ROW_SIZE;
    const bool compressed = get_u64(file, row) == 1;
    const auto raw = static_cast<std::size_t>(get_u64(file, row + 8));
    const std::string_view bytes = file.substr(at, static_cast<std::size_t>(get_u64(file, row + 16)));
    at += bytes.size();
    // The digest is of the stored bytes, so a damaged segment is refused before the decompressor
    // sees it.
    if (!same_digest(file.substr(row + 24, DIGEST_SIZE), Crypto::sha256(bytes))) {
      why = "the digest of segment " + std::to_string(i) + " does not match its content";
      return false;
    }
    if (!compressed) {
      payload.append(bytes);
      continue;
    }
    Bytes inflated;
    // The declared length is passed as the limit and also compared afterwards, since a stream that
    // ends early could inflate without an error yet leave the payload short.
    if (Deflate::decompress(as_bytes(bytes), raw, inflated) != Error::ok || inflated.size() != raw) {
      why = "segment " + std::to_string(i) + " does not inflate to its length";
      return false;
    }
    payload.append(reinterpret_cast<const char*>(inflated.data()), inflated.size());
  }
  return true;
}

uint64_t CheckpointFile::declared_payload(std::string_view file) {
  if (file.size() < HEADER_SIZE || file.substr(0, MAGIC.size()) != MAGIC) return 0;
  return get_u64(file, MAGIC.size() + 8);
}

Error CheckpointFile::write(const std::filesystem::path& path, const Value& value, std::size_t cap) {
  const Bytes encoded = ValueCodec::encode(value);
  if (encoded.empty()) return Error::invalid_data;
  const std::string file =
      frame(std::string_view(reinterpret_cast<const char*>(encoded.data()), encoded.size()));
  // An empty file is how the one-segment frame reports that packing failed.
  if (file.empty()) return Error::invalid_data;
  return write_buffer(path, file, cap);
}

// Looks at the size, the mark and the declared length, without recomputing digests. The older mark
// is refused, so that layout can be read but not written. A `cap` above READ_CAP does not raise
// the limit.
Error CheckpointFile::writable(const std::string& file, std::size_t cap) {
  if (file.size() < HEADER_SIZE + DIGEST_SIZE || file.substr(0, MAGIC.size()) != MAGIC) return Error::invalid_data;
  const std::size_t limit = std::min(cap, READ_CAP);
  // Both sizes are tested because a small compressed file can declare a payload far beyond the
  // limit.
  if (file.size() > limit || declared_payload(file) > limit) return Error::too_large;
  return Error::ok;
}

Error CheckpointFile::write_buffer(const std::filesystem::path& path, const std::string& file, std::size_t cap) {
  // Refused before the disk is touched: the last good file stays in place.
  if (const Error checked = writable(file, cap); checked != Error::ok) return checked;
  return FileIO::write_atomic(path, file, FileIO::Access::owner_only);
}

// `out` is assigned as the last step, so a failed read leaves the caller's value alone. For a
// missing file `why` is not set, which lets a first start be told from a damaged checkpoint.
Error CheckpointFile::read(const std::filesystem::path& path, Value& out, std::string& why) {
  std::string file;
  const Error read = FileIO::read(path, READ_CAP, file);
  if (read == Error::unavailable) return Error::unavailable;
  if (read == Error::too_large) {
    why = "the file is larger than " + std::to_string(READ_CAP) + " bytes";
    return Error::corrupt_file;
  }
  if (read != Error::ok) {
    why = "the file cannot be read";
    return Error::corrupt_file;
  }
  std::string payload;
  if (!unframe(file, payload, why)) return Error::corrupt_file;
  file = std::string();  // the compressed bytes are not needed while the value is decoded
  ValueCodec::BinaryLimits limits;
  limits.max_bytes = READ_CAP;
  limits.max_depth = MAX_DEPTH;
  Value value;
  if (ValueCodec::decode(as_bytes(payload), value, limits) != Error::ok) {
    why = "the checkpoint's content does not decode";
    return Error::corrupt_file;
  }
  if (!value.is_object()) {
    why = "the checkpoint's content is not a dictionary";
    return Error::corrupt_file;
  }
  out = std::move(value);
  return Error::ok;
}

}  // namespace velkor
