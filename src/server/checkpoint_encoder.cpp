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

bool CheckpointEncoder::append_entry(std::string& out, const std::string& id, const TableCheckpoint& table) {
  // {"table", "game"} as TableCheckpoint::to_value gives it, without copying
  // the two dictionaries first.
  static const Bytes table_key = ValueCodec::encode(Value("table"));
  static const Bytes game_key = ValueCodec::encode(Value("game"));
  const Bytes name = ValueCodec::encode(Value(id));
  const Bytes table_value = ValueCodec::encode(table.table);
  const Bytes game_value = ValueCodec::encode(table.game);
  if (name.empty() || table_value.empty() || game_value.empty()) return false;
  append_bytes(out, name);
  append_map_header(out, 2);
  append_bytes(out, table_key);
  append_bytes(out, table_value);
  append_bytes(out, game_key);
  append_bytes(out, game_value);
  return true;
}

bool CheckpointEncoder::append_tables(std::string& out, const ServerState& state) {
  append_map_header(out, state.tables.size());
  for (const auto& [id, table] : state.tables) {
    if (!append_entry(out, id, table)) return false;
  }
  return true;
}

bool CheckpointEncoder::append_tables(std::string& out, const ServerState& state, const std::vector<std::string>& ids) {
  std::vector<const std::string*> present;
  for (const std::string& id : ids) {
    if (state.tables.contains(id)) present.push_back(&id);
  }
  append_map_header(out, present.size());
  for (const std::string* id : present) {
    if (!append_entry(out, *id, state.tables.at(*id))) return false;
  }
  return true;
}

CheckpointEncoder::Outcome CheckpointEncoder::encode(ServerState& state, std::string_view generation,
                                                     std::string& buffer) {
  Outcome outcome;
  bool accounts_ok = false;
  outcome.accounts_encoded = state.accounts.refresh(accounts_ok);
  if (!accounts_ok || state.accounts.size() > 0xFFFFFFFFu) return outcome;

  // Everything but the accounts and the tables, which stand in as empty
  // dictionaries; encoded first, so that the buffer is sized once.
  const Value rest = ServerCheckpoint::to_value(state, generation, make_dict(), make_dict());
  struct Part {
    std::string key;
    Bytes name;
    Bytes encoded;  // empty for the two spliced in
  };
  std::vector<Part> parts;
  parts.reserve(rest.size());
  std::string tables;
  if (!append_tables(tables, state)) return outcome;
  std::size_t size = state.accounts.encoded_bytes() + tables.size() + 16;
  for (const auto& [key, value] : rest.items()) {
    Part part{key, ValueCodec::encode(Value(key)), {}};
    const bool spliced = key == "accounts" || key == "tables";
    if (!spliced) part.encoded = ValueCodec::encode(value);
    if (part.name.empty() || (!spliced && part.encoded.empty())) return outcome;
    size += part.name.size() + part.encoded.size();
    parts.push_back(std::move(part));
  }
  // The caller's buffer keeps its capacity between checkpoints: a fresh
  // allocation of the whole file would cost its page faults every time.
  buffer.assign(CheckpointFile::HEADER_SIZE, '\0');
  buffer.reserve(CheckpointFile::framed_size(size));
  append_map_header(buffer, parts.size());
  for (const Part& part : parts) {
    append_bytes(buffer, part.name);
    if (part.key == "accounts") {
      append_map_header(buffer, state.accounts.size());
      state.accounts.append_encoded(buffer);
    } else if (part.key == "tables") {
      buffer.append(tables);
    } else {
      append_bytes(buffer, part.encoded);
    }
  }
  outcome.ok = true;
  return outcome;
}

}  // namespace velkor
