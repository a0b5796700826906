#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "server/account_record.h"

namespace velkor {

// Every account of the server, by key, together with each account's encoded
// checkpoint entry. A full checkpoint holds every account, yet between two
// checkpoints only a few change: the book re-encodes only the accounts that
// were reached for a change since their last encoding, so a checkpoint costs
// the copying of bytes, not the encoding of a whole copy of all accounts.
//
// Change tracking is by access: every non-const access (operator[], the
// non-const at(), edit(), put(), edit_each()) marks the account as changed,
// whether or not the caller then changes it. Const access never marks. A
// reference obtained by a change access is good for changes until the next
// checkpoint encodes the book; keep no account reference across polls.
//
// Keys are kept in byte order, the order the checkpoint writes them in.
class AccountBook {
 public:
  struct Slot {
    AccountRecord record;
    std::string encoded;  // the key and the record in the binary encoding, once encoded
    bool stale = true;    // reached for a change since `encoded` was made
  };
  using Map = std::map<std::string, Slot, std::less<>>;

  // A read-only walk: each step gives the key and the account.
  class const_iterator {
   public:
    explicit const_iterator(Map::const_iterator it) : _it(it) {}
    std::pair<const std::string&, const AccountRecord&> operator*() const { return {_it->first, _it->second.record}; }
    const_iterator& operator++() {
      ++_it;
      return *this;
    }
    bool operator==(const const_iterator& other) const { return _it == other._it; }

   private:
    Map::const_iterator _it;
  };

  std::size_t size() const { return _slots.size(); }
  bool empty() const { return _slots.empty(); }
  bool contains(std::string_view key) const { return _slots.find(key) != _slots.end(); }
  // nullptr when there is no such account.
  const AccountRecord* find(std::string_view key) const;
  // Throws std::out_of_range when there is no such account, like the maps.
  const AccountRecord& at(std::string_view key) const;
  const_iterator begin() const { return const_iterator(_slots.begin()); }
  const_iterator end() const { return const_iterator(_slots.end()); }

  // Change access: the account (a new default one when missing), marked changed.
  AccountRecord& operator[](const std::string& key);
  AccountRecord& at(std::string_view key);
  // The account marked changed, or nullptr when there is none.
  AccountRecord* edit(std::string_view key);
  // Adds or replaces an account.
  void put(const std::string& key, AccountRecord record);
  // True when there was such an account.
  bool erase(std::string_view key);
  void clear() {
    _slots.clear();
    _encoded_bytes = 0;
  }
  // Calls `change(key, account)` for every account, marking each changed.
  template <class Change>
  void edit_each(Change&& change) {
    for (auto& [key, slot] : _slots) {
      slot.stale = true;
      change(key, slot.record);
    }
  }

  // Accounts reached for a change since they were last encoded.
  std::size_t stale_count() const;
  // Re-encodes the accounts reached for a change; answers how many. False in
  // `ok` when one cannot be encoded (it stays marked).
  std::size_t refresh(bool& ok);
  // The bytes of every encoded entry (exact after refresh()).
  std::size_t encoded_bytes() const { return _encoded_bytes; }
  // Appends the encoded entries of every account, in key order, to `out`:
  // after refresh(), exactly the bytes of the checkpoint's `accounts`
  // dictionary that follow its header.
  void append_encoded(std::string& out) const;

 private:
  static std::string encode_entry(const std::string& key, const AccountRecord& record);

  Map _slots;
  std::size_t _encoded_bytes = 0;
};

}  // namespace velkor
