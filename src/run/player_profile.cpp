/*
 * Cleans nicknames, works out the name shown for a record and keeps the local nickname in a JSON
 * profile. Seats and accounts are first turned into rows, so display_name applies the same rules
 * to them. mark_duplicates groups rows by that shown name and writes nick_tag, which the next
 * display_name call appends. Saving loads the old record through a strict read, changes one key
 * and writes the whole record back, while reading and clearing use a lenient read that gives an
 * empty record on failure.
 */
#include "run/player_profile.h"

#include <algorithm>
#include <map>
#include <set>

#include "base/crypto.h"
#include "base/data_folder.h"
#include "base/file_io.h"
#include "base/unicode_case.h"
#include "core/utf8.h"

namespace velkor {

namespace {

constexpr std::size_t TAG_LENGTH = 10;
constexpr std::size_t SHORT_TAG = 3;
constexpr std::size_t LONG_TAG = 5;

// White space as names are trimmed of it: the space and the controls below it.
bool is_edge_space(char32_t c) { return c <= 0x20; }

bool is_ascii_name_char(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.';
}

// A letter of a cased script: it has distinct upper- and lower-case forms.
bool is_cased_letter(char32_t c) {
  std::string text;
  Utf8::append(text, c);
  // A digit, a symbol or a letter of a caseless script comes out the same both ways and is
  // refused; "ж" gives "Ж" and "ж" and passes.
  return UnicodeCase::upper(text) != UnicodeCase::lower(text);
}

std::u32string trimmed(std::u32string text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && is_edge_space(text[begin])) ++begin;
  while (end > begin && is_edge_space(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string trimmed_text(std::string_view text) { return Utf8::encode(trimmed(Utf8::decode(text))); }

std::string trimmed_end(std::string_view text) {
  std::u32string points = Utf8::decode(text);
  while (!points.empty() && is_edge_space(points.back())) points.pop_back();
  return Utf8::encode(points);
}

// A value made text: strings as they are, anything else as its JSON form.
std::string as_text(const Value& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return "";
  return value.dump();
}


// Tries the first three digits of the account's public tag, then five, then the row's place
// counted from 1. Without a string key for the row the place is used at once, so index 4 gives
// "5".
std::string tag_for(std::size_t index, const Value& users, const std::set<std::string>& taken) {
  std::string tag = std::to_string(index + 1);
  if (users.is_array() && index < users.size() && users[index].is_string()) {
    const std::string full = PlayerProfile::public_tag(users[index].get<std::string>());
    tag = full.substr(0, SHORT_TAG);
    if (taken.count(tag) != 0) tag = full.substr(0, LONG_TAG);
  }
  // Reached with a key when its five digits are taken too: one key listed at indexes 0, 1 and 2
  // gets three digits, five digits and then "3".
  if (taken.count(tag) != 0) tag = std::to_string(index + 1);
  return tag;
}

}  // namespace

std::filesystem::path PlayerProfile::path() { return DataFolder::file(FILE_NAME); }

std::string PlayerProfile::clean_name(std::string_view raw) {
  // Invalid bytes decode to U+FFFD, which has no case and is dropped.
  const std::u32string input = trimmed(Utf8::decode(raw));
  std::u32string kept;
  for (const char32_t c : input) {
    if (kept.size() >= MAX_LENGTH) break;
    if (c == ' ') {
      // The last kept character is compared, not the last read one, so "a ! b" becomes "a b" with
      // one space.
      if (kept.empty() || kept.back() != ' ') kept.push_back(c);
    } else if (is_ascii_name_char(c) || (c > 0x7F && is_cased_letter(c))) {
      kept.push_back(c);
    }
  }
  // The second trim removes a space the loop left at an edge: "! Bob" loses its "!", and the cut
  // at the limit can end on a space.
  const std::u32string name = trimmed(kept);
  return name.empty() ? std::string(DEFAULT_NAME) : Utf8::encode(name);
}

std::string PlayerProfile::public_tag(std::string_view key) {
  std::string text(TAG_NAMESPACE);
  text += key;
  return UnicodeCase::upper(Crypto::sha256_hex(text).substr(0, TAG_LENGTH));
}

std::vector<std::string> PlayerProfile::roster_names(const std::vector<std::string>& users, const Value& accounts) {
  Value rows = make_array();
  Value keys = make_array();
  for (const auto& user : users) {
    Value row = make_dict();
    row["nick"] = as_text(member(member(accounts, user), "nick"));
    rows.push_back(std::move(row));
    keys.push_back(user);
  }
  mark_duplicates(rows, keys);
  std::vector<std::string> names;
  for (const Value& row : rows) names.push_back(display_name(row));
  return names;
}

void PlayerProfile::mark_duplicates(Value& rows, const Value& users) {
  if (!rows.is_array()) return;
  // Groups in the order of their first row; rows in their own order.
  std::vector<std::string> group_keys;
  std::map<std::string, std::vector<std::size_t>> groups;
  for (std::size_t index = 0; index < rows.size(); ++index) {
    Value& row = rows[index];
    // The old tag has to go before display_name runs, since it would become part of the compared
    // name and split equal names into different groups.
    if (row.is_object()) row.erase("nick_tag");
    const std::string key = UnicodeCase::lower(display_name(row));
    if (groups.find(key) == groups.end()) group_keys.push_back(key);
    groups[key].push_back(index);
  }
  for (const auto& key : group_keys) {
    const auto& members = groups[key];
    if (members.size() < 2) continue;
    std::set<std::string> taken;
    for (const std::size_t index : members) {
      const std::string tag = tag_for(index, users, taken);
      taken.insert(tag);
      if (rows[index].is_object()) rows[index]["nick_tag"] = tag;
    }
  }
}

void PlayerProfile::mark_duplicates(std::vector<TournamentSeat>& seats) {
  Value rows = make_array();
  for (const auto& seat : seats) rows.push_back(name_row(seat));
  // No keys are passed, so equal seats get their places: seats 0 and 2 become "1" and "3".
  mark_duplicates(rows);
  for (std::size_t index = 0; index < seats.size(); ++index) {
    const Value& tag = member(rows[index], "nick_tag");
    if (tag.is_string()) {
      seats[index].nick_tag = tag.get<std::string>();
    } else {
      seats[index].nick_tag.reset();
    }
  }
}

std::string PlayerProfile::display_name(const Value& row, int limit) {
  std::string base;
  // The first key present decides, even when its text is empty: later keys are then skipped and
  // the hero name or the default is used.
  for (const std::string_view key : {"name", "nick", "player_nickname"}) {
    if (has_member(row, key)) {
      base = trimmed_text(as_text(member(row, key)));
      break;
    }
  }
  if (base.empty()) base = has_member(row, "hero_name") ? as_text(member(row, "hero_name")) : std::string(DEFAULT_NAME);

  const std::string tag = as_text(member(row, "nick_tag"));
  const std::string suffix = tag.empty() ? "" : " #" + tag;
  const std::size_t suffix_length = Utf8::length(suffix);
  if (limit > 0 && Utf8::length(base) + suffix_length > static_cast<std::size_t>(limit)) {
    // The tag and one place for the ellipsis come off the limit. With limit 10, "Alexander" and
    // tag "A91", the suffix takes 5, 4 are kept, and "Alex… #A91" is exactly 10. At least one
    // character stays, so a long tag can push the result past the limit.
    const int keep = std::max(1, limit - static_cast<int>(suffix_length) - 1);
    base = trimmed_end(Utf8::truncate(base, static_cast<std::size_t>(keep)));
    base += ELLIPSIS;
  }
  return base + suffix;
}

Value PlayerProfile::name_row(const Participant& seat) {
  Value row = make_dict();
  row["name"] = seat.name;
  row["player_nickname"] = seat.player_nickname;
  // A seat before its hero is chosen has no hero name: it shows the default.
  if (!seat.hero_name.empty()) row["hero_name"] = seat.hero_name;
  if (seat.nick_tag) row["nick_tag"] = *seat.nick_tag;
  return row;
}

std::string PlayerProfile::display_name(const Participant& seat, int limit) {
  return display_name(name_row(seat), limit);
}

std::string PlayerProfile::fitted(const Value& row, double width, const Measure& measure, std::string_view prefix) {
  std::string text = display_name(row);
  int length = static_cast<int>(Utf8::length(text));
  const std::string lead(prefix);
  // Each turn lowers the limit by one code point and lets display_name cut again, so the tag stays
  // whole. It stops at limit 2 even if the text is still too wide, and a width of 0 or an empty
  // measure skips fitting.
  while (width > 0 && length > 2 && measure && measure(lead + text) > width) {
    --length;
    text = display_name(row, length);
  }
  return lead + text;
}

ProfileData PlayerProfile::read_profile(const std::filesystem::path& file) {
  std::string text;
  if (FileIO::read(file, MAX_BYTES, text) != Error::ok) return make_dict();
  Value data = Value::parse(text, nullptr, false);
  return data.is_object() ? data : make_dict();
}

std::string PlayerProfile::nickname(const std::filesystem::path& file) {
  const ProfileData data = read_profile(file);
  if (!has_member(data, "player_nickname")) return std::string(DEFAULT_NAME);
  return clean_name(as_text(member(data, "player_nickname")));
}

// Any text that reads as a record may be rewritten, an empty one ("{}",
// "{ }") included; anything else (an empty file, an array, broken text, an
// oversized file) is kept as it is.
Error PlayerProfile::_writable_data(const std::filesystem::path& file, ProfileData& out) {
  out = make_dict();
  std::string text;
  const Error read = FileIO::read(file, MAX_BYTES, text);
  if (read == Error::unavailable) return Error::ok;  // no file yet
  // An existing file that failed to read stops the save here, so its content is not replaced by a
  // record holding only the nickname.
  if (read != Error::ok) return Error::corrupt_file;
  Value data = Value::parse(text, nullptr, false);
  if (!data.is_object()) return Error::corrupt_file;
  out = std::move(data);
  return Error::ok;
}

Error PlayerProfile::save_nickname(std::string_view raw, const std::filesystem::path& file) {
  ProfileData data;
  if (const Error error = _writable_data(file, data); error != Error::ok) return error;
  data["player_nickname"] = clean_name(raw);
  return _write_data(data, file);
}

Error PlayerProfile::clear_nickname(const std::filesystem::path& file) {
  ProfileData data = read_profile(file);
  // An unreadable file came back as an empty record, so it ends here too, reported ok and left
  // untouched.
  if (!has_member(data, "player_nickname")) return Error::ok;
  data.erase("player_nickname");
  return _write_data(data, file);
}

Error PlayerProfile::_write_data(const ProfileData& data, const std::filesystem::path& file) {
  if (file.has_parent_path()) FileIO::ensure_folder(file.parent_path());
  // The replace handler writes U+FFFD for invalid UTF-8 in the kept keys, where the default
  // handler would throw.
  return FileIO::write_atomic(file, data.dump(1, '\t', false, Value::error_handler_t::replace) + "\n");
}

}  // namespace velkor
