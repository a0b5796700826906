/*
 * Keeps an append-only journal of table changes made since a checkpoint and replays it over that
 * checkpoint at start. Each record is framed as a length, its complement, the encoded payload and
 * a SHA-256 digest, and names the checkpoint's generation and its own sequence number. Appending
 * trusts `_sequence` and `_length`, so `recover` or `rotate` must set them first. They advance
 * only after a record is written, synced and closed.
 */
#include "server/table_journal.h"

#include <system_error>
#include <utility>

#include "base/append_file.h"
#include "base/bytes.h"
#include "base/crypto.h"
#include "base/file_io.h"
#include "base/value_codec.h"

namespace velkor {

namespace fs = std::filesystem;

namespace {

// The lowest byte goes first on any machine: 300, or 0x12C, is stored as 2C 01 00 00.
void put_u32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The caller must make sure that four bytes follow `at`. The cast to unsigned keeps a byte above
// 0x7F from spreading its sign over the higher bits.
uint32_t get_u32(std::string_view bytes, std::size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

std::string_view as_text(const Bytes& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string record_name(int64_t number) { return "journal record " + std::to_string(number); }

}  // namespace

fs::path TableJournal::path_for(const fs::path& checkpoint) {
  fs::path path = checkpoint;
  path += ".wal";
  return path;
}

// Should the old file outlive a crash here, its records still name the former generation, by which
// `recover` tells them apart.
void TableJournal::rotate(const fs::path& path, std::string next_generation) {
  _generation = std::move(next_generation);
  _sequence = 0;
  _length = 0;
  FileIO::remove(path);
}

std::string TableJournal::record(Value tables) const {
  const Bytes encoded = ValueCodec::encode(tables);
  if (encoded.empty()) return {};
  return record_encoded(as_text(encoded));
}

// An empty string stands for failure, which is how `append` tells that there is nothing to write.
std::string TableJournal::record_encoded(std::string_view tables) const {
  std::string framed;
  if (tables.empty() || !begin_record(framed, tables.size())) return {};
  framed.append(tables);
  if (!finish_record(framed)) return {};
  return framed;
}

// Leaves `out` ending right after the key `tables`, so the caller must append exactly one encoded
// value and then call `finish_record`. Until then the length field holds zeros.
bool TableJournal::begin_record(std::string& out, std::size_t tables_hint) const {
  out.clear();
  if (_generation.empty()) return false;
  // {generation, sequence, tables}, exactly as encoding the dictionary gives it.
  Value head = make_dict();
  head["generation"] = _generation;
  // The number is only proposed here: a record that is built but never appended leaves `_sequence`
  // as it was, and the next one takes the same number.
  head["sequence"] = _sequence + 1;
  const Bytes start = ValueCodec::encode(head);
  static const Bytes tables_key = ValueCodec::encode(Value("tables"));
  // The first byte carries the entry count. It must be 0x82 for the two entries encoded so far,
  // and is replaced by 0x83 because `tables` is added by hand as the third.
  if (start.empty() || static_cast<uint8_t>(start[0]) != 0x82) return false;
  out.reserve(HEADER_SIZE + start.size() + tables_key.size() + tables_hint + DIGEST_SIZE);
  out.append(HEADER_SIZE, '\0');  // the length, once known
  out.push_back(static_cast<char>(0x83));
  out.append(as_text(start).substr(1));
  out.append(as_text(tables_key));
  return true;
}

bool TableJournal::finish_record(std::string& out) const {
  if (out.size() <= HEADER_SIZE) return false;
  const std::size_t size = out.size() - HEADER_SIZE;
  // Checked before the size is narrowed to 32 bits, and against the same limit `recover` applies,
  // so a record that would be refused on reading is not written.
  if (size > LIMIT) return false;
  const uint32_t length = static_cast<uint32_t>(size);
  std::string header;
  put_u32(header, length);
  // The complement lets a damaged length be noticed before it is used: 0x0000012C must be followed
  // by 0xFFFFFED3. The digest covers the payload only, not this header.
  put_u32(header, length ^ 0xFFFFFFFFu);
  out.replace(0, HEADER_SIZE, header);
  const Crypto::Digest digest = Crypto::sha256(std::string_view(out).substr(HEADER_SIZE, size));
  out.append(reinterpret_cast<const char*>(digest.data()), digest.size());
  return true;
}

bool TableJournal::fits(std::size_t record_size) const {
  // The limit applies to the whole file after the append, and reaching it exactly still fits.
  return static_cast<uint64_t>(_length) + record_size <= LIMIT;
}

// The record must have been framed under the current generation and sequence, as neither is
// checked again here. On failure the counters stay put, and any bytes already written make the
// position check refuse later appends.
bool TableJournal::append_record(const fs::path& path, std::string_view framed) {
  if (_generation.empty() || framed.size() <= OVERHEAD) return false;
  AppendFile file;
  if (fault_at(Fault::open) || file.open(path, _length == 0) != Error::ok) return false;
  if (_length == 0) {
    // The records hold the tables' secret keys: readable by the owner only.
    std::error_code ignored;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, ignored);
  }
  // Anything past the last complete record (a torn append, or another
  // writer) would sit between records: refuse until a checkpoint rotates.
  if (file.position() != _length) return false;
  if (fault_at(Fault::write)) {
    // Half a record imitates an append cut short by a crash.
    file.write(framed.substr(0, framed.size() / 2));
    return false;
  }
  if (!file.write(framed)) return false;
  // The data must reach the disk before success is reported, since the caller may then answer the
  // player on the strength of it.
  if (fault_at(Fault::sync) || !file.sync_data()) return false;
  // The end position also shows whether something else wrote to the file in the meantime.
  const bool complete = file.position() == _length + static_cast<int64_t>(framed.size());
  if (!file.close() || !complete) return false;
  _sequence += 1;
  _length += static_cast<int64_t>(framed.size());
  return true;
}

bool TableJournal::append(const fs::path& path, const Value& tables) {
  const std::string framed = record(tables);
  return !framed.empty() && append_record(path, framed);
}

// Records are applied to `state` in place, so after a false return it may already hold some of
// them and should not be used. A torn last record is not an error: replay stops before it and
// `_length` marks where the complete records end.
bool TableJournal::recover(const fs::path& path, Value& state, std::string& why) {
  _generation = get_string(state, "generation", "");
  _sequence = 0;
  _length = 0;
  std::string bytes;
  const Error read = FileIO::read(path, READ_CAP, bytes);
  // No journal simply means that nothing changed since the checkpoint.
  if (read == Error::unavailable) return true;
  if (read == Error::too_large) {
    why = "the journal is larger than " + std::to_string(READ_CAP) + " bytes";
    return false;
  }
  if (read != Error::ok) {
    why = "the journal cannot be read";
    return false;
  }
  if (_generation.empty()) {
    why = "a journal exists but the checkpoint has no generation";
    return false;
  }
  Value* tables = state.is_object() ? &state["tables"] : nullptr;
  if (tables == nullptr || !tables->is_object()) {
    why = "the checkpoint has no table dictionary";
    return false;
  }
  std::size_t at = 0;
  int64_t replayed = 0;
  // Fewer bytes than a header at the end are treated as a torn append too, and end the loop
  // without an error.
  while (bytes.size() - at >= HEADER_SIZE) {
    const int64_t number = replayed + 1;
    const uint32_t length = get_u32(bytes, at);
    const uint32_t complement = get_u32(bytes, at + 4);
    // Tested before the length is used to cut out the payload. A bad header stops the recovery,
    // because the start of the next record can no longer be found.
    if (length == 0 || length > LIMIT || complement != (length ^ 0xFFFFFFFFu)) {
      why = record_name(number) + " has a damaged header";
      return false;
    }
    // The file ends inside this record: the trace of a crash during an
    // append whose answer never left the server.
    if (bytes.size() - at - HEADER_SIZE < static_cast<std::size_t>(length) + DIGEST_SIZE) break;
    const std::string_view payload(bytes.data() + at + HEADER_SIZE, length);
    const std::string_view stored(bytes.data() + at + HEADER_SIZE + length, DIGEST_SIZE);
    const Crypto::Digest digest = Crypto::sha256(as_bytes(payload));
    // The digest is checked before decoding, so damaged bytes never reach the decoder.
    if (!Crypto::constant_time_equal(as_bytes(stored), std::span<const uint8_t>(digest.data(), digest.size()))) {
      why = record_name(number) + " does not match its digest";
      return false;
    }
    ValueCodec::BinaryLimits limits;
    limits.max_bytes = LIMIT;
    limits.max_depth = MAX_DEPTH;
    Value record;
    if (ValueCodec::decode(as_bytes(payload), record, limits) != Error::ok || !record.is_object() ||
        !member(record, "tables").is_object()) {
      why = record_name(number) + " does not hold a table dictionary";
      return false;
    }
    const Value& generation = member(record, "generation");
    if (!generation.is_string() || generation.get_ref<const std::string&>() != _generation) {
      // A journal of an older checkpoint (a crash between the checkpoint's
      // rename and the journal's delete) is ignored whole.
      if (replayed == 0) return true;
      why = record_name(number) + " belongs to another checkpoint";
      return false;
    }
    if (!replay(record, *tables, number, why)) return false;
    replayed = number;
    // New records continue the count: after three replayed records the next append is number 4.
    _sequence = replayed;
    at += HEADER_SIZE + length + DIGEST_SIZE;
    _length = static_cast<int64_t>(at);
  }
  return true;
}

// Applies one record by replacing each table it names as a whole, so for a table named twice the
// later record wins. The sequence must equal the record's place in the file, which exposes a lost
// or repeated record.
bool TableJournal::replay(const Value& record, Value& tables, int64_t number, std::string& why) const {
  const Value& sequence = member(record, "sequence");
  if (!sequence.is_number_integer() || to_int(sequence) != number) {
    why = record_name(number) + " is out of sequence";
    return false;
  }
  for (const auto& [id, entry] : member(record, "tables").items()) {
    // Asked before indexing, which would otherwise add an empty table under an unknown id.
    if (!tables.contains(id)) {
      why = record_name(number) + " names a table that the checkpoint does not hold";
      return false;
    }
    Value& saved = tables[id];
    const Value& table = member(entry, "table");
    // The entry must carry the id it is filed under and the same users as the saved table, so one
    // match's state cannot replace another's.
    if (!table.is_object() || get_string(table, "id", "") != id || !member(entry, "game").is_object() ||
        member(table, "users") != member(member(saved, "table"), "users")) {
      why = record_name(number) + " does not fit the checkpoint's table " + id;
      return false;
    }
    saved = entry;
  }
  return true;
}

}  // namespace velkor
