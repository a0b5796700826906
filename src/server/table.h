#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "battle/battle_engine.h"
#include "battle/battle_summary.h"
#include "battle/participant.h"
#include "core/value.h"
#include "run/game_session.h"
#include "run/pair_entry.h"
#include "server/seat_clock.h"
#include "server/table_seeds.h"

namespace velkor {

// The duels of a closing shop, computed ahead in small slices while every
// seat is ready (see Table::prepare_duels). Its inputs are copies taken when
// it starts; it is only ever used while they still equal the table's own.
struct DuelPrecomputation {
  int round = 0;
  int64_t turn = 0;
  int64_t seed = 0;
  Value users;
  std::vector<PairEntry> pairs;
  std::vector<TournamentSeat> players;
  Value players_value;  // the copied seats as records, for the equality test
  std::vector<std::string> schools;
  std::vector<int64_t> rolls;       // the duel seed of each slot
  std::vector<BattleSummary> done;  // summaries of the finished slots, in slot order
  std::unique_ptr<BattleEngine> engine;
  int engine_slot = -1;
};

// The server's authoritative copy of one online match. It owns a whole
// tournament model (`game`) and runs it for every seat at once: it creates
// the seats, counts down hero choice, shop, battle and results, prepares each
// round (income, relic drafts, offers, pairings, the computer seats' turns),
// answers every seat's commands exactly once with a receipt, computes the
// duels from seeds the clients also get and settles lives and places.
//
// The model acts for one seat at a time: before each seat's command or round
// step the table points its acting seat and relic lists at that seat and
// reseeds its generator from stored values only, so a restored table goes on
// exactly as it would have.
//
// `d` is the table state, one plain record because it is saved whole. The
// team table extends this class and replaces the virtual members. Runs on the
// server's single thread; time comes only from `advance`'s steps and the
// clock it is given.
class Table {
 public:
  static constexpr double GRACE = 60.0;           // seconds a disconnected seat keeps its place
  static constexpr double DECISION_GRACE = 8.0;   // shop decision time that makes a silent seat inactive
  static constexpr std::array<int64_t, 8> POINTS = {10, 8, 6, 5, 4, 3, 2, 1};
  static constexpr std::array<std::string_view, 11> SESSION_FIELDS = {
      "active_schools", "blocked_schools", "participants", "shared_pool",  "round",           "total_rounds",
      "current_pairs",  "bye_id",          "run_started",  "round_finished", "last_round_report"};

  static constexpr double HERO_SECONDS = 20.0;
  static constexpr double SHOP_SECONDS = 25.0;
  static constexpr double RELIC_SHOP_SECONDS = 35.0;
  static constexpr double RESULTS_SECONDS = 5.0;
  static constexpr double HERO_CUT = 1.0;   // time left once every seat chose its hero
  static constexpr double SHOP_CUT = 3.0;   // time left once every seat is ready
  static constexpr double BOTS_ONLY_PHASE = 0.25;
  static constexpr double BATTLE_OUTRO = 2.1;
  static constexpr double DUEL_LIMIT = 90.0;
  static constexpr std::size_t RECEIPT_LIMIT = 64;
  static constexpr int64_t MAX_AHEAD = 100;  // request numbers further ahead are stale
  static constexpr std::size_t TEXT_LIMIT = 64;
  static constexpr double START_HP_RAW = 100.0;

  // The source of the secret per-table key: `count` secure random bytes.
  using KeySource = std::function<Bytes(std::size_t count)>;

  // `clock` stamps the duels and bounds the precomputation; `keys` draws the
  // table key (the machine's secure random source when empty). The clock
  // must outlive the table.
  explicit Table(const Clock& clock = Clock::machine(), KeySource keys = {});
  virtual ~Table();
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  GameSession game;
  Value d = make_dict();
  bool dirty = false;

  // ---- Creation and phases ----
  // `accounts` maps each seat key to {nick, hero, bot}; `roll` is the table seed.
  virtual void create(const std::string& id, const std::vector<std::string>& users, const Value& accounts, bool cup,
                      int64_t roll, bool friendly = false);
  // One server poll: the frame time and the connected account keys (a
  // dictionary). True when a deadline passed and the table moved on.
  virtual bool advance(double dt, const Value& online);
  bool inactive(int i) const;
  bool _only_bots_left() const;
  void _phase(std::string_view key, double duration);
  void _prepare();
  // Called first by `_prepare`, before the round-start rows are taken and
  // the seats' shops refreshed: a subclass resets its per-shop state.
  virtual void _shop_opening() {}
  void _focus(int i);
  virtual void _hero_deadline();
  // A computer seat's command: no gate, receipt or log.
  Value _bot_command(int i, std::string_view verb, const Value& value);

  // ---- Commands and pairing ----
  // The request gate of seat i; answers the ActionReply.
  Value act(int i, const Value& request);
  // One verb for seat i, without the gate: a command result record.
  virtual Value _execute(int i, std::string_view verb, const Value& value);
  static Value reject(std::string_view message);
  bool _all_ready() const;
  virtual void _pair();
  struct Pairing {
    int64_t cost = 0;
    std::vector<PairEntry> list;
  };
  Pairing _best_pairs(const std::vector<int64_t>& ids) const;
  static int64_t _pair_key(int64_t a, int64_t b);

  // ---- Duels and settlement ----
  int64_t _duel_seed(const PairEntry& pair) const;
  std::unique_ptr<BattleEngine> _duel_engine(const PairEntry& pair, int64_t roll,
                                             const std::vector<TournamentSeat>& players,
                                             const std::vector<std::string>& schools, int number) const;
  // Steps the precomputation until the monotonic deadline (microseconds).
  virtual void prepare_duels(int64_t until_us);
  // The precomputed summaries the fight may take; null when none may be.
  const std::vector<BattleSummary>* _prepared_results() const;
  BattleEngine* _partial_duel(const std::vector<BattleSummary>* ready, int slot, int64_t roll) const;
  virtual void _fight();
  // How the last fight came by its duels' summaries.
  struct FightSources {
    int reused = 0;    // taken whole from the precomputation
    int finished = 0;  // the precomputation's duel in progress, run to its end
    int fresh = 0;     // run from the start in the fight
  };
  const FightSources& last_fight() const { return _last_fight; }
  virtual void _settle();
  void _place(int64_t id, int64_t place, bool out);
  bool _tied(int64_t i, int64_t j) const;
  std::vector<int64_t>& _rank(std::vector<int64_t>& ids) const;
  void _explain_eliminations(const std::vector<int64_t>& order);
  std::string _placement_rule(int64_t i, int64_t j, const std::vector<int64_t>& order) const;

  // ---- Records for the clients and the saved form ----
  virtual Value snapshot(int i, bool include_history = false) const;
  // Hands `use` seat i's snapshot as `snapshot(i)` gives it, built with the
  // seat's history and its duel summary lent from the table state instead of
  // copied (their largest parts); they are back in place when it returns.
  // For a snapshot that is only encoded, as every broadcast is: while `use`
  // runs the state lacks those parts, so it must not read the table.
  void lend_snapshot(int i, const std::function<void(const Value&)>& use);
  // lend_snapshot for each of `seats` in turn; the rows that every seat is
  // shown alike of the others are built once for all of them.
  void lend_snapshots(const std::vector<int>& seats, const std::function<void(int seat, const Value&)>& use);
  // lend_snapshots for a table stored just before: `stored_rows` is the
  // saved form's list of the seats' records (the `participants` of
  // checkpoint_game), each equal to its participant's to_value, so the
  // snapshots copy from it instead of building each record again. Ignored
  // (null, or not one record per seat) otherwise.
  void lend_snapshots(const std::vector<int>& seats, const std::function<void(int seat, const Value&)>& use,
                      const Value* stored_rows);
  // Whether every seat's snapshot shows each other seat's row alike, so
  // that a broadcast may encode those rows once: a team table marks them for
  // their viewer.
  bool rows_shown_alike() const { return !teams(); }
  virtual Value clock_for(int i) const;
  // Appends seat i's pulse record, clock_for(i) with `paused`, encoded as a
  // server frame; answers the seat's part of it.
  virtual SeatClock append_clock(std::string& out, int i, bool paused) const;
  virtual Value _public(const Participant& p) const;
  Value checkpoint() const;
  // The run model's fields of the checkpoint (its `game` part).
  Value checkpoint_game() const;
  virtual bool load_checkpoint(const Value& saved);
  // The check that the last refused load_checkpoint failed, for the
  // operator's line ("" after an accepted one).
  std::string_view refused_check() const { return _refused_check; }
  // The computer-seat check of a saved table (`teams`: a 3 × 3 table).
  bool _valid_fill(const Value& saved, bool teams) const;
  // Notes the failed check; always false.
  bool _refuse(std::string_view check);
  // The card of the seat's last card command in `round`, "" when none.
  static std::string _last_round_card(const Value& seat_state, int round);

  // ---- Typed reads of the table state ----
  const std::string& id() const { return _id; }
  int64_t seed() const { return _seed; }
  int64_t turn() const { return get_int(d, "turn", 0); }
  std::string phase() const { return get_string(d, "phase", ""); }
  // A table of a 3 × 3 cup series (its own `cup` mark is false, and a 1 × 1
  // scheduled cup's true): what a return status and a missed result call `cup`.
  bool in_team_cup() const { return !get_string(d, "team_series", "").empty(); }
  double left() const { return get_real(d, "left", 0.0); }
  double elapsed() const { return get_real(d, "elapsed", 0.0); }
  bool training() const { return get_bool(d, "training", false); }
  bool teams() const { return get_bool(d, "teams", false); }
  bool filled() const { return get_bool(d, "filled", false); }
  bool friendly() const { return get_bool(d, "friendly", false); }
  int seat_count() const { return static_cast<int>(_bots.size()); }
  bool is_bot(int i) const { return i >= 0 && i < seat_count() && _bots[static_cast<std::size_t>(i)]; }
  Value& seat(int i) { return d["seats"][static_cast<std::size_t>(i)]; }
  const Value& seat(int i) const { return d["seats"][static_cast<std::size_t>(i)]; }
  TournamentSeat& participant(int i) { return game.participants[static_cast<std::size_t>(i)]; }
  const TournamentSeat& participant(int i) const { return game.participants[static_cast<std::size_t>(i)]; }
  const TableSeeds& seeds() const { return _seeds; }
  const DuelPrecomputation* precomputation() const { return _prepared.get(); }
  const std::vector<BattleSummary>& summaries() const { return _summaries; }
  // Names the state of the seats' histories for the saved form: it changes
  // whenever an entry a history already holds may have changed (a new or
  // restored state); appending a duel's record keeps it. Unique among all
  // tables of the process, never 0.
  uint64_t history_revision() const { return _history_revision; }
  // The same for the duels' summaries (d.summaries) as a whole: it changes
  // whenever the list may have changed (a new or restored state, a fight;
  // whoever writes the list otherwise must call _summaries_rewritten).
  uint64_t summaries_revision() const { return _summaries_revision; }
  const Clock& clock() const { return _clock; }

 protected:
  void _drop_precomputation() { _prepared.reset(); }
  // Rebuilds the typed caches (seed, id, computer seats, seeds) from `d`,
  // which is taken as new: the history revision moves on.
  void _bind_state();
  // A history entry may have changed in place: whoever rewrites one calls this.
  void _histories_rewritten();
  void _summaries_rewritten();
  // Copies the model's open draft and shown relics back onto the seat.
  void _store_relics(int i);
  void _reseed(const Value& list);
  Value _run_verb(int i, std::string_view verb, const Value& value);
  void _bot_turns();
  // Makes the typed summaries match d.summaries (after a restore).
  void _adopt_saved_summaries();
  // Seat i's record of its duel this round against `opponent`, from `side`;
  // `plain` is the summary's stored form, whose journal and highlights the
  // record takes (`summary` comes without them), and `sides` the record's
  // sides when made already (null: the model's own).
  void _remember(int i, int64_t opponent, const BattleSummary& summary, int side, const Value& plain, Value sides);
  // The sides of a duel's history records made from its stored summary; null
  // when that record does not hold both sides of the typed one.
  static Value _history_sides(const Value& plain, const BattleSummary& summary);
  // The snapshot's participant rows for seat i in phase `now`.
  Value _participant_rows(int i, const std::string& now) const;
  // Puts the public rows a snapshot borrowed back among the shared ones.
  void _return_public_rows(Value& snap);
  // Seat i's opponent and, once settled, its result and duel summary.
  void _opponent_of(int i, Value& snap, bool settled) const;
  bool _seat_ready(int i) const { return get_bool(seat(i), "ready", false); }
  void _cut_left(double most);

  const Clock& _clock;
  KeySource _keys;
  // `_public` of every seat, during lend_snapshots; a plain table's snapshot
  // borrows them (leaving null) and lend_snapshot puts them back.
  std::vector<Value>* _shared_public_rows = nullptr;
  const Value* _shared_round_report = nullptr;  // the round report's record, during lend_snapshots
  const Value* _stored_rows = nullptr;          // the seats' saved records, during lend_snapshots
  // Seat p's record as p.to_value() gives it: the saved one while lent, else built.
  const Value* _stored_row(const Participant& p) const;
  std::unique_ptr<DuelPrecomputation> _prepared;
  std::string_view _refused_check;
  std::unique_ptr<BattleEngine> _fight_engine;
  std::vector<BattleSummary> _summaries;  // typed form of d.summaries while live
  FightSources _last_fight;
  std::vector<bool> _bots;
  std::string _id;
  int64_t _seed = 0;
  TableSeeds _seeds;
  uint64_t _history_revision;
  uint64_t _summaries_revision;
};

}  // namespace velkor
