// The summary of an ultimate over small made-up batches of battle events.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "arena/velkor_hud.h"
#include "battle/battle_engine.h"
#include "battle/battle_event.h"
#include "battle/battle_side.h"

namespace velkor {
namespace {

// Feeds VelkorHud::describe hand-built event batches and checks the Russian summary it returns,
// along with the recipients and the breakdown it fills in. Small builders make single events
// stamped NOW, and the local describe sets a body of them between the caster's cast and its ult
// event. That helper also checks that the summary uses only words readied beforehand. Without a
// simulation the text falls back on plain target counts; with a FieldSim, victims are told apart
// as heroes and creatures, and the breakdown is filled.
constexpr double NOW = 5.0;
constexpr int CASTER = 1;  // uid of the casting hero, side 0
constexpr std::string_view ULT = "Пламя";

// A simulation that holds only the units a batch names.
class FieldSim : public BattleEngine {
 public:
  // Nothing configures a duel here, so the two sides are made by hand before add can put units on
  // them. The hero names also serve as readied words in the summary check.
  FieldSim() {
    sides.resize(2);
    sides[0].hero.name = "Игнис";
    sides[1].hero.name = "Слива";
  }
  int add(int side, std::string_view name, bool hero) {
    return _new_unit(side, name, hero, 0, 100, 10, 1, 0, 0, 0, 0, 0, 0, "ffffff").uid;
  }
};

// Events of one ultimate share a time, so the builders stamp the same NOW; a test that wants an
// event outside the window overwrites it.
BattleEvent at_now(EventType type) {
  BattleEvent e(type);
  e.time = NOW;
  return e;
}
BattleEvent cast() {
  BattleEvent e = at_now(EventType::cast);
  e.is_ult = true;
  e.uid = CASTER;
  e.skill_name = std::string(ULT);
  return e;
}
BattleEvent ult(int side = 0, int uid = CASTER) {
  BattleEvent e = at_now(EventType::ult);
  e.side = side;
  e.uid = uid;
  e.skill_name = std::string(ULT);
  return e;
}
// The "_ult" source key is what makes the damage count for the ultimate; tests replace it or set
// dot to get a hit that is left out. An empty hp_after means the health left is not known, while
// 0.0 marks a kill.
BattleEvent hit(int victim, double loss, std::optional<double> hp_after = std::nullopt, double absorbed = 0) {
  BattleEvent e = at_now(EventType::damage);
  e.side = 0;
  e.uid = victim;
  e.source_key = "_ult";
  e.hp_loss = loss;
  e.absorbed = absorbed;
  e.hp_after = hp_after;
  return e;
}
BattleEvent debuff(int uid, std::string kind) {
  BattleEvent e = at_now(EventType::debuff);
  e.uid = uid;
  e.kind = std::move(kind);
  return e;
}
ActionRecord action(std::string type) {
  ActionRecord a;
  a.type = std::move(type);
  return a;
}

// Gathers the returned text and both output arguments, so that a test can check them from one
// call.
struct Described {
  std::string text;
  std::vector<int> recipients;
  UltBreakdown breakdown;
};

// The words of `text`: its runs of characters between spaces.
std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < text.size()) {
    // At the last word find returns npos, which min turns into the text's length; start then
    // passes the end and the loop stops.
    const std::size_t space = std::min(text.find(' ', start), text.size());
    // Summaries separate some parts with two or three spaces, and this test keeps the empty runs
    // between them out of the list.
    if (space > start) words.emplace_back(text.substr(start, space - start));
    start = space + 1;
  }
  return words;
}

// Whether the summary is drawn only from texts the arena readies at set-up:
// drawn word by word, each word split at its digits, every other piece must
// be a fixed summary word, a word of the ultimate's actions or a word of a
// name the duel has.
::testing::AssertionResult drawn_from_readied_words(std::string_view text, const std::vector<BattleEvent>& events,
                                                    const BattleSide& caster, const BattleEngine* sim) {
  std::vector<std::string> readied = words_of(VelkorHud::SUMMARY_WORDS);
  const auto add_name = [&](std::string_view name) {
    for (std::string& word : words_of(name)) readied.push_back(std::move(word));
  };
  for (const ActionRecord& action : caster.ult_entry.actions) add_name(VelkorHud::action_words(action));
  if (sim) {
    for (const BattleSide& side : sim->sides) add_name(side.hero.name);
    // Units are looked up by the events' uid, and a uid the simulation does not know adds no name.
    // Creature names can enter the list only here, since the sides supply just the heroes' names.
    for (const BattleEvent& event : events)
      if (const BattleUnit* unit = sim->get_unit(event.uid)) add_name(unit->name);
  }
  for (const std::string& word : words_of(text)) {
    std::string piece;
    // Clears the piece after each look-up, so the next one starts fresh. An empty piece passes, as
    // happens between two neighbouring digits.
    const auto check = [&]() -> bool {
      const bool known = piece.empty() || std::find(readied.begin(), readied.end(), piece) != readied.end();
      piece.clear();
      return known;
    };
    // Going byte by byte is sound for Cyrillic, because no byte of a multi-byte UTF-8 character
    // equals an ASCII digit. For "1,50" the only piece looked up is the comma; for "(2" it is the
    // bracket.
    for (const char c : word) {
      if (c < '0' || c > '9') {
        piece.push_back(c);
      } else if (!check()) {
        return ::testing::AssertionFailure() << "\"" << word << "\" of \"" << text << "\" is not readied";
      }
    }
    if (!check()) return ::testing::AssertionFailure() << "\"" << word << "\" of \"" << text << "\" is not readied";
  }
  return ::testing::AssertionSuccess();
}

// The batch is: the caster's cast, `body`, the "ult" event. Every summary
// is also checked to be drawn from the words readied for it.
Described describe(std::vector<BattleEvent> body, const BattleSide& side, const BattleEngine* sim = nullptr) {
  std::vector<BattleEvent> events = {cast()};
  events.insert(events.end(), body.begin(), body.end());
  events.push_back(ult());
  Described out;
  // The index passed is that of the closing ult event, the one being summarised.
  out.text = VelkorHud::describe(events, events.size() - 1, side, sim, out.recipients, out.breakdown);
  EXPECT_TRUE(drawn_from_readied_words(out.text, events, side, sim));
  return out;
}

// The actions are what the ultimate lists, not what it did: the burn, delay, summon and rewind
// texts need an entry here as well as fitting events or state.
BattleSide caster_side(std::vector<ActionRecord> actions = {}, std::string hero = "ignis") {
  BattleSide side;
  side.hero_id = std::move(hero);
  side.ult_entry.actions = ActionList(std::vector<ActionRecord>(actions));
  return side;
}

TEST(VelkorHudDescribe, UnclassifiedTextForms) {
  ActionRecord burn = action("status");
  burn.duration = 2.6;
  ActionRecord delay = action("delay_attack");
  delay.amount = 1.5;
  struct Case {
    std::string name;
    std::vector<BattleEvent> body;
    std::vector<ActionRecord> actions;
    std::string text;
  };
  // Two hits that must not count: one is damage over time, the other comes from a different
  // source.
  BattleEvent dot = hit(7, 30);
  dot.dot = true;
  BattleEvent relic = hit(7, 30);
  relic.source_key = "ember_relic";
  // The amounts pin the rounding: 12.5 shows as 13, the sum 5 + 5.4 as 10, and a soak of 0.3 still
  // as 1. Four targets and five take different Russian plural forms. A delay shows when hp_after
  // is missing or above zero, and with two hits on one target the first decides, so 4.0 followed
  // by 0.0 keeps it.
  const std::vector<Case> cases = {
      {"nothing", {}, {}, "Без прямого урона"},
      {"burn only", {debuff(7, "burn")}, {burn}, "Поджог 3 с"},
      {"burn listed but not laid", {}, {burn}, "Без прямого урона"},
      {"soaked 0.3", {hit(7, 0, 50, 0.3)}, {}, "В щит 1"},
      {"one target", {hit(7, 12.5)}, {}, "\u221213 HP"},
      {"several hits", {hit(7, 5), hit(7, 5.4)}, {}, "\u221210 HP (2 удара)"},
      {"four", {hit(7, 10), hit(8, 10), hit(9, 10), hit(10, 10)}, {}, "4 цели   \u221240 HP"},
      {"five", {hit(7, 10), hit(8, 10), hit(9, 10), hit(10, 10), hit(11, 0.2)}, {}, "5 целей   \u221240 HP"},
      {"dots and other sources", {dot, relic}, {}, "Без прямого урона"},
      {"delay when alive", {hit(7, 10)}, {delay}, "\u221210 HP  \u00b7  Атака позже на 1,50 с"},
      {"no delay after a kill", {hit(7, 10, 0.0)}, {delay}, "\u221210 HP"},
      {"delay keeps the earliest hit's flag", {hit(7, 5, 4.0), hit(7, 4, 0.0)}, {delay},
       "\u22129 HP (2 удара)  \u00b7  Атака позже на 1,50 с"},
      {"no delay without a hit", {}, {delay}, "Без прямого урона"},
  };
  for (const Case& c : cases) {
    const Described d = describe(c.body, caster_side(c.actions));
    EXPECT_EQ(d.text, c.text) << c.name;
    EXPECT_TRUE(d.breakdown.heroes.empty() && d.breakdown.hits == 0) << c.name << ": no sim, no breakdown";
  }
}

TEST(VelkorHudDescribe, AnotherUltimateOrAnotherTimeEndsTheWindow) {
  BattleEvent earlier = hit(7, 40);
  earlier.time = NOW - 0.5;
  // The other side's ult at index 2 closes the window, so the 10 before it is left out and the
  // total is 20, not 30.
  const std::vector<BattleEvent> events = {cast(),  hit(7, 10), ult(1, 2), hit(8, 20), ult()};
  std::vector<int> recipients;
  UltBreakdown breakdown;
  EXPECT_EQ(VelkorHud::describe(events, 4, caster_side(), nullptr, recipients, breakdown), "\u221220 HP");
  EXPECT_EQ(recipients, std::vector<int>{8});
  // The earlier hit stands between the cast and the ult but carries another time, so its 40 is not
  // added.
  EXPECT_EQ(describe({earlier, hit(8, 20)}, caster_side()).text, "\u221220 HP");
}

TEST(VelkorHudDescribe, ElowensPoisonedUnitsAreRecipients) {
  const Described d = describe({debuff(7, "poison"), debuff(8, "poison"), debuff(8, "poison"), hit(9, 15)},
                               caster_side({}, "elowen"));
  // Poisoned units come first, in the reverse of their batch order and without repeats, then the
  // unit that was hit. For another hero, poison alone makes no recipient.
  EXPECT_EQ(d.recipients, (std::vector<int>{8, 7, 9}));
  const Described other = describe({debuff(7, "poison"), hit(9, 15)}, caster_side());
  EXPECT_EQ(other.recipients, std::vector<int>{9});
}

TEST(VelkorHudDescribe, CasterHealShieldSummonAndRewind) {
  BattleEvent heal = at_now(EventType::heal);
  heal.uid = CASTER;
  // A heal or shield is credited through the ultimate's name as its source and the caster's uid;
  // the copy for uid 5 fails the second condition, so the text says 12 and not 25.
  heal.source = std::string(ULT);
  heal.amount = 12.9;
  BattleEvent foreign_heal = heal;
  foreign_heal.uid = 5;
  BattleEvent shield = at_now(EventType::shield);
  shield.uid = CASTER;
  shield.source = std::string(ULT);
  shield.amount = 30;
  BattleEvent summon = at_now(EventType::summon);
  summon.side = 0;
  ActionRecord rewind = action("rewind");
  rewind.seconds = 2.9;
  // Rewind is listed twice but must appear once. Its 2.9 seconds show as 2 and the heal of 12.9 as
  // 12: these are cut down, unlike the losses, which are rounded.
  BattleSide side = caster_side({action("summon"), rewind, rewind});
  // The rewind text needs an active that is not triggered by mana, so the side gets a default one.
  side.actives.emplace_back();
  EXPECT_EQ(describe({heal, foreign_heal, shield, summon}, side).text,
            "Призван дух  \u00b7  Перезарядка до \u22122 с  \u00b7  Лечение +12  \u00b7  Щит +30");
  side.actives.front().mana_trigger = true;  // only a ritual: nothing to rewind
  // A returning spirit is not reported as summoned, so with the rewind gone as well no part is
  // left to show.
  summon.returning = true;
  EXPECT_EQ(describe({summon}, side).text, "Без прямого урона");
}

TEST(VelkorHudDescribe, ClassifiedFormsNamesAndBreakdown) {
  FieldSim sim;
  const int caster = sim.add(0, "Игнис", true);
  const int enemy = sim.add(1, "Слива", true);
  const int wolf = sim.add(1, "Волк", false);
  const int bear = sim.add(1, "Медведь", false);
  // The builders use CASTER as a fixed uid, so the caster must be the first unit added for the
  // batch and the simulation to agree.
  ASSERT_EQ(caster, CASTER);

  const Described summon = describe({hit(wolf, 10), hit(wolf, 10), hit(wolf, 10)}, caster_side(), &sim);
  EXPECT_EQ(summon.text, "Волк  \u221230 HP (3 удара)");
  EXPECT_EQ(summon.breakdown.pets, 1);
  EXPECT_DOUBLE_EQ(summon.breakdown.pet_loss, 30);
  EXPECT_EQ(summon.breakdown.hits, 3);

  // One hit split between the enemy and its guard: 20 is lost by the hero and 5 by the bear, while
  // the absorbed 4 and 1 add up to 5 in the breakdown.
  BattleEvent guarded = hit(enemy, 20, 60.0, 4);
  guarded.guard_uid = bear;
  guarded.guard_loss = 5;
  guarded.guard_absorbed = 1;
  ActionRecord burn = action("burn");
  burn.duration = 3;
  const Described shared = describe({guarded, debuff(enemy, "burn")}, caster_side({burn}), &sim);
  EXPECT_EQ(shared.text, "Герой \u221220   Существо \u22125  \u00b7  Поджог 3 с");
  EXPECT_EQ(shared.recipients, std::vector<int>{enemy});  // guards are never recipients
  // The 1 is the side the enemy was added on, not its uid, as uid 1 belongs to the caster.
  EXPECT_EQ(shared.breakdown.heroes, std::vector<int>{1});
  EXPECT_EQ(shared.breakdown.pets, 1);
  EXPECT_DOUBLE_EQ(shared.breakdown.hero_loss, 20);
  EXPECT_DOUBLE_EQ(shared.breakdown.pet_loss, 5);
  EXPECT_DOUBLE_EQ(shared.breakdown.absorbed, 5);
  ASSERT_EQ(shared.breakdown.extra.size(), 1u);
  EXPECT_EQ(shared.breakdown.extra[0], "Поджог 3 с");

  // A lone victim is called by its name; two creatures share a plural word and their losses are
  // summed.
  EXPECT_EQ(describe({hit(enemy, 25)}, caster_side(), &sim).text, "Слива  \u221225 HP");
  EXPECT_EQ(describe({hit(wolf, 5), hit(bear, 6)}, caster_side(), &sim).text, "Существа  \u221211 HP");

  // A victim the simulation does not know ends classification: plain forms, no breakdown.
  const Described lost = describe({hit(wolf, 5), hit(99, 6)}, caster_side(), &sim);
  EXPECT_EQ(lost.text, "2 цели   \u221211 HP");
  EXPECT_EQ(lost.breakdown.hits, 0);
  EXPECT_TRUE(lost.breakdown.extra.empty());
}

}  // namespace
}  // namespace velkor
