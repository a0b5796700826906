#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "server/server_state.h"

namespace velkor {

// Builds the checkpoint file's bytes from the server's state without
// encoding every account again: the accounts come from the book's encoded
// block (only the accounts changed since the last checkpoint are encoded
// anew), the tables are encoded in place, everything else is encoded as
// ServerCheckpoint::to_value gives it.
// The bytes are exactly those of encoding ServerCheckpoint::to_value(state,
// generation), placed in a CheckpointFile buffer ready to be framed.
class CheckpointEncoder {
 public:
  struct Outcome {
    bool ok = false;                   // false: some part cannot be encoded
    std::size_t accounts_encoded = 0;  // accounts encoded anew for this checkpoint
  };

  // `buffer` is replaced; its capacity is reused.
  static Outcome encode(ServerState& state, std::string_view generation, std::string& buffer);
  // The smallest MessagePack dictionary header of `entries` entries, for
  // dictionaries spliced together from encoded parts.
  static void append_map_header(std::string& out, std::size_t entries);

 private:
  static bool append_tables(std::string& out, const ServerState& state);
};

}  // namespace velkor
