#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "server/account_record.h"
#include "server/checkpoint_file.h"

namespace velkor {

// The encoded entries of an account book (each its key, then its record, as
// the checkpoint's `accounts` dictionary holds them), cut into groups of
// neighbouring keys, each group kept with its compressed segment. A change
// to one account encodes that account anew and packs its group again; every
// other group's segment is copied whole into the next checkpoint.
//
// Where a group ends depends only on its last entry: an entry ends its group
// when a hash of its key, taken modulo TARGET_BYTES, falls below the entry's
// length. Groups then hold about TARGET_BYTES whatever the accounts' sizes,
// and adding, erasing or resizing an account moves at most the boundaries
// at that account, so only the groups around it are built again.
class AccountBookGroups {
 public:
  using Map = std::map<std::string, AccountRecord, std::less<>>;
  using Keys = std::set<std::string, std::less<>>;

  // Small enough that the few groups a checkpoint packs again cost little
  // to compress (the bulk of a checkpoint's CPU); each group costs the file
  // one segment row and compresses a little worse than a larger one would.
  static constexpr std::size_t TARGET_BYTES = 8 * 1024;

  // Brings the groups up to date with `accounts`, in which the keys of
  // `changed` were changed, added or erased since the last refresh (any
  // other account is as it was). Answers how many accounts were encoded
  // anew; keys that cannot be encoded are left out and put in `failed`.
  // False in `packed` when a group could not be compressed (it is packed
  // again at the next refresh).
  std::size_t refresh(const Map& accounts, const Keys& changed, Keys& failed, bool& packed);
  void clear();

  std::size_t group_count() const { return _groups.size(); }
  // Groups packed anew by the last refresh.
  std::size_t packed_last() const { return _packed_last; }
  // The length of all entries together.
  std::size_t raw_bytes() const { return _raw_bytes; }
  // Appends every entry, in key order.
  void append_raw(std::string& out) const;
  // Appends the groups' segments, in key order.
  void append_segments(std::vector<const CheckpointFile::Segment*>& out) const;

  // The encoded entry of one account; empty when it cannot be encoded.
  static std::string encode_entry(const std::string& key, const AccountRecord& record);
  // Whether an entry of `entry_bytes` under `key` ends its group.
  static bool ends_group(std::string_view key, std::size_t entry_bytes);

 private:
  struct Group {
    std::string raw;                // the entries, in key order
    std::vector<std::size_t> ends;  // where each entry ends in `raw`
    bool closed = false;            // the last entry ends the group (only the book's last may be open)
    CheckpointFile::Segment segment;
  };
  // A walk over the entries of the groups before a refresh, in key order.
  struct Cursor {
    std::size_t group = 0;
    std::size_t entry = 0;
  };

  static std::string_view entry_key(const Group& group, std::size_t entry);
  static std::string_view entry_bytes(const Group& group, std::size_t entry);
  static std::string_view last_key(const Group& group) { return entry_key(group, group.ends.size() - 1); }
  // The first group at or after `from` whose last key is not below `key`.
  std::size_t group_for(std::size_t from, std::string_view key) const;
  // The unchanged entry of `key` at or after the cursor, which moves onto it;
  // empty when there is none.
  std::string_view take_entry(Cursor& cursor, std::string_view key) const;
  bool pack(Group& group);

  std::vector<Group> _groups;
  std::size_t _raw_bytes = 0;
  std::size_t _packed_last = 0;
};

}  // namespace velkor
