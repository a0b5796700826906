#pragma once

#include <memory>
#include <string>

namespace velkor {

class Table;

// The tables as the cups reach them: a cup makes the tables of its games
// itself, seats their players and hands them over to run; it reads a running
// one when a player comes back during its game.
class CupTables {
 public:
  virtual ~CupTables() = default;

  // A table made by a cup, its players already seated: taken into play and
  // its first snapshots sent.
  virtual void start(std::unique_ptr<Table> table) = 0;
  // The running table of that id; null when none runs.
  virtual Table* table(const std::string& table_id) = 0;
};

}  // namespace velkor
