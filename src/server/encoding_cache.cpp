/*
 * Keeps a tree of encoded parts beside a value and matches the two by position. `copy_changed`
 * walks source, copy and tree together and drops the bytes of what it overwrites; a later `append`
 * fills in the missing bytes and splices in the rest. Containers above DEPTH keep no bytes of
 * their own: their headers are written anew each time, so a change deep down spoils nothing above
 * it. `append_at` uses the same tree, so bytes made by one kind of append serve the other.
 */
#include "server/encoding_cache.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "base/value_codec.h"

namespace velkor {

namespace {

// The same keys in the same order.
bool same_keys(const Value& a, const Value& b) {
  // Equal sizes are established first, since the loop checks only one of its two iterators for the
  // end.
  if (a.size() != b.size()) return false;
  for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
    if (x.key() != y.key()) return false;
  }
  return true;
}

void append_big_endian(std::string& out, uint64_t value, int bytes) {
  // Highest byte first: 300 in two bytes becomes 0x01 0x2C.
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void append_header(std::string& out, std::size_t entries, uint8_t fix, uint8_t code16, uint8_t code32) {
  // A small count sits in the low four bits of the first byte: a map of 3 is 0x83, while a map of
  // 16 needs 0xde 0x00 0x10.
  if (entries < 16) {
    out.push_back(static_cast<char>(fix | entries));
  } else if (entries <= 0xFFFF) {
    out.push_back(static_cast<char>(code16));
    append_big_endian(out, entries, 2);
  } else {
    out.push_back(static_cast<char>(code32));
    append_big_endian(out, entries, 4);
  }
}

bool encode_into(std::string& bytes, const Value& value) {
  const Bytes encoded = ValueCodec::encode(value);
  bytes.assign(encoded.begin(), encoded.end());
  // Every MessagePack value takes at least one byte, so empty can mean failure here and "not yet
  // made" in a `Part`.
  return !bytes.empty();
}

constexpr std::size_t MOST_ENTRIES = 0xFFFFFFFFu;  // what a container header can count

}  // namespace

void EncodingCache::append_map_header(std::string& out, std::size_t entries) {
  append_header(out, entries, 0x80, 0xde, 0xdf);
}

void EncodingCache::append_array_header(std::string& out, std::size_t entries) {
  append_header(out, entries, 0x90, 0xdc, 0xdd);
}

bool EncodingCache::copy_plain(Value& out, const Value& source) {
  if (out.type() != source.type()) {
    // Equal numbers of different kinds (5 and 5.0) compare equal: the kind counts too.
    out = source;
    return true;
  }
  if (source.is_object()) {
    if (!same_keys(out, source)) {
      out = source;  // comparing first would only walk it twice
      return true;
    }
    bool changed = false;
    auto target = out.begin();
    for (auto from = source.begin(); from != source.end(); ++from, ++target) {
      // The call stands left of `||` so that it runs for every entry; the other way round, the
      // first change would end the copying.
      changed = copy_plain(*target, *from) || changed;
    }
    return changed;
  }
  if (source.is_array()) {
    // Lists mostly grow or shrink at their end: the common part element by
    // element, then the tail.
    const std::size_t common = std::min(out.size(), source.size());
    // A difference in length is already a change, so the tail work below need not record one.
    bool changed = out.size() != source.size();
    for (std::size_t i = 0; i < common; ++i) changed = copy_plain(out[i], source[i]) || changed;
    if (out.size() > common) out.erase(out.begin() + static_cast<std::ptrdiff_t>(common), out.end());
    for (std::size_t i = common; i < source.size(); ++i) out.push_back(source[i]);
    return changed;
  }
  // Numbers by their bits: 0.0 and -0.0 compare equal but are written apart.
  if (source.is_number_float() ? std::bit_cast<uint64_t>(out.get<double>()) == std::bit_cast<uint64_t>(source.get<double>())
                               : out == source) {
    return false;
  }
  out = source;
  return true;
}

bool EncodingCache::copy_changed(Value& out, const Value& source) { return copy(out, source, _root, 0, Trail()); }

bool EncodingCache::copy_changed(Value& out, const Value& source, std::span<const Step> vouched) {
  return copy_changed(out, source, vouched, {});
}

bool EncodingCache::copy_changed(Value& out, const Value& source, std::span<const Step> vouched,
                                 std::span<const Step> also_vouched) {
  Trail trail;
  trail.rest = {vouched, also_vouched};
  // An empty path is switched off here; left on, it would count as reached at the root and vouch
  // for a list there.
  trail.on = {!vouched.empty(), !also_vouched.empty()};
  return copy(out, source, _root, 0, trail);
}

EncodingCache::Trail EncodingCache::Trail::key(std::string_view name) const {
  Trail next;
  for (std::size_t i = 0; i < PATHS; ++i) {
    // A step with an empty key is a list step and matches no dictionary entry. A path that fails
    // to match stays off for everything below.
    if (!on[i] || rest[i].empty() || rest[i].front().key.empty() || rest[i].front().key != name) continue;
    next.rest[i] = rest[i].subspan(1);
    next.on[i] = true;
  }
  return next;
}

EncodingCache::Trail EncodingCache::Trail::index(std::size_t at) const {
  Trail next;
  for (std::size_t i = 0; i < PATHS; ++i) {
    if (!on[i] || rest[i].empty() || !rest[i].front().key.empty()) continue;
    // With ANY a path fans out: the steps "a", ANY, "b" vouch for list "b" in every element of
    // list "a".
    if (rest[i].front().index != Step::ANY && rest[i].front().index != at) continue;
    next.rest[i] = rest[i].subspan(1);
    next.on[i] = true;
  }
  return next;
}

bool EncodingCache::copy(Value& out, const Value& source, Part& part, int depth, Trail trail) {
  // Parts at depths 0 to 3 are walked; at depth 4, and for scalars, the part is compared and
  // dropped as a whole.
  if (!followed(source, depth) || out.type() != source.type()) {
    // Nothing differed, so the kept bytes still hold.
    if (!copy_plain(out, source)) return false;
    // Its key stays: it names the entry, not what the entry holds.
    part.bytes.clear();
    part.parts.clear();
    return true;
  }
  // Kept keys belong to positions: under other keys, or the same ones in another order, they would
  // be written for the wrong entries, so all the children go.
  if (source.is_object() && !same_keys(out, source)) {
    out = source;
    part.bytes.clear();
    part.parts.clear();
    return true;
  }
  // On first use the tree is still empty; the iterators and indexes below need one part for each
  // entry.
  match_size(part, out);
  bool changed = false;
  if (source.is_object()) {
    auto target = out.begin();
    auto kept = part.parts.begin();
    for (auto from = source.begin(); from != source.end(); ++from, ++target, ++kept) {
      changed = copy(*target, *from, *kept, depth + 1, trail.key(from.key())) || changed;
    }
    return changed;
  }
  const std::size_t common = std::min(out.size(), source.size());
  // A vouched list's shared entries are equal by the caller's word.
  const std::size_t first = trail.reached() ? common : 0;
  for (std::size_t i = first; i < common; ++i) {
    changed = copy(out[i], source[i], part.parts[i], depth + 1, trail.index(i)) || changed;
  }
  if (out.size() > common) {
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(common), out.end());
    part.parts.resize(common);
    changed = true;
  }
  for (std::size_t i = common; i < source.size(); ++i) {
    out.push_back(source[i]);
    // The empty part makes the next `append` encode the new entry.
    part.parts.emplace_back();
    changed = true;
  }
  return changed;
}

bool EncodingCache::append(std::string& out, const Value& value) { return append(out, value, _root, 0); }

bool EncodingCache::append_at(std::string& out, const Value& value, std::span<const Step> path) {
  const Value* at = &value;
  Part* part = &_root;
  int depth = 0;
  std::size_t taken = 0;
  for (; taken < path.size() && followed(*at, depth); ++taken, ++depth) {
    std::size_t index = 0;
    const Value* next = child(*at, path[taken], index);
    if (next == nullptr) return false;
    // Must come before `parts` is indexed: the tree may not have been filled at this level yet.
    match_size(*part, *at);
    part = &part->parts[index];
    at = next;
  }
  // The depth goes along so that parts are kept whole at the same level as when the entire value
  // is appended. An empty path lands here at once and appends everything.
  if (taken == path.size()) return append(out, *at, *part, depth);
  // Below the followed parts nothing is kept: the part is encoded afresh.
  for (; taken < path.size(); ++taken) {
    std::size_t index = 0;
    at = child(*at, path[taken], index);
    if (at == nullptr) return false;
  }
  std::string bytes;
  if (!encode_into(bytes, *at)) return false;
  out += bytes;
  return true;
}

const Value* EncodingCache::child(const Value& value, const Step& step, std::size_t& index) {
  if (step.key.empty()) {
    // ANY is the largest size_t, so it fails the range check: here a step has to name one entry.
    if (!value.is_array() || step.index >= value.size()) return nullptr;
    index = step.index;
    return &value[step.index];
  }
  if (!value.is_object()) return nullptr;
  // Counts in iteration order, the order in which the parts are kept.
  index = 0;
  for (auto entry = value.begin(); entry != value.end(); ++entry, ++index) {
    if (entry.key() == step.key) return &entry.value();
  }
  return nullptr;
}

void EncodingCache::match_size(Part& part, const Value& value) {
  // After a change made through copy_changed the two always match; a part
  // list of another length is rebuilt rather than trusted.
  if (part.parts.size() == value.size()) return;
  // A new length says nothing about which entries moved, so every kept key and byte below goes. An
  // equal length is taken as a match without looking further.
  part.parts.clear();
  part.parts.resize(value.size());
}

bool EncodingCache::append(std::string& out, const Value& value, Part& part, int depth) {
  if (!followed(value, depth)) {
    // Kept bytes are used without a look at the value, which is why changes have to go through
    // `copy_changed`.
    if (part.bytes.empty() && !encode_into(part.bytes, value)) return false;
    out += part.bytes;
    return true;
  }
  // Checked before the header is written, as its count has at most four bytes.
  if (value.size() > MOST_ENTRIES) return false;
  match_size(part, value);
  auto kept = part.parts.begin();
  if (value.is_object()) {
    append_map_header(out, value.size());
    for (auto entry = value.begin(); entry != value.end(); ++entry, ++kept) {
      if (kept->key.empty() && !encode_into(kept->key, Value(entry.key()))) return false;
      out += kept->key;
      if (!append(out, *entry, *kept, depth + 1)) return false;
    }
    return true;
  }
  append_array_header(out, value.size());
  for (const Value& element : value) {
    if (!append(out, element, *kept++, depth + 1)) return false;
  }
  return true;
}

}  // namespace velkor
