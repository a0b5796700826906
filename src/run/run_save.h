#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/value.h"
#include "run/game_session.h"

namespace velkor {

// The run save's file content: the whole offline tournament while the
// player is in the shop. Built from a session for writing; reading works on
// the record itself, checking every part before it is trusted.
struct RunSnapshot {
  int64_t version = 4;
  int64_t round = 1;
  Value participants = make_array();  // seat records without `profile`
  Value active_schools = make_array();
  Value blocked_schools = make_array();
  Value shared_pool = make_dict();
  Value current_pairs = make_array();
  int64_t current_opponent_id = -1;
  int64_t bye_id = -1;
  Value pending_relics = make_array();
  Value history = make_array();
  Value offered = make_array();
  int64_t stage = -1;
  std::string rng_seed;   // decimal text: JSON numbers read back as reals
  std::string rng_state;
  std::optional<int64_t> challenge;

  static RunSnapshot of(const GameSession& game, std::optional<int64_t> challenge);
  Value to_value() const;
};

// Keeps an offline tournament across restarts: writes the session while the
// player is in the shop and rebuilds it for the title's resume, refusing the
// whole file when any seat, school, pool, pair, draft or generator value is
// out of shape (a bad duel record of the history is dropped alone). The file
// is the user's to edit, so every value read is checked and converted to its
// type, or dropped, before a session holds it.
class RunSave {
 public:
  RunSave() = delete;

  static constexpr std::string_view FILE_NAME = "run_save.json";
  static constexpr int64_t VERSION = 4;
  static constexpr std::size_t MAX_BYTES = 8 * 1024 * 1024;

  static std::filesystem::path path();

  // invalid_data when the run has not started, its duels are settled or the
  // tournament is over; otherwise the atomic write's answer.
  static Error write(GameSession& game, const std::filesystem::path& file = path());
  // Deletes the file and its ".tmp" companion. When the file cannot be
  // deleted it is made unrestorable (so a finished round is never resumed)
  // and the failure is still answered.
  static Error clear(const std::filesystem::path& file = path());
  // The rebuilt run, or nothing when the file is missing, too large, not
  // JSON or fails any check; then `why`, when given, names the check that
  // refused it (English, for logs and tests). The file is never changed.
  static std::unique_ptr<GameSession> restore(const std::filesystem::path& file = path(),
                                              std::string* why = nullptr);

  // Checks an array of build entries, converting the numbers it accepts to integers.
  static bool valid_build(Value& build, bool allow_legacy = false, const GameSession* rules = nullptr);
  // Checks an open relic draft against the relics already offered.
  static bool valid_draft(const Value& seat, const Value& choices, const Value& offered);
  // Checks a seat's swap savings, reforge round and seal, converting the rounds.
  static bool valid_forge(Value& seat, int64_t current_round, bool teams = false);

  // Canonical signed 64-bit decimal text.
  static std::optional<int64_t> _valid_rng_integer(const Value& text);
  // An integer, or a real equal to its whole part, within low..high.
  static std::optional<int64_t> _integer(const Value& value, int64_t low, int64_t high);

 private:
  // Which check a seat fails ("" when it passes): identity, name, flags,
  // numbers, build or offers.
  static std::string_view _player_fault(Value& seat, int index, const GameSession& game, bool legacy);
  static bool _valid_numbers(Value& seat, const GameSession& game);
  static bool _valid_build_of(Value& seat, const GameSession& game, bool legacy);
  static bool _valid_offers(Value& seat, int index, const GameSession& game);
  static bool _valid_offer(const Value& offer, const Value& seat, const GameSession& game, int& mysteries);
  static bool _restore_pairs(GameSession& game, const Value& data);
  static void _migrate_shop(GameSession& game, TournamentSeat& seat);
  static void _restore_history(GameSession& game, const Value& data);
  // Drops the keys taken as they stand whose values do not have their type.
  static void _drop_mistyped(Value& seat);
};

}  // namespace velkor
