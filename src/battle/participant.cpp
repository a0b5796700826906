/*
 * Converts seats and their build entries to and from records. One table of key codecs serves both
 * directions for a seat: `from_value` looks each key up in it and puts unknown keys into `extra`,
 * and `to_value` writes the table and then `extra`, so keys this code does not know survive a
 * round trip. Build entries have their own pair of functions, which the codec of `build` calls.
 * Reads fill a local and move it out only at the end, so a refused record leaves the caller's
 * object as it was.
 */
#include "battle/participant.h"

#include <functional>
#include <utility>

#include "core/value_sizing.h"

namespace velkor {

namespace {

bool read_int(const Value& value, int64_t& out) {
  const auto number = to_int(value);
  if (!number) return false;
  out = *number;
  return true;
}

// Read through a local, so that a refused value leaves the optional as it was instead of engaged
// with 0.
bool read_int(const Value& value, std::optional<int64_t>& out) {
  int64_t number = 0;
  if (!read_int(value, number)) return false;
  out = number;
  return true;
}

bool read_bool(const Value& value, bool& out) {
  if (!value.is_boolean()) return false;
  out = value.get<bool>();
  return true;
}

// A null is refused, not taken as absent: absence is said by leaving the key out, which is also
// how an empty optional is written.
bool read_bool(const Value& value, std::optional<bool>& out) {
  bool flag = false;
  if (!read_bool(value, flag)) return false;
  out = flag;
  return true;
}

bool read_string(const Value& value, std::string& out) {
  if (!value.is_string()) return false;
  out = value.get<std::string>();
  return true;
}

bool read_string(const Value& value, std::optional<std::string>& out) {
  std::string text;
  if (!read_string(value, text)) return false;
  out = std::move(text);
  return true;
}

// All or nothing: ["a", 3] is refused as a whole and `out` keeps its earlier list, because the
// texts are gathered apart first.
bool read_strings(const Value& value, std::vector<std::string>& out) {
  if (!value.is_array()) return false;
  std::vector<std::string> texts;
  texts.reserve(value.size());
  for (const Value& item : value) {
    if (!item.is_string()) return false;
    texts.push_back(item.get<std::string>());
  }
  out = std::move(texts);
  return true;
}

// An empty array gives a present but empty list, which is written back as an empty array, while an
// absent list writes no key.
bool read_strings(const Value& value, std::optional<std::vector<std::string>>& out) {
  std::vector<std::string> texts;
  if (!read_strings(value, texts)) return false;
  out = std::move(texts);
  return true;
}

bool read_build(const Value& value, std::vector<BuildEntry>& out) {
  if (!value.is_array()) return false;
  std::vector<BuildEntry> entries;
  entries.reserve(value.size());
  for (const Value& item : value) {
    BuildEntry entry;
    // Called without `why`, so a bad entry makes the seat's refusal name only the key `build`, not
    // the entry's own reason.
    if (Participant::entry_from_value(item, entry) != Error::ok) return false;
    entries.push_back(std::move(entry));
  }
  out = std::move(entries);
  return true;
}

Value strings_value(const std::vector<std::string>& texts) {
  Value array = make_array();
  for (const auto& text : texts) array.push_back(text);
  return array;
}

// Overloads picked by the member's type.
bool read_value(const Value& value, int64_t& out) { return read_int(value, out); }
bool read_value(const Value& value, std::optional<int64_t>& out) { return read_int(value, out); }
bool read_value(const Value& value, bool& out) { return read_bool(value, out); }
bool read_value(const Value& value, std::optional<bool>& out) { return read_bool(value, out); }
bool read_value(const Value& value, std::string& out) { return read_string(value, out); }
bool read_value(const Value& value, std::optional<std::string>& out) { return read_string(value, out); }
bool read_value(const Value& value, std::vector<std::string>& out) { return read_strings(value, out); }
bool read_value(const Value& value, std::optional<std::vector<std::string>>& out) {
  return read_strings(value, out);
}
bool read_value(const Value& value, std::vector<BuildEntry>& out) { return read_build(value, out); }
bool read_value(const Value& value, double& out) {
  const auto number = to_real(value);
  if (!number) return false;
  out = *number;
  return true;
}

void write_value(Value& record, std::string_view key, int64_t value) { record[std::string(key)] = value; }
void write_value(Value& record, std::string_view key, bool value) { record[std::string(key)] = value; }
void write_value(Value& record, std::string_view key, double value) { record[std::string(key)] = value; }
void write_value(Value& record, std::string_view key, const std::string& value) {
  record[std::string(key)] = value;
}
void write_value(Value& record, std::string_view key, const std::vector<std::string>& value) {
  record[std::string(key)] = strings_value(value);
}
void write_value(Value& record, std::string_view key, const std::vector<BuildEntry>& value) {
  Value array = make_array();
  for (const auto& entry : value) array.push_back(Participant::entry_to_value(entry));
  record[std::string(key)] = std::move(array);
}
template <typename T>
void write_value(Value& record, std::string_view key, const std::optional<T>& value) {
  // The dereferenced value goes to the overload for its plain type; an empty optional leaves the
  // record without the key.
  if (value) write_value(record, key, *value);
}


// One typed key: how it is read into a seat and written from one. The table
// order is the order `to_value` writes.
struct KeyCodec {
  // A view, also captured by the `write` function, so its text must live as long as the static
  // table. The string literals used there do.
  std::string_view key;
  std::function<bool(const Value&, Participant&)> read;
  // Writes the key when the seat holds it.
  std::function<void(const Participant&, Value&)> write;
};

// Binds a key to a member. The member's type picks the `read_value` and `write_value` overloads at
// compile time, and since `read_value` takes a non-const reference, a member of a type without an
// overload does not compile. Both functions capture by value, because they outlive this call.
template <typename Member>
KeyCodec codec(std::string_view key, Member Participant::*member) {
  return {key, [member](const Value& value, Participant& seat) { return read_value(value, seat.*member); },
          [key, member](const Participant& seat, Value& record) { write_value(record, key, seat.*member); }};
}

}  // namespace

namespace {

// Built once, on the first call, and shared from then on. A new member needs just one line here to
// be both read and written; without it, its key would land in `extra` on reading and the member
// would keep its default.
const std::vector<KeyCodec>& codecs() {
  static const std::vector<KeyCodec> table = {
      codec("id", &Participant::id),
      codec("name", &Participant::name),
      codec("player_nickname", &Participant::player_nickname),
      codec("hero_name", &Participant::hero_name),
      codec("is_player", &Participant::is_player),
      codec("hero_id", &Participant::hero_id),
      codec("hp", &Participant::hp),
      codec("gold", &Participant::gold),
      codec("level", &Participant::level),
      codec("study", &Participant::study),
      codec("path", &Participant::path),
      codec("awakening", &Participant::awakening),
      codec("streak", &Participant::streak),
      codec("wins", &Participant::wins),
      codec("losses", &Participant::losses),
      codec("eliminated", &Participant::eliminated),
      codec("placement", &Participant::placement),
      codec("elimination_round", &Participant::elimination_round),
      codec("build", &Participant::build),
      codec("relics", &Participant::relics),
      codec("frozen", &Participant::frozen),
      codec("first_move", &Participant::first_move),
      codec("first_ritual", &Participant::first_ritual),
      codec("seal", &Participant::seal),
      codec("seal_round", &Participant::seal_round),
      codec("reforge_round", &Participant::reforge_round),
      codec("free_reroll_used", &Participant::free_reroll_used),
      codec("free_rerolls_used", &Participant::free_rerolls_used),
      codec("free_refreshes", &Participant::free_refreshes),
      codec("shop_deals", &Participant::shop_deals),
      codec("mystery_round", &Participant::mystery_round),
      codec("order", &Participant::order),
      codec("recipe", &Participant::recipe),
      codec("tactical_relic", &Participant::tactical_relic),
      codec("swap_savings", &Participant::swap_savings),
      codec("rebuilt", &Participant::rebuilt),
      codec("forge_saved", &Participant::forge_saved),
      codec("forge_previous", &Participant::forge_previous),
      codec("relic_refreshes", &Participant::relic_refreshes),
      codec("nick_tag", &Participant::nick_tag),
  };
  return table;
}

// A plain scan by key; nullptr means the key is not a typed one. The pointer stays valid because
// the table is static and never changes.
const KeyCodec* codec_of(std::string_view key) {
  for (const auto& entry : codecs()) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

}  // namespace

Value Participant::to_value() const { return to_value_with(extra); }

// Lets a caller write other trailing keys in place of the seat's own `extra`. A tail that is no
// dictionary adds nothing.
Value Participant::to_value_with(const Value& tail) const {
  // Room first: growing a dictionary copies its entries, the build included.
  Value record = make_dict(codecs().size() + (tail.is_object() ? tail.size() : 0));
  for (const auto& entry : codecs()) entry.write(*this, record);
  if (tail.is_object()) {
    for (const auto& [key, value] : tail.items()) {
      // A typed key never also lives in `extra`; should a caller have put one
      // there, the typed member wins.
      if (!record.contains(key)) record[key] = value;
    }
  }
  return record;
}

Error Participant::from_value(const Value& value, Participant& out, std::string* why) {
  if (!value.is_object()) return refuse_read(why, "not a record");
  // Starts from a fresh seat, so a key the record lacks leaves its member at the default, and
  // nothing of the caller's earlier seat shows through. No key is required: an empty dictionary
  // reads as a default seat.
  Participant seat;
  for (const auto& [key, item] : value.items()) {
    const KeyCodec* entry = codec_of(key);
    if (entry == nullptr) {
      seat.extra[key] = item;
      continue;
    }
    // A known key with a bad value refuses the whole seat; it does not fall back to `extra`, which
    // takes unknown names only.
    if (!entry->read(item, seat)) return refuse_read(why, "key " + key + " out of shape");
  }
  out = std::move(seat);
  return Error::ok;
}

// `copies`, `star` and `temper` are written even at their defaults, so an entry read back from
// here has both counts and neither is derived from the other. `branch` and `echo` appear only when
// there is something to say.
Value Participant::entry_to_value(const BuildEntry& entry) {
  Value record = make_dict();
  record["id"] = entry.id;
  record["copies"] = entry.copies;
  record["star"] = entry.star;
  if (entry.branch) record["branch"] = *entry.branch;
  record["temper"] = entry.temper;
  if (!entry.echo.empty()) record["echo"] = entry.echo;
  return record;
}

Error Participant::entry_from_value(const Value& value, BuildEntry& out, std::string* why) {
  if (!value.is_object()) return refuse_read(why, "not a record");
  BuildEntry entry;
  // `id` has no presence test, unlike the keys below: whatever `member` answers for it must be a
  // string.
  if (!read_string(member(value, "id"), entry.id)) return refuse_read(why, "id out of shape");
  // Small integers only: copies, stars and branches are single digits, and a
  // value outside int would not survive the narrowing below.
  const auto small = [&value](std::string_view key, int& target) {
    // An absent key counts as success and leaves the default in `target`, so presence has to be
    // asked separately where it matters.
    if (!has_member(value, key)) return true;
    const auto number = to_int(member(value, key));
    if (!number || *number < INT32_MIN || *number > INT32_MAX) return false;
    target = static_cast<int>(*number);
    return true;
  };
  if (!small("copies", entry.copies) || !small("star", entry.star))
    return refuse_read(why, "copies or star out of shape");
  // A record that gives only one of the two says the other by the merge count.
  const bool has_star = has_member(value, "star");
  const bool has_copies = has_member(value, "copies");
  // With `copies` 3 and no `star`, the star becomes star_from_copies(3). With both keys given,
  // both are kept as they stand and not checked against each other; with neither, both defaults
  // stay.
  if (!has_star && has_copies) entry.star = star_from_copies(entry.copies);
  if (has_star && !has_copies) entry.copies = copies_for_star(entry.star);
  if (has_member(value, "branch")) {
    // `small` writes to a plain int, so the number passes through a local before it engages the
    // optional. The key is known to be present here, so success means a number was really read.
    int branch = 0;
    if (!small("branch", branch)) return refuse_read(why, "branch out of shape");
    entry.branch = branch;
  }
  // Read at full width by `read_int`, so the int range that `small` enforces does not apply to it.
  if (has_member(value, "temper") && !read_int(member(value, "temper"), entry.temper))
    return refuse_read(why, "temper out of shape");
  if (has_member(value, "echo") && !read_string(member(value, "echo"), entry.echo))
    return refuse_read(why, "echo out of shape");
  out = std::move(entry);
  return Error::ok;
}

}  // namespace velkor
