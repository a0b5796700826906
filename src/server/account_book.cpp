#include "server/account_book.h"

#include <stdexcept>

#include "base/value_codec.h"

namespace velkor {

const AccountRecord* AccountBook::find(std::string_view key) const {
  const auto it = _slots.find(key);
  return it == _slots.end() ? nullptr : &it->second.record;
}

const AccountRecord& AccountBook::at(std::string_view key) const {
  const AccountRecord* record = find(key);
  if (record == nullptr) throw std::out_of_range("no such account");
  return *record;
}

AccountRecord& AccountBook::operator[](const std::string& key) {
  Slot& slot = _slots[key];
  slot.stale = true;
  return slot.record;
}

AccountRecord& AccountBook::at(std::string_view key) {
  AccountRecord* record = edit(key);
  if (record == nullptr) throw std::out_of_range("no such account");
  return *record;
}

AccountRecord* AccountBook::edit(std::string_view key) {
  const auto it = _slots.find(key);
  if (it == _slots.end()) return nullptr;
  it->second.stale = true;
  return &it->second.record;
}

void AccountBook::put(const std::string& key, AccountRecord record) {
  Slot& slot = _slots[key];
  slot.record = std::move(record);
  slot.stale = true;
}

bool AccountBook::erase(std::string_view key) {
  const auto it = _slots.find(key);
  if (it == _slots.end()) return false;
  _encoded_bytes -= it->second.encoded.size();
  _slots.erase(it);
  return true;
}

std::size_t AccountBook::stale_count() const {
  std::size_t count = 0;
  for (const auto& [key, slot] : _slots) count += slot.stale ? 1 : 0;
  return count;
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

std::size_t AccountBook::refresh(bool& ok) {
  ok = true;
  std::size_t encoded = 0;
  for (auto& [key, slot] : _slots) {
    if (!slot.stale) continue;
    std::string entry = encode_entry(key, slot.record);
    if (entry.empty()) {
      ok = false;
      continue;
    }
    _encoded_bytes += entry.size();
    _encoded_bytes -= slot.encoded.size();
    slot.encoded = std::move(entry);
    slot.stale = false;
    ++encoded;
  }
  return encoded;
}

void AccountBook::append_encoded(std::string& out) const {
  for (const auto& [key, slot] : _slots) out.append(slot.encoded);
}

}  // namespace velkor
