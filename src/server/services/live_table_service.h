#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/clock.h"
#include "server/services/rated_finish_steps.h"
#include "server/services/table_service.h"
#include "server/table.h"

namespace velkor {

class CupService;
class LobbyService;
class QueueService;
class ReunionService;
class SeasonService;
class SessionService;
struct InviteGroup;

// The live match tables of the server (1 × 1 and 3 × 3). Each table of the saved state
// that passes its checkpoint's checks runs here on its own `Table`; the
// saved form in the state is refreshed from it whenever it changes, so the
// journal and the full checkpoint always hold what the players were told.
// A saved table that fails the checks is neither run nor changed: it is kept
// as it was stored and reported once in the log.
//
// Poll steps: a held table gets its clocks back when released; each table
// advances with the connected keys, and a phase step broadcasts snapshots and
// asks for a full checkpoint; friendly rooms whose members all chose a hero
// start their table (live_table_service_launch.cpp); duels are precomputed in
// the poll's spare time.
class LiveTableService final : public TableService {
 public:
  explicit LiveTableService(const Clock& clock) : _clock(clock) {}

  // The services the tables call: the cups their cup tables belong to, the
  // lobby records and profiles, the rooms and invitations they launch from,
  // the stay-together offers, the season books of the rated finish and the
  // sign-in's rules. Given once at assembly, before the server starts.
  struct Links {
    CupService& cups;
    LobbyService& lobby;
    QueueService& queue;
    ReunionService& reunion;
    SeasonService& seasons;
    SessionService& session;
  };
  void link(const Links& links) { _links.emplace(links); }

  std::vector<PollStep> steps() const override {
    return {PollStep::release_table, PollStep::advance_table, PollStep::start_friendly_rooms, PollStep::launch_groups,
            PollStep::prepare_duels};
  }
  // Starts the tables of the friendly rooms that got a "join" in this poll,
  // and those of the invitations whose players all confirmed and are online.
  void run(PollStep step, double dt) override;
  bool restored() override;
  std::string restore_refusal() const override { return _refusal; }
  void release_table(const std::string& table_id) override;
  void advance_table(const std::string& table_id, double dt) override;
  void prepare_duels(const std::string& table_id, int64_t until_us) override;

  Value snapshot(const std::string& table_id, int seat, bool with_history) override;
  Value act(const std::string& table_id, int seat, const Value& request) override;
  bool take_dirty(const std::string& table_id) override;
  Value pulse_clock(const std::string& table_id, int seat, bool paused) override;
  bool pulse_frame(const std::string& table_id, int seat, bool paused, std::string& frame,
                   std::optional<SeatClock>& shown) override;
  ReturnView::Seat return_seat(const std::string& table_id, int seat) override;
  // A 3 × 3 seat's player left or is back: its `dropped` mark follows; in
  // the shop its allies get its support packet, in the draft its swap
  // offers are withdrawn and its allies get their resume snapshots.
  void shop_presence(const std::string& key, bool offline) override;
  TeamTable* team_table(const std::string& table_id) override;
  void notify_support(const std::string& table_id, int seat) override;
  void store_tables() override;

  Table* table(const std::string& table_id) override;
  // Takes a table that was just created (or restored) into play.
  void adopt(std::unique_ptr<Table> table);
  void start(std::unique_ptr<Table> table) override;
  // The services the rated finish calls; the server's own unless replaced.
  void set_finish_steps(std::unique_ptr<RatedFinishSteps> steps) { _steps = std::move(steps); }

  // Keeps a match chronicle on the account: the latest cup one in
  // `chronicle` once any exists, the latest 1 × 1 one beside it in
  // `solo_chronicle` (in `chronicle` while there is no cup one).
  static void _remember_chronicle(AccountRecord& account, const Value& item);

 private:
  // A friendly room's table, when the room and every member may start now;
  // otherwise the room keeps waiting.
  void _start_friendly(QueueService& queue, const std::string& code);
  bool _friendly_ready(const QueueService& queue, const std::string& code) const;
  // A confirmed invitation's table (live_table_service_launch.cpp): seated,
  // its rooms locked, its tickets gone, its first snapshots sent. A group
  // this server cannot seat is withdrawn with a logged reason.
  void _launch(QueueService& queue, const InviteGroup& group);
  void _count_launch(const QueueService& queue, const InviteGroup& group, bool teams);
  static constexpr std::size_t GRAND_CUP_SEATS = 64;
  // The end of a finished table, once: a rated table books every seat's
  // result record, ratings, clan points, experience and chronicle
  // (table_finish_rated.cpp); a friendly or computer-filled one only frees
  // its players (live_table_service_finish.cpp). Either way each online seat
  // gets its finished packet, after the checkpoint that holds the outcome.
  void _finish(const std::string& table_id);
  void _finish_unrated(const std::string& table_id);
  // The seats of a team cup table whose technical loss repeats an absence
  // already counted in the series (seat -> true); keeps the series'
  // `continuing` map up to date.
  std::map<int, bool> _cup_absences(const Table& table);
  // The finished packet of one seat: its snapshot, room, rating change,
  // history and profile fields.
  Value _finished_packet(const Table& table, int seat, const std::string& key, int64_t rating_delta);
  // The plain finish record progress and hero statistics read.
  static Value _finish_record(const Table& table, const std::vector<Value>& results);
  // The table leaves the server; the modified mark holds back its packets
  // until the checkpoint is durable.
  void _remove(const std::string& table_id);
  RatedFinishSteps& _finish_steps();
  // True while only computer seats are left and the table runs its short
  // phases to the end: no snapshots go out then.
  static bool _silent_end(const Table& table);
  // The clock a seat of a silently ending table keeps being shown: the one
  // its player last saw; null when the table is not ending so or none was seen.
  const SeatClock* _frozen_clock(const Table& live, int seat);
  // Writes the table's saved form into the state.
  void _store(const Table& table);
  // The same, deferred to the next store_tables (the table changed by a
  // command; no step of the poll reads what a command changes from the
  // saved form).
  void _store_later(const std::string& table_id) { _unstored.insert(table_id); }
  // Every connected human seat gets its snapshot. Only right after the
  // table was stored: the seats' histories are taken from its saved form.
  void _broadcast(Table& table);
  Value _online_keys(const Table& table) const;
  // _online_keys kept per table and made again only when it changes: every
  // table reads it at every poll, and it rarely differs from the last.
  const Value& _online_keys_kept(const Table& table);
  // The seat's key when its player is connected, else "".
  std::string _online_key(const Table& table, int seat) const;
  // Calls `visit(key, seat)` for every human seat whose player is connected.
  template <class Visit>
  void _each_online_seat(const Table& table, Visit visit);

  const Clock& _clock;
  std::optional<Links> _links;
  std::map<std::string, std::unique_ptr<Table>> _tables;
  std::map<std::string, bool> _dirty;
  std::set<std::string> _unstored;
  std::map<std::string, Value> _online_kept;  // table id -> its last _online_keys
  std::string _refusal;                       // why the restored tables cannot run
  std::unique_ptr<RatedFinishSteps> _steps;
};

}  // namespace velkor
