/*
 * Holds a table's saved form as two records, the table state and the game fields, each with a
 * cache of its encoded bytes. `store` brings both up to date, and `append_encoded` writes them out
 * as one map. `append_snapshot` encodes a seat's client snapshot but takes the history, and where
 * possible the duel summary, from the cached table bytes. A snapshot must therefore belong to the
 * state stored last, because the stored parts are what gets written.
 */
#include "server/table_checkpoint.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "base/value_codec.h"

namespace velkor {

namespace {

std::string encoded_key(std::string_view key) {
  const Bytes bytes = ValueCodec::encode(Value(std::string(key)));
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

Value TableCheckpoint::to_value() const {
  Value out = make_dict();
  out["table"] = _table;
  out["game"] = _game;
  return out;
}

bool TableCheckpoint::from_value(const Value& saved, TableCheckpoint& out) {
  const Value& table = member(saved, "table");
  const Value& game = member(saved, "game");
  // Both parts are checked before anything is assigned, so a refused record leaves `out`
  // unchanged.
  if (!table.is_object() || !game.is_object()) return false;
  out._table = table;
  out._game = game;
  // The cached bytes belong to the replaced records. With the revisions at 0 as well, the next
  // `store` cannot treat any part as already known.
  out._table_bytes.forget();
  out._game_bytes.forget();
  out._history_revision = 0;
  out._summaries_revision = 0;
  return true;
}

void TableCheckpoint::copy_changed(Value& out, const Value& source) { EncodingCache::copy_plain(out, source); }

void TableCheckpoint::store(const Value& table_state, const Value& game_fields) { store(table_state, game_fields, 0); }

void TableCheckpoint::store(const Value& table_state, const Value& game_fields, uint64_t history_revision) {
  store(table_state, game_fields, history_revision, 0);
}

void TableCheckpoint::store(const Value& table_state, const Value& game_fields, uint64_t history_revision,
                            uint64_t summaries_revision) {
  // Every seat's past duels: the bulk of a late round's state, and never
  // rewritten once recorded.
  static constexpr std::array<EncodingCache::Step, 3> HISTORIES = {
      EncodingCache::Step{"seats"}, EncodingCache::Step{"", EncodingCache::Step::ANY}, EncodingCache::Step{"history"}};
  // The round's duel summaries, written once by its fight.
  static constexpr std::array<EncodingCache::Step, 1> SUMMARIES = {EncodingCache::Step{"summaries"}};
  // The test against 0 matters after `from_value`, where the remembered revision is 0 too: a
  // caller without a revision would otherwise match it. An equal revision still allows appended
  // duels; it only vouches for the entries already held.
  const bool histories_kept = history_revision != 0 && history_revision == _history_revision;
  const bool summaries_kept = summaries_revision != 0 && summaries_revision == _summaries_revision;
  _table_bytes.copy_changed(_table, table_state, histories_kept ? std::span<const EncodingCache::Step>(HISTORIES)
                                                                : std::span<const EncodingCache::Step>(),
                            summaries_kept ? std::span<const EncodingCache::Step>(SUMMARIES)
                                           : std::span<const EncodingCache::Step>());
  // Remembered only after the comparisons above; set earlier, each revision would match itself and
  // changed parts would pass as kept.
  _history_revision = history_revision;
  _summaries_revision = summaries_revision;
  _game_bytes.copy_changed(_game, game_fields);
}

// On false, `out` may already hold the header and some of the parts, so the caller must discard
// what was appended.
bool TableCheckpoint::append_encoded(std::string& out) {
  // {"table", "game"} as to_value gives it, without copying the two parts.
  static const std::string table_key = encoded_key("table");
  static const std::string game_key = encoded_key("game");
  EncodingCache::append_map_header(out, 2);
  out += table_key;
  if (!_table_bytes.append(out, _table)) return false;
  out += game_key;
  return _game_bytes.append(out, _game);
}

bool TableCheckpoint::append_snapshot(std::string& out, const Value& snapshot, int seat) {
  return _append_snapshot(out, snapshot, seat, nullptr);
}

bool TableCheckpoint::append_snapshot(std::string& out, const Value& snapshot, int seat,
                                      std::vector<std::string>& shared_rows) {
  return _append_snapshot(out, snapshot, seat, &shared_rows);
}

bool TableCheckpoint::_append_snapshot(std::string& out, const Value& snapshot, int seat,
                                       std::vector<std::string>* shared_rows) {
  const Value& seats = get_array(_table, "seats");
  if (!snapshot.is_object() || seat < 0 || static_cast<std::size_t>(seat) >= seats.size()) return false;
  const Value& saved_history = get_array(seats[static_cast<std::size_t>(seat)], "history");
  const auto shown = snapshot.find("history");
  // A snapshot without a history is accepted only in the form with shared rows, and then none is
  // written. A history that is present must have as many entries as the stored one; its contents
  // are not compared.
  if (shown == snapshot.end() ? shared_rows == nullptr
                              : !shown->is_array() || shown->size() != saved_history.size()) {
    return false;
  }
  const std::array<EncodingCache::Step, 3> path = {
      EncodingCache::Step{"seats"}, EncodingCache::Step{"", static_cast<std::size_t>(seat)},
      EncodingCache::Step{"history"}};
  // The header promises `snapshot.size()` entries, so each pass of the loop has to write exactly
  // one key and one value.
  EncodingCache::append_map_header(out, snapshot.size());
  for (auto entry = snapshot.begin(); entry != snapshot.end(); ++entry) {
    out += encoded_key(entry.key());
    if (entry.key() == "history") {
      if (!_table_bytes.append_at(out, _table, path)) return false;
      continue;
    }
    // When this answers false it has written nothing to `out`, so the summary can still be encoded
    // in full below.
    if (entry.key() == "last_player_summary" && _append_summary(out, entry.value(), seat)) continue;
    if (entry.key() == "participants" && shared_rows != nullptr && shared_rows->size() == seats.size() &&
        entry->is_array()) {
      if (!_append_rows(out, entry.value(), seat, *shared_rows)) return false;
      continue;
    }
    const Bytes bytes = ValueCodec::encode(entry.value());
    if (bytes.empty()) return false;
    out.append(bytes.begin(), bytes.end());
  }
  return true;
}

// Fills `shared_rows` as a broadcast goes along. With three seats and empty rows, seat 0 encodes
// all three and keeps rows 1 and 2; seat 1 encodes its own and row 0, which it keeps; seat 2
// encodes only its own. The caller must empty the rows once the table changes, since a non-empty
// one is reused unchecked.
bool TableCheckpoint::_append_rows(std::string& out, const Value& rows, int seat,
                                   std::vector<std::string>& shared_rows) {
  EncodingCache::append_array_header(out, rows.size());
  for (std::size_t j = 0; j < rows.size(); ++j) {
    // A seat's own row is neither taken from nor added to the shared ones, as it may show what the
    // others do not see.
    const bool own = static_cast<int>(j) == seat;
    if (!own && j < shared_rows.size() && !shared_rows[j].empty()) {
      out += shared_rows[j];
      continue;
    }
    const Bytes bytes = ValueCodec::encode(rows[j]);
    if (bytes.empty()) return false;
    out.append(bytes.begin(), bytes.end());
    if (!own && j < shared_rows.size()) shared_rows[j].assign(bytes.begin(), bytes.end());
  }
  return true;
}

std::size_t TableCheckpoint::_summary_slot(int seat) const {
  // The slot of the first pair that holds the seat, as the snapshot finds it.
  const Value& pairs = get_array(_game, "current_pairs");
  for (std::size_t slot = 0; slot < pairs.size(); ++slot) {
    if (get_int(pairs[slot], "a", -1) == seat || get_int(pairs[slot], "b", -1) == seat) return slot;
  }
  // One past the last slot means that no pair holds the seat.
  return pairs.size();
}

bool TableCheckpoint::_append_summary(std::string& out, const Value& shown, int seat) {
  if (teams() || !shown.is_object()) return false;
  const std::size_t slot = _summary_slot(seat);
  const Value& summaries = get_array(_table, "summaries");
  if (slot >= summaries.size() || !summaries[slot].is_object()) return false;
  const Value& saved = summaries[slot];
  // The shown summary is the saved one with `my_side` set: in its place, or
  // appended when the saved one has none. Anything else is encoded afresh.
  const bool appended = !saved.contains("my_side");
  // A saved summary of 12 entries without `my_side` must be shown with 13; one that has it must
  // match in number.
  if (shown.size() != saved.size() + (appended ? 1 : 0)) return false;
  auto kept = saved.begin();
  for (auto entry = shown.begin(); entry != shown.end(); ++entry) {
    // `kept` stays where it is for an added `my_side`, so the two walks remain in step wherever
    // that key stands.
    if (entry.key() == "my_side" && appended) continue;
    if (kept == saved.end() || kept.key() != entry.key()) return false;
    // Compares key order, type and size only. That the values are equal rests on the snapshot
    // showing the stored state.
    if (entry.key() != "my_side" && (kept->type() != entry->type() || kept->size() != entry->size())) return false;
    ++kept;
  }
  // Built aside, because a failure halfway would otherwise leave a broken piece in `out` before
  // the caller encodes the summary afresh.
  std::string part;
  EncodingCache::append_map_header(part, shown.size());
  for (auto entry = shown.begin(); entry != shown.end(); ++entry) {
    part += encoded_key(entry.key());
    // Encoded from the snapshot, since the side depends on the seat being shown; the other entries
    // come from the cached bytes of this slot.
    if (entry.key() == "my_side") {
      const Bytes side = ValueCodec::encode(entry.value());
      if (side.empty()) return false;
      part.append(side.begin(), side.end());
      continue;
    }
    const std::array<EncodingCache::Step, 3> path = {EncodingCache::Step{"summaries"}, EncodingCache::Step{"", slot},
                                                     EncodingCache::Step{entry.key()}};
    if (!_table_bytes.append_at(part, _table, path)) return false;
  }
  out += part;
  return true;
}

std::string TableCheckpoint::id() const { return get_string(_table, "id", ""); }

const Value& TableCheckpoint::users() const { return get_array(_table, "users"); }

bool TableCheckpoint::filled() const { return get_bool(_table, "filled", false); }
bool TableCheckpoint::friendly() const { return get_bool(_table, "friendly", false); }
bool TableCheckpoint::cup() const { return get_bool(_table, "cup", false); }
bool TableCheckpoint::teams() const { return get_bool(_table, "teams", false); }

bool TableCheckpoint::computer_key(std::string_view key) { return key.starts_with(COMPUTER_PREFIX); }

// Keeps seat order but not seat numbers: with a computer in seat 1, the human of seat 2 comes back
// at index 1. Entries that are not strings are skipped.
std::vector<std::string> TableCheckpoint::humans() const {
  std::vector<std::string> keys;
  for (const Value& user : users()) {
    if (user.is_string() && !computer_key(user.get_ref<const std::string&>())) {
      keys.push_back(user.get<std::string>());
    }
  }
  return keys;
}

}  // namespace velkor
