#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/value.h"
#include "server/code_lookup_limit.h"
#include "server/server_state.h"
#include "server/services/server_service.h"
#include "server/team_parties.h"

namespace velkor {

class LobbyService;
class SessionService;

// The queue service: the ticket map `queues`, the open ready checks
// `groups` and the one `TeamParties` (rooms, tickets and the selection), as
// the sign-in, the router, the lobby and the matchmaking pass reach them.
//
// A `QueueTicket` is read as {"cup", "teams", "start" (server time),
// "priority", "group" (invitation id or ""), "confirmed", "checked",
// optional "gather_until", "team_count" and "gather_left"}; an
// `InviteGroup` as {"id", "users", "deadline", "cup", "team_cup", optional
// "filled", "sides" and "alternative"}.
//
// The rooms, the room preview with its code look-up limit, the drop, sign-in
// and drain notices and the friendly rooms of the checkpoint live in
// queue_service.cpp; the pass and the ready checks in queue_service_pass.cpp.
// The interface stays virtual: test rigs and benchmarks that write tickets
// directly override it.
class QueueService : public ServerService {
 public:
  static constexpr int64_t WINDOW_START = 100;
  static constexpr int64_t WINDOW_STEP = 25;         // per full 5 s waited
  static constexpr int64_t WINDOW_OPEN_AFTER = 120;  // from then on the search takes any rating (-1)
  static constexpr double CONFIRM_SECONDS = 15.0;    // the ready check
  static constexpr int64_t SELECTION_SLICE_US = 3500;  // `_selection_slice`: each lane's budget per pass
  static constexpr double CUP_CHECK_SECONDS = 600.0;   // cup check-in opens this long before the slot

  static constexpr std::string_view TEXT_ROOM_NOT_FOUND = "Комната не найдена. Проверьте код и адрес.";
  static constexpr std::string_view TEXT_ROOM_BUSY = "Комната уже в поиске или в матче.";
  static constexpr std::string_view TEXT_TOO_MANY_TRIES = CodeLookupLimit::TEXT_TOO_MANY_TRIES;

  QueueService();

  // The services the queue calls: the lobby records it sends after a change
  // and the sign-in's rules a search must keep passing. Given once at
  // assembly, before the server starts.
  struct Links {
    LobbyService& lobby;
    SessionService& session;
  };
  void link(const Links& links) { _links.emplace(links); }

  std::string_view name() const override { return "queue"; }
  std::vector<std::string_view> checkpoint_keys() const override { return {"friendly_rooms"}; }
  std::vector<PollStep> steps() const override { return {PollStep::expire_invites, PollStep::matchmaking}; }

  // The rating radius of a search that waited `wait` whole seconds.
  static int64_t window(int64_t wait) { return TeamParties::window(static_cast<double>(wait)); }

  // Every ticket, by account key.
  virtual const std::map<std::string, Value>& tickets() const { return queues; }
  // The key's ticket, null when it holds none.
  Value ticket(const std::string& key) const;
  // The live invitation of that id, null when none.
  virtual Value group(const std::string& id) const;
  // The ticket names a live invitation (`_invited`).
  bool invited(const std::string& key) const;

  // The key's room (`RoomInfo`), {} outside rooms.
  virtual Value room_info(const std::string& key) const;
  virtual bool in_room(const std::string& key) const;
  virtual bool in_friendly_room(const std::string& key) const;
  // Whether the room of that (cleaned) code is friendly; false when there is none.
  // Never counts as a code look-up.
  virtual bool room_friendly(const std::string& code) const;
  // The rounded average matchmaking rating of the room's members for its mode.
  virtual int64_t average(const std::string& key) const;
  // The room's failed-invitation reason ("decline", "timeout") while it still
  // applies to the key's lobby; a mark that no longer applies is removed.
  virtual std::string invite_stop(const std::string& key);
  // The search's `compatible` and `need_solos` (`SearchInfo`).
  virtual Value search_info(const std::string& key) const;
  // The waiting caption of a non-cup search with `count` same-mode tickets.
  virtual std::string wait_reason(bool teams, int64_t count) const;
  // Adds the computer-fill preview of an invitation that CPU seats will fill;
  // false when the group is not such one.
  virtual bool seat_fill_preview(const std::string& key, const Value& group, Value& record) const;

  // The room procedure ("party_create", "party_enter", "party_leave",
  // "party_unready", "team_join", "join"): "" or the refusal text; `lobbies`
  // receives the keys that get a fresh lobby record.
  virtual std::string room_request(const std::string& key, const Value& request, std::vector<std::string>& lobbies);
  // "cancel": the key leaves the queue.
  virtual void dequeue(const std::string& key);
  enum class Confirmed {
    ignored,   // the id names no invitation of the key
    waiting,   // confirmed; others still have to
    complete,  // the whole group is confirmed and online: the launch follows in this poll
  };
  // "confirm" with the invitation's id.
  virtual Confirmed confirm(const std::string& key, const std::string& group_id);
  // "check": a 1 × 1 cup ticket is checked in once the cup slot begins within 600 s.
  virtual void check_in(const std::string& key);
  // The 1 × 1 cup registration ticket of the key.
  virtual void register_for_cup(const std::string& key, const Value& ticket);
  // The room preview (`_preview_room`): the packet to send.
  virtual Value preview_room(const std::string& key, const std::string& code, bool friendly_build);

  // Room codes whose friendly room got a "join" since the last call: the
  // friendly table check runs for each.
  std::vector<std::string> take_friendly_starts();
  // A friendly room changed (created, entered, left, locked for a match or
  // released): the waiting ones go to the saved state before its next
  // write, which is due now.
  void friendly_rooms_changed();
  void before_write() override;

  // Players seated at tables or in cups, whom no waiting room may hold.
  static std::unordered_set<std::string> busy_players(const ServerState& state);

  // Service steps and notices.
  bool restored() override;
  void run(PollStep step, double dt) override;
  void player_dropped(const std::string& key) override;
  void signed_in(const std::string& key) override;
  void drain_began() override;
  void add_figures(ServiceFigures& figures) const override;

  TeamParties& parties() { return _parties; }
  const TeamParties& parties() const { return _parties; }

  std::map<std::string, Value> queues;  // account key -> QueueTicket
  std::map<std::string, Value> groups;  // invitation id -> InviteGroup

  // The matchmaking pass and the ready checks (queue_service_pass.cpp).
  void _matchmake();
  bool _gather_teams(int64_t deadline_us = 0);
  void _fill_pending(bool teams);
  std::string _invite(const std::vector<std::string>& seats, bool cup, const Value& sides = make_array());
  void _cancel_group(const std::string& id, const std::string& declined, bool timeout);
  void _dequeue(const std::string& key);
  bool _invited(const std::string& key) const { return invited(key); }
  int64_t _count_ready(const Value& group) const;
  std::size_t queued_players() const { return queues.size(); }

  // The ids of the open checks whose users have all confirmed and are online.
  std::vector<std::string> ready_groups() const;
  // The group was launched: its users leave the search (they are seated
  // now) and the check is closed.
  void launched(const std::string& id);
  // A confirmed group that this server cannot start: the check is closed
  // and its users leave the search, each told by a lobby record.
  void withdraw(const std::string& id);

 private:
  // The code of the key's room, "" when none.
  std::string _room_code(const std::string& key) const;
  bool _rooms_unstored = false;  // the state's friendly_rooms lag behind the rooms
  // Who the code look-up limit counts: the socket of the key when online.
  // The client address of the key's link, as the code look-up limit counts it.
  std::string _address_of(const std::string& key) const;
  Value _preview_refusal(const std::string& code, std::string_view text) const;

  // The searching blocks of one mode as of one server time, built once for a
  // pulse of lobby records. Every change of tickets or rooms made here, and
  // every pass, drops them.
  struct BlockCache {
    bool valid = false;
    double now = 0.0;
    std::vector<QueueBlock> blocks;
  };
  void _queue_changed();
  // The pass's pieces (queue_service_pass.cpp).
  void _expire_invites();
  void _dequeue_restricted();
  bool _pop_solos(int64_t deadline_us);
  void _draw_cup();
  void _lower_next_team_time(double at);
  void _send_lobbies(const std::vector<std::string>& keys);

  std::optional<Links> _links;
  TeamParties _parties;
  mutable std::array<BlockCache, 2> _block_cache;
  CodeLookupLimit _lookups;
  std::set<std::string> _friendly_starts;
};

}  // namespace velkor
