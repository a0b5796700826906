// The growth page of one card, on parchment.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "catalog/build_entry.h"
#include "catalog/fork_paths.h"
#include "catalog/game_database.h"
#include "engine/font.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "guide/card_growth.h"
#include "guide/grimoire.h"
#include "guide/growth_table.h"
#include "kit/school_sigil.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"

namespace velkor {

using engine::Color;
using engine::Control;
using engine::Vec2;

namespace {

constexpr double MARGIN = 40;
// The band covers y 150 to 346. Its plates reach further, from 112 to 354, and the three-star
// caption starts at 356, so changing one of these heights means moving the others.
constexpr double BAND_TOP = 150;
constexpr double BAND_HEIGHT = 196;
constexpr double ROW_MAX = 40;
constexpr double LABEL_W = 300;
// The plates start at x 350 and 624. The 44 between them holds the arrow of each row, and the
// second plate ends at 854, inside the right margin at 864.
constexpr double PLATE_X[2] = {MARGIN + LABEL_W + 10, MARGIN + LABEL_W + 10 + 230 + 44};
constexpr double PLATE_W = 230;
constexpr double HEADER_H = 30;
constexpr double PATHS_TOP = 400;
constexpr double PANE_H = 280;
// Two panes of 400 with a gap of 24 fill the width between the margins: they start at x 40 and
// 464. The caption above them repeats the same x formula, so the gap has to change in each place.
constexpr double PANE_W = (Grimoire::W - 2 * MARGIN - 24) / 2;
constexpr Color WARM_GOLD = Color::hex(0xb8862bff);
constexpr Color ICE_BLUE = Color::hex(0x3f87b5ff);
constexpr std::string_view FALLBACK_NOTE = "Эффекты навыка по звёздам";

std::string stars(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text.append("★");
  return text;
}

bool school_in_play(const GameSession& game, std::string_view school) {
  return std::find(game.active_schools.begin(), game.active_schools.end(), school) != game.active_schools.end();
}

// The rows of a band share its height, each up to `most`, centred in it.
struct RowBand {
  double top = 0;
  double height = 0;
};
// Four rows in a room of 196 with most 40 stay 40 high and start 18 below top; seven rows shrink
// to 28 each and fill the room exactly. No rows answers before the division.
RowBand share(std::size_t rows, double top, double room, double most) {
  if (rows == 0) return {top, 0};
  const double height = std::min(most, room / static_cast<double>(rows));
  return {top + (room - height * static_cast<double>(rows)) / 2.0, height};
}

}  // namespace

Grimoire* Grimoire::present(Control& parent, const GameSession* game, std::string_view id, const GrowthTable& data,
                            bool buying) {
  // The page joins parent, which owns it, before it is filled, so the labels made in build look up
  // their fonts under a page that is already attached. The returned pointer is borrowed.
  Grimoire* page = parent.add_new<Grimoire>();
  page->build(game, id, data, buying);
  return page;
}

void Grimoire::build(const GameSession* game, std::string_view id, const GrowthTable& data, bool buying) {
  set_custom_minimum_size(Vec2(W, H));
  set_size(Vec2(W, H));
  // The sheet is added ahead of the texts and plates because it has to lie under them.
  parchment(*this, W, H);
  _word(*this, "Как растёт навык", MARGIN, 26, W - 2 * MARGIN, 46, 30, INK, C, true);

  const std::string note = data.note.empty() ? std::string(FALLBACK_NOTE) : data.note;
  engine::Label* foot = _word(*this, note, MARGIN, 74, W - 2 * MARGIN, 30, 17, RUST);
  foot->set_name("CalculationNote");
  // The limit, 822, is the same width less 2 that fitted_size applies, so this branch is taken
  // just when the one-line fit has failed at SMALLEST_PX. Without a theme font the note stays on
  // one line.
  if (std::shared_ptr<const engine::Font> font = foot->theme_font();
      font && font->width(note, SMALLEST_PX) > W - 2 * MARGIN - 2) {
    // Too long for one line even at the smallest size: two lines, smaller.
    foot->set_font_size(14);
    foot->set_autowrap(true);
    foot->set_max_lines(2);
    // Clipping was switched on by _word for a single line; the wrapped note turns it off and gets
    // a box of 44 instead of 30.
    foot->set_clip_text(false);
    foot->set_size(Vec2(W - 2 * MARGIN, 44));
  }
  star_band(game, data, buying);
  _path_schools(game, id);
  path_pane(game, id, data, 1);
  path_pane(game, id, data, 2);
}

void Grimoire::star_band(const GameSession* game, const GrowthTable& data, bool buying) {
  for (int column = 0; column < 2; ++column) {
    // The star test is needed because index is 0 for a card that is not owned, which would mark
    // the first column as current. At three stars index is past both columns here, so neither is
    // marked.
    const bool current = data.star > 0 && data.index == column;
    const double x = PLATE_X[column];
    auto* plate = _block(*this, x, BAND_TOP - HEADER_H - 8, PLATE_W, BAND_HEIGHT + HEADER_H + 16,
                         current ? GREEN.with_alpha(0.16f) : INK.with_alpha(0.06f),
                         current ? GREEN : RUST.with_alpha(0.6f));
    plate->set_name("Rank" + std::to_string(column + 1));
    std::string header = stars(column + 1);
    if (current) {
      header.append("   Сейчас");
    } else if (game != nullptr && data.star == column) {
      header.append(buying ? "   После покупки" : "   Далее");
    }
    _word(*this, header, x, BAND_TOP - HEADER_H - 6, PLATE_W, HEADER_H, 18, current ? GREEN : RUST)
        ->set_name("Header");
  }
  const RowBand band = share(data.rows.size(), BAND_TOP, BAND_HEIGHT, ROW_MAX);
  for (std::size_t i = 0; i < data.rows.size(); ++i) {
    const GrowthRow& row = data.rows[i];
    const double y = band.top + band.height * static_cast<double>(i);
    _word(*this, row.label, MARGIN, y, LABEL_W, band.height, 17, INK, L);
    _word(*this, "→", PLATE_X[0] + PLATE_W, y, PLATE_X[1] - PLATE_X[0] - PLATE_W, band.height, 18, RUST);
    for (int column = 0; column < 2; ++column) {
      // Only the second column can turn green, and only where the second star alters the figure.
      const bool changed = column == 1 && row.values[1] != row.values[0];
      engine::Label* value = _word(*this, row.values[static_cast<std::size_t>(column)], PLATE_X[column], y, PLATE_W,
                                   band.height, row.total ? 22 : 18, changed ? GREEN : INK);
      if (row.total) value->set_name("Total");
    }
  }
}

void Grimoire::_path_schools(const GameSession* game, std::string_view id) {
  const double y = PATHS_TOP - 44;
  const bool known = GameDatabase::has_skill(id);
  // The order of the tests matters: game is checked before it is dereferenced, and the id is known
  // to the database before its record is read.
  const bool open = game != nullptr && known && school_in_play(*game, GameDatabase::skill(id).school);
  if (!open) {
    const std::string_view why = game == nullptr ? "Вторая школа определится в матче" : "Школа закрыта в этом матче";
    _word(*this, std::string("★★★    ").append(why), MARGIN, y, W - 2 * MARGIN, 34, 18, RUST);
    return;
  }
  _word(*this, "★★★", MARGIN, y, W - 2 * MARGIN, 34, 20, RUST);
  for (int path = 1; path <= 2; ++path) {
    const std::string school = game->path_school(id, path);
    // A path without a second school leaves its half of the line blank; the other keeps its place
    // because x depends on path alone.
    if (school.empty()) continue;
    const double x = MARGIN + (path - 1) * (PANE_W + 24);
    auto sigil = std::make_unique<SchoolSigil>();
    sigil->configure(school, 26, false);
    // A sigil of 26 set 4 down is centred in the line's height of 34, and the name begins at x +
    // 40, clear of it.
    _add(*this, std::move(sigil), x + 8, y + 4, 26, 26);
    _word(*this, std::string("+1  ").append(GameDatabase::school_name(school)), x + 40, y, PANE_W - 48, 34, 18, INK, L)
        ->set_name("PathSchool" + std::to_string(path));
  }
}

void Grimoire::path_pane(const GameSession* game, std::string_view id, const GrowthTable& data, int path) {
  // Columns 0 and 1 are the star ranks, so path 1 reads column 2 and path 2 reads column 3. The
  // same offset selects the row values below.
  const bool current = data.star == 3 && data.index == path + 1;
  const Color accent = current ? UiKit::GREEN : (path == 1 ? WARM_GOLD : ICE_BLUE);
  const double x = MARGIN + (path - 1) * (PANE_W + 24);
  auto* pane = _block(*this, x, PATHS_TOP, PANE_W, PANE_H, accent.with_alpha(0.12f), accent);
  // Continues the numbering of star_band: the panes become Rank3 and Rank4.
  pane->set_name("Rank" + std::to_string(path + 2));
  UiKit::trim(*pane, accent);
  std::string header = ForkPaths::option(id, path).name;
  if (current) header.append("   ✓");
  _word(*this, header, x + 12, PATHS_TOP + 8, PANE_W - 24, 34, 20, INK, C, true)->set_name("Header");

  double top = PATHS_TOP + 48;
  // This one card gets an extra line naming what each path is about, which moves the start of its
  // rows down by 28.
  if (id == "fire_cinder_step") {
    _word(*this, path == 1 ? "Скорость атак" : "Урон от горения", x + 12, top, PANE_W - 24, 26, 16, accent)
        ->set_name("Focus");
    top += 28;
  }
  // The last 46 of the pane are kept for the temper line, so the rows share y 448 to 634, or 476
  // to 634 with the focus line.
  const double bottom = PATHS_TOP + PANE_H - 46;
  const RowBand band = share(data.rows.size(), top, bottom - top, ROW_MAX - 6);
  const auto column = static_cast<std::size_t>(path + 1);
  for (std::size_t i = 0; i < data.rows.size(); ++i) {
    const GrowthRow& row = data.rows[i];
    const double y = band.top + band.height * static_cast<double>(i);
    // The comparison is with two stars, not one: the accent marks what the third star changes on
    // this path.
    const Color ink = row.values[column] != row.values[1] ? accent : INK;
    _word(*this, row.label, x + 14, y, PANE_W * 0.58, band.height, 16, ink, L);
    _word(*this, row.values[column], x + PANE_W * 0.58, y, PANE_W * 0.42 - 14, band.height, row.total ? 20 : 17, ink, R);
  }
  next_temper(game, id, data, path, *pane, bottom + 6);
}

void Grimoire::next_temper(const GameSession* game, std::string_view id, const GrowthTable& data, int path,
                           Control& /*pane*/, double y) {
  // The gain is worked out for a made-up entry at three stars on this path, whether or not the
  // seat owns it, so both panes can show one. Outside a run it uses a default seat and no active
  // schools.
  BuildEntry sample;
  sample.id = std::string(id);
  sample.star = 3;
  sample.branch = path;
  sample.temper = data.temper;
  const Participant seat = game != nullptr ? Participant(game->get_player()) : Participant{};
  const std::vector<std::string> schools = game != nullptr ? game->active_schools : std::vector<std::string>{};
  const std::optional<TemperGain> gain = CardGrowth::temper_gain(seat, schools, sample);
  if (!gain) return;
  // The price grows by one coin per rank owned; a card below three stars has temper 0 and shows
  // the base cost.
  const std::string price = GameSession::coins(GameSession::TEMPER_BASE_COST + data.temper) + " монет";
  std::string line;
  // These are exact matches on labels from CardGrowth. If the wording changes there, health gains
  // fall through to the branches below.
  if (gain->label == "Здоровье от заточки" || gain->label == "Здоровье героя") {
    line = "Здоровье   " + gain->numbers + "   ·   " + price;
  } else if (!gain->numbers.empty()) {
    line = "Заточка   " + gain->numbers + "   ·   " + price;
  } else if (!gain->effect.empty()) {
    line = gain->effect + "   ·   " + price;
  } else {
    return;
  }
  const double x = MARGIN + (path - 1) * (PANE_W + 24);
  engine::Label* temper = _word(*this, line, x + 12, y, PANE_W - 24, 30, 16, RUST);
  temper->set_name("NextTemper");
  // Placing the label made it ignore the mouse; it has to stop it again for the tooltip, which
  // keeps the full label that the line shortens.
  temper->set_mouse_filter(MouseFilter::stop);
  temper->set_tooltip_text("Следующая заточка   ·   " + gain->label + "   " + gain->numbers + "   ·   " + price);
}

}  // namespace velkor
