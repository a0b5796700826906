/*
 * Checks the candle that sums up the last meeting with a rival and the small drawn tavern signs.
 * The candle test makes duel records from catalogue cards, compares the school and caption
 * computed from them, then inspects Candle controls built directly. The sign test records draw
 * commands instead of pixels, so two sizes of the same sign can be compared command by command.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "engine/canvas.h"
#include "engine/draw_command.h"
#include "engine/recording_backend.h"
#include "kit/ui_kit.h"
#include "shop/tavern_marks.h"
#include "shop/tavern_sign.h"

namespace velkor {
namespace {

using engine::DrawCommand;
using engine::DrawKind;

// The first `count` catalogue cards of a school.
std::vector<BuildEntry> cards_of(std::string_view school, int count) {
  // The result is shorter than count when the school has too few cards. Callers that use front()
  // need at least one card, and the copies case needs two different ones.
  std::vector<BuildEntry> out;
  for (const SkillRecord& skill : GameDatabase::skills()) {
    if (skill.school != school || static_cast<int>(out.size()) >= count) continue;
    BuildEntry entry;
    entry.id = skill.id;
    out.push_back(entry);
  }
  return out;
}

// Round 4 is what the expected captions print as "Раунд 4".
DuelRecord meeting(std::vector<BuildEntry> build) {
  DuelRecord record;
  record.round = 4;
  record.enemy_build = std::move(build);
  return record;
}

TEST(TavernMarks, TheCandleNamesTheLeadingSchoolOfTheLastMeeting) {
  // Both schools come from the catalogue, so the test is not tied to particular names. The loop
  // ends with the last school that differs from the first skill's.
  const std::string fire = GameDatabase::skills().front().school;
  std::string other;
  for (const SkillRecord& skill : GameDatabase::skills()) {
    if (skill.school != fire) other = skill.school;
  }
  ASSERT_FALSE(other.empty());

  std::vector<BuildEntry> tie = cards_of(fire, 2);
  for (const BuildEntry& e : cards_of(other, 2)) tie.push_back(e);
  std::vector<BuildEntry> lead = cards_of(fire, 2);
  lead.push_back(cards_of(other, 1).front());
  // Four entries split two and two, but the first school's pair is one card repeated. Counted by
  // distinct id it is 1 against 2, so the other school leads with "Навыков 2".
  std::vector<BuildEntry> copies = cards_of(fire, 1);
  copies.push_back(copies.front());
  copies.push_back(cards_of(other, 1).front());
  copies.push_back(cards_of(other, 2).back());
  // An id the catalogue lacks has no school to count, which gives "Нет навыков" and not the
  // caption of a tie.
  BuildEntry stranger;
  stranger.id = "no_such_card";

  struct Case {
    std::string label;
    std::optional<DuelRecord> prior;
    std::string school;
    std::string caption;
  };
  const std::string head = "Свеча  ·  Раунд 4  ·  ";
  const Case cases[] = {
      {"never met", std::nullopt, "", "Свеча  ·  Вы ещё не встречались"},
      {"a tie", meeting(tie), "", head + "Нет ведущей школы"},
      {"a leader", meeting(lead), fire, head + GameDatabase::school_name(fire) + "  ·  Навыков 2"},
      {"copies count once", meeting(copies), other, head + GameDatabase::school_name(other) + "  ·  Навыков 2"},
      {"outside the catalogue", meeting({stranger, stranger}), "", head + "Нет навыков"},
  };
  for (const Case& c : cases) {
    const TavernMarks::CandleInfo info = TavernMarks::candle_info(c.prior);
    EXPECT_EQ(info.school, c.school) << c.label;
    EXPECT_EQ(info.caption, c.caption) << c.label;
  }

  // An empty school name selects the NO_LEADER tint, while a known one takes its colour from the
  // catalogue.
  const TavernMarks::Candle orange("");
  EXPECT_EQ(orange.tint(), TavernMarks::Candle::NO_LEADER);
  EXPECT_EQ(orange.name(), "RivalCandle");
  EXPECT_EQ(orange.size(), TavernMarks::Candle::SIZE);
  EXPECT_EQ(orange.mouse_filter(), engine::Control::MouseFilter::ignore);
  const TavernMarks::Candle tinted(fire);
  EXPECT_EQ(tinted.tint(), engine::Color::from_html(GameDatabase::school_color(fire)).value());
}

// Calls draw directly between begin_record and end_record, so no scene tree or frame is needed.
// The commands are copied out because the list is local.
std::vector<DrawCommand> drawn(TavernSign& sign) {
  engine::Canvas canvas(std::make_unique<engine::RecordingBackend>());
  DrawCommand::List list;
  canvas.begin_record(list);
  sign.draw(canvas);
  canvas.end_record();
  return std::vector<DrawCommand>(list.commands().begin(), list.commands().end());
}

TEST(TavernSign, ASignScalesWithItsSizeAndAnUnknownKindDrawsNothing) {
  for (const std::string_view kind : {"ice", "refresh", "level", "book", "coin"}) {
    TavernSign sign;
    sign.configure(kind, 45);
    EXPECT_EQ(sign.size(), engine::Vec2(45, 45)) << kind;
    EXPECT_EQ(sign.custom_minimum_size(), engine::Vec2()) << "the size, not the minimum";
    const std::vector<DrawCommand> small = drawn(sign);
    ASSERT_FALSE(small.empty()) << kind;
    // Only the size changes here and configure is not called again, so the drawing has to follow
    // the current size. From 45 to 90, lengths must double.
    sign.set_size(engine::Vec2(90, 90));
    const std::vector<DrawCommand> large = drawn(sign);
    // Stops the test on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(large.size(), small.size()) << kind;
    for (std::size_t i = 0; i < small.size(); ++i) {
      EXPECT_EQ(large[i].kind, small[i].kind);
      // Width is compared only for stroked shapes; radius and centre are compared for each
      // command.
      const bool stroke = small[i].kind == DrawKind::line || small[i].kind == DrawKind::polyline ||
                          small[i].kind == DrawKind::arc;
      if (stroke) {
        EXPECT_NEAR(large[i].width, 2 * small[i].width, 1e-4) << kind << " " << i;
      }
      EXPECT_NEAR(large[i].radius, 2 * small[i].radius, 1e-9) << kind << " " << i;
      EXPECT_NEAR(large[i].center.x, 2 * small[i].center.x, 1e-9) << kind << " " << i;
    }
  }
  TavernSign coin;
  coin.configure("coin", 45);
  const std::vector<DrawCommand> commands = drawn(coin);
  ASSERT_GE(commands.size(), 3u);
  EXPECT_EQ(commands[1].color, UiKit::SIGN_GOLD);
  // The radius is 17 on a 40-unit design, so at size 45 it is 17 * 45 / 40 = 19.125.
  EXPECT_NEAR(commands[1].radius, 17 * 45 / 40.0, 1e-9);

  TavernSign odd;
  odd.configure("moon", 40);
  EXPECT_TRUE(drawn(odd).empty());
}

}  // namespace
}  // namespace velkor
