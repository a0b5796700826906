/*
 * Pins how ReturnState turns a player's situation into a status, a button caption and a hint, and
 * how it stores and words a missed result. The status test fills a fake view and reads each key
 * through status, caption and hint. The other two work on plain JSON values: one covers the
 * wording, the other what remember writes into an account and how cup then rewrites it.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "net/map_return_view.h"
#include "net/return_state.h"

namespace velkor {
namespace {

using MapView = test::MapReturnView;

Value parsed(const char* json) { return Value::parse(json); }

// Several keys match more than one source on purpose, so the expected kind shows which rule wins.
TEST(ReturnStateTest, TheStatusRulesApplyInOrder) {
  MapView view;
  view.accounts = {"busy", "watch", "draft", "cup3", "grand", "search", "done", "idle"};
  view.online_keys = {"busy"};
  // This key is both online and seated; the row below expects "busy", so a live connection
  // outranks a seat.
  view.seats["busy"] = {};
  ReturnView::Seat out;
  out.eliminated = true;
  out.round = 7;
  out.phase = "shop";
  view.seats["watch"] = out;
  ReturnView::Seat draft;
  draft.teams = true;
  draft.phase = "hero";
  view.seats["draft"] = draft;
  view.team_cup = {"cup3"};
  view.grand_cup = {"grand"};
  view.queue = {"search"};
  // A queued player with an unread result still gets an empty status, while "done", which has a
  // result and no queue entry, gets "finished".
  view.unread["search"] = parsed(R"({"id": "t1"})");
  view.unread["done"] = parsed(R"({"id": "t2", "teams": true, "cup": false})");

  struct Case {
    const char* key;
    const char* kind;
    const char* caption;
    const char* hint;
  };
  // "nobody" has no account and "idle" has one with nothing pending; both end in the empty status,
  // whose caption is the plain play button.
  const Case cases[] = {
      {"nobody", "", "Играть", ""},
      {"busy", "busy", "Проверить снова", "У профиля уже есть активное подключение"},
      {"watch", "watch", "Наблюдать", "Турнир 1×1  ·  Вы выбыли"},
      {"draft", "active", "Вернуться в матч", "Поединок 3×3  ·  Выбор героя"},
      {"cup3", "active", "Вернуться в матч", "Кубок 3×3  ·  Между этапами"},
      {"grand", "active", "Вернуться в матч", "Турнир 1×1  ·  Между этапами"},
      {"search", "", "Играть", ""},
      {"done", "finished", "Итоги матча", "Поединок 3×3  ·  Матч завершён"},
      {"idle", "", "Играть", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const Value info = ReturnState::status(view, c.key);
    EXPECT_EQ(get_string(info, "kind", ""), c.kind);
    EXPECT_EQ(ReturnState::caption(info), c.caption);
    // An empty status has no hint to compare, so the empty hints in the table merely fill the
    // column.
    if (!info.empty()) {
      EXPECT_EQ(ReturnState::hint(info), c.hint);
    }
  }
  // The same shop phase as "watch", but not eliminated: the hint now names the round, 4, where the
  // eliminated player in round 7 was told of being out.
  ReturnView::Seat playing;
  playing.round = 4;
  playing.phase = "shop";
  view.seats["idle"] = playing;
  EXPECT_EQ(ReturnState::hint(ReturnState::status(view, "idle")), "Турнир 1×1  ·  Раунд 4");
  ReturnView::Seat late;
  // The technical flag alone replaces the whole hint, including the mode prefix.
  late.technical = true;
  view.seats["idle"] = late;
  EXPECT_EQ(ReturnState::hint(ReturnState::status(view, "idle")), "Время на возврат истекло");
}

// Earnings are put together from the parts present: no rating gives the unrated text, and no xp
// leaves the experience part out. A technical loss hides the place, here 8. For a lost cup, stage
// 0 is the quarterfinal and 1 the semifinal; a missing stage or an unlisted one such as 9 falls
// back to second place.
TEST(ReturnStateTest, OutcomeAndEarningsTexts) {
  struct Case {
    const char* result;
    const char* outcome;
    const char* earnings;
  };
  const Case cases[] = {
      {R"({"place": 3, "delta": 12, "rating": 1034, "xp": 150})", "3-е место",
       "Рейтинг   +12   →   1034   ·   +150 опыта"},
      {R"({"place": 5, "delta": -8, "rating": 990})", "5-е место", "Рейтинг   -8   →   990"},
      {R"({"place": 2, "mixed": true, "inactive": true})", "2-е место", "С ботами  ·  Без рейтинга   ·   Без действий"},
      {R"({"technical": true, "place": 8})", "Техническое поражение", "Без рейтинга"},
      {R"({"teams": true, "place": 1})", "Победа", "Без рейтинга"},
      {R"({"teams": true, "place": 2})", "Поражение", "Без рейтинга"},
      {R"({"teams": true, "cup": true, "place": 1})", "Кубок выигран", "Без рейтинга"},
      {R"({"teams": true, "cup": true, "place": 2, "stage": 0})", "Четвертьфинал", "Без рейтинга"},
      {R"({"teams": true, "cup": true, "place": 2, "stage": 1})", "Полуфинал", "Без рейтинга"},
      {R"({"teams": true, "cup": true, "place": 2})", "Второе место", "Без рейтинга"},
      {R"({"teams": true, "cup": true, "place": 2, "stage": 9})", "Второе место", "Без рейтинга"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    const Value result = parsed(c.result);
    EXPECT_EQ(ReturnState::outcome(result), c.outcome);
    EXPECT_EQ(ReturnState::earnings(result), c.earnings);
  }
}

TEST(ReturnStateTest, OnlyLinkedAccountsKeepAMissedResultAndACupSumsItsGames) {
  const Value result = parsed(R"({"id": "t5", "teams": true, "cup": true, "round": 3, "place": 2})");
  const Value reward = parsed(R"({"xp": 40})");
  const Value record = parsed(R"({"id": "t5", "mode_delta": -5, "mode_rating": 1010})");
  // With no mail_digest the account counts as unlinked, and remember leaves it untouched.
  Value unlinked = make_dict();
  ReturnState::remember(unlinked, result, reward, record);
  EXPECT_FALSE(has_member(unlinked, "unread_result"));

  Value linked = parsed(R"({"mail_digest": "ab"})");
  ReturnState::remember(linked, result, reward, record);
  const Value& missed = member(linked, "unread_result");
  // The stored result is merged from three inputs: xp comes from the reward, delta and rating from
  // the record's mode_delta and mode_rating.
  EXPECT_EQ(get_int(missed, "xp", 0), 40);
  EXPECT_EQ(get_int(missed, "delta", 0), -5);
  EXPECT_EQ(get_int(missed, "rating", 0), 1010);
  // The fallback is true, so reading false shows that the field was really written.
  EXPECT_FALSE(get_bool(missed, "inactive", true));

  // Two games belong to series s1 and one to s0. The sums for s1 are 40 + 60 = 100 xp and -5 + 9 =
  // 4 delta; the 100s of t0 must stay out.
  const Value history = parsed(R"([
      {"id": "t5", "team_series": "s1", "mode_delta": -5, "reward": {"xp": 40}},
      {"id": "t4", "team_series": "s1", "mode_delta": 9, "reward": {"xp": 60}},
      {"id": "t0", "team_series": "s0", "mode_delta": 100, "reward": {"xp": 100}}])");
  // Needs the result remembered above: the history holds no rating, so the 1010 checked below is
  // carried over from it, while id and stage are replaced.
  ReturnState::cup(linked, history, "s1", 1);
  const Value& summed = member(linked, "unread_result");
  EXPECT_EQ(get_string(summed, "id", ""), "s1");
  EXPECT_EQ(get_int(summed, "stage", -1), 1);
  EXPECT_EQ(get_int(summed, "xp", 0), 100);
  EXPECT_EQ(get_int(summed, "delta", 0), 4);
  EXPECT_EQ(get_int(summed, "rating", 0), 1010);
  EXPECT_EQ(ReturnState::outcome(summed), "Полуфинал");
}

}  // namespace
}  // namespace velkor
