#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/value.h"
#include "server/encoding_cache.h"

namespace velkor {

// The saved form of one live match table: its table state and its run
// model's fields. The server checkpoint keeps one per table and every journal
// record carries those of the tables it changed. Until the match tables run
// on this server, a restored table is kept exactly as it was saved and is
// written back unchanged.
//
// The two parts are read through `table()` and `game()` and changed only
// through `store`, `from_value` or `edit_table`/`edit_game`: their encoding is
// kept part by part, and only the parts changed since are encoded again (see
// EncodingCache).
class TableCheckpoint {
 public:
  const Value& table() const { return _table; }  // the table state: id, users, seats, flags, …
  const Value& game() const { return _game; }    // the run model's fields
  // A part to change by hand (a fresh record, a repair, a test's fault):
  // its kept encoding is forgotten, so change it before the next encoding.
  Value& edit_table() {
    _table_bytes.forget();
    _history_revision = 0;
    _summaries_revision = 0;
    return _table;
  }
  Value& edit_game() {
    _game_bytes.forget();
    return _game;
  }

  Value to_value() const;
  // Both parts must be dictionaries; `out` is untouched otherwise.
  static bool from_value(const Value& saved, TableCheckpoint& out);
  // Makes `out` equal to `source`, copying only the parts that differ: a
  // live table's state is large and a command changes little of it, so
  // comparing is far cheaper than copying it whole.
  static void copy_changed(Value& out, const Value& source);
  // Takes a live table's state and its model's fields, copying only what
  // differs and forgetting the kept encoding of just those parts.
  void store(const Value& table_state, const Value& game_fields);
  // store for a live table that names the revision of its seats' histories
  // (Table::history_revision): while it is the one of the previous store,
  // the entries each history had then are taken as unchanged, and only the
  // new ones at its end are compared and copied. 0 vouches for nothing.
  void store(const Value& table_state, const Value& game_fields, uint64_t history_revision);
  // store that also names the revision of the duels' summaries
  // (Table::summaries_revision): while it is the one of the previous store,
  // the summaries the saved form holds are taken as unchanged.
  void store(const Value& table_state, const Value& game_fields, uint64_t history_revision,
             uint64_t summaries_revision);
  // Appends the encoding of to_value(), byte for byte, from the kept
  // encoding of the unchanged parts; false when some part cannot be encoded.
  bool append_encoded(std::string& out);
  // Appends the encoding of seat `seat`'s snapshot, byte for byte, its
  // `history` spliced from the kept encoding of the seat's saved history and
  // its duel summary from that of its pair's saved summary: for a snapshot
  // made right after the table was stored, when the two are the same. False
  // (`out` then holds a part) when the snapshot shows no history or not one
  // of the saved length.
  bool append_snapshot(std::string& out, const Value& snapshot, int seat);
  // append_snapshot for one of a broadcast's snapshots, which all show each
  // other seat's row alike: `shared_rows` (one slot per seat, empty at the
  // broadcast's start) keeps the encoding of each row that is not the
  // viewer's own, made once for all the seats. A snapshot without a history
  // is encoded too, then.
  bool append_snapshot(std::string& out, const Value& snapshot, int seat, std::vector<std::string>& shared_rows);

  std::string id() const;
  const Value& users() const;
  // Flags of the table state, false when absent.
  bool filled() const;
  bool friendly() const;
  bool cup() const;
  bool teams() const;

  // Keys of computer seats begin with this; they never name accounts.
  static constexpr std::string_view COMPUTER_PREFIX = "cpu:";
  static bool computer_key(std::string_view key);
  // The user keys that are not computer seats, in seat order; non-text
  // entries are skipped.
  std::vector<std::string> humans() const;

 private:
  bool _append_snapshot(std::string& out, const Value& snapshot, int seat, std::vector<std::string>* shared_rows);
  // The snapshot's `participants`, the rows of other seats from `shared_rows`.
  static bool _append_rows(std::string& out, const Value& rows, int seat, std::vector<std::string>& shared_rows);
  std::size_t _summary_slot(int seat) const;
  // The seat's `last_player_summary` as shown; false when it is not the
  // saved summary of its pair with `my_side` set (nothing is appended then).
  bool _append_summary(std::string& out, const Value& shown, int seat);

  Value _table = make_dict();
  Value _game = make_dict();
  EncodingCache _table_bytes;
  EncodingCache _game_bytes;
  uint64_t _history_revision = 0;  // of the table state last stored, 0 when unknown
  uint64_t _summaries_revision = 0;  // the same for its summaries
};

}  // namespace velkor
