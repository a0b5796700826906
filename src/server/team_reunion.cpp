/*
 * Tracks the pending reunion offers of finished trios and, on the third yes, moves the trio into
 * one party room. propose() files one shared offer under each member's key, so dropping it has to
 * clear up to three map entries. An offer's validity is not stored: expire(), info() and vote()
 * work it out afresh from the live server state, the queue's tickets and its rooms. The queue must
 * be linked before any of them meets an offer.
 */
#include "server/team_reunion.h"

#include <algorithm>
#include <cmath>

#include "run/player_profile.h"
#include "server/services/queue_service.h"
#include "server/services/server_host.h"
#include "server/team_parties.h"

namespace velkor {
namespace {

std::string room_code_of(const TeamParties* parties, const std::string& key) {
  if (parties == nullptr) return "";
  const auto found = parties->owner.find(key);
  return found == parties->owner.end() ? "" : found->second;
}

// The code of the match room in `friend_rooms` that lists `key`, "" for none.
std::string friend_room_of(const Value& friend_rooms, const std::string& key) {
  if (!friend_rooms.is_object()) return "";
  for (const auto& [code, members] : friend_rooms.items()) {
    if (!members.is_array()) continue;
    for (const Value& member : members) {
      // A member that is not a string reads as "", so it can only match an empty key.
      if (as_string(member, "") == key) return code;
    }
  }
  return "";
}

// An id as text: strings as they are, numbers as their digits, "" otherwise.
std::string id_text(const Value& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
  return "";
}

int yes_count(const ReunionOffer& offer) {
  return static_cast<int>(std::count_if(offer.yes.begin(), offer.yes.end(), [](const auto& vote) { return vote.second; }));
}

}  // namespace

void TeamReunion::run(PollStep step, double) {
  if (step == PollStep::matchmaking) expire();
}

void TeamReunion::propose(const std::vector<std::string>& members, const std::string& match_id,
                          const Value& friend_rooms, bool cup) {
  // Only a full trio gets an offer; any other size leaves the pending offers as they were.
  if (members.size() != static_cast<std::size_t>(TRIO)) return;
  const AccountBook& accounts = host().state().accounts;
  auto offer = std::make_shared<ReunionOffer>();
  offer->id = match_id;
  offer->members = members;
  for (const std::string& key : members) {
    offer->original[key] = friend_room_of(friend_rooms, key);
    const AccountRecord* account = accounts.find(key);
    if (account == nullptr || !account->history.is_array() || account->history.empty()) return;
    // The match has to be at the front of every member's history already, so results must be
    // recorded before this call. One technical or different newest entry means no offer for the
    // whole trio.
    const Value& newest = account->history[0];
    if (get_bool(newest, "technical", false)) return;
    if (id_text(member(newest, cup ? "team_series" : "id")) != match_id) return;
  }
  offer->deadline = host().now() + LIFETIME;
  // Checked before the older offers are cancelled, so a proposal that fails here costs nobody the
  // offer they already hold.
  if (!_valid(*offer)) return;
  for (const std::string& key : members) cancel(key);
  for (const std::string& key : members) _pending[key] = offer;
}

void TeamReunion::cancel(const std::string& key) {
  const auto found = _pending.find(key);
  if (found == _pending.end()) return;
  // This copy keeps the offer alive while _drop erases the map's own references; without it the
  // last erase would free the member list being walked.
  const Shared offer = found->second;
  _drop(*offer);
}

void TeamReunion::_drop(const ReunionOffer& offer) const {
  for (const std::string& member : offer.members) {
    const auto held = _pending.find(member);
    // Compared by address, because a member may by now hold a different offer, which must survive.
    if (held != _pending.end() && held->second.get() == &offer) _pending.erase(held);
  }
}

void TeamReunion::expire() {
  std::vector<Shared> stale;
  for (const auto& [key, offer] : _pending) {
    // A trio's offer turns up under several keys, so it is listed once. Dropping waits until the
    // loop ends, since erasing from _pending here would invalidate the iterator.
    if (std::find(stale.begin(), stale.end(), offer) == stale.end() && !_valid(*offer)) stale.push_back(offer);
  }
  for (const Shared& offer : stale) _drop(*offer);
}

const ReunionOffer* TeamReunion::offer_of(const std::string& key) const {
  const auto found = _pending.find(key);
  return found == _pending.end() ? nullptr : found->second.get();
}

bool TeamReunion::_valid(const ReunionOffer& offer) const {
  const ServerHost& server = host();
  // The deadline itself is already too late: an offer made at 100.0 is valid at 159.9 and invalid
  // at 160.0.
  if (server.flags().draining || server.now() >= offer.deadline) return false;
  const TeamParties* parties = &_links->queue.parties();
  return std::all_of(offer.members.begin(), offer.members.end(),
                     [&](const std::string& key) { return _member_free(offer, key, parties); });
}

bool TeamReunion::_member_free(const ReunionOffer& offer, const std::string& key, const TeamParties* parties) const {
  ServerHost& server = host();
  const ServerState& state = server.state();
  if (!server.online().contains(key) || state.membership.contains(key) || state.team_members.contains(key) ||
      state.grand_members.contains(key)) {
    return false;
  }
  if (_links->queue.tickets().contains(key)) return false;
  const std::string code = room_code_of(parties, key);
  const auto original = offer.original.find(key);
  // Having no room counts as a place too: a member recorded with "" who has since joined a room
  // fails here, as does one who left the recorded room.
  if (original == offer.original.end() || code != original->second) return false;
  if (code.empty()) return true;
  const auto room = parties->rooms.find(code);
  if (room == parties->rooms.end()) return false;
  const PartyRoom& found = room->second;
  // The room must be an idle team room with a place left, nobody marked ready or offline. A room
  // of three is refused even if it holds exactly this trio.
  if (found.active || !found.teams || !found.ready.empty() || !found.offline.empty() ||
      found.members.size() >= static_cast<std::size_t>(TRIO)) {
    return false;
  }
  // An outsider in the room blocks the offer, since regrouping could otherwise exceed three
  // members.
  return std::all_of(found.members.begin(), found.members.end(), [&](const std::string& member) {
    return std::find(offer.members.begin(), offer.members.end(), member) != offer.members.end();
  });
}

Value TeamReunion::info(const std::string& key) const {
  const auto found = _pending.find(key);
  if (found == _pending.end()) return Value();
  const Shared offer = found->second;
  if (!_valid(*offer)) {
    _drop(*offer);
    return Value();
  }
  const AccountBook& accounts = host().state().accounts;
  Value rows = make_array();
  Value users = make_array();
  // Rows cover the whole trio, the asker included, so that index i means the same member in rows
  // and in offer->members when the asker is skipped below.
  for (const std::string& member : offer->members) {
    const AccountRecord* account = accounts.find(member);
    rows.push_back({{"nick", account != nullptr ? account->nick : std::string()}});
    users.push_back(member);
  }
  PlayerProfile::mark_duplicates(rows, users);
  Value allies = make_array();
  for (std::size_t i = 0; i < offer->members.size(); ++i) {
    if (offer->members[i] != key) allies.push_back(PlayerProfile::display_name(rows[i]));
  }
  // Rounded up, so 12.3 seconds left shows as 13 and 0.2 as 1; a live offer never shows 0.
  const double left = std::ceil(offer->deadline - host().now());
  const auto yes = offer->yes.find(key);
  return Value{{"id", offer->id},
               {"allies", std::move(allies)},
               {"left", static_cast<int64_t>(std::clamp(left, 1.0, LIFETIME))},
               {"ready", yes_count(*offer)},
               {"accepted", yes != offer->yes.end() && yes->second}};
}

std::vector<std::string> TeamReunion::vote(const std::string& key, const Value& request) {
  const auto found = _pending.find(key);
  if (found == _pending.end()) return {};
  const Shared offer = found->second;
  const Value& yes = member(request, "yes");
  if (!yes.is_boolean() || id_text(member(request, "id")) != offer->id || !_valid(*offer)) return {};
  // A later vote replaces the earlier one. A no lowers the count, say from 2 to 1, but leaves the
  // offer open.
  offer->yes[key] = yes.get<bool>();
  if (yes_count(*offer) == TRIO) {
    // When no room can be opened the offer stays pending with its votes, and the empty answer is
    // the same as for a refused vote.
    if (!_regroup(*offer, _links->queue.parties())) return {};
    _drop(*offer);
    host().mark_dirty_lobby();
  }
  return offer->members;
}

bool TeamReunion::_regroup(const ReunionOffer& offer, TeamParties& parties) {
  // A room of two wins; otherwise the first member's room.
  std::string chosen;
  for (const std::string& member : offer.members) {
    const std::string& code = offer.original.at(member);
    if (code.empty()) continue;
    const auto room = parties.rooms.find(code);
    // With original rooms A, B, B the loop first takes A, then switches to B because B holds two.
    // A valid offer's rooms hold only trio members, so there is at most one such pair.
    const bool pair = room != parties.rooms.end() && room->second.members.size() == 2;
    if (chosen.empty() || pair) chosen = code;
  }
  if (chosen.empty()) {
    chosen = parties._code();
    // Fails before anyone has been moved, so the members keep their rooms.
    if (chosen.empty()) return false;
    parties.rooms[chosen] = TeamParties::_room({}, true, false);
  }
  for (const std::string& member : offer.members) {
    const auto held = parties.owner.find(member);
    if (held != parties.owner.end() && held->second == chosen) continue;
    // Leaving comes first, while owner still names the old room; then the room's member list and
    // owner are updated together, as the two must agree.
    parties.leave(member);
    parties.rooms[chosen].members.push_back(member);
    parties.owner[member] = chosen;
  }
  PartyRoom& room = parties.rooms[chosen];
  room.again = true;
  room.ready.clear();
  return true;
}

}  // namespace velkor
