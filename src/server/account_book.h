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

#include "server/account_record.h"

namespace velkor {

// Every account of the server, by key, together with the encoded form of
// all of them as the checkpoint writes it. A full checkpoint holds every
// account, yet between two checkpoints only a few change: the book keeps the
// encoded entries of all accounts in one block, in key order, and at each
// refresh encodes only the accounts changed since the last one and splices
// them in; the unchanged runs between them are copied whole. A checkpoint
// then costs the copying of bytes, not the encoding of every account.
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
  using Map = std::map<std::string, AccountRecord, std::less<>>;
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
  // Brings the encoded block up to date; answers how many accounts were
  // encoded anew. False in `ok` when one cannot be encoded (it is left out
  // of the block and stays marked).
  std::size_t refresh(bool& ok);
  // The size of the encoded block (exact after refresh()).
  std::size_t encoded_bytes() const { return _block.size(); }
  // Appends the encoded block to `out`: after a refresh that answered ok,
  // exactly the bytes of the checkpoint's `accounts` dictionary that follow
  // its header.
  void append_encoded(std::string& out) const { out.append(_block); }

 private:
  // Where one account's entry (its key, then its record) lies in the block.
  struct Entry {
    std::size_t offset;
    std::size_t length;
  };

  void mark(std::string_view key);
  std::string_view key_in_block(const Entry& entry) const;
  // The first entry whose key is not below `key`, from `from` on.
  std::size_t lower_bound(std::size_t from, std::string_view key) const;
  static std::string encode_entry(const std::string& key, const AccountRecord& record);

  Map _accounts;
  std::set<std::string, std::less<>> _changed;  // keys to encode anew or to leave out
  std::string _block;                           // every entry as of the last refresh, in key order
  std::vector<Entry> _entries;                  // the block's entries, in key order
  std::string _spare_block;                     // the block before, kept for its capacity
  std::vector<Entry> _spare_entries;
  std::map<std::string, uint64_t, std::less<>> _revisions;  // key -> stamp of its last change access
  uint64_t _stamp = 0;
};

}  // namespace velkor
