#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/bytes.h"
#include "core/seeded_rng.h"
#include "core/value.h"
#include "net/transport/ws_server.h"
#include "server/account_book.h"
#include "server/connection_record.h"
#include "server/party_room.h"
#include "server/queue_block.h"

namespace velkor {

// The server's one owner of rooms: small parties joined by a six-character
// code that search together (1 × 1 rooms of up to 8, 3 × 3 rooms of up to 3)
// or start a private table (friendly rooms of 2 or 3). It writes the queue
// tickets of every non-cup search and keeps the rooms of seated players so
// that they outlive the match, a restart and short drops. The matchmaking
// selection lives here too: it turns searching blocks into 1 × 1 tables and
// 3 × 3 groups with a bounded search that a microsecond deadline can cut and
// a later call resume.
//
// Invariant: `owner` maps a key to a code exactly when the key is among that
// room's members; a room whose members run out is removed at once.
//
// Time: `now` arguments are server seconds; search deadlines are absolute
// microseconds of the injected tick source. Members with a leading underscore
// are the pieces the server, the stay-together vote and the tests call.
class TeamParties {
 public:
  using TickSource = std::function<int64_t()>;           // monotonic microseconds
  using RandomSource = std::function<Bytes(std::size_t)>;  // secure random bytes, empty on failure
  using Queues = std::map<std::string, Value>;            // account key -> QueueTicket
  using Online = std::unordered_map<std::string, WsServer::Id>;
  using Clients = std::map<WsServer::Id, ConnectionRecord>;

  static constexpr double RETURN_TIME = 60.0;
  static constexpr int DUEL_SIZE = 8;
  static constexpr int FRIENDLY_MAX = 3;
  static constexpr int TEAM_SIZE = 3;
  static constexpr int TEAM_MAX = 8;
  static constexpr double GATHER_SECONDS = 30.0;
  static constexpr double FRESH_WINDOW = 5.0;

  static constexpr std::size_t CODE_LENGTH = 6;
  static constexpr int BAND_LIMIT_BLOCKS = 24;  // the band limit prunes only larger pools

  // Refusals of `request`, in the order of its checks.
  static constexpr std::string_view TEXT_CANCEL_FIRST = "Сначала отмените поиск.";
  static constexpr std::string_view TEXT_CHECK_MODE = "Проверьте режим комнаты.";
  static constexpr std::string_view TEXT_ROOM_CHANGED = "Комната изменилась. Откройте её заново.";
  static constexpr std::string_view TEXT_ALREADY_IN_GROUP = "Вы уже в группе.";
  static constexpr std::string_view TEXT_FRIENDLY_DUELS_ONLY = "Дружеская игра доступна только в дуэлях.";
  static constexpr std::string_view TEXT_LEAVE_CURRENT = "Сначала покиньте текущую группу.";
  static constexpr std::string_view TEXT_GROUP_NOT_FOUND = "Группа не найдена. Проверьте код и адрес сервера.";
  static constexpr std::string_view TEXT_MODE_CHANGED = "Режим комнаты изменился. Проверьте приглашение.";
  static constexpr std::string_view TEXT_OPEN_TEAMS = "Откройте «Онлайн 3 × 3» и введите этот код.";
  static constexpr std::string_view TEXT_OPEN_DUELS = "Откройте сетевые дуэли и введите этот код.";
  static constexpr std::string_view TEXT_IN_MATCH = "Группа уже в матче. Попробуйте после игры.";
  static constexpr std::string_view TEXT_FULL_OR_SEARCHING = "Группа уже заполнена или ищет соперников.";
  static constexpr std::string_view TEXT_PICK_HERO = "Выберите героя.";
  static constexpr std::string_view TEXT_LEAVE_GROUP_FOR_MODE = "Для другого режима сначала покиньте группу.";
  static constexpr std::string_view TEXT_LEAVE_ROOM_FOR_MODE = "Для другого режима сначала покиньте комнату.";
  static constexpr std::string_view TEXT_INVITE_FRIEND = "Пригласите хотя бы одного друга.";
  static constexpr std::string_view TEXT_WAIT_FRIENDS = "Дождитесь возвращения друзей.";
  // The secure random source failed: no code can be drawn.
  static constexpr std::string_view TEXT_NO_CODE = "Не удалось создать группу. Попробуйте ещё раз.";

  // Waiting captions (`wait_reason`).
  static constexpr std::string_view TEXT_SOLO_SEARCH = "Ищем совместимые группы по размеру, рейтингу и задержке.";
  static constexpr std::string_view TEXT_TWO_TRIOS = "Для старта нужны две тройки. Свободные места заполним по рейтингу.";
  static constexpr std::string_view TEXT_PAIRS_TWO = "Пары остаются вместе. Нужны ещё два одиночных игрока.";
  static constexpr std::string_view TEXT_PAIRS_ONE = "Пары остаются вместе. Нужен ещё один одиночный игрок.";
  static constexpr std::string_view TEXT_PAIRS_OR_TRIO = "Пары остаются вместе. Нужен одиночный игрок или ещё одна тройка.";
  static constexpr std::string_view TEXT_FULL_TRIOS = "Подбираем полные тройки с близким рейтингом и задержкой.";

  // The six ways to seat 6 players in two teams, as [singles, pairs, trios], in the order tried.
  static constexpr std::array<std::array<int, 3>, 6> SHAPES = {
      {{6, 0, 0}, {4, 1, 0}, {2, 2, 0}, {3, 0, 1}, {1, 1, 1}, {0, 0, 2}}};

  // Without a tick source the search never stops at a deadline; without a
  // random source the system's secure generator draws codes and cup teams.
  explicit TeamParties(TickSource ticks = {}, RandomSource random = {});

  std::map<std::string, PartyRoom> rooms;   // code -> room
  std::map<std::string, std::string> owner;  // account key -> code

  // --- Rooms and tickets ---------------------------------------------------

  // "party_create", "party_enter", "party_leave", "party_unready", "join" and
  // "team_join" of `key`: "" when done or nothing to do, else the refusal,
  // with every state unchanged. May write tickets into `queues` and the
  // account's current `hero`.
  std::string request(const std::string& key, const Value& msg, Queues& queues, AccountBook& accounts, double now);
  // A copy of the members of the key's room, or the key alone.
  std::vector<std::string> members(const std::string& key) const;
  bool is_friendly(const std::string& key) const;
  // The key's room, nullptr outside rooms.
  const PartyRoom* room_of(const std::string& key) const;
  PartyRoom* room_of(const std::string& key);
  // Takes the key out of its room; the next member becomes the head.
  void leave(const std::string& key);
  // `RoomInfo` for the lobby; {} outside rooms.
  Value info(const std::string& key, const AccountBook& accounts, const Queues& queues) const;
  void disconnected(const std::string& key, double now);
  void connected(const std::string& key);
  // Removes offline members whose time ran out from rooms not in a match;
  // true when a friendly room changed.
  bool expire(double now);
  // The rooms of the seated players become active: `FriendRooms`, code -> members.
  Value lock_for_match(const std::vector<std::string>& users);
  // Rebuilds the rooms of a restored table or team cup series; false rejects
  // the checkpoint (nothing is added then).
  bool restore_match(const Value& saved, bool teams, const std::vector<std::string>& users, double now,
                     bool cup = false, bool friendly = false);
  void finish_match(const std::vector<std::string>& users, double now);
  // `WaitingRoomSave`: friendly rooms not in a match, code -> {members, again}.
  Value waiting_friendly() const;
  // The one room's entry of it, null when that room is no waiting friendly room.
  Value waiting_entry(const std::string& code) const;
  // Rebuilds them after a restart, members offline; false rejects the
  // checkpoint (nothing is added then). `busy`: players seated or in cups.
  bool restore_waiting(const Value& saved, const AccountBook& accounts, const std::unordered_set<std::string>& busy,
                       double now);

  static int _capacity(const PartyRoom& room);
  static bool _valid_code(const Value& value);
  // A fresh code not yet in use; "" when the random source fails.
  std::string _code();
  static PartyRoom _room(const std::vector<std::string>& ids, bool teams, bool friendly);
  // A code as a client typed it: trimmed and upper-cased ("" for no text).
  static std::string clean_code(const Value& value);

  // --- Selection -----------------------------------------------------------

  // The rating window after `seconds` of waiting; -1 is unlimited.
  static int64_t window(double seconds);
  // The lag window after `seconds` of waiting.
  static double lag_window(double seconds);
  // The rounded mean matchmaking rating of the accounts in the mode; 0 for none.
  static int64_t average(const std::vector<std::string>& ids, const AccountBook& accounts, bool teams);
  static int64_t rating_of(const AccountBook& accounts, const std::string& key, bool teams);

  // The 8 keys of the next 1 × 1 table, or empty (see deferred()).
  std::vector<std::string> pop_solo(const Queues& queues, const AccountBook& accounts, const Online& online,
                                    const Clients& clients, double now, int64_t deadline = 0);
  // The keys of the next 3 × 3 group in team order (6 to 24), or empty.
  std::vector<std::string> pop_team_cup(const Queues& queues, const AccountBook& accounts, const Online& online,
                                        const Clients& clients, double now, int64_t deadline = 0);
  // Forgets the saved jobs of one lane.
  void end_pass(bool teams);
  // The last call stopped at its deadline: ask again on a later frame.
  bool deferred() const { return _deferred; }
  // The last group came from a sub-pool rather than the full neighbourhood.
  bool alternative() const { return _alternative; }
  // Blocks waiting for computer fill, oldest first, gatherings left out.
  std::vector<QueueBlock> fill_blocks(const Queues& queues, const AccountBook& accounts, const Online& online,
                                      const Clients& clients, double now, bool teams) const;
  // `SearchInfo`: {compatible, need_solos} of the key's search.
  Value search_info(const std::string& key, const Queues& queues, const AccountBook& accounts, const Online& online,
                    const Clients& clients, double now) const;
  // The same over blocks already built for the key's mode (`_blocks`), so
  // that one pulse of lobby records builds them once.
  static Value _search_info(const std::string& key, bool teams, const std::vector<QueueBlock>& blocks);
  // The lobby's waiting caption; `count` same-mode tickets not invited.
  std::string wait_reason(bool teams, int64_t count, const Queues& queues) const;

  std::vector<QueueBlock> _blocks(const Queues& queues, const AccountBook& accounts, const Online& online,
                                  const Clients& clients, double now, bool teams) const;
  // Writes `distance` and `spread_gap` relative to `first` into every block.
  static void _relate(std::vector<QueueBlock>& blocks, int first);
  // The blocks compatible with `first`, in the neighbourhood order; relates them first.
  static std::vector<int> _nearby(std::vector<QueueBlock>& blocks, int first);
  // The same order without writing the relations into the blocks.
  static std::vector<int> _neighbourhood(const std::vector<QueueBlock>& blocks, int first);
  static int _max_teams(int singles, int pairs, int trios);
  // The candidate block is compatible with every block taken.
  static bool _fits(const std::vector<QueueBlock>& blocks, int candidate, const std::vector<int>& taken);
  // The cheap upper bound (seats for 1 × 1, teams for 3 × 3); 0 when nothing can be formed.
  static int _band_limit(const std::vector<QueueBlock>& blocks, bool teams, int maximum);
  static void _alternatives(const std::vector<QueueBlock>& blocks, const std::vector<int>& pool,
                            std::vector<std::vector<int>>& stack);
  std::vector<std::string> _select(std::vector<QueueBlock> blocks, const AccountBook& accounts, int limit,
                                   int64_t deadline);
  static bool _same_draw(const std::vector<QueueBlock>& saved, const std::vector<QueueBlock>& fresh);
  // The blocks of an exact 8-seat selection, first block first; empty when
  // none. With `partial`, the selection of the largest count reached.
  static std::vector<int> _duel_group(const std::vector<QueueBlock>& blocks, int first, const std::vector<int>& pool,
                                      bool partial = false);
  // The chosen blocks with fresher opponents swapped in where allowed.
  static std::vector<int> _fresh_duel(const std::vector<QueueBlock>& blocks, int first, const std::vector<int>& pool,
                                      const std::vector<int>& chosen, const AccountBook& accounts);

  // --- Team grouping -------------------------------------------------------

  struct Split {
    bool found = false;
    std::vector<std::string> users;  // team A's three keys, then team B's
    int64_t gap = 0;
    int64_t priority = 0;
    int64_t distance = 0;
    int64_t spread = 0;
  };
  static std::vector<std::string> _two_groups(const std::vector<QueueBlock>& blocks, int first,
                                              const std::vector<int>& pool);
  static Split _split(const std::vector<QueueBlock>& blocks, const std::vector<int>& selection);
  static bool _better(const Split& candidate, const Split& best);
  // `counts`: [singles, pairs, trios] among the first block and the pool.
  std::vector<std::string> _cup_group(const std::vector<QueueBlock>& blocks, int first, const std::vector<int>& pool,
                                      const std::array<int, 3>& counts, int team_count);
  // The blocks of `selection` drawn into `team_count` teams, listed team after team.
  static std::vector<std::string> _draw_teams(const std::vector<QueueBlock>& blocks, std::vector<int> selection,
                                              int team_count, SeededRng& rng);

 private:
  struct SearchJob {
    std::vector<QueueBlock> blocks;
    std::size_t at = 0;
    int size = 0;
    int limit = 0;
    std::vector<std::vector<int>> stack;
    bool has_result = false;
    std::vector<std::string> result;
    bool alternative = false;
  };
  using Lane = std::map<std::size_t, SearchJob>;

  bool _open_job(Lane& lane, std::vector<QueueBlock>& blocks, int limit);
  // One attempt on the job's current first block: the group, or empty.
  std::vector<std::string> _attempt(SearchJob& job, const AccountBook& accounts, bool& retry);
  std::string _enter(const std::string& key, const Value& msg, const Queues& queues);
  std::string _search(const std::string& key, const Value& msg, Queues& queues, AccountBook& accounts, double now);
  std::string _create(const std::string& key, const Value& msg);
  static void _write_tickets(const std::vector<std::string>& block, bool teams, Queues& queues, double now);
  SeededRng _draw_generator() const;
  bool _search_clock_passed(int64_t deadline) const;

  TickSource _ticks;
  RandomSource _random;
  std::array<Lane, 2> _lanes;  // 1 × 1, 3 × 3
  bool _deferred = false;
  bool _alternative = false;
};

}  // namespace velkor
