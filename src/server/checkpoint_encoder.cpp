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
  outcome.groups_packed = state.accounts.groups_packed();
  if (!accounts_ok || state.accounts.size() > 0xFFFFFFFFu) return outcome;

  // Everything but the accounts and the tables, which stand in as empty
  // dictionaries. The payload is the head (the keys up to the accounts'
  // own dictionary header), the accounts' groups as the book keeps them
  // packed, and the tail (the tables and every key after them), the two
  // kept as they are.
  const Value rest = ServerCheckpoint::to_value(state, generation, make_dict(), make_dict());
  std::string head;
  std::string tail;
  append_map_header(head, rest.size());
  bool before_accounts = true;
  for (const auto& [key, value] : rest.items()) {
    std::string& out = before_accounts ? head : tail;
    const Bytes name = ValueCodec::encode(Value(key));
    if (name.empty()) return outcome;
    append_bytes(out, name);
    if (key == "accounts") {
      append_map_header(out, state.accounts.size());
      before_accounts = false;
    } else if (key == "tables") {
      if (!append_tables(out, state)) return outcome;
    } else {
      const Bytes encoded = ValueCodec::encode(value);
      if (encoded.empty()) return outcome;
      append_bytes(out, encoded);
    }
  }
  CheckpointFile::Segment head_segment;
  CheckpointFile::Segment tail_segment;
  CheckpointFile::keep(std::move(head), head_segment);
  CheckpointFile::keep(std::move(tail), tail_segment);
  std::vector<const CheckpointFile::Segment*> segments;
  segments.reserve(state.accounts.group_count() + 2);
  segments.push_back(&head_segment);
  state.accounts.append_segments(segments);
  segments.push_back(&tail_segment);
  // The caller's buffer keeps its capacity between checkpoints.
  CheckpointFile::frame(segments, buffer);
  outcome.ok = true;
  return outcome;
}

}  // namespace velkor
