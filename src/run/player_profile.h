#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "run/tournament_seat.h"
#include "core/error.h"
#include "core/value.h"

namespace velkor {

// The profile file's content: a record with `player_nickname` (a cleaned
// nickname) and any other keys, which are kept as they are.
using ProfileData = Value;

// The local player's nickname in the profile file, and the name shown for
// any record that stands for a person (a seat, a battle side, an account row,
// a room member): the nickname cleaned to the allowed characters, a tag when
// two shown names would be equal, and a cut that fits a width. The same rules
// run on the server and on every client.
//
// A name row is a record with any of `name`, `nick`, `player_nickname`,
// `hero_name` and `nick_tag`.
class PlayerProfile {
 public:
  PlayerProfile() = delete;

  static constexpr std::string_view FILE_NAME = "save_data.json";
  static constexpr std::string_view DEFAULT_NAME = "Странник";
  static constexpr std::size_t MAX_LENGTH = 14;  // code points
  static constexpr std::size_t MAX_BYTES = 8 * 1024 * 1024;
  // Prefixed to an account key before hashing it into a public tag. Shown to
  // players through the tags and kept in stored reports: never change it.
  static constexpr std::string_view TAG_NAMESPACE = "velkor.tag.v1:";
  static constexpr std::string_view ELLIPSIS = "…";

  // The profile file in the per-user data folder.
  static std::filesystem::path path();

  // Letters, digits, "_", "-", "." and single spaces, at most 14 code points,
  // trimmed; "Странник" when nothing is left.
  static std::string clean_name(std::string_view raw);
  // 10 upper-case hexadecimal digits naming an account without showing its key.
  static std::string public_tag(std::string_view key);
  // The shown names of the accounts in the order of `users`, equal names tagged.
  static std::vector<std::string> roster_names(const std::vector<std::string>& users, const Value& accounts);
  // Removes every `nick_tag`, then tags the rows whose shown names are equal
  // ignoring case. `users[i]`, when a string, is the account key of row i.
  static void mark_duplicates(Value& rows, const Value& users = make_array());
  // The same over tournament seats, which carry no account keys.
  static void mark_duplicates(std::vector<TournamentSeat>& seats);
  // The shown name; with `limit` > 0 at most that many code points whenever
  // the tag leaves room (the tag itself is never cut).
  static std::string display_name(const Value& row, int limit = 0);
  static std::string display_name(const Participant& seat, int limit = 0);
  // A seat's name row: only the keys above, so a label that refits its name
  // keeps a few words rather than the whole seat.
  static Value name_row(const Participant& seat);
  // `prefix` and the longest form of the shown name whose width, as `measure`
  // tells it, fits `width`. A label binds this to its own font and refits on
  // resize; that binding belongs to the screens.
  using Measure = std::function<double(std::string_view)>;
  static std::string fitted(const Value& row, double width, const Measure& measure, std::string_view prefix = "");

  // The file's record; {} when it is missing, too large, not JSON or no record.
  static ProfileData read_profile(const std::filesystem::path& file = path());
  // The stored nickname cleaned; "Странник" without one.
  static std::string nickname(const std::filesystem::path& file = path());
  // Stores the cleaned nickname, keeping the file's other keys. A file that
  // exists but cannot be read as a record (other than exactly "{}") is never
  // overwritten: corrupt_file.
  static Error save_nickname(std::string_view raw, const std::filesystem::path& file = path());
  // Removes the nickname; ok without writing when the file holds none.
  static Error clear_nickname(const std::filesystem::path& file = path());
  // Tab-indented JSON, replaced atomically.
  static Error _write_data(const ProfileData& data, const std::filesystem::path& file);

 private:
  // The record to change, or corrupt_file when an existing file cannot be read.
  static Error _writable_data(const std::filesystem::path& file, ProfileData& out);
};

}  // namespace velkor
