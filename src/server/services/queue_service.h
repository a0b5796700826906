#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/value.h"
#include "server/services/server_service.h"

namespace velkor {

// Rooms (`TeamParties`), queue tickets, invitations and the matchmaking pass,
// as the sign-in, the router and the lobby reach them. A player who signs in
// again (the signed_in notice) is marked back in its room and must confirm
// its invitation anew.
//
// A `QueueTicket` is read as {"cup", "teams", "start" (server time),
// "priority", "group" (invitation id or ""), "confirmed", "checked",
// optional "gather_until" and "team_count"}; an `InviteGroup` as {"id",
// "users", "deadline", "team_cup", "filled"}.
class QueueService : public ServerService {
 public:
  static constexpr int64_t WINDOW_START = 100;
  static constexpr int64_t WINDOW_STEP = 25;       // per full 5 s waited
  static constexpr int64_t WINDOW_OPEN_AFTER = 120;  // from then on the search takes any rating (-1)

  std::string_view name() const override { return "queue"; }
  std::vector<std::string_view> checkpoint_keys() const override { return {"friendly_rooms"}; }

  // The rating radius of a search that waited `wait` whole seconds.
  static int64_t window(int64_t wait) { return wait >= WINDOW_OPEN_AFTER ? -1 : WINDOW_START + WINDOW_STEP * (wait / 5); }

  // Every ticket, by account key.
  virtual const std::map<std::string, Value>& tickets() const = 0;
  // The key's ticket, null when it holds none.
  Value ticket(const std::string& key) const;
  // The live invitation of that id, null when none.
  virtual Value group(const std::string& id) const = 0;
  // The ticket names a live invitation (`_invited`).
  bool invited(const std::string& key) const;

  // The key's room (`RoomInfo`), {} outside rooms.
  virtual Value room_info(const std::string& key) const = 0;
  virtual bool in_room(const std::string& key) const = 0;
  virtual bool in_friendly_room(const std::string& key) const = 0;
  // The rounded average matchmaking rating of the room's members for its mode.
  virtual int64_t average(const std::string& key) const = 0;
  // The room's failed-invitation reason ("decline", "timeout") while it still
  // applies to the key's lobby; a mark that no longer applies is removed.
  virtual std::string invite_stop(const std::string& key) = 0;
  // The search's `compatible` and `need_solos` (`SearchInfo`).
  virtual Value search_info(const std::string& key) const = 0;
  // The waiting caption of a non-cup search with `count` same-mode tickets.
  virtual std::string wait_reason(bool teams, int64_t count) const = 0;
  // Adds the computer-fill preview of an invitation that CPU seats will fill;
  // false when the group is not such one.
  virtual bool seat_fill_preview(const std::string& key, const Value& group, Value& record) const = 0;

  // The room procedure ("party_create", "party_enter", "party_leave",
  // "party_unready", "team_join", "join"): "" or the refusal text; `lobbies`
  // receives the keys that get a fresh lobby record.
  virtual std::string room_request(const std::string& key, const Value& request, std::vector<std::string>& lobbies) = 0;
  // "cancel": the key leaves the queue.
  virtual void dequeue(const std::string& key) = 0;
  enum class Confirmed {
    ignored,   // the id names no invitation of the key
    waiting,   // confirmed; others still have to
    complete,  // the whole group is confirmed and online: the launch follows in this poll
  };
  // "confirm" with the invitation's id.
  virtual Confirmed confirm(const std::string& key, const std::string& group_id) = 0;
  // "check": a 1 × 1 cup ticket is checked in once the cup slot begins within 600 s.
  virtual void check_in(const std::string& key) = 0;
  // The 1 × 1 cup registration ticket of the key.
  virtual void register_for_cup(const std::string& key, const Value& ticket) = 0;
  // The room preview (`_preview_room`): the packet to send.
  virtual Value preview_room(const std::string& key, const std::string& code, bool friendly_build) = 0;
};

}  // namespace velkor
