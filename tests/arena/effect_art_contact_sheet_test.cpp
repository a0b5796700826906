// Draws the school seals, the impact art and the affinity and living guard
// glyphs into screenshots/arena/ (school_seals.png, impact_art.png,
// affinity_guard.png) for people to look at. No stored picture is compared
// (software rendering differs from the GPU's); what is checked is that
// every drawing is painted in its cell.
#include <gtest/gtest.h>

#include "arena/recorded_sheet.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string_view>

#include "arena/affinity_fx.h"
#include "arena/arena_harness.h"
#include "arena/impact_art.h"
#include "arena/living_guard.h"
#include "arena/school_seal.h"
#include "arena/strike_trails.h"
#include "battle/battle_event.h"
#include "engine/canvas.h"
#include "engine/font_library.h"
#include "engine/recording_backend.h"
#include "engine/theme.h"

namespace velkor {
namespace {

using engine::Color;
using engine::Vec2;
using Kind = ArenaEffect::Kind;

using test::write_sheet;

// Draws each entry of the tint table twice, in full and in simple form, by calling the head
// painters directly instead of running a strike.
TEST(EffectArtContactSheet, StrikeHeads) {
  std::vector<std::pair<std::string, Vec2>> heads;
  const engine::Image sheet = write_sheet("strike_heads.png", [&](engine::Canvas& canvas) {
    for (std::size_t i = 0; i < StrikeTrails::TINT.size(); ++i) {
      const std::string_view id = StrikeTrails::TINT[i].first;
      // An id without a tint falls back to white, so it still gets a visible head.
      const Color col = StrikeTrails::tint(id).value_or(Color::white());
      const bool wave = StrikeTrails::is_wave(id);
      for (const bool simple : {false, true}) {
        // Eight ids to a row, with the simple form 170 below the full one. The division i / 8 is
        // done in whole numbers before the cast: i = 9 lands in column 1 of row 1, at x 380 and y
        // 470, or 640 when simple.
        const Vec2 at(150.0 + 230.0 * (i % 8), 120.0 + 350.0 * static_cast<double>(i / 8) + (simple ? 170.0 : 0.0));
        StrikeTrails::_halo(canvas, at - Vec2(30, 0), 80, col.with_alpha(0.22f));
        if (wave) {
          StrikeTrails::_wave_head(canvas, id, at, Vec2(1, 0), 0.4, 1.0, 1.0, 1.0, col, simple);
        } else {
          StrikeTrails::_projectile(canvas, id, at, Vec2(1, 0), 0.4, 1.0, 1.0, col, simple);
        }
        // Positions are noted while drawing, so the check below can run only after write_sheet has
        // returned.
        heads.emplace_back(std::string(id) + (simple ? " simple" : ""), at);
      }
    }
  });
  // Each head is lit above the dim halo under it.
  for (const auto& [name, at] : heads) {
    // The halo is painted at alpha 0.22, so the 0.55 threshold is there to keep it from passing
    // for a head.
    EXPECT_GE(test::lit_pixels(sheet, test::around(at, 70, 50), 0.55f), 40) << name << " shows no head";
  }
}

TEST(EffectArtContactSheet, SchoolSeals) {
  constexpr std::array<std::string_view, 10> SCHOOLS = {"fire",      "ice",   "poison", "shadow",  "light",
                                                        "lightning", "necro", "blood",  "tactics", "velkor"};
  // Runs parallel to SCHOOLS: both are read with the same index, so a school added or moved needs
  // its hue at the same place.
  constexpr std::array<Color, 10> HUES = {Color::hex(0xff7a3cff), Color::hex(0x8fe3ffff), Color::hex(0x9be25aff),
                                          Color::hex(0xa883ffff), Color::hex(0xffe08aff), Color::hex(0x62c0ffff),
                                          Color::hex(0x7fe0b0ff), Color::hex(0xff5a6eff), Color::hex(0xe9c07aff),
                                          Color::hex(0xd7c4ffff)};
  std::vector<test::SheetCell> cells;
  const engine::Image seals = write_sheet("school_seals.png", [&](engine::Canvas& canvas) {
    // Five schools to a row, with three drawings each. School 7 has column 2 of row 1: its large
    // seal is at (960, 430) and the small pair is centred on (960, 910), 88 to either side.
    for (std::size_t i = 0; i < SCHOOLS.size(); ++i) {
      const double column = 190.0 + 385.0 * (i % 5);
      const double row = static_cast<double>(i / 5);
      SchoolSeal::draw(canvas, Vec2(column, 150.0 + 280.0 * row), SCHOOLS[i], HUES[i], 0.5, 149.0, false);
      // Below: its reduced form, and the seal still opening.
      const Vec2 small(column, 720.0 + 190.0 * row);
      SchoolSeal::draw(canvas, small - Vec2(88, 0), SCHOOLS[i], HUES[i], 0.5, 80.0, true);
      // Progress 0.1 catches the seal while it opens; the other two are drawn at 0.5.
      SchoolSeal::draw(canvas, small + Vec2(88, 0), SCHOOLS[i], HUES[i], 0.1, 80.0, false);
      const std::string school(SCHOOLS[i]);
      cells.push_back({school, test::around(Vec2(column, 150.0 + 280.0 * row), 74, 74)});
      cells.push_back({school + " reduced", test::around(small - Vec2(88, 0), 40, 40)});
      cells.push_back({school + " opening", test::around(small + Vec2(88, 0), 40, 40)});
    }
  });
  test::expect_painted(seals, cells, 400);
}

TEST(EffectArtContactSheet, ImpactArt) {
  std::vector<test::SheetCell> cells;
  const engine::Image impacts = write_sheet("impact_art.png", [&](engine::Canvas& canvas) {
    const std::array<Kind, 4> kinds = {Kind::guard, Kind::shatter, Kind::evade, Kind::fusion};
    const std::array<double, 4> progress = {0.15, 0.35, 0.6, 0.85};
    for (std::size_t row = 0; row < kinds.size(); ++row) {
      // One row for each kind. Columns 0 to 3 show four moments facing right, and columns 4 and 5
      // face left at progress 0.4, where 5 also passes true as the last argument.
      for (std::size_t column = 0; column < 6; ++column) {
        ArenaEffect fx;
        fx.kind = kinds[row];
        fx.pos = Vec2(180.0 + 300.0 * column, 140.0 + 260.0 * row);
        fx.dir = column < 4 ? 1 : -1;
        fx.color = row == 2 ? Color::hex(0xffd879ff) : (row == 3 ? Color::hex(0xff7320ff) : ImpactArt::WARD);
        fx.partner = Color::hex(0x58baffff);
        // The column test also guards the array, which has just four entries for six columns.
        const double t = column < 4 ? progress[column] : 0.4;
        ImpactArt::draw(canvas, fx, t, false, column == 5);
        cells.push_back({"impact " + std::to_string(row) + " at " + std::to_string(column), test::around(fx.pos, 120, 110)});
      }
    }
  });
  test::expect_painted(impacts, cells, 400);
}

TEST(EffectArtContactSheet, AffinityAndGuard) {
  engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
  arena_test::ArenaHarness h("ignis", "kage", 42, {"ignis", "kage"});
  // Set again once the harness is built, so that the drawing below uses the body font whatever the
  // setup did to the fallback.
  engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
  ArenaView& view = *h.view;
  const int ally = h.hero(0).uid;
  const int enemy = h.hero(1).uid;
  // Fixed places instead of the arena's own layout: the rectangles checked at the end are built
  // around them. The ally at x 360, for example, lies in the middle of the heal cell, which spans
  // 210 to 510.
  h.view->placed[ally] = Vec2(360, 900);
  h.view->placed[enemy] = Vec2(1000, 900);
  h.view->placed[9001] = Vec2(150, 940);
  VisibleUnit shown(h.hero(1));
  shown.shield = 30.0;
  view._visible_state[enemy] = shown;
  AffinityFx::attach(view, ally, "heal");
  AffinityFx::attach(view, enemy, "shield");
  BattleEvent hit(EventType::damage);
  hit.uid = ally;
  // Must match the uid placed above, since the link is expected to start at that familiar.
  hit.guard_uid = 9001;
  hit.guard_loss = 23.6;
  LivingGuard::attach(view, hit);
  // Ages are set by hand, as no time passes here; dividing by the effect's life then gives the
  // progress to paint.
  for (ArenaEffect& fx : view._effects) fx.age = 0.26;
  const engine::Image marks = write_sheet("affinity_guard.png", [&](engine::Canvas& canvas) {
    for (const ArenaEffect& fx : view._effects) {
      if (fx.kind == Kind::affinity) AffinityFx::paint(canvas, view, fx, fx.age / fx.life);
      if (fx.kind == Kind::living_guard) LivingGuard::paint(canvas, view, fx, fx.age / fx.life);
    }
    AffinityFx::bolt(canvas, view, Vec2(1500 + 32, 600 - 305), Vec2(1500, 600), 0.9, 1.0);
    // The same bolt at 1.36 times the size, with its start offset scaled alike: from about
    // (1793.5, 185.2) down to (1750, 600).
    AffinityFx::bolt(canvas, view, Vec2(1750 + 32 * 1.36, 600 - 305 * 1.36), Vec2(1750, 600), 0.9, 1.36);
  });
  // The fallback font is shared state that outlives this test, so later tests in the same process
  // get the fake font.
  engine::Theme::set_fallback_font(engine::fake_font());
  // The heal over the ally, the shield over the enemy, the guard's link from
  // its familiar, and both bolts.
  test::expect_painted(marks,
                       {{"heal", engine::Rect2i(210, 500, 300, 440)},
                        {"shield", engine::Rect2i(850, 500, 300, 440)},
                        {"living guard", engine::Rect2i(60, 700, 400, 300)},
                        {"bolt", engine::Rect2i(1440, 260, 140, 360)},
                        {"large bolt", engine::Rect2i(1680, 150, 160, 470)}},
                       300);
}

}  // namespace
}  // namespace velkor
