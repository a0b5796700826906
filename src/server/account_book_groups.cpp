#include "server/account_book_groups.h"

#include <cstdint>
#include <utility>

#include "base/value_codec.h"
#include "core/tagged_hash.h"

namespace velkor {

namespace {

// FNV-1a, then a finaliser that spreads every input bit over the low bits
// the boundary test reads.
uint64_t key_hash(std::string_view key) {
  TaggedHash fnv;
  for (const char c : key) fnv.add_tag(static_cast<uint8_t>(c));
  uint64_t hash = fnv.state();
  hash = (hash ^ (hash >> 30)) * 0xbf58476d1ce4e5b9ull;
  hash = (hash ^ (hash >> 27)) * 0x94d049bb133111ebull;
  return hash ^ (hash >> 31);
}

}  // namespace

std::string AccountBookGroups::encode_entry(const std::string& key, const AccountRecord& record) {
  const Bytes name = ValueCodec::encode(Value(key));
  const Bytes value = ValueCodec::encode(record.to_value());
  if (name.empty() || value.empty()) return {};
  std::string entry;
  entry.reserve(name.size() + value.size());
  entry.append(reinterpret_cast<const char*>(name.data()), name.size());
  entry.append(reinterpret_cast<const char*>(value.data()), value.size());
  return entry;
}

bool AccountBookGroups::ends_group(std::string_view key, std::size_t entry_bytes) {
  return key_hash(key) % TARGET_BYTES < entry_bytes;
}

std::string_view AccountBookGroups::entry_bytes(const Group& group, std::size_t entry) {
  const std::size_t begin = entry == 0 ? 0 : group.ends[entry - 1];
  return std::string_view(group.raw).substr(begin, group.ends[entry] - begin);
}

std::string_view AccountBookGroups::entry_key(const Group& group, std::size_t entry) {
  // The entry begins with its key as an encoded text: a short form with the
  // length in the first byte, or a marker followed by 1, 2 or 4 length bytes.
  const std::string_view bytes = entry_bytes(group, entry);
  const auto* at = reinterpret_cast<const uint8_t*>(bytes.data());
  std::size_t length = 0;
  std::size_t head = 1;
  if ((at[0] & 0xe0) == 0xa0) {
    length = at[0] & 0x1f;
  } else {
    head += at[0] == 0xd9 ? 1 : at[0] == 0xda ? 2 : 4;
    for (std::size_t i = 1; i < head; ++i) length = (length << 8) | at[i];
  }
  return bytes.substr(head, length);
}

std::size_t AccountBookGroups::group_for(std::size_t from, std::string_view key) const {
  std::size_t low = from;
  std::size_t high = _groups.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (last_key(_groups[middle]) < key) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

std::string_view AccountBookGroups::take_entry(Cursor& cursor, std::string_view key) const {
  while (cursor.group < _groups.size()) {
    const Group& group = _groups[cursor.group];
    if (cursor.entry == group.ends.size()) {
      ++cursor.group;
      cursor.entry = 0;
      continue;
    }
    const std::string_view at = entry_key(group, cursor.entry);
    if (at == key) return entry_bytes(group, cursor.entry);
    if (at > key) return {};
    ++cursor.entry;  // erased, or changed and encoded anew
  }
  return {};
}

bool AccountBookGroups::pack(Group& group) {
  ++_packed_last;
  if (CheckpointFile::pack(group.raw, CheckpointFile::KEPT_LEVEL, group.segment)) return true;
  group.segment = CheckpointFile::Segment();
  return false;
}

std::size_t AccountBookGroups::refresh(const Map& accounts, const Keys& changed, Keys& failed, bool& packed) {
  packed = true;
  _packed_last = 0;
  for (Group& group : _groups) {
    if (group.segment.stored.empty()) packed = pack(group) && packed;
  }
  if (changed.empty()) return 0;
  std::vector<Group> next;
  next.reserve(_groups.size() + 1);
  std::size_t encoded = 0;
  std::size_t old = 0;  // the first group before the refresh not yet taken over or rebuilt
  auto change = changed.begin();
  while (change != changed.end()) {
    // The groups before the one that holds the change (or would hold it)
    // are taken over whole. An addition after the last key joins the last
    // group unless that one is closed.
    std::size_t start = group_for(old, *change);
    if (start == _groups.size() && start > old && !_groups.back().closed) --start;
    for (; old < start; ++old) next.push_back(std::move(_groups[old]));
    // From there the accounts are grouped again, until a group closes at
    // the same unchanged entry as a group before: from it on the groups
    // before are right again.
    Cursor cursor{start, 0};
    auto account = next.empty() ? accounts.begin() : accounts.upper_bound(last_key(next.back()));
    Group building;
    bool synced = false;
    for (; account != accounts.end() && !synced; ++account) {
      const std::string& key = account->first;
      std::string fresh;
      std::string_view bytes;
      if (!changed.contains(key)) bytes = take_entry(cursor, key);
      const bool kept = !bytes.empty();
      if (!kept) {
        fresh = encode_entry(key, account->second);
        if (fresh.empty()) {
          failed.insert(key);
          continue;
        }
        ++encoded;
        bytes = fresh;
      }
      building.raw.append(bytes);
      building.ends.push_back(building.raw.size());
      if (!ends_group(key, bytes.size())) continue;
      building.closed = true;
      synced = kept && cursor.entry + 1 == _groups[cursor.group].ends.size();
      packed = pack(building) && packed;
      next.push_back(std::move(building));
      building = Group();
      if (synced) {
        old = cursor.group + 1;
        change = changed.upper_bound(key);
      }
    }
    if (!synced) {
      if (!building.ends.empty()) {
        packed = pack(building) && packed;
        next.push_back(std::move(building));
      }
      old = _groups.size();
      change = changed.end();
    }
  }
  for (; old < _groups.size(); ++old) next.push_back(std::move(_groups[old]));
  _groups = std::move(next);
  _raw_bytes = 0;
  for (const Group& group : _groups) _raw_bytes += group.raw.size();
  return encoded;
}

void AccountBookGroups::clear() {
  _groups.clear();
  _raw_bytes = 0;
  _packed_last = 0;
}

void AccountBookGroups::append_raw(std::string& out) const {
  out.reserve(out.size() + _raw_bytes);
  for (const Group& group : _groups) out.append(group.raw);
}

void AccountBookGroups::append_segments(std::vector<const CheckpointFile::Segment*>& out) const {
  for (const Group& group : _groups) out.push_back(&group.segment);
}

}  // namespace velkor
