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

}  // namespace

void CheckpointEncoder::append_map_header(std::string& out, std::size_t entries) {
  EncodingCache::append_map_header(out, entries);
}

bool CheckpointEncoder::append_entry(std::string& out, const std::string& id, TableCheckpoint& table) {
  const Bytes name = ValueCodec::encode(Value(id));
  if (name.empty()) return false;
  append_bytes(out, name);
  return table.append_encoded(out);
}

bool CheckpointEncoder::append_tables(std::string& out, ServerState& state) {
  append_map_header(out, state.tables.size());
  for (auto& [id, table] : state.tables) {
    if (!append_entry(out, id, table)) return false;
  }
  return true;
}

bool CheckpointEncoder::append_tables(std::string& out, ServerState& state, const std::vector<std::string>& ids) {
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
