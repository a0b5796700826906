/*
 * Freezes a running game into a JSON record and rebuilds a session from it. Writing copies the
 * session into a snapshot and dumps that through an atomic file write. Reading checks the header,
 * schools, pools, seats, relic draft and pairs in that order, later steps using what earlier ones
 * restored, and a fault in any of these returns null with a reason. The checks also edit their
 * copy of the record, turning whole floats into integers and filling defaults, so the typed
 * readers that follow get uniform data. Bad history, stage or challenge values don't stop a run
 * from loading.
 */
#include "run/run_save.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <set>

#include "base/data_folder.h"
#include "base/file_io.h"
#include "catalog/game_database.h"
#include "core/utf8.h"
#include "run/duel_rival.h"
#include "run/player_profile.h"
#include "run/tournament_seat.h"

namespace velkor {

namespace {

constexpr int64_t MAX_GOLD = 10000;
// Up to this bound a double holds each integer exactly, so a temper that went through a JSON float
// loses nothing.
constexpr int64_t MAX_TEMPER = 9007199254740991;  // 2^53 − 1
constexpr std::size_t MAX_NAME = 64;
constexpr std::size_t MAX_HISTORY = 30;
constexpr int64_t LAST_STAGE = 7;
// _valid_numbers asks for these through whole(), which has no fallback, so a seat whose income
// record lacks one of them is refused.
constexpr std::array<std::string_view, 7> INCOME_KEYS = {"base",  "interest",    "streak",    "relic",
                                                         "total", "gold_before", "gold_after"};

using Catalogue = bool (*)(std::string_view);

// Compact output without indentation. The replace handler writes U+FFFD for bytes that aren't
// valid UTF-8, where the default handler would throw and the save would be lost.
std::string dump(const Value& value) { return value.dump(-1, ' ', false, Value::error_handler_t::replace); }

// Every id is a string of the catalogue, none twice.
bool unique_known(const Value& ids, Catalogue known) {
  if (!ids.is_array()) return false;
  std::set<std::string> seen;
  for (const Value& id : ids) {
    // The type test comes first because get<std::string>() throws on any other type.
    // insert().second is false for a repeat, so ["a", "b", "a"] fails at its third id; an empty
    // array passes.
    if (!id.is_string() || !known(id.get<std::string>()) || !seen.insert(id.get<std::string>()).second) return false;
  }
  return true;
}

bool is_active(const GameSession& game, std::string_view school) {
  return std::find(game.active_schools.begin(), game.active_schools.end(), school) != game.active_schools.end();
}

// Works on the raw record, because offers are checked before the seat becomes a typed
// TournamentSeat.
bool owns(const Value& seat, std::string_view skill_id) {
  for (const Value& entry : get_array(seat, "build")) {
    if (get_string(entry, "id", "") == skill_id) return true;
  }
  return false;
}

// Converts the member to an integer in range; false when it is none.
bool whole(Value& record, std::string_view key, int64_t low, int64_t high) {
  // The checked number is stored back, so 3.0 becomes 3 and later get<int64_t>() calls can rely on
  // an integer in range. When the check fails the record stays as it was.
  const auto number = RunSave::_integer(member(record, key), low, high);
  if (!number) return false;
  record[std::string(key)] = *number;
  return true;
}

// As whole(), with the fallback stored when the key is missing.
bool whole_or(Value& record, std::string_view key, int64_t low, int64_t high, int64_t fallback) {
  // The fallback covers a missing key alone: a value that is present but out of range still fails.
  if (!has_member(record, key)) record[std::string(key)] = fallback;
  return whole(record, key, low, high);
}

bool is_bool(const Value& record, std::string_view key) { return member(record, key).is_boolean(); }

}  // namespace

// ---- Snapshot and writing ----

RunSnapshot RunSnapshot::of(const GameSession& game, std::optional<int64_t> challenge) {
  RunSnapshot snapshot;
  snapshot.version = RunSave::VERSION;
  snapshot.round = game.round;
  for (const auto& seat : game.participants) {
    Value record = seat.to_value();
    // restore() gives each seat its profile again by seat index, so the profile isn't saved.
    record.erase("profile");
    record.erase(DuelRival::KEY);  // saved as `challenge`
    snapshot.participants.push_back(std::move(record));
  }
  for (const auto& school : game.active_schools) snapshot.active_schools.push_back(school);
  for (const auto& school : game.blocked_schools) snapshot.blocked_schools.push_back(school);
  // One entry per active school: restore() refuses a pool whose size differs from the number of
  // active schools.
  for (const auto& school : game.active_schools) snapshot.shared_pool[school] = game.school_pool(school);
  for (const auto& pair : game.current_pairs) snapshot.current_pairs.push_back(pair.to_value());
  snapshot.current_opponent_id = game.current_opponent_id;
  snapshot.bye_id = game.bye_id;
  for (const auto& relic : game.pending_relics) snapshot.pending_relics.push_back(relic);
  for (const auto& record : game.history) snapshot.history.push_back(record.to_value());
  for (const auto& relic : game.offered_relics) snapshot.offered.push_back(relic);
  snapshot.stage = game.practice_stage;
  // Seed and state are saved as decimal strings, the form _valid_rng_integer() reads. As JSON
  // numbers they could lose digits above 2^53 in a reader that uses doubles.
  snapshot.rng_seed = std::to_string(game.rng.seed());
  snapshot.rng_state = std::to_string(game.rng.state());
  snapshot.challenge = challenge;
  return snapshot;
}

Value RunSnapshot::to_value() const {
  Value record = make_dict();
  record["version"] = version;
  record["round"] = round;
  record["participants"] = participants;
  record["active_schools"] = active_schools;
  record["blocked_schools"] = blocked_schools;
  record["shared_pool"] = shared_pool;
  record["current_pairs"] = current_pairs;
  record["current_opponent_id"] = current_opponent_id;
  record["bye_id"] = bye_id;
  record["pending_relics"] = pending_relics;
  record["history"] = history;
  record["offered"] = offered;
  record["stage"] = stage;
  record["rng_seed"] = rng_seed;
  record["rng_state"] = rng_state;
  // Without a challenge the key is left out, and restore() then sets none.
  if (challenge) record["challenge"] = *challenge;
  return record;
}

std::filesystem::path RunSave::path() { return DataFolder::file(FILE_NAME); }

Error RunSave::write(GameSession& game, const std::filesystem::path& file) {
  // A run is written while its round is still open, which fits restore(): it starts with
  // run_started set and counts round − 1 rounds as played.
  if (!game.run_started || game.round_finished || game.tournament_over()) return Error::invalid_data;
  // A negative id means that no rival is marked, so the snapshot gets no challenge. Seat 0 is a
  // valid id, hence the test for >= 0.
  const int64_t marked = DuelRival::challenge_id(game);
  const RunSnapshot snapshot = RunSnapshot::of(game, marked >= 0 ? std::optional<int64_t>(marked) : std::nullopt);
  if (file.has_parent_path()) FileIO::ensure_folder(file.parent_path());
  return FileIO::write_atomic(file, dump(snapshot.to_value()));
}

Error RunSave::clear(const std::filesystem::path& file) {
  // The temporary file goes first and its result is kept: ok needs both files gone. When the save
  // itself can't be removed the method reports io_failed, even if the overwriting below succeeds.
  const Error tmp_removed = FileIO::remove(FileIO::tmp_path(file));
  if (FileIO::remove(file) == Error::ok) return tmp_removed;
  // The file stays: make sure it can never resume the run it holds. An empty
  // record fails the version check.
  if (FileIO::write_atomic(file, "{}") != Error::ok) {
    // The last resort, with nothing written: opening with trunc empties the file in place, and
    // restore() then finds no JSON record in it.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
  }
  return Error::io_failed;
}

// ---- Plain checks ----

std::optional<int64_t> RunSave::_valid_rng_integer(const Value& text) {
  // Accepts exactly the text that std::to_string writes for an int64_t, so a saved seed or state
  // has one valid spelling.
  if (!text.is_string()) return std::nullopt;
  const std::string& digits = text.get_ref<const std::string&>();
  const std::size_t start = !digits.empty() && digits[0] == '-' ? 1 : 0;
  // Refuses both "" and a lone "-": in either case no digits follow the optional sign.
  if (digits.size() == start) return std::nullopt;
  for (std::size_t i = start; i < digits.size(); ++i) {
    if (digits[i] < '0' || digits[i] > '9') return std::nullopt;
  }
  int64_t number = 0;
  // The digit loop sets no limit on length, so overflow is caught here: 9223372036854775808 is one
  // past the largest int64_t and makes from_chars report an error.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  // Canonical: no leading zeros, no "-0".
  if (std::to_string(number) != digits) return std::nullopt;
  return number;
}

// Takes integers and whole floats, so 5 and 5.0 both give 5, while 5.5, true, "5" and null give
// nothing. Setting low equal to high turns the range check into a test for one exact value, which
// many callers below use.
std::optional<int64_t> RunSave::_integer(const Value& value, int64_t low, int64_t high) {
  std::optional<int64_t> number;
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      const uint64_t raw = value.get<uint64_t>();
      // The JSON library keeps unsigned integers apart from signed ones. A value above INT64_MAX
      // would turn negative in the cast, so it is refused first.
      if (raw > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
      number = static_cast<int64_t>(raw);
    } else {
      number = value.get<int64_t>();
    }
  } else if (value.is_number_float()) {
    const double real = value.get<double>();
    // The magnitude limit lies just below 2^63, about 9.22e18, since casting a double beyond the
    // int64_t range is undefined behaviour. NaN and infinity are refused before floor() is
    // applied.
    if (!std::isfinite(real) || real != std::floor(real) || std::fabs(real) > 9.2e18) return std::nullopt;
    number = static_cast<int64_t>(real);
  }
  if (!number || *number < low || *number > high) return std::nullopt;
  return number;
}

bool RunSave::valid_build(Value& build, bool allow_legacy, const GameSession* rules) {
  if (!build.is_array()) return false;
  // The ids are collected during the walk and checked together at the end, where unique_known()
  // refuses non-strings, unknown skills and duplicates.
  Value ids = make_array();
  for (Value& entry : build) {
    if (!entry.is_object() || !whole(entry, "star", 1, 3)) return false;
    const int64_t star = entry["star"].get<int64_t>();
    const bool has_branch = has_member(entry, "branch");
    // Each entry is judged on its own: an entry without a branch counts as the old form, in which
    // copies ran from 1 to 9, and one with a branch must follow the current form with copies fixed
    // at 1.
    if (allow_legacy && !has_branch) {
      if (!whole(entry, "copies", 1, 9)) return false;
      const int64_t copies = entry["copies"].get<int64_t>();
      // In the old form the star follows from the copies: 9 give three stars, 3 to 8 give two, 1
      // or 2 give one. An entry with 5 copies and star 3 is therefore refused.
      if (star != (copies == 9 ? 3 : copies >= 3 ? 2 : 1)) return false;
    } else {
      if (!whole(entry, "copies", 1, 1)) return false;
      // A fork belongs to three stars: star 3 needs branch 1 or 2, and lower stars need exactly 0.
      if (!(star == 3 ? whole(entry, "branch", 1, 2) : whole(entry, "branch", 0, 0))) return false;
    }
    if (has_member(entry, "temper")) {
      if (!whole(entry, "temper", 0, MAX_TEMPER)) return false;
      // Temper above 0 needs a three-star card with a stored branch, so an old-form entry can
      // carry at most temper 0.
      if (entry["temper"].get<int64_t>() > 0 && (star != 3 || !has_branch)) return false;
    }
    if (has_member(entry, "echo")) {
      const Value& id = member(entry, "id");
      // An echo must equal the school that the session's rules give for this skill and branch, so
      // it can't be checked without a session. The id's type is tested here because the shared id
      // check runs after the loop.
      if (star != 3 || !has_branch || !id.is_string() || rules == nullptr) return false;
      const Value& echo = member(entry, "echo");
      if (!echo.is_string() ||
          echo.get<std::string>() != rules->path_school(id.get<std::string>(), entry["branch"].get<int64_t>())) {
        return false;
      }
    }
    ids.push_back(member(entry, "id"));
  }
  return unique_known(ids, &GameDatabase::has_skill);
}

// Checks that the open draft is the one the refresh count and the list of offered relics lead to.
// The list holds the relics in the order they were shown, so the newest draft is read from its
// end.
bool RunSave::valid_draft(const Value& seat, const Value& choices, const Value& offered) {
  const Value used_value = has_member(seat, "relic_refreshes") ? member(seat, "relic_refreshes") : Value(0);
  const auto used = _integer(used_value, 0, static_cast<int64_t>(GameSession::RELIC_REFRESH_COSTS.size()));
  if (!used || !choices.is_array() || !offered.is_array() || !member(seat, "relics").is_array()) return false;
  if (!unique_known(offered, &GameDatabase::has_relic)) return false;
  // Without an open draft there can be no spent refreshes.
  if (choices.empty()) return *used == 0;
  if (choices.size() != 3 || !unique_known(choices, &GameDatabase::has_relic)) return false;
  for (const Value& relic : member(seat, "relics")) {
    for (const Value& choice : choices) {
      if (relic == choice) return false;
    }
  }
  if (*used == 0) return true;
  const std::size_t n = offered.size();
  // Counts from the end, with 1 as the last relic. The length has to be checked before a call,
  // since `back` above n would wrap the unsigned index; the && below sees to that order.
  const auto offered_from_end = [&offered, n](std::size_t back) { return offered[n - back]; };
  // With full redraws, `used` refreshes mean used + 1 drafts of three. One refresh needs at least
  // 6 offered relics, the last three being the current choices in slot order.
  if (n >= 3 * static_cast<std::size_t>(*used + 1) && offered_from_end(3) == choices[0] &&
      offered_from_end(2) == choices[1] && offered_from_end(1) == choices[2]) {
    return true;
  }
  // A second refresh that kept one relic: it stays in its place, the two new ones fill the others.
  if (*used != 2 || n < 8) return false;
  // Such a draft adds two relics, so the list has at least 3 + 3 + 2 = 8. With a b c d e f g h
  // offered and choices g e h, slot 1 matches e, the fourth from the end, and the other two must
  // be g and h in that order.
  for (std::size_t kept = 0; kept < 3; ++kept) {
    if (choices[kept] != offered_from_end(5 - kept)) continue;
    std::vector<Value> others;
    for (std::size_t i = 0; i < 3; ++i) {
      if (i != kept) others.push_back(choices[i]);
    }
    return others[0] == offered_from_end(2) && others[1] == offered_from_end(1);
  }
  return false;
}

bool RunSave::valid_forge(Value& seat, int64_t current_round, bool teams) {
  if (has_member(seat, "swap_savings")) {
    const Value& savings = member(seat, "swap_savings");
    const Value& build = member(seat, "build");
    // Savings are valid on a seat marked `rebuilt`, and the loop below demands that each saved
    // skill is still in the build at one star.
    if (!savings.is_array() || member(seat, "rebuilt") != Value(true) || !build.is_array()) return false;
    if (savings.size() > build.size() || !unique_known(savings, &GameDatabase::has_skill)) return false;
    for (const Value& id : savings) {
      const auto entry = std::find_if(build.begin(), build.end(),
                                      [&id](const Value& item) { return member(item, "id") == id; });
      if (entry == build.end() || _integer(member(*entry, "star"), 1, 1) == std::nullopt) return false;
    }
  }
  // Neither round may lie ahead of the current one. whole() also stores seal_round as an integer,
  // which the read below relies on.
  if (!whole(seat, "reforge_round", 0, current_round) || !whole(seat, "seal_round", 0, current_round)) return false;
  const Value& seal = member(seat, "seal");
  if (!seal.is_string()) return false;
  const int64_t seal_round = seat["seal_round"].get<int64_t>();
  // Seal and round go together: an empty seal needs round 0, and a set one needs a known seal and
  // a round no earlier than the unlock round of solo or team play.
  if (seal.get<std::string>().empty()) return seal_round == 0;
  const int64_t unlock = teams ? GameSession::TEAM_SEAL_ROUND : GameSession::SEAL_ROUND;
  return GameDatabase::is_seal(seal.get<std::string>()) && seal_round >= unlock;
}

// ---- Seats ----

std::string_view RunSave::_player_fault(Value& seat, int index, const GameSession& game, bool legacy) {
  // Returns the name of the first fault, or "" for a sound seat. The order matters: the number
  // checks read flags with get<bool>(), the build check reads the level, and the offer check looks
  // for sold cards in the build. The id must equal the seat's index, and seat 0 is the player.
  if (_integer(member(seat, "id"), index, index) == std::nullopt) return "identity";
  if (!is_bool(seat, "is_player") || seat["is_player"].get<bool>() != (index == 0)) return "identity";
  const Value& hero = member(seat, "hero_id");
  if (!hero.is_string() || !GameDatabase::has_hero(hero.get<std::string>())) return "identity";
  const Value& name = member(seat, "name");
  if (!name.is_string() || Utf8::length(name.get<std::string>()) > MAX_NAME) return "name";
  if (member(seat, "player_nickname") != name) return "name";
  // The player's name must already be in the form clean_name() produces; a name that cleaning
  // would change is refused, not repaired.
  if (index == 0 && PlayerProfile::clean_name(name.get<std::string>()) != name.get<std::string>())
    return "name";
  for (const std::string_view key : {"eliminated", "frozen", "free_reroll_used"}) {
    if (!is_bool(seat, key)) return "flags";
  }
  if (!_valid_numbers(seat, game)) return "numbers";
  if (!_valid_build_of(seat, game, legacy)) return "build";
  if (!_valid_offers(seat, index, game)) return "offers";
  return "";
}

bool RunSave::_valid_numbers(Value& seat, const GameSession& game) {
  if (has_member(seat, "free_rerolls_used")) {
    if (!whole(seat, "free_rerolls_used", 0, GameSession::COIN_REFRESHES)) return false;
    // The older flag and the newer count must agree: the flag is true exactly when the count is
    // above 0.
    if (seat["free_reroll_used"].get<bool>() != (seat["free_rerolls_used"].get<int64_t>() > 0)) return false;
  }
  // The cap is two per round reached, so 6 in round 3.
  if (has_member(seat, "free_refreshes") && !whole(seat, "free_refreshes", 0, int64_t{game.round} * 2)) return false;
  if (has_member(seat, "shop_deals") && !whole(seat, "shop_deals", 0, MAX_GOLD)) return false;
  if (!whole(seat, "id", 0, 7) || !whole(seat, "hp", 0, 100) || !whole(seat, "gold", 0, MAX_GOLD) ||
      !whole(seat, "level", 1, GameDatabase::MAX_LEVEL) || !whole(seat, "streak", -30, 30) ||
      !whole(seat, "wins", 0, 30) || !whole(seat, "losses", 0, 30) || !whole(seat, "placement", 0, 8) ||
      !whole(seat, "elimination_round", 0, 30)) {
    return false;
  }
  const int64_t level = seat["level"].get<int64_t>();
  // Awakening, path and study may be missing and then become 0. Their upper limits depend on the
  // level, so they come after the level's own range check: below level 3, for example, the path
  // must be 0.
  if (!whole_or(seat, "awakening", 0, level >= GameSession::AWAKEN_LEVEL ? 2 : 0, 0)) return false;
  if (!whole_or(seat, "path", 0, level >= 3 ? 2 : 0, 0)) return false;
  // Study stays below the cost of the next level: with a cost of 4 it may reach 3. The max() keeps
  // the range valid when the cost is 0, where the cap would otherwise be −1.
  const int64_t study_cap = std::max<int64_t>(0, GameDatabase::level_up_cost(static_cast<int>(level)) - 1);
  if (!whole_or(seat, "study", 0, study_cap, 0)) return false;

  const double hp = static_cast<double>(seat["hp"].get<int64_t>());
  // hp is checked as a whole number from 0 to 100 and then stored as a double. Given that range, a
  // seat is eliminated exactly when hp is 0.
  seat["hp"] = hp;
  if (seat["eliminated"].get<bool>() != (hp <= 0)) return false;
  // On a missing key operator[] inserts null, which the object test refuses. The reference lets
  // whole() normalise the amounts inside the seat.
  Value& income = seat["income_info"];
  if (!income.is_object()) return false;
  for (const std::string_view key : INCOME_KEYS) {
    if (!whole(income, key, 0, MAX_GOLD)) return false;
  }
  const Value& relics = member(seat, "relics");
  return relics.is_array() && relics.size() <= 3 && unique_known(relics, &GameDatabase::has_relic);
}

bool RunSave::_valid_build_of(Value& seat, const GameSession& game, bool legacy) {
  // A reference, so the defaults filled in below land in the seat itself.
  Value& build = seat["build"];
  if (!valid_build(build, legacy, &game)) return false;
  const int level = static_cast<int>(seat["level"].get<int64_t>());
  if (build.size() > static_cast<std::size_t>(GameDatabase::slots_for_level(level))) return false;
  for (Value& entry : build) {
    const int64_t star = entry["star"].get<int64_t>();
    // Old copies have served their purpose in valid_build(), where they had to match the star, and
    // are now set to the current form's 1. An old three-star card without a branch gets branch 1,
    // lower stars get 0.
    entry["copies"] = 1;
    if (!has_member(entry, "branch")) entry["branch"] = star == 3 ? 1 : 0;
    if (!has_member(entry, "temper")) entry["temper"] = 0;
    if (!is_active(game, GameDatabase::skill(entry["id"].get<std::string>()).school)) return false;
  }
  return true;
}

bool RunSave::_valid_offers(Value& seat, int index, const GameSession& game) {
  const Value& offers = member(seat, "shop_offers");
  if (!offers.is_array()) return false;
  // The player's shop has 3 or 5 slots, sold and empty ones included; the other seats must have
  // none.
  if (index == 0 ? offers.size() != 3 && offers.size() != 5 : !offers.empty()) return false;
  if (has_member(seat, "mystery_round")) {
    const auto mystery_round = _integer(member(seat, "mystery_round"), 1, game.round);
    // A mystery card belongs to round 4 or 8, and the range above keeps it from lying ahead of the
    // current round.
    if (!mystery_round || (*mystery_round != 4 && *mystery_round != 8)) return false;
    seat["mystery_round"] = *mystery_round;
  }
  // Shared by all offers of the seat through a reference, so a second mystery card fails the
  // check.
  int mysteries = 0;
  Value normalised = make_array();
  for (const Value& offer : offers) {
    ShopOffer typed;
    if (!_valid_offer(offer, seat, game, mysteries) || ShopOffer::from_value(offer, typed) != Error::ok) return false;
    // The typed round trip gives the offers one uniform form. They are collected aside and moved
    // in after the loop, since `offers` refers to the very array being replaced.
    normalised.push_back(typed.to_value());
  }
  seat["shop_offers"] = std::move(normalised);
  return true;
}

bool RunSave::_valid_offer(const Value& offer, const Value& seat, const GameSession& game, int& mysteries) {
  if (!offer.is_object()) return false;
  // {} stands for an empty slot.
  if (offer.empty()) return true;
  const Value& skill_value = member(offer, "skill_id");
  if (!is_bool(offer, "sold") || !skill_value.is_string()) return false;
  const bool sold = offer["sold"].get<bool>();
  const Value mystery_value = has_member(offer, "mystery") ? member(offer, "mystery") : Value(false);
  if (!mystery_value.is_boolean()) return false;
  const bool mystery = mystery_value.get<bool>();
  const Value& school = member(offer, "school");
  if (!school.is_string()) return false;

  if (mystery) {
    if (++mysteries > 1 || !has_member(seat, "mystery_round") || get_bool(offer, "ordered", false)) return false;
    if (has_member(offer, "ordered") && !is_bool(offer, "ordered")) return false;
    if (!is_active(game, school.get<std::string>())) return false;
    const auto rarity = _integer(member(offer, "rarity"), 1, 4);
    if (!rarity) return false;
    // A mystery card needs at least two skills it could turn out to be, otherwise its school and
    // rarity would give the skill away.
    if (GameSession::_skills_of_school_and_rarity(school.get<std::string>(), static_cast<int>(*rarity)).size() < 2) {
      return false;
    }
    const int64_t price = GameDatabase::rarity_price(static_cast<int>(*rarity)) - GameSession::MYSTERY_DISCOUNT;
    if (_integer(member(offer, "cost"), price, price) == std::nullopt) return false;
    // An unsold mystery card must still hide its skill: the id is empty and there is no sale
    // price. It returns here because the checks below need a known skill.
    if (!sold) return skill_value.get<std::string>().empty() && !has_member(offer, "sold_for");
  }

  // From here on the skill is known: a plain card, or a mystery card already sold. Price, school
  // and, for the mystery, rarity must all follow from the skill's own record.
  const SkillRecord& skill = GameDatabase::skill(skill_value.get<std::string>());
  if (skill.empty()) return false;
  int64_t price = GameDatabase::rarity_price(skill.rarity);
  if (mystery) {
    price -= GameSession::MYSTERY_DISCOUNT;
    if (_integer(member(offer, "rarity"), skill.rarity, skill.rarity) == std::nullopt) return false;
  }
  if (_integer(member(offer, "cost"), price, price) == std::nullopt) return false;
  if (school.get<std::string>() != skill.school || !is_active(game, skill.school)) return false;
  if (!sold) return true;
  // A sold card should be in the build. The one exception is a card marked `replaced` on a rebuilt
  // seat, which may have left the build since.
  const bool replaced = get_bool(seat, "rebuilt", false) && get_bool(offer, "replaced", false);
  if (!owns(seat, skill.id) && !replaced) return false;
  return _integer(member(offer, "sold_for"), price, price) != std::nullopt;
}

void RunSave::_drop_mistyped(Value& seat) {
  // Each field is read alone, as a record with a single key, so a refusal points at that field.
  // Refused keys are erased after the loop, because erasing during it would invalidate the
  // iteration.
  std::vector<std::string> wrong;
  for (const auto& [key, value] : seat.items()) {
    Value single = make_dict();
    single[key] = value;
    Participant probe;
    if (Participant::from_value(single, probe) != Error::ok) wrong.push_back(key);
  }
  for (const auto& key : wrong) seat.erase(key);
}

// ---- Pairs, legacy shops, history ----

bool RunSave::_restore_pairs(GameSession& game, const Value& data) {
  // Starts with the living seats and crosses off both sides of each pair. A seat listed twice,
  // paired with itself or already eliminated isn't found in the list, and the pairs are refused.
  std::vector<int64_t> unpaired;
  for (const auto& seat : game.participants) {
    if (!seat.eliminated) unpaired.push_back(seat.id);
  }
  const Value& pairs = member(data, "current_pairs");
  // Integer division leaves room for a bye: 7 living seats need 3 pairs, 8 need 4.
  if (pairs.size() != unpaired.size() / 2) return false;
  std::vector<PairEntry> restored;
  for (const Value& item : pairs) {
    if (!item.is_object()) return false;
    Value pair = item;
    if (!whole(pair, "a", 0, 7) || !whole(pair, "b", 0, 7)) return false;
    for (const std::string_view side : {"a", "b"}) {
      const auto seat = std::find(unpaired.begin(), unpaired.end(), pair[std::string(side)].get<int64_t>());
      if (seat == unpaired.end()) return false;
      unpaired.erase(seat);
    }
    PairEntry entry;
    if (PairEntry::from_value(pair, entry) != Error::ok) return false;
    restored.push_back(entry);
  }
  const auto opponent = _integer(member(data, "current_opponent_id"), -1, 7);
  // The player must be side `a` of the first pair and the saved opponent its side `b`, so at least
  // one pair is needed.
  if (restored.empty() || restored.front().a != game.player_id || !opponent || restored.front().b != *opponent) {
    return false;
  }
  // With size / 2 pairs crossed off, at most one seat is left; it has the bye, and −1 stands for
  // none. The saved bye_id must agree. The game is changed after this last check, so a refusal
  // leaves its pairs alone.
  const int64_t bye = unpaired.empty() ? -1 : unpaired.front();
  if (_integer(member(data, "bye_id"), bye, bye) == std::nullopt) return false;
  game.current_pairs = std::move(restored);
  game.current_opponent_id = *opponent;
  game.bye_id = bye;
  return true;
}

void RunSave::_migrate_shop(GameSession& game, TournamentSeat& seat) {
  std::vector<ShopOffer> offers = seat.shop_offers;
  if (seat.order && !seat.order->empty()) {
    // The shop's own order command decides; a frozen shop keeps no order.
    Participant probe = seat;
    // The order is tried on a copy, so the attempt leaves the seat's other fields as they were; a
    // refused order is cleared.
    if (seat.frozen || !game._set_order_for(probe, *seat.order).ok) seat.order.reset();
  }
  if (offers.empty()) return;

  // The new offers are drawn as the seat's own shop draws them (its relics
  // shape the odds); its build grows into the list of reserved cards.
  Participant reserved = seat;
  const auto reserve = [&reserved](const std::string& id) {
    if (!id.empty() && !GameSession::_owns(reserved, id)) reserved.build.push_back(BuildEntry{id, 1, 1, 0, 0, ""});
  };
  for (auto& offer : offers) {
    if (!offer.mystery || offer.sold) continue;
    if (game.mystery_candidates(seat, offer.school, offer.rarity, offers).size() < 2) {
      // Keeps the rarity if another school can serve it, and otherwise steps down: rarity 3 tries
      // 3, 2, then 1. A school qualifies with cards left in its pool and at least two candidates,
      // and the price follows the rarity found.
      for (int rarity = offer.rarity; rarity >= 1; --rarity) {
        std::vector<std::string> schools;
        for (const auto& school : game.active_schools) {
          if (game.school_pool(school) > 0 && game.mystery_candidates(seat, school, rarity, offers).size() >= 2) {
            schools.push_back(school);
          }
        }
        if (schools.empty()) continue;
        offer.school = game._weighted_available_school(schools);
        offer.rarity = rarity;
        offer.cost = GameDatabase::rarity_price(rarity) - GameSession::MYSTERY_DISCOUNT;
        break;
      }
    }
    // Each skill the mystery card might turn out to be is reserved, unless owned, before
    // replacements for plain cards are drawn.
    for (const auto& id : GameSession::_skills_of_school_and_rarity(offer.school, offer.rarity)) {
      if (!GameSession::_owns(seat, id)) reserve(id);
    }
  }

  // The last slot first, then the others from the first.
  std::vector<std::size_t> walk;
  // Five offers are walked as 4, 0, 1, 2, 3. The first slot that shows a skill keeps it, so of two
  // equal cards the one in the last slot stays and the other is marked for a redraw, as is a card
  // the seat already owns.
  walk.push_back(offers.size() - 1);
  for (std::size_t slot = 0; slot + 1 < offers.size(); ++slot) walk.push_back(slot);
  std::set<std::string> seen;
  std::vector<std::size_t> marked;
  for (const std::size_t slot : walk) {
    const ShopOffer& offer = offers[slot];
    if (offer.is_empty() || offer.sold || offer.mystery) continue;
    if (seen.count(offer.skill_id) != 0 || GameSession::_owns(seat, offer.skill_id)) {
      marked.push_back(slot);
      continue;
    }
    seen.insert(offer.skill_id);
    reserve(offer.skill_id);
  }
  if (!marked.empty()) {
    std::vector<ShopOffer> drawn = game._draw_offers(static_cast<int>(seat.level),
                                                     static_cast<int>(marked.size()), reserved, game.rng);
    for (const std::size_t slot : marked) {
      // The draw may return fewer cards than asked for; the marked slots left over then keep their
      // old offers.
      if (drawn.empty()) break;
      offers[slot] = drawn.back();
      drawn.pop_back();
    }
  }
  // Also when only a mystery card was mended.
  seat.shop_offers = offers;
}

void RunSave::_restore_history(GameSession& game, const Value& data) {
  const Value& items = member(data, "history");
  // A history that isn't a list or holds more than MAX_HISTORY duels is left out as a whole, while
  // a single bad duel below is skipped and the others stay.
  if (!items.is_array() || items.size() > MAX_HISTORY) return;
  for (const Value& original : items) {
    if (!original.is_object()) continue;
    Value item = original;
    const Value& sides = member(item, "sides");
    if (!sides.is_array() || sides.size() != 2 || !member(item, "round").is_number()) continue;
    // The screens read the sides' keys: each side must be a record.
    if (!sides[0].is_object() || !sides[1].is_object()) continue;
    if (!whole(item, "my_side", 0, 1) || !has_member(item, "opponent")) continue;
    // Old-form builds are accepted here whatever the save's version. A missing build becomes null
    // through operator[] and fails the array test.
    if (!valid_build(item["build"], true, &game) || !valid_build(item["enemy_build"], true, &game)) continue;
    DuelRecord record;
    if (DuelRecord::from_value(item, record) == Error::ok) game.history.push_back(std::move(record));
  }
}

// ---- Reading ----

std::unique_ptr<GameSession> RunSave::restore(const std::filesystem::path& file, std::string* why) {
  const auto refuse = [why](std::string_view reason) -> std::unique_ptr<GameSession> {
    refuse_read(why, reason);
    return nullptr;
  };
  std::string text;
  if (const Error read = FileIO::read(file, MAX_BYTES, text); read != Error::ok) {
    return refuse("file: " + std::string(error_name(read)));
  }
  // With exceptions switched off, bad JSON gives a discarded value, which isn't an object, so the
  // next line covers both cases.
  const Value data = Value::parse(text, nullptr, false);
  if (!data.is_object()) return refuse("not a JSON record");

  const auto version = _integer(member(data, "version"), 1, VERSION);
  const auto round = _integer(member(data, "round"), 1, GameSession::ROUND_LIMIT);
  if (!version) return refuse("version");
  if (!round) return refuse("round");
  const bool legacy = *version == 1;
  const auto seed = _valid_rng_integer(member(data, "rng_seed"));
  const auto state = _valid_rng_integer(member(data, "rng_state"));
  if (!seed || !state) return refuse("generator");
  for (const std::string_view key : {"active_schools", "blocked_schools", "participants", "current_pairs",
                                     "pending_relics"}) {
    if (!member(data, key).is_array()) return refuse(std::string(key) + " is not an array");
  }

  auto game = std::make_unique<GameSession>();
  game->round = static_cast<int>(*round);
  // The saved round is still to be settled: a save in round 5 has 4 rounds behind it.
  game->total_rounds = game->round - 1;

  // Schools and pools.
  const Value& active = member(data, "active_schools");
  const Value& blocked = member(data, "blocked_schools");
  // Both lists are checked as one, so a school can't be active and blocked at once. The counts are
  // fixed at 8 and 2.
  Value all_schools = active;
  for (const Value& school : blocked) all_schools.push_back(school);
  if (active.size() != 8 || blocked.size() != 2 || !unique_known(all_schools, &GameDatabase::has_school)) {
    return refuse("schools");
  }
  for (const Value& school : active) game->active_schools.push_back(school.get<std::string>());
  for (const Value& school : blocked) game->blocked_schools.push_back(school.get<std::string>());
  const Value& pool = member(data, "shared_pool");
  // Equal sizes plus a valid count for each active school leave no room for a school outside the
  // active list.
  if (!pool.is_object() || pool.size() != active.size()) return refuse("pool");
  for (const auto& school : game->active_schools) {
    const auto left = _integer(member(pool, school), 0, GameSession::POOL_PER_SCHOOL);
    if (!left) return refuse("pool");
    game->shared_pool.set(school, static_cast<int>(*left));
  }

  // Seats.
  const Value& seats = member(data, "participants");
  if (seats.size() != GameSession::PARTICIPANT_COUNT) return refuse("seat count");
  std::set<std::string> heroes;
  for (int index = 0; index < GameSession::PARTICIPANT_COUNT; ++index) {
    // The checks edit the seat, so they work on a copy; `data` keeps the saved form, which the
    // draft check below reads.
    Value seat = seats[static_cast<std::size_t>(index)];
    const std::string seat_name = "seat " + std::to_string(index) + ": ";
    if (!seat.is_object()) return refuse(seat_name + "not a record");
    if (const std::string_view fault = _player_fault(seat, index, *game, legacy); !fault.empty()) {
      return refuse(seat_name + std::string(fault));
    }
    // Versions 1 and 2 may lack the forge fields. They are filled before valid_forge(), which
    // demands all three.
    if (*version < 3) {
      if (!has_member(seat, "seal")) seat["seal"] = "";
      if (!has_member(seat, "seal_round")) seat["seal_round"] = 0;
      if (!has_member(seat, "reforge_round")) seat["reforge_round"] = 0;
    }
    if (has_member(seat, "team")) return refuse(seat_name + "team");
    if (!valid_forge(seat, *round)) return refuse(seat_name + "forge");
    seat.erase(DuelRival::KEY);  // the mark comes back through `challenge`
    seat.erase("nick_tag");      // recomputed below
    // Comes after the checks and before the typed read, so a field of the wrong type that no check
    // covers is dropped and doesn't refuse the whole seat.
    _drop_mistyped(seat);
    TournamentSeat restored;
    if (std::string fault; TournamentSeat::from_value(seat, restored, &fault) != Error::ok)
      return refuse(seat_name + fault);
    restored.hero_name = GameDatabase::hero(restored.hero_id).name;
    if (index == 0) {
      restored.profile = AiProfile{};
    } else {
      // Profiles go by seat, shifted by one because the player has seat 0: seat 1 takes profile 0.
      restored.profile = GameDatabase::ai_profiles()[static_cast<std::size_t>(index - 1)];
    }
    heroes.insert(restored.hero_id);
    game->participants.push_back(std::move(restored));
  }
  // The set drops repeats, so a full count means that no two seats share a hero.
  if (heroes.size() != GameSession::PARTICIPANT_COUNT) return refuse("heroes");
  if (game->tournament_over()) return refuse("tournament over");

  PlayerProfile::mark_duplicates(game->participants);
  TournamentSeat& player = game->participants.front();
  game->player_nickname = player.player_nickname;
  game->last_player_income = player.income_info;
  game->_round_relics_granted = GameDatabase::is_relic_round(game->round);

  // The open relic draft.
  const Value& draft = member(data, "pending_relics");
  const Value offered = has_member(data, "offered") ? member(data, "offered") : make_array();
  if (!valid_draft(seats[0], draft, offered)) return refuse("relic draft");
  // A draft may be open in relic rounds alone, whatever the refresh count says.
  if (!draft.empty() && (!GameDatabase::is_relic_round(game->round) || draft.size() != 3))
    return refuse("relic draft");
  for (const Value& relic : draft) game->pending_relics.push_back(relic.get<std::string>());

  // Needs the restored seats, since it pairs those that aren't eliminated.
  if (!_restore_pairs(*game, data)) return refuse("pairs");

  if (legacy) {
    // Mending an old shop draws from the generator, so it is seeded first and the same file gives
    // the same cards on each load. Seed and state are set again afterwards, so these draws don't
    // shift the run's later ones.
    game->rng.set_seed(*seed);
    for (auto& seat : game->participants) _migrate_shop(*game, seat);
  }
  // Seeding resets the state, so the state comes second.
  game->rng.set_seed(*seed);
  game->rng.set_state(*state);
  game->_restock_locked_mystery(game->participants.front());

  _restore_history(*game, data);
  if (unique_known(offered, &GameDatabase::has_relic)) {
    for (const Value& relic : offered) game->offered_relics.push_back(relic.get<std::string>());
  }
  const Value& stage = member(data, "stage");
  // A stage outside −1 to 7 is clamped, and a missing or unreadable one becomes −1.
  game->practice_stage = has_member(data, "stage") && to_int(stage)
                             ? static_cast<int>(std::clamp<int64_t>(*to_int(stage), -1, LAST_STAGE))
                             : -1;
  game->run_started = true;
  // A missing or out-of-range challenge is passed over and the run loads without the mark.
  if (const auto challenge = _integer(member(data, "challenge"), 0, GameSession::PARTICIPANT_COUNT - 1)) {
    DuelRival::set_challenge(*game, *challenge);
  }
  return game;
}

}  // namespace velkor
