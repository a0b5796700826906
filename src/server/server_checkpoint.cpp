/*
 * Turns a ServerState into one saved dictionary and back. Writing picks a version tag from the
 * tables in play, then lays out accounts, tables, cups and the smaller books under fixed keys.
 * Reading goes the other way: the tag decides whether the data may be loaded, then accounts,
 * extras, cups and tables are read in that order, because later steps look up what earlier ones
 * stored. A failed check returns false with a reason in `why`, and the caller's state is replaced
 * only once the whole checkpoint has passed.
 */
#include "server/server_checkpoint.h"

#include <algorithm>
#include <unordered_set>

#include "base/value_codec.h"
#include "server/grand_cup_state.h"
#include "server/services/queue_service.h"
#include "server/team_cup_series.h"
#include "server/team_parties.h"

namespace velkor {

namespace {

// Only null and an empty dictionary count as nothing. A value of another type, even an empty list,
// counts as present, so live_in() treats it as something still running.
bool empty_or_missing(const Value& value) { return value.is_null() || (value.is_object() && value.empty()); }

// A dictionary, or nothing saved (read as empty).
bool dict_or_missing(const Value& value) { return value.is_null() || value.is_object(); }

// A single entry under any of the three keys is enough; what the entry says about its own progress
// is not looked at.
bool live_in(const Value& saved) {
  return !empty_or_missing(member(saved, "tables")) || !empty_or_missing(member(saved, "series")) ||
         !empty_or_missing(member(saved, "team_series"));
}

// Appends entries whose keys are known to be distinct, without the linear
// duplicate search of the ordered dictionary's own insert.
void append_unique(Value& dict, const std::string& key, Value value) {
  // The ordered dictionary is a vector of pairs underneath, and the cast reaches that vector's own
  // emplace_back. A key passed twice would be stored twice, so callers feed it only from the keys
  // of a map.
  auto& entries = static_cast<Value::object_t::Container&>(dict.get_ref<Value::object_t&>());
  entries.emplace_back(key, std::move(value));
}

// Text comes back bare, whereas to_json would put quotes around it, and a quoted version would
// never equal VERSION in read_extras().
std::string text_of(const Value& value) {
  return value.is_string() ? value.get<std::string>() : ValueCodec::to_json(value);
}

}  // namespace

// The tags that classify() accepts as older. The list is built on the first call and lives as long
// as the program, so the returned reference stays valid.
const std::vector<std::string>& ServerCheckpoint::older_tags() {
  static const std::vector<std::string> tags = [] {
    std::vector<std::string> list = {"1.2.0", "1.3.0", "1.4.0", "1.5.0", "1.6.1", "1.6.2", "1.6.3", "1.6.5",
                                     "1.6.6", "1.6.9"};
    // Gives 1.6.10 up to 1.6.16, both ends included.
    for (int patch = 10; patch <= 16; ++patch) list.push_back("1.6." + std::to_string(patch));
    for (int patch = 0; patch <= 9; ++patch) list.push_back("1.7." + std::to_string(patch));
    list.push_back("1.8.0");
    list.push_back("1.8.0+friendly");
    std::vector<std::string> later = {"1.8.3", "1.8.4", "1.8.5", "1.8.8", "1.8.9"};
    for (int patch = 0; patch <= 8; ++patch) later.push_back("1.9." + std::to_string(patch));
    // Each of these 14 versions adds three tags, plain, friendly and filled, so 42 entries in all.
    for (const std::string& version : later) {
      list.push_back(version);
      list.push_back(version + std::string(FRIENDLY_SUFFIX));
      list.push_back(version + std::string(FILLED_SUFFIX));
    }
    return list;
  }();
  return tags;
}

std::string ServerCheckpoint::friendly_tag() { return std::string(VERSION) + std::string(FRIENDLY_SUFFIX); }
std::string ServerCheckpoint::filled_tag() { return std::string(VERSION) + std::string(FILLED_SUFFIX); }

// Tags are compared as whole text, with no ordering of versions: one that is neither current nor
// listed is unknown, even if its number looks newer. The current tags are tried first and win over
// the list.
ServerCheckpoint::Tag ServerCheckpoint::classify(std::string_view tag) {
  if (tag == VERSION || tag == friendly_tag() || tag == filled_tag()) return Tag::current;
  const auto& older = older_tags();
  return std::find(older.begin(), older.end(), tag) != older.end() ? Tag::older : Tag::unknown;
}

// Filled outranks friendly. A friendly table only changes the tag and the walk goes on, since a
// filled one may still follow; the first filled table settles it. A friendly table followed by a
// filled one therefore gives the filled tag, which read() later compares with the tables it
// restored.
std::string ServerCheckpoint::version_tag(const ServerState& state) {
  std::string tag(VERSION);
  for (const auto& [id, table] : state.tables) {
    if (table.filled()) return filled_tag();
    if (table.friendly()) tag = friendly_tag();
  }
  return tag;
}

Value ServerCheckpoint::to_value(const ServerState& state, std::string_view generation) {
  Value accounts = make_dict();
  accounts.get_ref<Value::object_t&>().reserve(state.accounts.size());
  // The book walks its keys in byte order: the same state always gives the same bytes.
  for (const auto& [key, account] : state.accounts) append_unique(accounts, key, account.to_value());
  Value tables = make_dict();
  for (const auto& [id, table] : state.tables) append_unique(tables, id, table.to_value());
  return to_value(state, generation, std::move(accounts), std::move(tables));
}

// Takes accounts and tables already turned into values. They must describe the same `state`,
// because the version tag is worked out from state.tables and not from the `tables` value.
Value ServerCheckpoint::to_value(const ServerState& state, std::string_view generation, Value accounts,
                                 Value tables) {
  Value out = make_dict();
  out["version"] = version_tag(state);
  out["generation"] = std::string(generation);
  out["accounts"] = std::move(accounts);
  out["tables"] = std::move(tables);
  Value series = make_dict();
  for (const auto& [id, cup] : state.series) append_unique(series, id, cup);
  out["series"] = std::move(series);
  // Left out when empty: check_header() expects a server without a test project to find no such
  // key at all, and even an empty text there would be refused.
  if (!state.test_project.empty()) out["test_project"] = state.test_project;
  out["clans"] = state.clans;
  out["reviews"] = state.reviews;
  out["hero_totals"] = state.hero_totals;
  // Names the rules the totals were counted under, so that a later version can tell them from its
  // own and archive them.
  out["hero_rules"] = std::string(VERSION);
  out["hero_archive"] = state.hero_archive;
  if (!state.friendly_rooms.is_null()) out["friendly_rooms"] = state.friendly_rooms;
  Value team_series = make_dict();
  for (const auto& [id, series_state] : state.team_series) append_unique(team_series, id, series_state);
  out["team_series"] = std::move(team_series);
  return out;
}

// Checks the outer shape without restoring anything. read() repeats the version check but not the
// project match or the dictionary checks, so a caller that relies on those has to run this first.
bool ServerCheckpoint::check_header(const Value& saved, std::string_view test_project, std::string& unfinished,
                                    std::string& why) {
  if (!saved.is_object()) {
    why = "the checkpoint is not a dictionary";
    return false;
  }
  const Value& project = member(saved, "test_project");
  // The match must hold in both directions: an empty `test_project` needs the key to be missing or
  // null, and a named one needs exactly the same text.
  if (test_project.empty() ? !project.is_null()
                           : !(project.is_string() && project.get_ref<const std::string&>() == test_project)) {
    why = test_project.empty() ? "the checkpoint belongs to a closed-test server"
                               : "the checkpoint does not belong to this closed test";
    return false;
  }
  if (!check_version(saved, unfinished, why)) return false;
  if (!member(saved, "accounts").is_object() || !member(saved, "tables").is_object()) {
    why = "the checkpoint has no account or table dictionary";
    return false;
  }
  return true;
}

// `unfinished` is set in one case only, an older tag with tables or cups still present. That lets
// a caller tell this refusal from an unknown version, where it is left as it was.
bool ServerCheckpoint::check_version(const Value& saved, std::string& unfinished, std::string& why) {
  const Value& version = member(saved, "version");
  const std::string tag = version.is_string() ? version.get<std::string>() : "";
  switch (classify(tag)) {
    case Tag::current:
      return true;
    case Tag::older:
      if (!live_in(saved)) return true;
      unfinished = tag;
      why = "matches or cups of rules " + tag + " are still running";
      return false;
    case Tag::unknown:
      break;
  }
  // Prints the saved value itself and not `tag`, which is empty for anything but text.
  why = "unknown checkpoint version " + (version.is_null() ? std::string("(none)") : ValueCodec::to_json(version));
  return false;
}

bool ServerCheckpoint::read(const Value& saved, ServerState& out, bool& rewrite, std::string& unfinished,
                            std::string& why) {
  if (!check_version(saved, unfinished, why)) return false;
  // Everything is gathered in a local state, so a refusal halfway leaves `out` untouched.
  ServerState state;
  // The order matters: cups look up accounts, and tables look up accounts and the cup members. The
  // chain stops at the first failure, so `why` keeps that step's reason.
  if (!read_accounts(saved, state, why) || !read_extras(saved, state, why) || !read_cups(saved, state, why) ||
      !read_tables(saved, state, why)) {
    return false;
  }
  const std::string tag = get_string(saved, "version", "");
  bool filled = false;
  for (const auto& [id, table] : state.tables) filled = filled || table.filled();
  // Must agree both ways. An older checkpoint passes here because check_version() let it through
  // only without tables, and its tag is never the current filled one.
  if (filled != (tag == filled_tag())) {
    why = filled ? "a computer-filled table is saved under a plain version tag"
                 : "the checkpoint is tagged as filled but holds no filled table";
    return false;
  }
  // A malformed waiting friendly room refuses the checkpoint before anything is adopted.
  TeamParties waiting;
  // A trial run: `waiting` is thrown away and state.friendly_rooms keeps the saved value. It comes
  // after the tables and cups because busy_players() is given the state they filled.
  if (!waiting.restore_waiting(state.friendly_rooms, state.accounts, QueueService::busy_players(state), 0.0)) {
    why = "the waiting friendly rooms are malformed";
    return false;
  }
  state.test_project = get_string(saved, "test_project", "");
  const Value& generation = member(saved, "generation");
  // Set for an older tag, and also for a current one whose generation is missing, not text or
  // empty.
  rewrite = classify(tag) == Tag::older || !generation.is_string() || generation.get_ref<const std::string&>().empty();
  out = std::move(state);
  return true;
}

// Stops at the first bad account; the ones already put into `out` are dropped with the local state
// in read().
bool ServerCheckpoint::read_accounts(const Value& saved, ServerState& out, std::string& why) {
  const Value& accounts = member(saved, "accounts");
  std::size_t position = 0;
  for (const auto& [key, value] : accounts.items()) {
    // Counted from 1 in saved order, so the first entry is "account 1".
    ++position;
    // Account keys are not printed: the position says which one it is.
    const std::string which = "account " + std::to_string(position);
    if (TableCheckpoint::computer_key(key)) {
      why = which + " has the key of a computer seat";
      return false;
    }
    // The season books (`stats`) are checked by the season service.
    AccountRecord record;
    std::string problem;
    if (!AccountRecord::from_value(value, record, problem)) {
      why = which + " " + problem;
      return false;
    }
    out.accounts.put(key, std::move(record));
  }
  return true;
}

// The sections differ in strictness. Reports and clans of a wrong type refuse the checkpoint, a
// hero archive or totals of a wrong type are passed over, and the friendly rooms are copied as
// they are for read() to try out.
bool ServerCheckpoint::read_extras(const Value& saved, ServerState& out, std::string& why) {
  const Value& reviews = member(saved, "reviews");
  if (!dict_or_missing(reviews)) {
    why = "the name reports are not a dictionary";
    return false;
  }
  if (reviews.is_object()) out.reviews = reviews;

  // The archive has to be read before the totals, which may add an entry to it; assigned
  // afterwards, it would wipe that entry out.
  const Value& archive = member(saved, "hero_archive");
  if (archive.is_object()) out.hero_archive = archive;
  const Value& totals = member(saved, "hero_totals");
  if (totals.is_object() && !totals.empty()) {
    const Value& rules = member(saved, "hero_rules");
    // Totals counted under other rules are not mixed with the current ones. If hero_rules says
    // "1.8.5" and VERSION differs, they go to hero_archive["1.8.5"] and hero_totals is not filled
    // from them.
    const std::string version = rules.is_null() ? std::string(UNKNOWN_HERO_RULES) : text_of(rules);
    if (version == VERSION) {
      out.hero_totals = totals;
    } else {
      out.hero_archive[version] = totals;
    }
  }

  // The clan records themselves are checked by the clan service.
  const Value& clans = member(saved, "clans");
  if (!dict_or_missing(clans)) {
    why = "the clans are not a dictionary";
    return false;
  }
  if (clans.is_object()) out.clans = clans;
  if (has_member(saved, "friendly_rooms")) out.friendly_rooms = member(saved, "friendly_rooms");
  return true;
}

// Team cups go first so that the grand cups can be checked against their players. Together they
// fill team_members and grand_members, which read_table() depends on.
bool ServerCheckpoint::read_cups(const Value& saved, ServerState& out, std::string& why) {
  const Value& team_series = member(saved, "team_series");
  if (!dict_or_missing(team_series)) {
    why = "the team cup series are not a dictionary";
    return false;
  }
  for (const auto& [id, series] : team_series.items()) {
    if (!read_team_cup(id, series, out, why)) return false;
  }
  const Value& grand = member(saved, "series");
  if (!dict_or_missing(grand)) {
    why = "the grand cups are not a dictionary";
    return false;
  }
  for (const auto& [id, cup] : grand.items()) {
    if (!cup.is_object()) {
      why = "grand cup " + id + " is not a dictionary";
      return false;
    }
    // A series that cannot run again refuses the checkpoint, as a broken table does.
    GrandCupState series;
    // `series` serves only as a check; what is stored below is the saved value.
    std::string problem;
    if (!GrandCupState::from_value(cup, series, problem)) {
      why = "grand cup " + id + " has a wrong " + problem;
      return false;
    }
    out.series.emplace(id, cup);
    // The keys of the score dictionary are the cup's players. Each may belong to one cup, so a key
    // already claimed by a team cup or by an earlier grand cup refuses the checkpoint.
    for (const auto& [key, score] : get_dict(cup, "score").items()) {
      if (out.team_members.contains(key) || out.grand_members.contains(key)) {
        why = "grand cup " + id + " holds a player of another cup";
        return false;
      }
      out.grand_members[key] = id;
    }
  }
  return true;
}

// Restore runs at start-up, when the server clock reads 0: a pending stage
// pause restarts 10 s from then.
bool ServerCheckpoint::read_team_cup(const std::string& id, const Value& saved, ServerState& out, std::string& why) {
  const std::string which = "team cup series " + id;
  if (!saved.is_object()) {
    why = which + " is not a dictionary";
    return false;
  }
  TeamCupSeries cup;
  std::string problem;
  if (!TeamCupSeries::from_value(id, saved, 0.0, cup, problem)) {
    why = which + " has a wrong " + problem;
    return false;
  }
  // The cup's rooms must come back whole, each of members of this cup only.
  TeamParties rooms;
  if (!rooms.restore_match(cup.friend_rooms, true, cup.members(), 0.0, true)) {
    why = which + " has rooms that cannot be restored";
    return false;
  }
  // Members are entered as the loop goes, so a key listed twice would be refused on its second
  // turn. A failure midway leaves some entered, which does no harm as read() drops the state.
  for (const std::string& key : cup.members()) {
    if (!out.accounts.contains(key)) {
      why = which + " holds an unknown account";
      return false;
    }
    if (out.team_members.contains(key) || out.grand_members.contains(key)) {
      why = which + " holds a player of another cup";
      return false;
    }
    out.team_members[key] = id;
  }
  // Keeps the restored series written out anew, unlike the grand cups, which keep their saved
  // value.
  out.team_series.emplace(id, cup.to_value());
  return true;
}

bool ServerCheckpoint::read_tables(const Value& saved, ServerState& out, std::string& why) {
  for (const auto& [id, entry] : member(saved, "tables").items()) {
    if (!read_table(id, entry, out, why)) return false;
  }
  return true;
}

// Runs every check before it touches `out`, and needs the accounts and both cup member maps to be
// filled already.
bool ServerCheckpoint::read_table(const std::string& id, const Value& entry, ServerState& out, std::string& why) {
  const std::string which = "table " + id;
  TableCheckpoint table;
  if (!TableCheckpoint::from_value(entry, table)) {
    why = which + " has no table state or no game";
    return false;
  }
  const Value& state = table.table();
  const Value& users = member(state, "users");
  // The key the table is saved under must equal the id it holds itself.
  if (!users.is_array() || table.id() != id) {
    why = which + " has no user list or another id";
    return false;
  }
  const Value& seats = member(state, "seats");
  // Four users with four seats pass; four with three, or a single user with one seat, do not.
  if (!seats.is_array() || seats.size() != users.size() || users.size() < 2) {
    why = which + " does not have one seat per user, at least two";
    return false;
  }
  // A missing mark is accepted. The type is tested before table.friendly() is relied on below.
  const Value& friendly_flag = member(state, "friendly");
  if (!friendly_flag.is_null() && !friendly_flag.is_boolean()) {
    why = which + " has a friendly mark that is not true or false";
    return false;
  }
  for (const Value& user : users) {
    if (!user.is_string()) {
      why = which + " has a user key that is not text";
      return false;
    }
  }
  const bool friendly = table.friendly();
  // Two or three players are allowed at a friendly table, or at one that matches a running pool of
  // a restored grand cup.
  if (!friendly && users.size() <= 3 && !valid_short_grand(state, out)) {
    why = which + " is a short table outside a grand cup's pool";
    return false;
  }
  if (friendly && (!member(state, "series").is_null() || !member(state, "team_series").is_null())) {
    why = which + " is friendly but belongs to a cup";
    return false;
  }
  const std::vector<std::string> humans = table.humans();
  if (humans.empty()) {
    why = which + " has no human player";
    return false;
  }
  std::unordered_set<std::string> seen;
  for (const std::string& key : humans) {
    // `membership` catches a player seated at an earlier table, while the failed insert into
    // `seen` catches one seated twice at this one.
    if (!out.accounts.contains(key) || out.membership.contains(key) || !seen.insert(key).second) {
      why = which + " seats a player without an account or one already seated";
      return false;
    }
    if ((friendly || table.filled()) && (out.grand_members.contains(key) || out.team_members.contains(key))) {
      why = which + " is friendly or filled but seats a cup player";
      return false;
    }
  }
  // The friend rooms are re-opened by the room service.
  if (member(state, "team_series").is_null() && !dict_or_missing(member(state, "friend_rooms"))) {
    why = which + " has friend rooms that are not a dictionary";
    return false;
  }
  // `humans` is a separate list, so moving the table afterwards does not disturb it.
  for (const std::string& key : humans) out.membership[key] = id;
  out.tables.emplace(id, std::move(table));
  return true;
}

// Holds the table against the saved cup it names. With pools [[a,b,c],[d,e,f]] and finished [0], a
// table for pool 1 seating d, e, f passes if the stage is 1 or 2 and the cup is playing. One for
// pool 0 fails because that pool is done.
bool ServerCheckpoint::valid_short_grand(const Value& table, const ServerState& restored) {
  if (!get_bool(table, "cup", false) || get_bool(table, "teams", false) || !member(table, "team_series").is_null()) {
    return false;
  }
  if (!empty_or_missing(member(table, "friend_rooms")) || !member(table, "pool").is_number_integer()) return false;
  const std::string cup_id = get_string(table, "series", "");
  const auto cup = restored.series.find(cup_id);
  if (cup_id.empty() || cup == restored.series.end()) return false;
  const Value& state = cup->second;
  const int64_t stage = get_int(state, "stage", -1);
  if (get_string(state, "id", "") != cup_id || !get_bool(state, "playing", false) || (stage != 1 && stage != 2)) {
    return false;
  }
  const Value& pools = member(state, "pools");
  const Value& finished = member(state, "finished");
  const int64_t pool = as_int(member(table, "pool"), -1);
  // The range is checked before `pool` is used as an index: with two pools only 0 and 1 get
  // through.
  if (!pools.is_array() || pool < 0 || pool >= static_cast<int64_t>(pools.size()) || !finished.is_array()) return false;
  for (const Value& done : finished) {
    if (to_int(done) == pool) return false;
  }
  const Value& users = member(table, "users");
  // Lists compare element by element, so the same players in another order do not match.
  if (pools[static_cast<std::size_t>(pool)] != users) return false;
  for (const Value& user : users) {
    if (!user.is_string()) return false;
    const std::string& key = user.get_ref<const std::string&>();
    const auto member_of = restored.grand_members.find(key);
    // Being listed in the pool is not enough: read_cups() must have entered each player under this
    // very cup.
    if (member_of == restored.grand_members.end() || member_of->second != cup_id ||
        restored.team_members.contains(key)) {
      return false;
    }
  }
  return true;
}

}  // namespace velkor
