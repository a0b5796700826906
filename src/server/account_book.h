#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/account_book_groups.h"
#include "server/account_record.h"
#include "server/checkpoint_file.h"

namespace velkor {

// Every account of the server, by key, together with the encoded form of
// all of them as the checkpoint writes it. A full checkpoint holds every
// account, yet between two checkpoints only a few change: the book keeps the
// encoded entries of all accounts in groups of neighbouring keys, each group
// also compressed (AccountBookGroups), and at each refresh encodes only the
// accounts changed since the last one and packs only their groups again. A
// checkpoint then costs the copying of compressed groups, not the encoding
// and compressing of every account.
//
// Change tracking is by access: every non-const access (operator[], the
// non-const at(), edit(), put(), erase(), edit_each()) marks the account as
// changed, whether or not the caller then changes it. Const access never
// marks. A reference obtained by a change access is good for changes until
// the next refresh; keep no account reference across polls.
//
// Keys are kept in byte order, the order the checkpoint writes them in.
class AccountBook {
 public:
  using Map = AccountBookGroups::Map;
  using const_iterator = Map::const_iterator;

  std::size_t size() const { return _accounts.size(); }
  bool empty() const { return _accounts.empty(); }
  bool contains(std::string_view key) const { return _accounts.find(key) != _accounts.end(); }
  // nullptr when there is no such account.
  const AccountRecord* find(std::string_view key) const;
  // Throws std::out_of_range when there is no such account, like the maps.
  const AccountRecord& at(std::string_view key) const;
  // A read-only walk in key order; each entry is (key, account).
  const_iterator begin() const { return _accounts.begin(); }
  const_iterator end() const { return _accounts.end(); }

  // Change access: the account (a new default one when missing), marked changed.
  AccountRecord& operator[](const std::string& key);
  AccountRecord& at(std::string_view key);
  // The account marked changed, or nullptr when there is none.
  AccountRecord* edit(std::string_view key);
  // Adds or replaces an account.
  void put(const std::string& key, AccountRecord record);
  // True when there was such an account.
  bool erase(std::string_view key);
  void clear();
  // Calls `change(key, account)` for every account, marking each changed.
  template <class Change>
  void edit_each(Change&& change) {
    for (auto& [key, account] : _accounts) {
      _changed.insert(key);
      change(key, account);
    }
  }

  // A number that grows at every change access of the account (0 for a key
  // never changed through this book): what a cache of anything derived from
  // one account is keyed by.
  uint64_t revision(std::string_view key) const;

  // Accounts changed, added or erased since the last refresh.
  std::size_t stale_count() const { return _changed.size(); }
  // Brings the encoded groups up to date; answers how many accounts were
  // encoded anew. False in `ok` when one cannot be encoded (it is left out
  // of the groups and stays marked) or a group cannot be compressed.
  std::size_t refresh(bool& ok);
  // The length of all encoded entries (exact after refresh()).
  std::size_t encoded_bytes() const { return _groups.raw_bytes(); }
  // Appends the encoded entries to `out`: after a refresh that answered ok,
  // exactly the bytes of the checkpoint's `accounts` dictionary that follow
  // its header.
  void append_encoded(std::string& out) const { _groups.append_raw(out); }
  // Appends the compressed groups of those same bytes, in order.
  void append_segments(std::vector<const CheckpointFile::Segment*>& out) const { _groups.append_segments(out); }
  std::size_t group_count() const { return _groups.group_count(); }
  // Groups compressed anew by the last refresh.
  std::size_t groups_packed() const { return _groups.packed_last(); }

 private:
  void mark(std::string_view key);

  Map _accounts;
  std::set<std::string, std::less<>> _changed;  // keys to encode anew or to leave out
  AccountBookGroups _groups;                    // every entry as of the last refresh
  std::map<std::string, uint64_t, std::less<>> _revisions;  // key -> stamp of its last change access
  uint64_t _stamp = 0;
};

}  // namespace velkor
