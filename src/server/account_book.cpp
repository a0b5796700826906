#include "server/account_book.h"

#include <cstdint>
#include <stdexcept>

#include "base/value_codec.h"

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
  if (_changed.find(key) == _changed.end()) _changed.emplace(key);
  const auto revision = _revisions.find(key);
  if (revision == _revisions.end()) {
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
  mark(key);
  _accounts.erase(it);
  return true;
}

void AccountBook::clear() {
  _accounts.clear();
  _revisions.clear();
  _changed.clear();
  _block.clear();
  _entries.clear();
  _spare_block = std::string();
  _spare_entries = std::vector<Entry>();
}

std::string AccountBook::encode_entry(const std::string& key, const AccountRecord& record) {
  const Bytes name = ValueCodec::encode(Value(key));
  const Bytes value = ValueCodec::encode(record.to_value());
  if (name.empty() || value.empty()) return {};
  std::string entry;
  entry.reserve(name.size() + value.size());
  entry.append(reinterpret_cast<const char*>(name.data()), name.size());
  entry.append(reinterpret_cast<const char*>(value.data()), value.size());
  return entry;
}

std::string_view AccountBook::key_in_block(const Entry& entry) const {
  // The entry begins with its key as an encoded text: a short form with the
  // length in the first byte, or a marker followed by 1, 2 or 4 length bytes.
  const auto* at = reinterpret_cast<const uint8_t*>(_block.data() + entry.offset);
  std::size_t length = 0;
  std::size_t head = 1;
  if ((at[0] & 0xe0) == 0xa0) {
    length = at[0] & 0x1f;
  } else {
    head += at[0] == 0xd9 ? 1 : at[0] == 0xda ? 2 : 4;
    for (std::size_t i = 1; i < head; ++i) length = (length << 8) | at[i];
  }
  return std::string_view(_block).substr(entry.offset + head, length);
}

std::size_t AccountBook::lower_bound(std::size_t from, std::string_view key) const {
  std::size_t low = from;
  std::size_t high = _entries.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (key_in_block(_entries[middle]) < key) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

std::size_t AccountBook::refresh(bool& ok) {
  ok = true;
  if (_changed.empty()) return 0;
  // The new block is built in the one before the last, whose pages are
  // already mapped: a fresh allocation of the whole block would cost its
  // page faults at every checkpoint.
  std::string block = std::move(_spare_block);
  block.clear();
  block.reserve(_block.size() + _changed.size() * 256);
  std::vector<Entry> entries = std::move(_spare_entries);
  entries.clear();
  entries.reserve(_accounts.size());
  std::set<std::string, std::less<>> failed;
  std::size_t encoded = 0;
  std::size_t next = 0;  // the first old entry not yet taken over
  for (const std::string& key : _changed) {
    // The unchanged run before this key is copied in one piece.
    const std::size_t run_end = lower_bound(next, key);
    if (run_end > next) {
      const std::size_t from = _entries[next].offset;
      const std::size_t to = _entries[run_end - 1].offset + _entries[run_end - 1].length;
      const std::size_t shift = block.size();
      block.append(_block, from, to - from);
      for (std::size_t i = next; i < run_end; ++i) entries.push_back({_entries[i].offset - from + shift, _entries[i].length});
    }
    next = run_end;
    if (next < _entries.size() && key_in_block(_entries[next]) == key) ++next;  // replaced or left out
    const auto account = _accounts.find(key);
    if (account == _accounts.end()) continue;  // erased
    std::string entry = encode_entry(key, account->second);
    if (entry.empty()) {
      ok = false;
      failed.insert(key);
      continue;
    }
    entries.push_back({block.size(), entry.size()});
    block.append(entry);
    ++encoded;
  }
  if (next < _entries.size()) {
    const std::size_t from = _entries[next].offset;
    const std::size_t shift = block.size();
    block.append(_block, from, _block.size() - from);
    for (std::size_t i = next; i < _entries.size(); ++i) entries.push_back({_entries[i].offset - from + shift, _entries[i].length});
  }
  _spare_block = std::move(_block);
  _spare_entries = std::move(_entries);
  _block = std::move(block);
  _entries = std::move(entries);
  _changed = std::move(failed);
  return encoded;
}

}  // namespace velkor
