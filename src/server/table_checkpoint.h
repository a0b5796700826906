#pragma once

#include <string>
#include <vector>

#include "core/value.h"

namespace velkor {

// The saved form of one live match table: its table state and its run
// model's fields. The server checkpoint keeps one per table and every journal
// record carries those of the tables it changed. Until the match tables run
// on this server, a restored table is kept exactly as it was saved and is
// written back unchanged.
struct TableCheckpoint {
  Value table = make_dict();  // the table state: id, users, seats, flags, …
  Value game = make_dict();   // the run model's fields

  Value to_value() const;
  // Both parts must be dictionaries; `out` is untouched otherwise.
  static bool from_value(const Value& saved, TableCheckpoint& out);
  // Makes `out` equal to `source`, copying only the parts that differ: a
  // live table's state is large and a command changes little of it, so
  // comparing is far cheaper than copying it whole.
  static void copy_changed(Value& out, const Value& source);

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
};

}  // namespace velkor
