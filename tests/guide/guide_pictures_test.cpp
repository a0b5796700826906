// Pictures of the duel review's three sections, the own-battles page and the
// skill detail, each asserted to show its texts cleanly and kept for people to
// look at (build/<preset>/tests/guide/guide_*.png).
#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "battle/battle_engine.h"
#include "clean_picture.h"
#include "engine/canvas.h"
#include "engine/font_library.h"
#include "engine/label.h"
#include "engine/recording_backend.h"
#include "engine/sdl_render_backend.h"
#include "engine/theme.h"
#include "guide/guide.h"
#include "guide/guide_page_fixture.h"
#include "kit/ui_kit.h"
#include "run/practice_stats.h"
#include "run/tournament_seat.h"
#include "run/session_fixture.h"
#include "shop/guide_shop_panels.h"

namespace velkor {
namespace {

// Draws the guide with the game's own theme and fonts, since a picture is only worth judging with
// the real text sizes. Theme settings are global, so the earlier ones are saved in SetUp and put
// back in TearDown.
class GuidePictures : public test::GuidePageFixture {
 protected:
  void SetUp() override {
    // The base comes first: it creates the screen and remembers the environment's data folder,
    // which picture() needs for its output path.
    GuidePageFixture::SetUp();
    _previous_theme = engine::Theme::project_default();
    _previous_font = engine::Theme::fallback_font();
    _previous_bold = engine::Theme::fallback_bold_font();
    engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
    engine::Theme::set_fallback_bold_font(engine::FontLibrary::shared().body(700));
    engine::Theme::set_project_default(UiKit::build_theme());
    auto canvas = std::make_unique<engine::Canvas>(std::make_unique<engine::RecordingBackend>());
    // The app takes ownership of the canvas below, so a plain pointer is kept for rendering later.
    _canvas = canvas.get();
    app.set_painter(std::move(canvas));
  }
  void TearDown() override {
    engine::Theme::set_project_default(_previous_theme);
    engine::Theme::set_fallback_font(_previous_font);
    engine::Theme::set_fallback_bold_font(_previous_bold);
    // The base is taken down last, the reverse of SetUp.
    GuidePageFixture::TearDown();
  }

  // Renders the tree, asserts that its texts sit cleanly and keeps the picture.
  void picture(std::string_view name) {
    // Two steps run before the frame is taken, so that work one step leaves for the next is in the
    // picture.
    driver.step();
    driver.step();
    const engine::Image frame = engine::SdlRenderBackend::render(*_canvas, app.tree());
    // Pictures go beside the data folder named by the environment: with out/guide/data they land
    // in out/guide. If none was set, the system's temporary folder is used.
    const std::filesystem::path folder_out = previous_data.empty() ? std::filesystem::temp_directory_path()
                                                                    : std::filesystem::path(previous_data).parent_path();
    test::expect_clean_picture(app.root(), frame, folder_out / ("guide_" + std::string(name) + ".png"));
  }

 private:
  // Shared ownership keeps the earlier theme and fonts alive while the replacements are in use.
  std::shared_ptr<engine::Theme> _previous_theme;
  std::shared_ptr<const engine::Font> _previous_font;
  std::shared_ptr<const engine::Font> _previous_bold;
  engine::Canvas* _canvas = nullptr;
};

// The texts of the labels under the node named `name`, in tree order.
std::vector<std::string> texts_under(engine::Node& root, std::string_view name) {
  std::vector<std::string> out;
  engine::Node* box = root.find_child(name);
  // A missing node gives an empty list, so a caller that looks for a text in it fails instead of
  // crashing.
  if (box == nullptr) return out;
  box->visit([&](engine::Node& node) {
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) out.push_back(label->text());
    // Returning true lets the walk go on into the rest of the tree.
    return true;
  });
  return out;
}

// A duel of a player who owns damage cards: the sources section lists the
// player's first page of sources, cards among them, by name.
TEST_F(GuidePictures, TheReviewSectionsOfARealDuel) {
  GameSession session = test::started_session(11);
  // The cards must be handed out before the battle is created, or they could not show up among its
  // damage sources.
  test::give_damage_cards(session);
  auto engine = session.create_player_battle();
  session.finish_round(engine->simulate_to_end());
  session.remember_duel();
  auto* guide = screen->add_new<Guide>();
  guide->open("history", &session);
  for (std::string_view section : {"summary", "sources", "journal"}) {
    guide->_duel_section(section);
    picture(section);
    // All three sections are pictured, but only this one has the column whose names are compared
    // below.
    if (section != "sources") continue;
    const DuelRecord& duel = session.history.back();
    // The player's side is looked up through my_side instead of being taken as the first.
    const Value& mine = duel.sides[static_cast<std::size_t>(duel.my_side)];
    const std::vector<std::string> shown = texts_under(*guide, "MySources");
    int cards = 0;
    for (const Value& source : get_array(mine, "sources")) {
      // The column shows at most eight sources at a time, so the ninth and later ones are not
      // expected in it.
      if (cards + 1 > 8) break;  // the first page
      const std::string name = get_string(source, "name", "");
      EXPECT_NE(std::find(shown.begin(), shown.end(), name), shown.end()) << name;
      ++cards;
    }
    // Without this a duel that recorded no sources would pass, as the loop would check nothing.
    EXPECT_GT(cards, 0);
  }
}

// Nine varied rows fill the page: every third one is a team fight, the heroes take turns, odd rows
// are wins and the times lie an hour apart.
TEST_F(GuidePictures, TheOwnBattlesPage) {
  const std::array<std::string_view, 3> heroes = {"ignis", "vesna", "solan"};
  for (int i = 0; i < 9; ++i) {
    PracticeRow row;
    row.stamp = "duel-17700000" + std::to_string(i) + "-1";
    row.at = 1770000000 + i * 3600;
    row.mode = i % 3 == 2 ? "team" : "duel";
    row.hero = std::string(heroes[static_cast<std::size_t>(i % 3)]);
    row.rival = "Соперник " + std::to_string(i);
    row.round = i + 1;
    row.wins = i % 2;
    row.seconds = 30.0 + i;
    row.damage = 500 + 40 * i;
    ASSERT_EQ(PracticeStats::store_record(row), Error::ok);
  }
  screen->add_new<Guide>()->open("practice");
  picture("practice");
}

TEST_F(GuidePictures, TheSkillDetailInAndOutOfARunAndTheComparison) {
  // The second fire card is the one on offer. The build below takes the first card of each school,
  // so the offered card is not already owned.
  const std::string card = GameDatabase::skills_for_school("fire").at(1);
  screen->add_new<Guide>()->open("detail", nullptr, card);
  picture("detail_codex");
  // Removes the first guide, or both would be on the screen in the next picture.
  UiKit::clear_children(*screen);

  GameSession session = test::started_session(11);
  TournamentSeat& seat = session.participants[static_cast<std::size_t>(session.player_id)];
  seat.gold = 120;
  seat.level = GameDatabase::MAX_LEVEL;
  seat.build.clear();
  for (std::string_view school : GameDatabase::SCHOOL_ORDER) {
    // Takes one card per school until the slots of the highest level are used up. A full build is
    // the case in which a new card has to replace an old one.
    if (static_cast<int>(seat.build.size()) == GameDatabase::slots_for_level(GameDatabase::MAX_LEVEL)) break;
    BuildEntry entry;
    entry.id = GameDatabase::skills_for_school(school).front();
    entry.branch = 0;
    seat.build.push_back(entry);
  }
  session.active_schools.assign(GameDatabase::SCHOOL_ORDER.begin(), GameDatabase::SCHOOL_ORDER.end());
  seat.shop_offers = {ShopOffer::card(card)};
  const GuideShopPanels shop_panels;
  auto* guide = screen->add_new<Guide>(&shop_panels);
  // The listener does nothing, but it has to be there: without one the guide treats the run as
  // read-only and its decisions are off.
  guide->action.connect(*screen, [](std::string, std::string) {});
  // The last argument is the position in the shop's offers, and 0 is the single offer set above.
  guide->open("detail", &session, card, 0);
  picture("detail_offer");
  guide->_page("replace");
  picture("replace");
  // Compares the offered card with the first one in the build.
  guide->_compare(seat.build.front().id);
  EXPECT_EQ(guide->_active, "compare");
  picture("compare");
}

}  // namespace
}  // namespace velkor
