/*
 * Holds the accounts and records which ones were touched, so that a refresh re-encodes just those.
 * operator[], edit(), put() and erase() go through mark(), which adds the key to the changed set
 * and gives it a fresh stamp; refresh() then consumes that set.
 */
#include "server/account_book.h"

#include <cstdint>
#include <stdexcept>
#include <utility>


namespace velkor {

const AccountRecord* AccountBook::find(std::string_view key) const {
  const auto it = _accounts.find(key);
  return it == _accounts.end() ? nullptr : &it->second;
}

const AccountRecord& AccountBook::at(std::string_view key) const {
  const AccountRecord* record = find(key);
  if (record == nullptr) throw std::out_of_range("no such account");
  return *record;
}

void AccountBook::mark(std::string_view key) {
  // Looking first avoids building a string for a key that is already marked.
  if (_changed.find(key) == _changed.end()) _changed.emplace(key);
  const auto revision = _revisions.find(key);
  if (revision == _revisions.end()) {
    // One counter serves all accounts, so a stamp is never given twice, even to an account erased
    // and added again.
    _revisions.emplace(std::string(key), ++_stamp);
  } else {
    revision->second = ++_stamp;
  }
}

uint64_t AccountBook::revision(std::string_view key) const {
  const auto found = _revisions.find(key);
  return found == _revisions.end() ? 0 : found->second;
}

AccountRecord& AccountBook::operator[](const std::string& key) {
  mark(key);
  return _accounts[key];
}

AccountRecord& AccountBook::at(std::string_view key) {
  // A missing key throws with nothing marked, since edit() marks only what it finds.
  AccountRecord* record = edit(key);
  if (record == nullptr) throw std::out_of_range("no such account");
  return *record;
}

AccountRecord* AccountBook::edit(std::string_view key) {
  const auto it = _accounts.find(key);
  if (it == _accounts.end()) return nullptr;
  mark(key);
  return &it->second;
}

void AccountBook::put(const std::string& key, AccountRecord record) {
  mark(key);
  _accounts[key] = std::move(record);
}

bool AccountBook::erase(std::string_view key) {
  const auto it = _accounts.find(key);
  if (it == _accounts.end()) return false;
  // The mark outlives the account, which is how the next refresh learns to drop its entry.
  mark(key);
  _accounts.erase(it);
  return true;
}

// The stamp counter is kept, so accounts added later cannot repeat a revision handed out before.
void AccountBook::clear() {
  _accounts.clear();
  _revisions.clear();
  _changed.clear();
  _groups.clear();
}

std::size_t AccountBook::refresh(bool& ok) {
  AccountBookGroups::Keys failed;
  bool packed = true;
  const std::size_t encoded = _groups.refresh(_accounts, _changed, failed, packed);
  ok = failed.empty() && packed;
  // Only accounts that failed to encode stay marked, and the next refresh tries them again.
  _changed = std::move(failed);
  return encoded;
}

}  // namespace velkor
