#pragma once

#include <optional>
#include <string>

#include "core/value.h"

namespace velkor {

// What ReturnState::status reads of the server, read-only; the server
// implements it over its own maps and accounts.
class ReturnView {
 public:
  struct Seat {
    bool technical = false;   // the seat lost technically (timed out)
    bool eliminated = false;  // the seat's participant is out of the run
    bool teams = false;       // a 3 × 3 table
    bool cup = false;         // the table belongs to a 3 × 3 cup series
    int64_t round = 0;
    std::string phase;
  };

  virtual ~ReturnView() = default;
  virtual bool has_account(const std::string& key) const = 0;
  virtual bool online(const std::string& key) const = 0;
  virtual std::optional<Seat> seat(const std::string& key) const = 0;
  virtual bool team_cup_member(const std::string& key) const = 0;
  virtual bool grand_cup_member(const std::string& key) const = 0;
  virtual bool queued(const std::string& key) const = 0;
  // The account's `unread_result`, null when none.
  virtual Value unread_result(const std::string& key) const = 0;
};

}  // namespace velkor
