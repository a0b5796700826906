#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/table.h"

namespace velkor {

// The three-versus-three match table: seats 0 to 2 are team 0 and seats 3 to
// 5 team 1 (a participant's `team` is its seat divided by 3). It is a `Table`
// whose hero phase is a turn-based draft, whose shop carries the support
// signals of the trio, and whose battle is one team battle per round; the
// losing team loses shared lives until one has none left.
//
// Table state added to the base record (`d`):
//   teams      true
//   training   true on the local practice table
//   health     [lives of team 0, lives of team 1], 100 each at the start
//   rounds     [round wins of team 0, of team 1]
//   winner     the winning team, set when the match is decided
//   archive    the `TeamRoundReport` records of the settled rounds, in order
//   draft      {order: six seats in pick order, at: the index of the pick
//               on turn (6 once every seat picked), auto: seats whose hero was
//               taken for them, offers: pending swap offers [from, to]}
//   fight      the report of the round fought and not yet settled
// Seat state added: `prefer`, `pledge` (hero ids or ""), `dropped`,
// `intercepted`, `opening_card` (the card behind the opening signal).
// Participant keys added: `team`, `support` (-1: Auto), `support_request`,
// `opening_school`, `opening_direct`.
//
// The hint guards of the signal verbs read the clock's monotonic time and
// are not saved: a restart forgets them.
// Split by concern: team_table.cpp (creation, phases, saved form),
// team_table_draft.cpp, team_table_shop.cpp, team_table_fight.cpp,
// team_table_view.cpp.
class TeamTable : public Table {
 public:
  static constexpr int SEATS = 6;
  static constexpr int TEAM_SIZE = 3;
  static constexpr int64_t TEAM_LIVES = 100;
  static constexpr int64_t LOSS_BASE = 8;       // lives a lost round takes, plus the round number
  static constexpr int64_t CLEAN_SWEEP = 4;     // more when all three enemy heroes survived
  static constexpr double TURN_SECONDS = 6.0;   // one pick of the draft
  static constexpr double DRAFT_TAIL = 2.0;     // the hero phase after the last pick
  static constexpr double REQUEST_GUARD = 1.0;  // seconds between two changes of a help request
  static constexpr double SIGNAL_GUARD = 0.4;   // seconds between two different opening signals
  // The pick order by team: first team's first seat, the other's first and
  // second, the first's second and third, the other's third.
  static constexpr std::array<std::pair<int, int>, SEATS> PICKS = {
      {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 2}, {1, 2}}};

  explicit TeamTable(const Clock& clock = Clock::machine(), KeySource keys = {});

  static constexpr int team_of(int seat) { return seat / TEAM_SIZE; }

  // The live table a saved `TableCheckpoint` record describes: a team table
  // when its `teams` is exactly true, else a solo table; null when the
  // record fails that table's checks.
  static std::unique_ptr<Table> from_checkpoint(const Value& saved, const Clock& clock, KeySource keys = {},
                                                std::string_view* refused_check = nullptr);

  // A 3 × 3 table over six seat keys. A team table is never friendly; a team
  // cup creates it with `cup` false and marks it `team_series` itself.
  void create(const std::string& id, const std::vector<std::string>& users, const Value& accounts, bool cup,
              int64_t roll, bool friendly = false) override;
  // The local practice table: `training` set before the seeds are bound, so
  // every seed is the plain value hash. Its computer seats are ordinary seats
  // to the table; the practice plays them through the request gate.
  void create_training(const std::string& id, const std::vector<std::string>& users, const Value& accounts,
                       int64_t roll);

  bool advance(double dt, const Value& online) override;
  bool load_checkpoint(const Value& saved) override;

  // ---- The draft ----
  void _hero_deadline() override;
  // The seat whose pick is on turn; -1 once every seat picked.
  int draft_seat() const;
  bool picked(int seat) const;
  // The hero a timed-out turn takes: the seat's `prefer` when free, else the
  // free hero at the keyed draw modulo the free count.
  std::string auto_hero(int seat) const;
  bool hero_taken(std::string_view hero) const;
  // Withdraws every pending swap offer sent by or to the seat.
  void cancel_exchanges(int seat);

  // ---- The shop's support signals ----
  Value _execute(int i, std::string_view verb, const Value& value) override;
  // The opening school the seat shows its allies, "+" appended when its
  // opening strike hits directly; "" when none.
  std::string signal_key(int seat) const;
  // The seat's `support_update` message.
  Value support_packet(int seat) const;
  // Shop phase, not practice, a valid seat that is neither technical,
  // eliminated nor a computer seat.
  bool can_signal(int seat) const;
  // The seat's presence for its allies: dropped, offline or technical.
  bool away(int seat) const;
  // Sets the seat's `dropped` mark (its player's connection is gone or back);
  // back also resets its offline time.
  void set_dropped(int seat, bool dropped);

  // ---- Battle and settlement ----
  void _pair() override;
  void prepare_duels(int64_t until_us) override;
  void _fight() override;
  void _settle() override;
  // The lives a team loses for a lost round.
  static int64_t round_loss(int round, int winner_survivors);
  // The winner after the last round: more lives, then more round wins, then
  // the coin (its lowest bit).
  static int final_winner(const std::array<int64_t, 2>& lives, const std::array<int64_t, 2>& wins, int64_t coin);
  int64_t health(int team) const;
  int64_t round_wins(int team) const;
  // The winning team; -1 while the match goes on.
  int winner() const { return static_cast<int>(get_int(d, "winner", -1)); }

  // ---- Records for the clients ----
  // The match snapshot with the team rows; `team_history` (the archive)
  // whenever the solo snapshot would carry the seat's duel history.
  Value snapshot(int i, bool include_history = false) const override;
  Value clock_for(int i) const override;
  SeatClock append_clock(std::string& out, int i, bool paused) const override;
  Value _public(const Participant& p) const override;

 protected:
  void _shop_opening() override;

 private:
  // Draft steps (team_table_draft.cpp).
  void _open_draft();
  Value _draft_verb(int i, std::string_view verb, const Value& value);
  Value _pick(int i, const Value& value);
  Value _swap(int i, const Value& value);
  // Takes the hero for the seat on turn and moves the draft on.
  void _take(int seat, const std::string& hero);
  // After a pick: the computer seats on turn pick at once, then the next
  // turn opens (or the short end of the phase once every seat picked).
  void _next_turn();
  void _computer_picks();
  Value _draft_view(int i) const;

  // Shop steps (team_table_shop.cpp).
  Value _support(int i, const Value& value);
  Value _support_request(int i, const Value& value);
  Value _share_opening(int i, const Value& value);
  // The refusal the support verbs share, "" when the seat may choose now.
  std::string _choice_closed(int i) const;
  bool _valid_ally(int i, int64_t ally) const;
  void _withdraw_signal(int i);
  void _aim_computer_mates(int i);
  // A signal whose card is no longer the seat's owned first move is withdrawn.
  void _check_signal(int i);
  int64_t _support_of(int i) const;

  // Settlement steps (team_table_fight.cpp).
  // Fights this round's battle: {report: the TeamRoundReport record,
  // winner_survivors}. A pure function of the seats, schools and seeds.
  Value _battle();
  void _decide(int winner_team);
  void _show_lives();

  // View steps (team_table_view.cpp).
  void _add_team_rows(int i, Value& snap) const;

  bool _guard_passed(int64_t since_us, double seconds) const;

  static constexpr int64_t NEVER = INT64_MIN / 2;
  std::array<int64_t, SEATS> _request_changed{NEVER, NEVER, NEVER, NEVER, NEVER, NEVER};
  std::array<int64_t, SEATS> _signal_changed{NEVER, NEVER, NEVER, NEVER, NEVER, NEVER};
  bool _training_pending = false;
};

}  // namespace velkor
