/*
 * Draws the shop's lower band for one seat: slot count, relic badges, first-move and team buttons,
 * slot tiles, the fight button, and a free upgrade shortcut or a help line. measure turns the slot
 * count into a tile grid, and _build places everything in fixed canvas units. On the way it fills
 * _tiles and _bases, which the detail strip uses to recolour tiles and put them back. It compares
 * stars with _own, the levels from the preceding build, and renews that map only after the last
 * tile.
 */
#include <algorithm>
#include <cmath>

#include "battle/battle_engine.h"
#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/flat_box.h"
#include "engine/label.h"
#include "engine/panel.h"
#include "engine/tween.h"
#include "kit/asset_loader.h"
#include "kit/audio_fx.h"
#include "kit/relic_sigil.h"
#include "kit/skill_painting.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "shop/fork_panel.h"
#include "shop/large_cards.h"
#include "shop/ports/first_move_port.h"
#include "shop/shop_screen.h"
#include "shop/shop_services.h"
#include "shop/team_keys.h"

namespace velkor {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::Label;
using engine::Panel;
using engine::Vec2;

namespace {

constexpr Color BAND_FILL = Color::hex(0x12111cf5);
constexpr Color BAND_EDGE = Color::hex(0x907453ba);
constexpr Vec2 BAND_AT = {22.0, 803.0};
// Where a relic badge's note opens on the canvas, over the detail strip.
constexpr Vec2 RELIC_NOTE_AT = {803.0, 690.0};

// One owned tile's measures for a slot count.
struct TileMeasure {
  int columns;
  double pitch;
  double width;
  double height;
  double painting_width;
  double painting_height;
  // Tiles taller than 61 sit at 88 whatever row is passed. The 61-high ones use two rows: the
  // first covers 76 to 137, the second 145 to 206, inside the band's 219. Any row above zero gets
  // 145.
  double row_y(int row) const { return height > 61 ? 88 : (row == 0 ? 76 : 145); }
};

// Splits 1330 units among the columns and takes 10 off each pitch as the gap: with four columns
// the pitch is floor(332.5) = 332 and the tile 322 wide. The max keeps a column count of zero from
// dividing by zero.
TileMeasure measure(int slots) {
  TileMeasure m{};
  m.columns = LargeCards::tile_columns(slots);
  m.pitch = std::floor(1330.0 / std::max(1, m.columns));
  m.width = m.pitch - 10;
  m.height = slots <= 6 ? 99 : 61;
  m.painting_width = slots >= 6 ? 54 : 70;
  m.painting_height = slots > 6 ? 51 : 55;
  return m;
}

}  // namespace

// Cards take slots in build order and the remaining slots become empty plates. If the build holds
// more cards than slots, the extra ones get no tile, yet they still count in the label and in
// _own.
void LargeCards::_build(const TournamentSeat& p, int slots) {
  Panel* band = _plate(*this, BAND_AT.x, BAND_AT.y, 1874, 219, BAND_FILL, BAND_EDGE, 20, 2);
  band->set_name("Band");
  band->set_mouse_filter(MouseFilter::pass);
  const int owned = static_cast<int>(p.build.size());
  _txt(*band, "Места", 19, 9, 110, 40, 32, UiKit::GOLD_2, HAlign::left, true);
  _txt(*band, std::to_string(owned) + " / " + std::to_string(slots), 148, 9, 120, 40, 28,
       owned >= slots ? UiKit::LARGE_CARD_GOLD : UiKit::GOLD_2)
      ->set_name("SlotCount");

  for (std::size_t k = 0; k < p.relics.size(); ++k) {
    Control* holder = _at(*band, std::make_unique<Control>("Relic" + std::to_string(k)), 858 + 85.0 * k, 1, 80, 70);
    auto sigil = std::make_unique<RelicSigil>();
    sigil->configure(p.relics[k], 62);
    _at(*holder, std::move(sigil), 9, 4, 62, 62);
    if (const auto& note = ShopServices::get().relic_note) {
      note(*holder, *host, p.relics[k], RELIC_NOTE_AT);
    } else {
      ShopServices::missing("relic_note");
    }
  }

  // First move: two readied cards, two rituals, or one card while the seat
  // has announced an opening school to its team.
  int ready_first = 0;
  for (const BuildEntry& entry : p.build) {
    if (GameDatabase::has_skill(entry.id) && BattleEngine::can_prepare_first(GameDatabase::skill(entry.id))) {
      ++ready_first;
    }
  }
  const bool two_rituals = GameSession::ritual_ids(p).size() >= 2;
  // Asks for exactly one readied card, since two or more bring up the button by themselves. With
  // none readied, an announced school alone is not enough.
  const bool opening = ready_first == 1 && !TeamKeys::opening_school(p).empty();
  if (ready_first >= 2 || two_rituals || opening) {
    Button* first = _button(*band, "Первый ход  ›", 1160, 11, 187, 52, [this] { host->_show_first_move(); });
    first->set_name("FirstMove");
    first->set_font_size_override("font_size", 20);
    std::string tip = "Выбрать, какой активный навык будет готов первым.";
    if (const auto& moves = ShopServices::get().first_move) tip += moves->opening_note(p, session->round);
    if (two_rituals) {
      tip = ready_first == 0 ? "Выбрать первый ритуал." : "Выбрать первый навык и начало круга ритуалов.";
    }
    first->set_tooltip_text(tip);
    controls[first] = false;
  }

  const bool team = p.has_team();
  if (team) {
    support = _button(*band, "Помощь  ›", 1388, 4, 451, 62, [this] { _open_support(); });
    support->set_name("Support");
    for (const std::string_view state : {"normal", "hover", "pressed", "disabled", "focus"}) {
      const auto* own = dynamic_cast<const engine::FlatBox*>(&support->theme_style_box(state));
      if (own == nullptr) continue;
      // The theme hands out a const box that other buttons may use too, so a copy is changed and
      // set on this button alone. States whose box is not a FlatBox keep the theme's look.
      auto copy = std::make_shared<engine::FlatBox>(*own);
      copy->set_content_margin(engine::Side::top, 1);
      copy->set_content_margin(engine::Side::bottom, 1);
      support->set_style_box_override(state, std::move(copy));
    }
    sync_support();
  }

  // Owned tiles.
  const TileMeasure m = measure(slots);
  const bool on_temper_page = host->_tempering;
  for (int k = 0; k < slots; ++k) {
    // Slots run row by row: with four columns, k = 5 lands in column 1 of row 1, so x is 20 + 332
    // = 352.
    const double x = 20 + (k % m.columns) * m.pitch;
    const double y = m.row_y(k / m.columns);
    if (k >= owned) {
      Panel* empty = _plate(*band, x, y, m.width, m.height, Color::hex(0x25232dff), Color::hex(0x49424bff), 12, 1);
      _txt(*empty, "✧", 0, 0, m.width, m.height, 34, Color::hex(0x72616aff), HAlign::center);
      continue;
    }
    const BuildEntry& entry = p.build[static_cast<std::size_t>(k)];
    // An id the database does not know is skipped before the lookup. Its place in the grid stays
    // blank and it gets no entry in _tiles.
    if (!GameDatabase::has_skill(entry.id)) continue;
    const SkillRecord& card = GameDatabase::skill(entry.id);
    const Color light = UiKit::school_light_tint(card.school, UiKit::LARGE_CARD_GOLD);
    Panel* tile = _plate(*band, x, y, m.width, m.height, Color(), Color());
    auto base = UiKit::style_no_pad(UiKit::darkened(light, 0.78).with_alpha(0.89f), light.with_alpha(0.76f), 12, 2);
    tile->set_name("Owned" + std::to_string(k));
    // Slot -1 marks an owned card rather than an offer; _details and _tap_card both branch on it.
    _details(*tile, entry.id, -1);
    _tiles[entry.id] = tile;
    tile->set_style_box_override("panel", base);
    _bases[tile] = base;

    const double iw = m.painting_width;
    auto painting = std::make_unique<SkillPainting>();
    painting->configure(card);
    _at(*tile, std::move(painting), 4, 4, iw, m.painting_height);
    if (!entry.echo.empty()) _img(*tile, AssetLoader::school_icon(entry.echo), iw - 21, 4, 26, 26);
    if (entry.temper > 0) {
      Panel* tag = _plate(*tile, 4, 3, iw - 23, 27, Color::hex(0x102c32ff), TEAL, 6, 1);
      tag->set_name("Temper");
      _fit(*_txt(*tag, "+" + std::to_string(entry.temper), 0, 0, iw - 23, 27, 15, TEAL, HAlign::center), 15, 12);
    }
    const bool first_mark = p.first_move == entry.id || p.first_ritual == entry.id;
    // On a tempered card the pennant moves beside the painting, from iw + 5 to iw + 29. The extra
    // 23 starts the name at iw + 33, clear of it.
    const double name_x = iw + 10 + (entry.temper > 0 && first_mark ? 23 : 0);
    const bool two_rows = slots > 6;
    Label* name = _txt(*tile, card.name, name_x, two_rows ? 5 : 4, m.width - name_x - 5, two_rows ? 19 : 62,
                       22, UiKit::GOLD_2, HAlign::center);
    _fit(*name, two_rows ? 21 : 22, 14, two_rows ? 1 : 2);

    _plate(*tile, 3, 36, iw + 2, 22, Color::hex(0x131224d9), Color::transparent(), 4, 0);
    std::string stars;
    for (int s = 0; s < entry.star; ++s) stars += "★";
    const auto before = _own.find(entry.id);
    // _own still holds the preceding build's stars here. A card going from 1 to 2 has risen; a
    // newly bought one has no entry and so has not.
    const bool rose = !_first && before != _own.end() && entry.star > before->second;
    Label* star_label =
        _txt(*tile, stars, 3, 36, iw + 2, 22, 19, rose ? TEAL : UiKit::LARGE_CARD_GOLD, HAlign::center);
    star_label->set_name("Stars");
    _fit(*star_label, 19, 15);

    const int inset = static_cast<int>(two_rows ? iw + 10 : 4);
    Button* upgrade =
        ForkPanel::attach(*tile, p, entry, [this](const std::string& id) { host->_preview_skill(id); }, inset);
    // Inside the tile's rim, under the name.
    upgrade->set_offsets(inset, -ForkPanel::STRIP_HEIGHT - 3, -4, -3);
    controls[upgrade] = false;

    if (_suggestion.id == entry.id && p.gold >= _suggestion.cost && !on_temper_page) {
      // The resting style in _bases must change along with the tile. Otherwise the next _highlight
      // that restores this tile would bring back the plain school tint and lose the suggestion.
      base = UiKit::style_no_pad(Color::hex(0x17453dff), TEAL, 10, 3);
      tile->set_style_box_override("panel", base);
      _bases[tile] = base;
    }
    if (first_mark) {
      // A card that is both first move and first ritual gets the move's pennant.
      const bool ritual = p.first_ritual == entry.id && p.first_move != entry.id;
      Panel* pennant =
          _plate(*tile, entry.temper > 0 ? iw + 5 : 4, 2, 24, 28,
                 ritual ? Color::hex(0xb99cffff) : UiKit::LARGE_CARD_GOLD, UiKit::LARGE_CARD_INK, 4, 1);
      pennant->set_name(ritual ? "FirstRitual" : "First");
      _txt(*pennant, "1", 0, 0, 24, 28, 18, UiKit::LARGE_CARD_INK, HAlign::center);
    }
    // Stays hidden and empty until _school_row fills it. That method looks the plate up by this
    // name and takes its child 0 as the label, so keep both as they are.
    Panel* origin = _plate(*tile, 3, 6, iw + 1, 26, Color::hex(0x10534dff), TEAL, 5, 1);
    origin->set_name("SchoolOrigin");
    _txt(*origin, "", 0, 0, iw + 1, 26, 15, UiKit::GOLD_2, HAlign::center);
    origin->set_visible(false);

    if (rose && !AudioFX::reduced_effects()) {
      tile->set_modulate(Color(1.45f, 1.35f, 1.18f, 1));
      auto tween = tile->create_tween();
      tween->tween_property(*tile, &Control::modulate, &Control::set_modulate, Color::white(), 0.54);
    }
  }
  // Has to follow the tile loop, which reads the old levels. Clearing drops cards that left the
  // build, so one bought again later is not compared with its former stars.
  _own.clear();
  for (const BuildEntry& entry : p.build) _own[entry.id] = entry.star;

  // The fight button; `sync` drives its text and state.
  go = _button(*band, "В бой!", 1388, team ? 69 : 29, 451, team ? 74 : 94, [this] { host->_on_fight(); },
               !p.build.empty());
  go->set_name("Fight");
  _frame_button(*go, "green");
  go->set_font_size_override("font_size", 31);

  // The free talent or ultimate shortcut, else a help line.
  const bool free_talent = p.level >= 3 && p.path == 0;
  const bool shortcut = free_talent || GameSession::may_awaken(p);
  if (host->_speech_host != nullptr) {
    host->_speech_host->set_position(shortcut ? Vec2(345, 389) : Vec2(1377, 951));
  }
  if (shortcut) {
    // The two lambdas have different types, so each is wrapped in std::function to give the
    // conditional a common one.
    Button* free = _button(*band, free_talent ? "Выбрать талант бесплатно  ›" : "Усилить ульту бесплатно  ›", 1388,
                           149, 451, 61, free_talent ? std::function<void()>([this] { host->_show_paths(); })
                                                     : std::function<void()>([this] { host->_show_awakening(); }));
    free->set_name(free_talent ? "FreeTalent" : "FreeUltimate");
    free->set_font_size_override("font_size", 23);
    free->set_color_override("font_color", TEAL);
    free->set_style_box_override("normal", UiKit::style(Color::hex(0x142a31ff), Color::hex(0x478d8cff), 9, 1));
    if (free_talent) {
      set_detail(*free, "Путь героя   ·   бесплатно",
                 "Сравните два таланта. Выбранный путь сохраняется до конца турнира.");
    } else {
      set_detail(*free, "Эволюция ульты   ·   бесплатно", "Выберите одно усиление до конца турнира.");
    }
    controls[free] = false;
  } else {
    std::string help = p.build.empty() ? "Сначала выберите навык" : "Бой пройдёт автоматически";
    if (_touch && host->_online() && p.build.empty()) {
      help = session->round == 1 ? "Без навыков — через «Обзор»" : "Бой пройдёт автоматически";
    }
    _txt(*band, help, 1388, 151, 451, 54, 22, UiKit::LARGE_CARD_MUTED, HAlign::center)->set_name("FightHelp");
  }
}

}  // namespace velkor
