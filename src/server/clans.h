#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/value.h"
#include "server/account_roster.h"
#include "server/clan_accounts.h"
#include "server/clan.h"
#include "server/clan_batch.h"
#include "server/clan_profile.h"
#include "server/clan_result.h"

namespace velkor {

// Clans: groups of up to 20 players who gather points for the month's clan
// board. Joined by a 6-character code; only the founder removes members; the
// founder leaving passes the clan to the oldest member, the last member
// leaving dissolves it. At the end of a month the members of the first clan
// earn the "clan" frame.
class Clans {
 public:
  static constexpr std::size_t MAX_MEMBERS = 20;
  static constexpr std::size_t MIN_NAME = 3;
  static constexpr std::size_t MAX_NAME = 20;
  static constexpr std::size_t CODE_BYTES = 3;  // 6 hexadecimal characters

  static constexpr const char* NO_SEASON = "Сезон ещё не начался.";
  static constexpr const char* SEARCHING = "Сначала завершите поиск соперников.";
  static constexpr const char* NAME_TAKEN = "Клан с таким именем уже есть.";
  static constexpr const char* BAD_NAME = "Название: от 3 до 20 букв или цифр.";
  static constexpr const char* NOT_FOUND = "Клан не найден. Проверьте код.";
  static constexpr const char* FULL = "В клане уже 20 игроков.";
  static constexpr const char* ALREADY_MEMBER = "Вы уже состоите в клане.";
  static constexpr const char* NOT_MEMBER = "Вы не состоите в клане.";
  static constexpr const char* FOUNDER_ONLY = "Исключать может только основатель.";
  static constexpr const char* NO_SUCH_MEMBER = "Такого игрока нет в клане.";
  static constexpr const char* UNKNOWN_ACTION = "Неизвестное действие с кланом.";
  static constexpr const char* NO_CODE = "Не удалось создать клан. Попробуйте позже.";

  // Takes the checkpoint's clans when they are sound: a dictionary of codes to
  // clans whose members all have accounts, no account in two clans, names
  // valid and unique ignoring case, counters whole. Otherwise false and the
  // clans stay as they were.
  bool restore(const Value& saved, const ClanAccounts& accounts);
  bool restore(const Value& saved, const AccountMap& accounts);
  // Handles a `clan` request {"action": "create" {name} | "join" {code} |
  // "leave" | "kick" {member: index}}: "" on success, else the refusal.
  // `queues` maps the searching players' keys to their tickets.
  std::string request(const std::string& key, const Value& msg, ClanAccounts& accounts, const Value& queues,
                      int64_t month);
  std::string request(const std::string& key, const Value& msg, AccountMap& accounts, const Value& queues,
                      int64_t month);
  // The player's clan, its members and the month's board. `names` is a number
  // the caller raises whenever an account's nick changes (the season
  // revision does): with it the members' nicks are re-read only after it
  // grew; without it (-1) they are checked on every call.
  ClanProfile profile(const std::string& key, ClanAccounts& accounts, int64_t month, int64_t names = -1);
  ClanProfile profile(const std::string& key, AccountMap& accounts, int64_t month, int64_t names = -1);
  std::string name_for(const std::string& key) const;
  // Grows with every change of a clan, its members or its points.
  int64_t revision() const { return revision_; }
  // Adds a member's rated result to its clan's month and notes it in the batch.
  void record(const std::string& key, ClanAccounts& accounts, Value& record, int64_t month, ClanBatch& batch);
  void record(const std::string& key, AccountMap& accounts, Value& record, int64_t month, ClanBatch& batch);
  // Gives every noted record its `clan_result`.
  void finish_table(ClanBatch& batch);
  // The checkpoint's `clans`.
  Value rows() const;

  // The name after the nick rules (letters, digits, "_", "-", "." and single
  // spaces, trimmed), or "" when none of it is left.
  static std::string clean_name(std::string_view raw);
  static int64_t place_points(const Value& record);

 private:
  void _roll(int64_t month, ClanAccounts& accounts);
  const ClanBoard& _board();
  void _index();
  Clan* _clan_of(const std::string& key);
  std::shared_ptr<const ClanProfile::Roll> _roll_call(const Clan& clan, const ClanAccounts& accounts, int64_t names);

  std::string _create(const std::string& key, const Value& msg);
  std::string _join(const std::string& key, const Value& msg);
  std::string _leave(const std::string& key);
  std::string _kick(const std::string& key, const Value& msg);

  std::map<std::string, Clan> clans_;                        // code -> clan
  std::unordered_map<std::string, Clan*> member_of_;         // account key -> its clan in clans_
  std::unordered_map<std::string, std::string> names_;       // folded name -> code
  int64_t month_ = 0;
  int64_t revision_ = 0;
  int64_t board_revision_ = -1;
  std::shared_ptr<const ClanBoard> board_;
  struct CachedRoll {
    int64_t revision = -1;
    int64_t names = -1;
    std::shared_ptr<const ClanProfile::Roll> roll;
  };
  std::unordered_map<std::string, CachedRoll> rolls_;  // code -> members as last shown
};

}  // namespace velkor
