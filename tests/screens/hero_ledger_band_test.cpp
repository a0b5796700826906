// The attribute band over a real offline seat, built with plain panels and
// labels: the first mount, the flash after a purchase, the offer previews
// and their cache, and the choice of cells.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/gui_fixture.h"
#include "engine/label.h"
#include "engine/panel.h"
#include "kit/audio_fx.h"
#include "kit/fake_audio_service.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "run/session_fixture.h"
#include "screens/hero_ledger.h"
#include "screens/hero_stats.h"
#include "screens/review_sheet.h"

namespace velkor {
namespace {

using engine::Color;
using engine::Rect2;

// Position and size are set while the node is still owned here. The parent then takes ownership,
// and the returned pointer is only borrowed: it dangles once the parent's children are cleared.
template <typename T>
T* placed(engine::Control& parent, std::unique_ptr<T> node, Rect2 rect) {
  node->set_position(rect.position);
  node->set_size(rect.size);
  return parent.add_child(std::move(node));
}

// Supplies the drawing callbacks that the band uses in place of the real view, so a test can read
// the resulting labels and cells directly. The band object outlives its nodes: a remount rebuilds
// the nodes but keeps the last snapshot, and that is what makes a flash possible.
class HeroLedgerBandTest : public engine::GuiFixture {
 protected:
  HeroLedgerBandTest() {
    engine::Theme::set_project_default(UiKit::build_theme());
    audio = add<FakeAudioService>();
    view_root = add<engine::Control>("View");
    view.parent = view_root;
    view.plate = [](engine::Control& parent, Rect2 r, Color fill, Color edge, int radius, int border) {
      auto panel = std::make_unique<engine::Panel>();
      panel->set_style_box_override("panel", UiKit::style_no_pad(fill, edge, radius, border));
      return placed(parent, std::move(panel), r);
    };
    view.txt = [](engine::Control& parent, std::string_view text, Rect2 r, int px, Color colour) {
      return placed(parent, UiKit::label(text, px, colour), r);
    };
    view.button = [](engine::Control& parent, std::string_view text, Rect2 r, std::function<void()> action) {
      auto button = UiKit::quiet_button(text);
      // An empty std::function would throw when called, so a button without an action is left
      // unconnected.
      if (action) button->pressed.connect(std::move(action));
      return placed(parent, std::move(button), r);
    };
    // Returns the wanted size unchanged, so font sizes in these tests do not depend on how wide
    // the text is.
    view.fit = [](engine::Label&, int px, int) { return px; };
    view.show_attributes = [this] { ++opened; };
    session = test::started_session(7);
  }

  // Clears the view as the large-card view does before each mount.
  void remount() {
    // The old nodes must go first, or find_child could return one from the earlier mount. The
    // single step afterwards starts any tweens but does not finish them.
    UiKit::clear_children(*view_root);
    band.mount(view, session);
    driver.step();
  }
  std::string number(int i) const { return band.cells[static_cast<std::size_t>(i)].number->text(); }
  Color tint(int i) const { return band.cells[static_cast<std::size_t>(i)].number->font_color(); }
  // Maps a stat id to its cell through the order in band.shown. It gives -1 for an id that is not
  // shown, so callers that index with the result must ask for a shown one.
  int cell_of(std::string_view id) const {
    for (std::size_t i = 0; i < band.shown.size(); ++i) {
      if (band.shown[i] == id) return static_cast<int>(i);
    }
    return -1;
  }
  // The first offer the seat can buy whose purchase changes a shown number.
  int changing_offer() const {
    const std::vector<ShopOffer> offers = session.get_player().shop_offers;
    for (int i = 0; i < static_cast<int>(offers.size()); ++i) {
      if (offers[static_cast<std::size_t>(i)].mystery || !session.offer_state(i).available) continue;
      if (!HeroLedger::forecast(session, offers[static_cast<std::size_t>(i)].skill_id).empty()) return i;
    }
    return -1;
  }

  FakeAudioService* audio = nullptr;
  engine::Control* view_root = nullptr;
  BandView view;
  HeroLedger band;
  GameSession session;
  int opened = 0;
};

TEST_F(HeroLedgerBandTest, TheFirstMountShowsTheBaseNumbersInIvoryWithoutFlash) {
  remount();
  ASSERT_NE(view_root->find_child("Attributes"), nullptr);
  ASSERT_EQ(band.cells.size(), 5u);
  EXPECT_EQ(band.shown[0], "atk");
  EXPECT_EQ(band.shown[1], "hp");
  EXPECT_EQ(band.shown[2], "mana");
  const StatSnapshot now = HeroStats::snapshot(session.get_player(), session.active_schools);
  EXPECT_EQ(number(1), now.row("hp")->value);
  for (std::size_t i = 0; i < band.shown.size(); ++i) EXPECT_EQ(tint(static_cast<int>(i)), UiKit::GOLD_2);
  // There is no earlier snapshot to compare with on a first mount, so nothing counts as changed.
  EXPECT_TRUE(band._flash.empty());
  EXPECT_TRUE(band._tweens.empty());
  EXPECT_EQ(band.snapshots_taken, 1) << "a mount takes exactly one snapshot";
  auto* cell = band.cells[1].box;
  EXPECT_EQ(as_string(cell->get_meta("stat"), ""), "hp");
  const Value detail = cell->get_meta(HeroLedger::DETAIL);
  ASSERT_TRUE(detail.is_array());
  EXPECT_EQ(as_string(detail[0], ""), now.row("hp")->label + "   ·   " + now.row("hp")->value);
  // The ult mark shares the mana cell with the number and gives way when the text is longer than
  // five. The length is in bytes, so a Cyrillic letter counts as two.
  EXPECT_EQ(band.cells[2].ult->is_visible(), number(2).size() <= 5);
  EXPECT_FALSE(band.cells[0].ult->is_visible());
  view_root->find_child_as<engine::Button>("AllStats")->pressed.emit();
  EXPECT_EQ(opened, 1);
}

TEST_F(HeroLedgerBandTest, AMountAfterAPurchaseFlashesTheChangedCellsAndKeepsTheirTint) {
  remount();
  const int slot = changing_offer();
  ASSERT_GE(slot, 0);
  ASSERT_TRUE(session.buy_offer(slot).ok);
  remount();
  ASSERT_FALSE(band._flash.empty());
  bool flashed = false;
  for (std::size_t i = 0; i < band.shown.size(); ++i) {
    // The flash map is keyed by stat id and may hold stats that have no cell, so a miss is
    // skipped. The flag then proves that at least one visible cell did flash.
    const auto change = band._flash.find(band.shown[i]);
    if (change == band._flash.end()) continue;
    flashed = true;
    EXPECT_EQ(tint(static_cast<int>(i)), *Color::from_html(change->second.tint)) << band.shown[i];
    // One step after the mount the tween is still under way, so the scale is above 1; after the
    // 0.6 seconds run below it must be back at exactly 1.
    EXPECT_GT(band.cells[i].number->scale().x, 1.0);
  }
  EXPECT_TRUE(flashed);
  EXPECT_FALSE(band._tweens.empty());
  driver.run_for(0.6);
  for (const BandCell& cell : band.cells) EXPECT_DOUBLE_EQ(cell.number->scale().x, 1.0);
  // The next mount without a change flashes nothing.
  remount();
  EXPECT_TRUE(band._flash.empty());
  EXPECT_TRUE(band._tweens.empty());
}

TEST_F(HeroLedgerBandTest, NoFlashUnderReducedEffects) {
  // The setting goes in through the fake service and is read back through AudioFX, which confirms
  // that both see the same state. It stops only the movement: the changed stats are still recorded
  // in _flash, while no tween is created.
  audio->set_reduced_effects(true);
  ASSERT_TRUE(AudioFX::reduced_effects());
  remount();
  const int slot = changing_offer();
  ASSERT_GE(slot, 0);
  ASSERT_TRUE(session.buy_offer(slot).ok);
  remount();
  EXPECT_FALSE(band._flash.empty());
  EXPECT_TRUE(band._tweens.empty());
}

TEST_F(HeroLedgerBandTest, OffersPreviewOnceAndRefusedOnesLeaveTheBand) {
  remount();
  const int slot = changing_offer();
  ASSERT_GE(slot, 0);
  // These are copies, because preview() rewrites the cells and may change which stats they show.
  // They serve as the reference for the restored band.
  const std::vector<std::string> before = band.shown;
  const std::string atk = number(0);
  band.preview(view, session, slot);
  // One snapshot comes from the mount and one from this first preview.
  EXPECT_EQ(band.snapshots_taken, 2);
  EXPECT_EQ(band._forecasts.size(), 1u);
  bool shows_change = false;
  for (std::size_t i = 0; i < band.shown.size(); ++i) {
    // A changed stat reads like \"20 → 32\" and a stat that was absent before reads like \"+32\",
    // so either mark proves a preview. rfind with position 0 tests only the start of the text.
    if (band.cells[i].number->text().find("→") != std::string::npos ||
        band.cells[i].number->text().rfind("+", 0) == 0) {
      shows_change = true;
    }
  }
  EXPECT_TRUE(shows_change);
  band.preview(view, session, slot);
  EXPECT_EQ(band.snapshots_taken, 2) << "a second hover is served from the cache";
  // Drawing again without a preview brings back the current numbers, since the preview never
  // replaced the band's own snapshot.
  band.display(view);
  EXPECT_EQ(band.shown, before);
  EXPECT_EQ(number(0), atk);

  // Out of range, mystery, sold and unaffordable offers change nothing.
  TournamentSeat& seat = session.participants[static_cast<std::size_t>(session.player_id)];
  std::vector<ShopOffer> offers = seat.shop_offers;
  ASSERT_GE(offers.size(), 3u);
  // One reason for refusal per index: 0 is a mystery, 1 is sold, 2 cannot be paid for with no
  // gold, and -1 and 99 lie outside the list. The edited copy has to be written back to the seat
  // to take effect.
  offers[0].mystery = true;
  offers[1].sold = true;
  seat.shop_offers = offers;
  seat.gold = 0;
  for (int refused : {-1, 0, 1, 2, 99}) {
    band.preview(view, session, refused);
    EXPECT_EQ(band.shown, before) << refused;
  }
  // Refused offers are turned away before a snapshot is taken, so the count stays where the
  // accepted preview left it.
  EXPECT_EQ(band.snapshots_taken, 2);
}

StatRow row(std::string id, std::string label, std::string value) {
  StatRow r;
  r.id = std::move(id);
  r.label = std::move(label);
  r.value = std::move(value);
  return r;
}

// In the first case the second row labelled \"Лечение\" is dropped although its id differs. In the
// last, seven rows compete for five cells: armor and period are taken ahead of crit and dodge,
// even though crit stands earlier in the rows.
TEST_F(HeroLedgerBandTest, CellsTakeDistinctLabelsAndHideTheRest) {
  remount();
  struct Case {
    std::vector<StatRow> rows;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {{row("atk", "Атака", "10"), row("hp", "Здоровье", "100"), row("mana", "Мана", "5"),
        row("heal", "Лечение", "+3"), row("heal:ice_shard", "Лечение", "+4")},
       {"atk", "hp", "mana", "heal"}},
      {{row("atk", "Атака", "10"), row("hp", "Здоровье", "100")}, {"atk", "hp"}},
      {{row("atk", "Атака", "10"), row("hp", "Здоровье", "100"), row("mana", "Мана", "5"),
        row("crit", "Крит", "5%"), row("armor", "Броня", "3"), row("period", "Интервал", "1 с"),
        row("dodge", "Уклонение", "2%")},
       {"atk", "hp", "mana", "armor", "period"}},
  };
  for (const Case& c : cases) {
    // Writes the snapshot straight into the band and clears the flash, so display() is tested
    // alone, without a session or a comparison.
    band.current = StatSnapshot{c.rows, {}, "", 1};
    band._flash.clear();
    band.display(view);
    EXPECT_EQ(band.shown, c.shown);
    for (std::size_t i = 0; i < band.cells.size(); ++i) {
      // Cells are reused between cases rather than rebuilt. With two rows, cells 2 to 4 are
      // hidden, and the next case needs them visible again.
      EXPECT_EQ(band.cells[i].box->is_visible(), i < c.shown.size()) << i;
    }
  }
}

TEST_F(HeroLedgerBandTest, TitlesNameTheOriginOfEffects) {
  remount();
  StatRow heal = row("heal", "Лечение", "+3");
  heal.source = "ice_shard";
  StatRow own = row("poison", "Яд", "+1");
  own.source = "_hero_passive";
  band.current = StatSnapshot{{row("atk", "Атака", "1"), row("hp", "Здоровье", "2"), row("mana", "Мана", "3"), heal, own},
                              {},
                              "",
                              1};
  band.display(view);
  const std::string ice = GameDatabase::skill("ice_shard").name;
  const std::string title = band.cells[static_cast<std::size_t>(cell_of("heal"))].title->text();
  // Only the label and the separator are fixed; what follows may be the full card name or a
  // shortened one.
  EXPECT_TRUE(title == "Лечение · " + ice || title.rfind("Лечение · ", 0) == 0) << title;
  EXPECT_EQ(band.cells[static_cast<std::size_t>(cell_of("poison"))].title->text(), "Яд") << "the hero is not named";
}

TEST_F(HeroLedgerBandTest, SavesTheBandForReview) {
  // Recording has to start before the mount, so that the drawing of the new nodes reaches the
  // canvas.
  engine::Canvas& canvas = record_drawing();
  remount();
  expect_clean_sheet(canvas, app.tree(), "hero_ledger_band.png");
}

}  // namespace
}  // namespace velkor
