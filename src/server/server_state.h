#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "core/value.h"
#include "server/account_book.h"
#include "server/table_checkpoint.h"

namespace velkor {

// Everything the server checkpoint holds, as the server keeps it between
// writes, and the indexes derived from it at restore. It becomes one
// dictionary only when a checkpoint is written. Records whose services come
// with the cups, rooms, clans, name reports and seasons are kept as saved.
struct ServerState {
  // Saved.
  AccountBook accounts;                                      // account key -> account
  std::map<std::string, TableCheckpoint> tables;             // table id -> live table
  std::map<std::string, Value> series;                       // grand cup id -> cup state
  std::map<std::string, Value> team_series;                  // team cup series id -> series
  std::string test_project;                                  // closed-test servers only
  Value clans = make_dict();
  Value reviews = make_dict();
  Value hero_totals = make_dict();
  Value hero_archive = make_dict();
  Value friendly_rooms;                                      // null: none saved

  // Derived at restore and kept up to date by whoever seats or removes a player.
  std::unordered_map<std::string, std::string> membership;     // account key -> table id
  std::unordered_map<std::string, std::string> grand_members;  // account key -> grand cup id
  std::unordered_map<std::string, std::string> team_members;   // account key -> team cup series id

  // A table, grand cup or team cup series is running.
  bool live() const { return !tables.empty() || !series.empty() || !team_series.empty(); }
  std::size_t cups() const { return series.size() + team_series.size(); }
};

}  // namespace velkor
