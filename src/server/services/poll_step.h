#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velkor {

// The steps of one server poll in which services take part, in the order the
// poll takes them. Everything else the poll does (refused sockets, the stall
// check, the operations report, accepting, reading sockets, persistence and
// the outbox) is the core's own.
enum class PollStep : uint8_t {
  sync_seasons,          // the season roll-over
  prune_reviews,         // name reports past their retention
  release_table,         // a held table's players get their clocks back
  advance_table,         // one table's step
  tick_grand_cups,
  expire_invites,
  route,                 // every valid message of a socket
  serve_store_queues,    // also during a storage pause
  start_friendly_rooms,
  launch_groups,
  tick_mail,
  open_team_cup_stages,
  matchmaking,
  pulse_visitors,        // the pulse's preview lobbies for account-page visitors
  pulse_player,          // the pulse's packet for one online key
  prepare_duels,         // duel precomputation of one table
};

inline constexpr std::size_t POLL_STEP_COUNT = static_cast<std::size_t>(PollStep::prepare_duels) + 1;

inline constexpr std::array<std::string_view, POLL_STEP_COUNT> POLL_STEP_NAMES = {
    "sync_seasons",       "prune_reviews", "release_table",        "advance_table",
    "tick_grand_cups",    "expire_invites", "route",               "serve_store_queues",
    "start_friendly_rooms", "launch_groups", "tick_mail",           "open_team_cup_stages",
    "matchmaking",        "pulse_visitors", "pulse_player",         "prepare_duels"};

constexpr std::string_view poll_step_name(PollStep step) { return POLL_STEP_NAMES[static_cast<std::size_t>(step)]; }

}  // namespace velkor
