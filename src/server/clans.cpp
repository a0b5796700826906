/*
 * Keeps the clans, answers members' requests and credits rated results to the month's board.
 * clans_ holds the clans themselves; member_of_ and names_ are lookups into it that each change
 * must keep in step. Requests, profiles and results first pass through _roll, which closes a
 * finished month, and changes raise revision_, by which the cached board and rolls know they are
 * stale. Results are gathered with record and receive their standings together in finish_table.
 */
#include "server/clans.h"

#include <algorithm>

#include "base/crypto.h"
#include "base/unicode_case.h"
#include "core/utf8.h"
#include "run/player_profile.h"
#include "run/seasons.h"

namespace velkor {

namespace {

// Indexed by place minus one: first place earns 10, eighth earns 1.
constexpr int64_t SOLO_POINTS[8] = {10, 8, 6, 5, 4, 3, 2, 1};

// A single character that the nick rules keep as it is.
bool name_character(char32_t c) {
  std::string text;
  Utf8::append(text, c);
  return PlayerProfile::clean_name(text) == text;
}

}  // namespace

// Runs of blanks, tabs and line breaks become one space, and none is kept at either end, so " Red
// \t Fox " gives "Red Fox". Restoring relies on a cleaned name coming out unchanged when it is
// cleaned again.
std::string Clans::clean_name(std::string_view raw) {
  std::u32string kept;
  for (const char32_t c : Utf8::decode(raw)) {
    if (c == ' ' || c == '\t' || c == '\n') {
      if (!kept.empty() && kept.back() != ' ') kept.push_back(' ');
    } else if (c != Utf8::REPLACEMENT && name_character(c)) {
      kept.push_back(c);
    }
  }
  while (!kept.empty() && kept.back() == ' ') kept.pop_back();
  return Utf8::encode(kept);
}

// In team games first place earns 6 and any other place 2. Otherwise a missing place reads as 0
// and earns nothing, and the range test also guards the table's index.
int64_t Clans::place_points(const Value& record) {
  const int64_t place = get_int(record, "place", 0);
  if (get_bool(record, "teams", false)) return place == 1 ? 6 : 2;
  return place >= 1 && place <= 8 ? SOLO_POINTS[place - 1] : 0;
}

// member_of_ holds pointers into clans_, so it must be rebuilt whenever clans_ is replaced as a
// whole. Names are indexed case-folded, which makes names that differ only in case collide.
void Clans::_index() {
  member_of_.clear();
  names_.clear();
  rolls_.clear();
  for (auto& [code, clan] : clans_) {
    names_[UnicodeCase::fold(clan.name)] = code;
    for (const auto& key : clan.members) member_of_[key] = &clan;
  }
  ++revision_;
}

bool Clans::restore(const Value& saved, const AccountMap& accounts) {
  // The adapter takes a mutable map, but the other overload receives it as const and can therefore
  // reach find, not edit.
  ClanAccountMap view(const_cast<AccountMap&>(accounts));
  return restore(saved, view);
}

// Everything is built in local maps and moved in at the end, so one bad clan refuses the whole and
// the present clans stay.
bool Clans::restore(const Value& saved, const ClanAccounts& accounts) {
  if (!saved.is_object()) return false;
  std::map<std::string, Clan> clans;
  std::unordered_map<std::string, std::string> members;
  std::unordered_map<std::string, std::string> names;
  for (const auto& [code, value] : saved.items()) {
    Clan clan;
    if (!Clan::from_value(code, value, clan)) return false;
    const std::string name = clean_name(clan.name);
    const std::size_t length = Utf8::length(name);
    if (name != clan.name || length < MIN_NAME || length > MAX_NAME) return false;
    if (clan.members.size() > MAX_MEMBERS) return false;
    if (!names.emplace(UnicodeCase::fold(clan.name), code).second) return false;
    for (const auto& key : clan.members) {
      // The emplace fails for a key already seen, whether it is listed twice in one clan or
      // belongs to two.
      if (accounts.find(key) == nullptr || !members.emplace(key, code).second) return false;
    }
    clans.emplace(code, std::move(clan));
  }
  clans_ = std::move(clans);
  month_ = 0;
  // The newest month among the clans becomes the current one; without clans it stays 0, which
  // means no month has begun.
  for (const auto& [code, clan] : clans_) month_ = std::max(month_, clan.month);
  _index();
  return true;
}

Value Clans::rows() const {
  Value out = make_dict();
  for (const auto& [code, clan] : clans_) out[code] = clan.to_value();
  return out;
}

Clan* Clans::_clan_of(const std::string& key) {
  const auto found = member_of_.find(key);
  return found == member_of_.end() ? nullptr : found->second;
}

std::string Clans::name_for(const std::string& key) const {
  const auto found = member_of_.find(key);
  return found == member_of_.end() ? std::string() : found->second->name;
}

// Closes the old month when a later one arrives; the same or an earlier month changes nothing. The
// winner is read from the board before the points are cleared, as afterwards there would be no
// leader to reward. A leader with no points earns no frame.
void Clans::_roll(int64_t month, ClanAccounts& accounts) {
  if (month <= month_) return;
  if (month_ != 0) {
    const ClanBoard& board = _board();
    if (!board.rows.empty() && board.rows.front().points > 0) {
      for (const auto& key : clans_.at(board.rows.front().code).members) {
        if (AccountRecord* account = accounts.edit(key)) Seasons::unlock_frame(account->rest, "clan");
      }
    }
  }
  for (auto& [code, clan] : clans_) {
    if (clan.month < month) {
      clan.month = month;
      clan.points = 0;
    }
  }
  month_ = month;
  ++revision_;
}

// Rebuilt when the revision has moved on. A new object is made instead of changing the old one, so
// profiles that share the former board keep a consistent picture.
const ClanBoard& Clans::_board() {
  if (board_ && board_revision_ == revision_) return *board_;
  auto board = std::make_shared<ClanBoard>();
  for (const auto& [code, clan] : clans_) {
    // A clan still marked with an earlier month counts as zero, since its points belong to that
    // month.
    const int64_t points = clan.month == month_ ? clan.points : 0;
    board->rows.push_back({0, code, clan.name, points, clan.total, static_cast<int64_t>(clan.members.size())});
  }
  // Equal points are decided by the all-time total, then by the code. Codes are unique, so the
  // order is fully determined: 30 points with a total of 120 stand above 30 with 90, and the two
  // get different ranks.
  std::sort(board->rows.begin(), board->rows.end(), [](const ClanRow& a, const ClanRow& b) {
    if (a.points != b.points) return a.points > b.points;
    if (a.total != b.total) return a.total > b.total;
    return a.code < b.code;
  });
  for (std::size_t i = 0; i < board->rows.size(); ++i) {
    board->rows[i].rank = static_cast<int64_t>(i) + 1;
    board->index.emplace(board->rows[i].code, i);
  }
  board_ = std::move(board);
  board_revision_ = revision_;
  return *board_;
}

std::string Clans::request(const std::string& key, const Value& msg, AccountMap& accounts, const Value& queues,
                           int64_t month) {
  ClanAccountMap view(accounts);
  return request(key, msg, view, queues, month);
}

// An empty string means success. The month is rolled before the action so that a new clan starts
// in the current month, and the revision rises only when the action went through.
std::string Clans::request(const std::string& key, const Value& msg, ClanAccounts& accounts, const Value& queues,
                           int64_t month) {
  if (month == 0 || accounts.find(key) == nullptr) return NO_SEASON;
  if (has_member(queues, key)) return SEARCHING;
  _roll(month, accounts);
  const std::string action = get_string(msg, "action", "");
  std::string refusal = UNKNOWN_ACTION;
  if (action == "create") refusal = _create(key, msg);
  if (action == "join") refusal = _join(key, msg);
  if (action == "leave") refusal = _leave(key);
  if (action == "kick") refusal = _kick(key, msg);
  if (refusal.empty()) ++revision_;
  return refusal;
}

std::string Clans::_create(const std::string& key, const Value& msg) {
  if (_clan_of(key)) return ALREADY_MEMBER;
  const std::string name = clean_name(get_string(msg, "name", ""));
  const std::size_t length = Utf8::length(name);
  if (length < MIN_NAME || length > MAX_NAME) return BAD_NAME;
  if (names_.count(UnicodeCase::fold(name)) != 0) return NAME_TAKEN;
  std::string code;
  // Draws again while the code is taken, at most 16 times. The check after the loop catches both a
  // last draw that is still taken and one of the wrong length.
  for (int attempt = 0; attempt < 16 && (code.empty() || clans_.count(code) != 0); ++attempt) {
    code = UnicodeCase::upper(Crypto::random_hex(CODE_BYTES));
  }
  if (code.size() != 2 * CODE_BYTES || clans_.count(code) != 0) return NO_CODE;
  Clan clan;
  clan.code = code;
  clan.name = name;
  clan.founder = key;
  clan.members = {key};
  clan.month = month_;
  names_[UnicodeCase::fold(name)] = code;
  // Points at the clan stored in the map, not at the local one that was moved from.
  member_of_[key] = &clans_.emplace(code, std::move(clan)).first->second;
  return "";
}

std::string Clans::_join(const std::string& key, const Value& msg) {
  if (_clan_of(key)) return ALREADY_MEMBER;
  // Codes are made in upper case, so a code typed in lower case still matches.
  const auto found = clans_.find(UnicodeCase::upper(get_string(msg, "code", "")));
  if (found == clans_.end()) return NOT_FOUND;
  if (found->second.members.size() >= MAX_MEMBERS) return FULL;
  // Added at the end, which keeps the oldest member first; _leave depends on that order to choose
  // a new founder.
  found->second.members.push_back(key);
  member_of_[key] = &found->second;
  return "";
}

std::string Clans::_leave(const std::string& key) {
  Clan* clan = _clan_of(key);
  if (!clan) return NOT_MEMBER;
  clan->members.erase(std::find(clan->members.begin(), clan->members.end(), key));
  member_of_.erase(key);
  // The last member leaving dissolves the clan. Its name and roll are dropped first, because
  // `clan` points into clans_ and is gone after the final erase.
  if (clan->members.empty()) {
    names_.erase(UnicodeCase::fold(clan->name));
    rolls_.erase(clan->code);
    clans_.erase(clan->code);
  } else if (clan->founder == key) {
    // Leadership passes to the member who has been in the clan longest.
    clan->founder = clan->members.front();
  }
  return "";
}

std::string Clans::_kick(const std::string& key, const Value& msg) {
  Clan* clan = _clan_of(key);
  if (!clan) return NOT_MEMBER;
  if (clan->founder != key) return FOUNDER_ONLY;
  // The member is named by position in the list, oldest first: with A, B and C, index 1 removes B.
  // The founder's own position is refused.
  const std::optional<int64_t> index = to_int(member(msg, "member"));
  if (!index || *index < 0 || static_cast<std::size_t>(*index) >= clan->members.size() ||
      clan->members[static_cast<std::size_t>(*index)] == key) {
    return NO_SUCH_MEMBER;
  }
  // The lookup entry goes first, as its key is read from the list element erased next.
  member_of_.erase(clan->members[static_cast<std::size_t>(*index)]);
  clan->members.erase(clan->members.begin() + *index);
  return "";
}

std::shared_ptr<const ClanProfile::Roll> Clans::_roll_call(const Clan& clan, const ClanAccounts& accounts,
                                                           int64_t names) {
  // The cached members stand while the clan is unchanged and no nick changed:
  // by the caller's word when it gives one, else by reading every nick again.
  CachedRoll& cached = rolls_[clan.code];
  bool fresh = cached.roll && cached.revision == revision_;
  // A non-negative `names` is a stamp: an equal one vouches for the cached nicks, a different one
  // forces a rebuild. With a negative one the nicks are compared below.
  if (fresh && names >= 0) {
    if (cached.names == names) return cached.roll;
    fresh = false;
  }
  for (std::size_t i = 0; fresh && i < clan.members.size(); ++i) {
    const AccountRecord* account = accounts.find(clan.members[i]);
    // Positions match because the revision is unchanged, and any change of members raises it. A
    // missing account makes the roll count as stale.
    fresh = account != nullptr && account->nick == cached.roll->members[i].nick;
  }
  if (fresh) return cached.roll;
  auto roll = std::make_shared<ClanProfile::Roll>();
  for (const auto& key : clan.members) {
    const AccountRecord* account = accounts.find(key);
    roll->members.push_back({key, account == nullptr ? std::string() : account->nick, key == clan.founder});
  }
  cached = {revision_, names, roll};
  return roll;
}

ClanProfile Clans::profile(const std::string& key, AccountMap& accounts, int64_t month, int64_t names) {
  ClanAccountMap view(accounts);
  return profile(key, view, month, names);
}

ClanProfile Clans::profile(const std::string& key, ClanAccounts& accounts, int64_t month, int64_t names) {
  _roll(month, accounts);
  ClanProfile out;
  const ClanBoard& board = _board();
  // Read after _board(), which may have replaced the pointer.
  out.board = board_;
  const Clan* clan = _clan_of(key);
  if (!clan) return out;
  out.member = true;
  out.founder = clan->founder == key;
  const auto row = board.index.find(clan->code);
  if (row != board.index.end()) out.clan = board.rows[row->second];
  out.roll = _roll_call(*clan, accounts, names);
  out.self = static_cast<std::size_t>(std::find(clan->members.begin(), clan->members.end(), key) - clan->members.begin());
  return out;
}

void Clans::record(const std::string& key, AccountMap& accounts, Value& record, int64_t month, ClanBatch& batch) {
  ClanAccountMap view(accounts);
  Clans::record(key, view, record, month, batch);
}

// Adds the result to the clan's month and total and leaves a note for finish_table. A third place
// in a solo game adds 6 to both. The month is rolled first, so the points land in the month of
// this call.
void Clans::record(const std::string& key, ClanAccounts& accounts, Value& record, int64_t month,
                          ClanBatch& batch) {
  _roll(month, accounts);
  Clan* clan = _clan_of(key);
  if (!clan || !record.is_object()) return;
  if (get_bool(record, "technical_repeat", false) || get_bool(record, "inactive", false)) return;
  const std::string seen = key + "/" + get_string(record, "id", "");
  // The player's key and the table's id together identify a result, so the same one is not
  // credited twice while it is among the latest 64 remembered.
  if (std::find(clan->counted.begin(), clan->counted.end(), seen) != clan->counted.end()) return;
  const int64_t points = place_points(record);
  clan->points += points;
  clan->total += points;
  clan->counted.push_front(seen);
  if (clan->counted.size() > Clan::COUNTED_MEMORY) clan->counted.pop_back();
  ++revision_;
  // The note keeps a bare pointer, so `record` must stay where it is until finish_table has run.
  batch.notes.push_back({&record, clan->code, points});
}

// Runs after all the table's results are recorded, so each note sees the final standings. If two
// members of one clan bring 10 and 8, their records show 10 and 8 as their own points but the same
// clan total, with both included.
void Clans::finish_table(ClanBatch& batch) {
  const ClanBoard& board = _board();
  for (const auto& note : batch.notes) {
    const auto found = board.index.find(note.code);
    if (found == board.index.end() || !note.record) continue;
    const ClanRow& row = board.rows[found->second];
    (*note.record)["clan_result"] = ClanResult{row.name, note.points, row.points, row.rank}.to_value();
  }
  batch.notes.clear();
}

}  // namespace velkor
