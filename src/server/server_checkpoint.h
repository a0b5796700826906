#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "server/server_state.h"

namespace velkor {

// The server checkpoint as one dictionary: built from the server's state for
// every write, and checked key by key at restore before any of it is taken
// over. Constants and static functions only; the file framing is
// CheckpointFile's and the journal replay TableJournal's.
class ServerCheckpoint {
 public:
  static constexpr std::string_view VERSION = "1.9.9";
  static constexpr std::string_view FRIENDLY_SUFFIX = "+friendly";
  static constexpr std::string_view FILLED_SUFFIX = "+filled";
  static constexpr std::string_view UNKNOWN_HERO_RULES = "pre-1.8.9";

  enum class Tag {
    current,  // this server's own tags
    older,    // readable while nothing is live
    unknown,
  };
  static Tag classify(std::string_view tag);
  // The older tags still read, oldest first.
  static const std::vector<std::string>& older_tags();
  static std::string friendly_tag();
  static std::string filled_tag();
  // "+filled" when any live table is computer-filled, else "+friendly" when
  // any is friendly, else the plain rules version.
  static std::string version_tag(const ServerState& state);

  // The dictionary written for `state`, keys in their fixed order.
  static Value to_value(const ServerState& state, std::string_view generation);
  // The same with `accounts` and `tables` given (CheckpointEncoder puts
  // their encoded entries in their place).
  static Value to_value(const ServerState& state, std::string_view generation, Value accounts, Value tables);

  // The checks made before the journal is replayed: the edition, the version
  // tag and the shape of `accounts` and `tables`. A refused older tag because
  // something is still live sets `unfinished` to that tag.
  static bool check_header(const Value& saved, std::string_view test_project, std::string& unfinished,
                           std::string& why);
  // The rest of the restore on the dictionary after the journal: the version
  // check again, accounts, name reports, hero statistics, clans, cups and
  // tables. Fills `out` whole (indexes included) only on success. `rewrite`
  // tells whether the first poll must write a checkpoint (an older tag, or
  // no generation).
  static bool read(const Value& saved, ServerState& out, bool& rewrite, std::string& unfinished,
                   std::string& why);

  // The check of a non-friendly table of two or three players: a pool table
  // of a grand cup that is playing its stage 1 or 2.
  static bool valid_short_grand(const Value& table, const ServerState& restored);

 private:
  static bool check_version(const Value& saved, std::string& unfinished, std::string& why);
  static bool read_accounts(const Value& saved, ServerState& out, std::string& why);
  static bool read_extras(const Value& saved, ServerState& out, std::string& why);
  static bool read_cups(const Value& saved, ServerState& out, std::string& why);
  // One 3 × 3 cup: its bracket checked, its active players known accounts
  // in no other cup, who become its members again.
  static bool read_team_cup(const std::string& id, const Value& saved, ServerState& out, std::string& why);
  static bool read_tables(const Value& saved, ServerState& out, std::string& why);
  static bool read_table(const std::string& id, const Value& entry, ServerState& out, std::string& why);
};

}  // namespace velkor
