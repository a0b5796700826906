#include "server/checkpoint_encoder.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "base/value_codec.h"
#include "server/checkpoint_file.h"
#include "server/server_checkpoint.h"

namespace velkor {

namespace {

void append_bytes(std::string& out, const Bytes& bytes) {
  out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void append_big_endian(std::string& out, uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

void CheckpointEncoder::append_map_header(std::string& out, std::size_t entries) {
  // The smallest dictionary header, as the encoding itself writes it.
  if (entries < 16) {
    out.push_back(static_cast<char>(0x80 | entries));
  } else if (entries <= 0xFFFF) {
    out.push_back(static_cast<char>(0xde));
    append_big_endian(out, entries, 2);
  } else {
    out.push_back(static_cast<char>(0xdf));
    append_big_endian(out, entries, 4);
  }
}

CheckpointEncoder::Outcome CheckpointEncoder::encode(ServerState& state, std::string_view generation,
                                                     std::string& buffer) {
  Outcome outcome;
  bool accounts_ok = false;
  outcome.accounts_encoded = state.accounts.refresh(accounts_ok);
  if (!accounts_ok || state.accounts.size() > 0xFFFFFFFFu) return outcome;

  // Everything but the accounts, which stand in as an empty dictionary;
  // encoded first, so that the buffer is sized once for the whole file.
  const Value rest = ServerCheckpoint::to_value(state, generation, make_dict());
  std::vector<std::pair<Bytes, Bytes>> parts;
  parts.reserve(rest.size());
  std::size_t size = state.accounts.encoded_bytes() + 16;
  for (const auto& [key, value] : rest.items()) {
    Bytes name = ValueCodec::encode(Value(key));
    Bytes encoded = key == "accounts" ? Bytes() : ValueCodec::encode(value);
    if (name.empty() || (key != "accounts" && encoded.empty())) return outcome;
    size += name.size() + encoded.size();
    parts.emplace_back(std::move(name), std::move(encoded));
  }
  // The caller's buffer keeps its capacity between checkpoints: a fresh
  // allocation of the whole file would cost its page faults every time.
  buffer.assign(CheckpointFile::HEADER_SIZE, '\0');
  buffer.reserve(CheckpointFile::framed_size(size));
  append_map_header(buffer, parts.size());
  for (const auto& [name, encoded] : parts) {
    append_bytes(buffer, name);
    if (encoded.empty()) {
      append_map_header(buffer, state.accounts.size());
      state.accounts.append_encoded(buffer);
    } else {
      append_bytes(buffer, encoded);
    }
  }
  outcome.ok = true;
  return outcome;
}

}  // namespace velkor
