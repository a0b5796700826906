#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "battle/battle_engine.h"
#include "battle/battle_summary.h"
#include "battle/participant.h"
#include "catalog/ai_profile.h"
#include "catalog/build_entry.h"
#include "catalog/build_rules.h"
#include "catalog/game_database.h"
#include "catalog/hero_record.h"
#include "catalog/school_counts.h"
#include "core/seeded_rng.h"
#include "core/value.h"
#include "run/active_synergy.h"
#include "run/add_result.h"
#include "run/command_result.h"
#include "run/duel_record.h"
#include "run/income_info.h"
#include "run/match_entry.h"
#include "run/mystery_check.h"
#include "run/offer_state.h"
#include "run/pair_entry.h"
#include "run/pair_rotation.h"
#include "run/reforge_state.h"
#include "run/relic_refresh_state.h"
#include "run/replacement_state.h"
#include "run/round_report.h"
#include "run/seal_state.h"
#include "run/second_star_quote.h"
#include "run/shop_offer.h"
#include "run/synergy_targets.h"
#include "run/tournament_seat.h"
#include "run/temper_state.h"

namespace velkor {

class RunSave;

// One tournament of eight seats: the schools in play and their shared card
// pools, the seats, the round cycle and the income, the shop rows and their
// commands, the pairings and the round results. It has no thread and no
// timers; it changes only when called.
//
// One exists per offline run, per online table on the server (which fills the
// fields itself, drives the rounds in its own order and, before each command,
// points `player_id` at the acting seat and reseeds `rng`), per online client
// (a mirror whose fields are copied from the server; `online` is true) and for
// previews. Public commands and queries act on the seat `player_id`; the
// operations ending in `_for` take the seat and serve the computer rivals and
// the server. None of the shop commands checks that the round is still open:
// the shop screen and the online table allow them only while it is.
//
// Every random choice draws from `rng` in a fixed order, which is part of the
// contract between server and clients: at a round's start the relic step, the
// rivals' turns in seat order, the pairing shuffle and the player's shop row;
// then the player's commands; the player's duel seed when the battle opens;
// the other duels' seeds in pair order when the round is settled. A shop
// slot's refill draws from a generator derived from the run's seed instead.
//
// The implementation is spread over files by concern:
//   game_session.cpp           construction and the queries
//   game_session_round.cpp     set-up, start, the round's start, income, shuffling
//   game_session_levels.cpp    stars and levels, prices, coins
//   game_session_names.cpp     the nickname and the tags of equal names
//   game_session_offers.cpp    dealing shop rows
//   game_session_mystery.cpp   the mystery card
//   game_session_purchase.cpp  buying, refilling, refreshing, freezing
//   game_session_pairings.cpp  pairings, duel engines, settling a round
//   game_session_history.cpp   the player's duel records
//   game_session_upgrades.cpp  stars and forks, paid levels, hero branch, awakening
//   game_session_forge.cpp     seals, temper, reforge, echo schools
//   game_session_relics.cpp    the relic step of rounds 3, 6 and 9, drafts and claims
//   game_session_relic_rules.cpp  which relics a seat may be offered
//   game_session_orders.cpp    orders, the combination, first moves, the tactic
//   game_session_replacement.cpp  replacing an owned card by a shop offer
//   game_session_rivals.cpp    the computer rivals' turns
//   game_session_rival_choices.cpp  the rivals' offer scores, aims, seals and tempers
//   game_session_named.cpp     named values other subsystems attach
class GameSession {
 public:
  // ---- Constants ----
  static constexpr int PARTICIPANT_COUNT = 8;
  static constexpr int OFFER_COUNT = 3;
  // Total build stars that raise a seat to the level equal to the index.
  static constexpr std::array<int, 7> STAR_LEVELS = {0, 0, 3, 6, 10, 15, 21};
  static constexpr int ROUND_LIMIT = 30;
  static constexpr double PLAYER_HP = 100.0;
  static constexpr int64_t START_GOLD = 8;
  static constexpr int POOL_PER_SCHOOL = 40;
  static constexpr int64_t BASE_INCOME = 5;
  static constexpr std::array<int, 2> MYSTERY_ROUNDS = {4, 8};
  static constexpr int64_t MYSTERY_DISCOUNT = 1;
  static constexpr int SEAL_ROUND = 10;
  static constexpr int TEAM_SEAL_ROUND = 5;
  static constexpr int64_t SEAL_FIRST_COST = 3;
  static constexpr int64_t SEAL_COST = 2;
  static constexpr int64_t REFORGE_COST = 2;
  static constexpr int64_t TEMPER_BASE_COST = 2;
  // The seals the shop sells, in its order (one table with the duel's).
  static constexpr const auto& SEALS = GameDatabase::SEALS;
  // For each card school, the four schools a three-star fork's echo is taken from.
  static constexpr const auto& AFFINITIES = BuildRules::AFFINITIES;
  static constexpr int64_t REFRESH_COST = 1;
  static constexpr int64_t COIN_REFRESHES = 2;
  static constexpr int AWAKEN_LEVEL = 5;
  static constexpr std::array<int64_t, 2> RELIC_REFRESH_COSTS = {0, 2};
  // A school's weight in the shop is its pool count to this power.
  static constexpr double POOL_WEIGHT_EXPONENT = 0.72;
  // The shown name of a nickname that leaves nothing usable.
  static constexpr std::string_view DEFAULT_NICKNAME = "Странник";
  static constexpr std::size_t NICKNAME_LENGTH = 14;

  // ---- State ----
  bool online = false;    // runs or mirrors an online match: pools count as full and never shrink
  bool friendly = false;  // friendly, unrated online room
  bool filled = false;    // online table filled with computer seats
  std::vector<DuelRecord> history;  // the player's duels, at most one per round
  Value team_history = make_array();  // round reports of the team mode, filled by that mode
  std::vector<std::string> offered_relics;  // relics already shown in this run's drafts
  int practice_stage = -1;  // arena stage chosen in the offline shop, -1 for the default
  SeededRng rng;            // the run generator
  std::vector<std::string> active_schools;   // eight schools in play, in shuffled order
  std::vector<std::string> blocked_schools;  // the two left out
  std::vector<TournamentSeat> participants;     // the seats; offline the seat id is the index
  SchoolCounts shared_pool;                  // cards left in each active school's pool
  int64_t player_id = 0;                     // the seat public commands act on
  std::string player_nickname{DEFAULT_NICKNAME};
  int round = 1;
  int total_rounds = 0;  // round − 1 while a round is open, round once it is settled
  bool run_started = false;
  bool round_finished = false;  // the round's duels are settled; the shop is closed
  int64_t current_opponent_id = -1;
  std::vector<PairEntry> current_pairs;  // the player's pair first
  int64_t bye_id = -1;
  std::vector<std::string> pending_relics;  // the player's open relic draft, or empty
  std::optional<IncomeInfo> last_player_income;
  RoundReport last_round_report;
  BattleSummary last_player_summary;

  // A session whose run generator is seeded from entropy, with no seats.
  GameSession();

  // The clock of the duels' stamps, handed to every duel engine; the
  // machine's until another is set. Must outlive the session.
  void set_clock(const Clock& clock) { _clock = &clock; }
  const Clock& clock() const { return *_clock; }

  // ---- Life of a run ----
  // Resets the run and builds the eight seats; `online`, `player_id` and
  // `practice_stage` keep their values. A seed of 0 or more seeds the run
  // generator, -1 seeds it from entropy.
  void setup_new_run(int64_t seed_value = -1, std::string_view nickname = DEFAULT_NICKNAME);
  // The player's hero; re-deals the rivals' heroes and begins round 1.
  void start_run(std::string_view hero_id);
  // False while the tournament is over or the player's relic draft is open;
  // otherwise opens the next round.
  bool advance_round();

  // ---- Queries ----
  // The seat `player_id`; an empty seat (level 1, nothing owned) when none.
  const TournamentSeat& get_player() const;
  const TournamentSeat& get_participant(int64_t pid) const;
  const TournamentSeat& get_opponent() const;
  int alive_count() const;
  // Copies of the living seats in seat order.
  std::vector<TournamentSeat> alive_participants() const;
  bool tournament_over() const;
  bool player_is_champion() const;
  int player_placement() const;
  static const HeroRecord& hero_of(const Participant& p);
  static int max_slots(const Participant& p);
  static std::optional<BuildEntry> find_build_entry(const Participant& p, std::string_view skill_id);
  static SchoolCounts school_counts(const Participant& p);
  static int synergy_tier(const Participant& p, std::string_view school_id);
  std::vector<ActiveSynergy> active_synergies(const Participant& p) const;
  int school_pool(std::string_view school_id) const;
  std::string profile_title(const TournamentSeat& p) const;
  bool needs_relic_draft() const { return !pending_relics.empty(); }

  // ---- Stars, levels, prices, coins (class-level) ----
  static int build_stars(const Participant& p);
  static int level_target(int level);
  // Raises the level while the build's stars reach the next one; the
  // level-up text, or "" when no level was gained.
  static std::string advance_stars(Participant& p);
  static std::string level_reward(const Participant& p, int level);
  // The paid level-up's price after the study discount; -1 at level 6.
  static int64_t promotion_price(const Participant& p);
  static int64_t savings_bonus(int64_t gold);
  static std::string coins(int64_t units);
  // The seat level needed to order a card.
  static int order_level(std::string_view skill_id);

  // ---- Income and shuffling ----
  // One seat's income at a round's start; draws nothing.
  IncomeInfo _grant_income(Participant& p);
  // In-place shuffle with the run generator: n − 1 draws, from the last index down.
  template <typename T>
  void _shuffle_array(std::vector<T>& arr) {
    for (std::size_t i = arr.size(); i-- > 1;) {
      const auto j = static_cast<std::size_t>(rng.randi_range(0, static_cast<int64_t>(i)));
      std::swap(arr[i], arr[j]);
    }
  }
  // The elements of a that b holds, in a's order.
  static std::vector<std::string> _intersect(const std::vector<std::string>& a, const std::vector<std::string>& b);

  // ---- Shop ----
  void prepare_player_shop_for_round();
  void _prepare_shop_for(TournamentSeat& player);
  CommandResult buy_offer(int index);
  CommandResult _buy_offer_for(TournamentSeat& player, int index);
  OfferState offer_state(int index) const;
  CommandResult refresh_shop();
  CommandResult _refresh_for(TournamentSeat& player);
  // Flips the player's freeze; freezing also drops the order.
  void toggle_freeze();
  static int64_t free_refreshes_left(const Participant& player);
  static int64_t refresh_price(const Participant& player);
  // The rarity weights [common, rare, epic, legendary] for the owner.
  static std::array<double, 4> shop_odds(int level, const Participant& owner);
  // Cards of that school and rarity the owner may still get: not owned and not
  // shown unsold in `visible`.
  std::vector<std::string> mystery_candidates(const Participant& owner, std::string_view school, int rarity,
                                              const std::vector<ShopOffer>& visible = {}) const;
  MysteryCheck _mystery_check(const TournamentSeat& owner, const ShopOffer& offer) const;
  static bool _all_offers_empty(const std::vector<ShopOffer>& offers);
  // A fresh row from the run generator, with a mystery card when one is due.
  std::vector<ShopOffer> _roll_offers(int level, int count, Participant& owner, bool deal_hidden = true);
  std::vector<ShopOffer> _draw_offers(int level, int count, const Participant& owner, SeededRng& draw) const;
  // A school drawn by pool weight among `eligible` (the active schools when
  // empty) with `source` (the run generator when none); "" when no school
  // has cards left.
  std::string _weighted_available_school(const std::vector<std::string>& eligible = {},
                                         SeededRng* source = nullptr);
  static std::vector<std::string> _skills_of_school_and_rarity(std::string_view school, int rarity);
  // The generator of a slot's refill (slot -1: the opening offer).
  SeededRng _offer_rng(const Participant& p, int slot) const;
  void _restock_locked_mystery(TournamentSeat& p);

  // ---- Card upgrades and forge ----
  // value: "<card id>:0" raises one star to two, ":1" or ":2" two stars to
  // three on that fork.
  CommandResult improve_skill(std::string_view value);
  CommandResult _improve_for(Participant& p, std::string_view value);
  // Nothing for a card outside the catalogue. A `replaces_rank` above 0 asks
  // for the price after replacing a card of that star.
  static std::optional<SecondStarQuote> second_star_quote(const Participant& p, std::string_view id,
                                                          int64_t replaces_rank = 0);
  // The next star's price; -1 for a card not owned, unknown or at three stars.
  static int64_t skill_price(const Participant& p, std::string_view id);
  static void _forget_saving(Participant& p, std::string_view id);
  // The refusal the seal, temper and reforge commands share; none when none.
  Refusal _forge_block(const Participant& p) const;
  // The round from which the player seat may set a seal.
  int seal_round() const;
  static int seal_unlock_round(const TournamentSeat& p);
  // With an empty id: whether any seal can be set now.
  SealState seal_state(std::string_view id = "") const;
  SealState _seal_state_for(const TournamentSeat& p, std::string_view id) const;
  CommandResult set_seal(std::string_view id);
  CommandResult _set_seal_for(TournamentSeat& p, std::string_view id);
  TemperState temper_state(std::string_view id) const;
  TemperState _temper_state_for(const Participant& p, std::string_view id) const;
  // value: the ticket of `temper_state`.
  CommandResult temper_skill(std::string_view value);
  CommandResult _temper_for(Participant& p, std::string_view value);
  // Player seat only; branch 0 asks for the other fork.
  ReforgeState reforge_state(std::string_view id, int64_t branch = 0) const;
  // value: "<card id>:1" or ":2".
  CommandResult reforge_skill(std::string_view value);
  // The fork's echo school among this run's schools; "" when none.
  std::string path_school(std::string_view id, int64_t branch) const;
  static std::string extra_school(std::string_view id, int64_t branch, const std::vector<std::string>& schools);
  CommandResult upgrade_player_level();
  CommandResult _upgrade_for(Participant& player);
  static bool may_awaken(const Participant& p);
  CommandResult awaken(int64_t choice);
  // The hero branch, once, from level 3; false when refused.
  static bool choose_path(Participant& p, int64_t path);

  // ---- Relic drafts ----
  // Deals (or rerolls) the player seat's draft; false when it cannot. The
  // online table calls it for each seat at its round start.
  bool _generate_player_relic_choices(bool refresh = false, int keep = -1);
  RelicRefreshState relic_refresh_state() const;
  // The plain ticket rerolls all three; a keep ticket keeps that slot.
  CommandResult refresh_relics(std::string_view ticket);
  CommandResult claim_relic(int64_t index, std::string_view expected_id = "");
  // Whether the relic may be offered to that seat at all.
  bool _relic_available(const Participant& p, std::string_view id) const;
  // The seat has a shield of its own (hero, branch, seal, cards, schools, relics).
  bool _has_personal_shield(const Participant& p) const;

  // ---- Orders, the combination, first moves, replacement ----
  CommandResult set_order(std::string_view id);
  CommandResult _set_order_for(Participant& p, std::string_view id);
  CommandResult set_recipe(std::string_view id);
  CommandResult set_first_move(std::string_view id);
  // The seat's rituals (active cards cast on mana), in build order.
  static std::vector<std::string> ritual_ids(const Participant& p);
  CommandResult set_first_ritual(std::string_view id);
  CommandResult set_tactic(std::string_view id);
  ReplacementState replacement_state(int64_t slot, std::string_view old_id = "") const;
  // value: "<owned card id>:<offer slot>".
  CommandResult sell_skill(std::string_view value);

  // ---- Computer seats ----
  // One rival's whole turn: seal, shop, level, purchases and refreshes,
  // combination, upgrades, temper, awakening and the next order.
  void _ai_prepare(TournamentSeat& p);
  // Purchases the rival plans this turn, by its style.
  int64_t _ai_planned_buys(const Participant& p, const AiProfile& profile) const;
  // Buys a level when the style's rule says so; true when bought.
  bool _maybe_ai_level(Participant& p, const AiProfile& profile, std::string_view style, bool forced = false);
  SynergyTargets _ai_synergy_targets(const Participant& p, const SchoolCounts& counts) const;
  void _ai_order(Participant& p, std::string_view style);
  // The slot to buy, -1 for none; draws one real for every offer it scores.
  int _ai_choose_offer(const TournamentSeat& p, const std::vector<ShopOffer>& offers, const AiProfile& profile,
                       const std::vector<std::string>& preferred, std::string_view hero_school);
  // The seal a computer seat takes.
  static std::string bot_seal(int64_t seed_value, int64_t seat);
  // The temper ticket a computer seat should buy within `budget`, "" for none.
  std::string bot_temper(const Participant& p, int64_t budget) const;

  // ---- Pairings and results ----
  std::unique_ptr<BattleEngine> create_battle_engine(int64_t pid_a, int64_t pid_b);
  std::unique_ptr<BattleEngine> create_player_battle();
  void finish_round(const BattleSummary& player_summary);
  std::optional<MatchEntry> _apply_match_result(int64_t winner_id, int64_t loser_id, const BattleSummary& summary,
                                                bool is_player, std::vector<MatchEntry>& entries);
  static int64_t damage_for_loss(int round_number, int64_t survivors);
  void remember_duel();
  std::optional<DuelRecord> previous_meeting(int64_t pid) const;
  int inactive_recipe_streak() const;

  // ---- Named values (game_session_named.cpp) ----
  // Records other subsystems attach to this session by name (the last duel's
  // end line, a replay record …). In memory only: never in the run save, and
  // all cleared by setup_new_run, so nothing of one run reaches the next.
  void set_named(std::string_view name, Value value);
  // The value stored under `name`, or `fallback` when there is none.
  Value named(std::string_view name, const Value& fallback = Value()) const;
  bool has_named(std::string_view name) const;
  void remove_named(std::string_view name);

 private:
  friend class RunSave;  // restores the fields a save keeps

  // ---- Round cycle ----
  void _begin_round();
  void _rebalance_ai_heroes(std::string_view player_hero);
  TournamentSeat* _seat(int64_t pid);
  TournamentSeat* _player_seat() { return _seat(player_id); }
  bool _is_active(std::string_view school_id) const;
  static bool _has_relic(const Participant& p, std::string_view relic_id);
  static bool _owns(const Participant& p, std::string_view skill_id);

  // ---- Relic step (rounds 3, 6 and 9) ----
  // Every living seat in seat order: the player's draft opens, each rival takes a relic.
  void _grant_round_relics();
  void _grant_ai_relic(Participant& p);

  // ---- Rivals ----
  // Every living rival, in seat order, plays its whole shop turn.
  void _play_rival_turns();
  void _ai_purchases(TournamentSeat& p, const AiProfile& profile, std::string_view style);
  void _ai_upgrades(Participant& p, int64_t budget, std::string_view style);

  // ---- Upgrades ----
  static std::string _acting_recipe(const Participant& p);
  static int64_t _seal_price(const Participant& p, std::string_view id);
  // "<card id>:<digit>" split; nothing when the value has another shape.
  static std::optional<std::pair<std::string, int64_t>> _card_and_choice(std::string_view value);

  // ---- Relic drafts ----
  std::vector<std::string> _relic_candidates(const Participant& p) const;

  // ---- Names ----
  static std::string _clean_nickname(std::string_view raw);
  void _mark_duplicate_names();

  // ---- Shop ----
  std::string _weighted_school_from(const std::vector<std::string>& schools, SeededRng& source) const;
  void _opening_offer(const Participant& p, std::vector<ShopOffer>& offers) const;
  void _place_ordered_card(const Participant& p, std::vector<ShopOffer>& offers) const;
  void _deal_mystery(Participant& owner, std::vector<ShopOffer>& offers, bool carry);
  // `offers` is the seat's row as the running command holds it, not yet stored.
  void _refill(Participant& p, std::vector<ShopOffer>& offers, int slot);
  ShopOffer _replacement_offer(const Participant& p, const std::vector<ShopOffer>& offers, int slot) const;
  static AddResult _add_skill_copy(Participant& p, std::string_view skill_id);
  static std::string _purchase_message(const Participant& p, const std::string& skill_id,
                                       const std::string& recipe_before,
                                       const std::vector<std::string>& available_before, const std::string& level_up);

  // ---- Pairings ----
  void _make_pairings();
  std::optional<MatchEntry> _settle_player_pair(const PairEntry& pair, const BattleSummary& player_summary,
                                                std::vector<MatchEntry>& entries);
  void _fight_silently(const PairEntry& pair, std::vector<MatchEntry>& entries);

  bool _round_relics_granted = false;
  PairRotation _rotation;
  const Clock* _clock = &Clock::machine();
  std::map<std::string, Value, std::less<>> _named;
};

}  // namespace velkor
