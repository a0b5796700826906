#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "server/server_state.h"

namespace velkor {

// Builds the checkpoint file's bytes from the server's state without
// encoding or compressing every account again: the accounts come from the
// book's packed groups (only the accounts changed since the last checkpoint
// are encoded anew, and only their groups compressed anew), the tables are
// encoded in place, everything else is encoded as ServerCheckpoint::to_value
// gives it.
// The file's payload is exactly the bytes of encoding
// ServerCheckpoint::to_value(state, generation).
class CheckpointEncoder {
 public:
  struct Outcome {
    bool ok = false;                   // false: some part cannot be encoded
    std::size_t accounts_encoded = 0;  // accounts encoded anew for this checkpoint
    std::size_t groups_packed = 0;     // groups of accounts compressed anew for it
  };

  // `buffer` is replaced by the framed file, ready for
  // CheckpointFile::write_buffer; its capacity is reused.
  static Outcome encode(ServerState& state, std::string_view generation, std::string& buffer);
  // The smallest MessagePack dictionary header of `entries` entries, for
  // dictionaries spliced together from encoded parts.
  static void append_map_header(std::string& out, std::size_t entries);
  // The `tables` dictionary of the given ids (those without a saved entry
  // are left out), each entry as TableCheckpoint::to_value gives it; false
  // when some part cannot be encoded. The tables' kept encodings are used
  // and brought up to date.
  static bool append_tables(std::string& out, ServerState& state, const std::vector<std::string>& ids);

 private:
  static bool append_tables(std::string& out, ServerState& state);
  static bool append_entry(std::string& out, const std::string& id, TableCheckpoint& table);
};

}  // namespace velkor
