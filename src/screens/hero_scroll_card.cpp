/*
 * Builds and paints one hero's card and picks the hero's example recipe. configure looks the hero
 * up in the catalog, keeps its picture, paper and accent colour, and rebuilds the labels and
 * sigils as child controls. draw then paints everything else from that kept state: frame,
 * background, glow, figure and selection seal. A resize moves the sigils and redraws, and
 * set_selected just redraws, so neither rebuilds the children. The static helpers for labels,
 * bands and sigils also serve the large hero sheet.
 */
#include "screens/hero_scroll_card.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "catalog/game_database.h"
#include "core/utf8.h"
#include "engine/empty_box.h"
#include "kit/skin_cache.h"
#include "kit/asset_loader.h"
#include "kit/hero_icon.h"
#include "kit/school_sigil.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

namespace {

constexpr std::string_view ROLE_SEPARATOR = " • ";
constexpr size_t SHORT_ROLE_MAX = 13;
constexpr double SIGIL_DIAMETER = 34;
constexpr Color DARK_BROWN = Color::hex(0x2a1808ff);
constexpr Color PAPER = Color::hex(0xe9d6aeff);
constexpr Color PAPER_BAND = Color::hex(0xcfb283ff);

bool contains(const std::vector<std::string>& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

Color accent_of(std::string_view school) {
  return UiKit::school_tint(school, Color::white());
}

// A greyed sigil crossed by a red bar rising from lower left to upper right.
class ClosedSigilBar : public engine::Control {
 public:
  ClosedSigilBar() { set_mouse_filter(MouseFilter::ignore); }
  void draw(engine::Canvas& canvas) override {
    const double d = std::min(size().x, size().y);
    const Vec2 c = size() * 0.5;
    // y grows downwards, so the negative y makes c - reach the lower left end. At a diameter of 34
    // the bar reaches 14.28 each way and is 3.06 thick; the floor of 2 applies below about 22.
    const Vec2 reach(d * 0.42, -d * 0.42);
    canvas.draw_line(c - reach, c + reach, UiKit::SCROLL_RED, std::max(2.0, d * 0.09));
  }

 protected:
  void on_resized() override { request_redraw(); }
};

}  // namespace

HeroScrollCard::HeroScrollCard() {
  set_focus_mode(FocusMode::all);
  set_cursor_shape(engine::CursorShape::pointing_hand);
  set_h_size_flags(engine::SizeFlags::expand_fill);
  set_v_size_flags(engine::SizeFlags::expand_fill);
  _frameless(*this);
}

Rect2 HeroScrollCard::_fit(const engine::Texture& art, Vec2 box, Vec2 centre) {
  // The smaller ratio wins, so neither side leaves the box: 400x600 art in a 172x186 box scales by
  // min(0.43, 0.31) and becomes 124x186. The floor of 1 prevents a division by zero for a texture
  // without size, which then gives a rectangle of no area.
  const double scale = std::min(box.x / std::max(1, art.width()), box.y / std::max(1, art.height()));
  const Vec2 fitted(art.width() * scale, art.height() * scale);
  return Rect2(centre - fitted * 0.5, fitted);
}

void HeroScrollCard::_frameless(engine::Button& button) {
  for (std::string_view state : {"normal", "hover", "pressed", "hover_pressed", "disabled", "focus"}) {
    button.set_style_box_override(state, std::make_shared<engine::EmptyBox>());
  }
}

std::string HeroScrollCard::role_head(std::string_view role) {
  const size_t cut = role.find(ROLE_SEPARATOR);
  return std::string(cut == std::string_view::npos ? role : role.substr(0, cut));
}

std::string HeroScrollCard::short_role(std::string_view role) {
  std::string head = role_head(role);
  // The limit counts characters, not bytes, since a Cyrillic letter takes two bytes in UTF-8.
  // "Повелитель бури" has 15, so it becomes "Повелитель"; a single long word has no space to cut
  // at and stays whole.
  if (Utf8::length(head) <= SHORT_ROLE_MAX) return head;
  const size_t space = head.find(' ');
  return space == std::string::npos ? head : head.substr(0, space);
}

void HeroScrollCard::configure(std::string_view id, bool is_selected,
                               const std::vector<std::string>& blocked_schools) {
  _hero_id = std::string(id);
  _selected = is_selected;
  UiKit::clear_children(*this);
  // These are plain pointers to children that the line above removes, so the list must be emptied
  // with them, before place_sigils can run again.
  _sigils.clear();
  if (!GameDatabase::has_hero(id)) {
    std::fprintf(stderr, "HeroScrollCard: no hero \"%.*s\" in the catalog\n", static_cast<int>(id.size()),
                 id.data());
    // The unknown id stays in _hero_id, but draw checks the catalog again and paints nothing for
    // it.
    _art = nullptr;
    _paper = nullptr;
    set_tooltip_text("");
    request_redraw();
    return;
  }
  const HeroRecord& hero = GameDatabase::hero(id);
  const HeroPresentation& look = GameDatabase::hero_presentation(id);
  _accent = accent_of(hero.school);
  _art = AssetLoader::hero_art(id);
  // A null paper in the full form makes draw fall back to the drawn parchment; the compact tile
  // uses no paper at all.
  _paper = compact ? nullptr : _paper_texture();

  const std::string role = short_role(look.role);
  if (compact) {
    auto name = UiKit::label(hero.name, 17, UiKit::GOLD_2, engine::HAlign::center);
    name->set_anchors_and_offsets_preset(LayoutPreset::bottom_wide);
    name->set_offsets(0, -52, 0, -30);
    name->set_mouse_filter(MouseFilter::ignore);
    add_child(std::move(name));
    auto sub = UiKit::label(role, 13, UiKit::MUTED, engine::HAlign::center);
    sub->set_anchors_and_offsets_preset(LayoutPreset::bottom_wide);
    sub->set_offsets(0, -30, 0, -10);
    sub->set_mouse_filter(MouseFilter::ignore);
    add_child(std::move(sub));
  } else {
    // A name of 11 or more characters drops from size 21 to 17. The height of 0 makes _band place
    // itself by shares of the card.
    _band(*this, hero.name, Utf8::length(hero.name) > 10 ? 17 : 21, false, 0);
    _band(*this, role, 15, true, 0);
  }

  std::vector<std::string> entries;
  for (const std::string& school : look.schools) {
    const bool closed = contains(blocked_schools, school);
    _sigils.push_back(add_child(_school_sigil(school, SIGIL_DIAMETER, closed)));
    entries.push_back(GameDatabase::school_name(school) + (closed ? " (закрыта)" : ""));
  }
  std::string schools;
  // The separator goes in before every entry but the first, giving for two schools "A  /  B
  // (закрыта)". The tooltip carries the full role, which the card itself shortens.
  for (const std::string& entry : entries) schools += (schools.empty() ? "" : "  /  ") + entry;
  set_tooltip_text(hero.name + " · " + hero.title + "\n" + look.role + "\n" + schools);

  if (!_art) {
    auto icon = std::make_unique<HeroIcon>();
    icon->configure(id, compact ? 72 : 88);
    icon->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
    add_child(std::move(icon));
  }
  // The sigils are new and have no position yet, and a card that keeps its size gets no resize to
  // place them.
  place_sigils();
  request_redraw();
}

void HeroScrollCard::set_selected(bool value) {
  if (value == _selected) return;
  _selected = value;
  // No child depends on the selection, so a repaint is enough and configure need not run again.
  request_redraw();
}

void HeroScrollCard::on_resized() {
  place_sigils();
  request_redraw();
}

void HeroScrollCard::place_sigils() {
  const double y = size().y * (compact ? 0.56 : 0.66);
  for (size_t i = 0; i < _sigils.size(); ++i) {
    // The first sigil sits 10 from the left edge, any later one 10 from the right: on a card 200
    // wide, at x = 156.
    const double x = i == 0 ? 10 : size().x - 10 - SIGIL_DIAMETER;
    _sigils[i]->set_position(Vec2(x, y));
    _sigils[i]->set_size(Vec2(SIGIL_DIAMETER, SIGIL_DIAMETER));
  }
}

void HeroScrollCard::draw(engine::Canvas& canvas) {
  if (_hero_id.empty() || !GameDatabase::has_hero(_hero_id)) return;
  const Rect2 whole(Vec2(), size());
  // The compact tile shows no hover or focus mark, only the selection.
  const bool highlight = !compact && (is_hovered() || has_focus());

  if (_selected || highlight) {
    const Color rim = _selected ? UiKit::GREEN : _accent;
    auto frame = UiKit::with_shadow(UiKit::style(UiKit::soft_color(rim, 0.12), rim, 14, _selected ? 3 : 2, 0),
                                    UiKit::soft_color(rim, 0.45), 10);
    // Painted first and 2 larger on each side, so the background covers its middle and leaves a
    // rim around the card.
    frame->draw(canvas, whole.grow(2));
  }

  if (compact) {
    const Color fill = UiKit::mixed(UiKit::PANEL, _accent, _selected ? 0.28 : 0.14);
    const Color rim = _selected ? UiKit::GREEN : UiKit::darkened(_accent, 0.35);
    UiKit::style(fill, rim, 12, 2, 0)->draw(canvas, whole);
  } else if (_paper) {
    const Color tint = (_selected || highlight) ? Color::white() : Color(0.86f, 0.86f, 0.86f, 1.0f);
    canvas.draw_texture_rect(_paper, whole, tint);
  } else {
    _draw_parchment(canvas, whole);
  }

  const Vec2 centre(size().x * 0.5, size().y * (compact ? 0.4 : 0.46));
  // On a 200x300 card this is 124, and the glow below is a square of about 161 around the same
  // centre as the figure.
  const double figure = std::min(size().x, size().y) * 0.62;
  if (auto glow = UiKit::glow_texture()) {
    const Vec2 g(figure * 1.3, figure * 1.3);
    canvas.draw_texture_rect(glow, Rect2(centre - g * 0.5, g), UiKit::soft_color(_accent, 0.55));
  }

  if (_art) {
    const Rect2 at = _fit(*_art, Vec2(size().x * 0.86, size().y * 0.62), centre);
    // The same picture, tinted dark and shifted by (3, 4), serves as a drop shadow, so it has to
    // be drawn before the real one.
    canvas.draw_texture_rect(_art, Rect2(at.position + Vec2(3, 4), at.size), UiKit::soft_color(DARK_BROWN, 0.55));
    canvas.draw_texture_rect(_art, at);
  }

  if (_selected) {
    const Vec2 seal(size().x - 22, 22);
    canvas.draw_circle(seal, 13, UiKit::darkened(UiKit::GREEN, 0.45));
    canvas.draw_arc(seal, 13, 0, 6.2832, 32, UiKit::GOLD_2, 1.5);
    const std::array<Vec2, 3> tick = {seal + Vec2(-6, 0), seal + Vec2(-1.5, 5), seal + Vec2(6.5, -5)};
    canvas.draw_polyline(tick, UiKit::GOLD_2, 2.5);
  }
}

void HeroScrollCard::_draw_parchment(engine::Canvas& canvas, Rect2 rect) {
  UiKit::style_no_pad(PAPER, BROWN, 10, 2)->draw(canvas, rect);
  // A card 300 high gets bands of 45; the clamp keeps them at 12 below a height of 80 and at 72
  // above 480. The insets of 2 leave the border visible.
  const double band = std::clamp(rect.size.y * 0.15, 12.0, 72.0);
  canvas.draw_rect(Rect2(rect.position + Vec2(2, 2), Vec2(rect.size.x - 4, band - 2)), PAPER_BAND);
  canvas.draw_rect(Rect2(Vec2(rect.position.x + 2, rect.end().y - band), Vec2(rect.size.x - 4, band - 2)),
                   PAPER_BAND);
}

std::shared_ptr<const engine::Texture> HeroScrollCard::_paper_texture() { return SkinCache::picture(SCROLL_PATH); }

std::unique_ptr<engine::Label> HeroScrollCard::_ink(std::string_view value, int font_size, Color color, bool wrap) {
  auto label = std::make_unique<engine::Label>(std::string(value));
  label->set_font_size(font_size);
  label->set_font_color(color);
  label->set_outline(0, Color::transparent());
  label->set_shadow(Color::transparent(), Vec2());
  label->set_autowrap(wrap);
  label->set_mouse_filter(MouseFilter::ignore);
  return label;
}

engine::Label* HeroScrollCard::_band(engine::Control& parent, std::string_view value, int font_size, bool bottom,
                                     double height) {
  std::unique_ptr<engine::Label> label;
  if (bottom) {
    label = _ink(value, font_size);
  } else {
    label = UiKit::display(value, font_size, UiKit::SCROLL_INK, engine::HAlign::center);
    label->set_outline(0, Color::transparent());
    label->set_shadow(Color::transparent(), Vec2());
    label->set_mouse_filter(MouseFilter::ignore);
  }
  label->set_h_align(engine::HAlign::center);
  label->set_v_align(engine::VAlign::center);
  // A positive height is a fixed band at the very edge, as the sheet uses it. Zero does not mean
  // an empty band but one placed by shares of the parent: the top one runs from 0.096 to 0.196 of
  // its height, the bottom one from 0.804 to 0.904, so it follows every resize.
  if (height > 0) {
    label->set_anchors(0, bottom ? 1 : 0, 1, bottom ? 1 : 0);
    label->set_offsets(0, bottom ? -height : 0, 0, bottom ? 0 : height);
  } else {
    // Between the rods of the scroll picture, never over them.
    label->set_anchors(0, bottom ? 1 - ROD - BAND : ROD, 1, bottom ? 1 - ROD : ROD + BAND);
    label->set_offsets(0, 0, 0, 0);
  }
  return parent.add_child(std::move(label));
}

std::unique_ptr<engine::Control> HeroScrollCard::_school_sigil(std::string_view school, double diameter,
                                                               bool closed) {
  auto sigil = std::make_unique<SchoolSigil>();
  sigil->configure(school, diameter, false);
  sigil->set_custom_minimum_size(Vec2(diameter, diameter));
  sigil->set_v_size_flags(engine::SizeFlags::shrink_center);
  if (closed) {
    sigil->set_modulate(Color(0.55f, 0.55f, 0.55f, 0.8f));
    auto bar = std::make_unique<ClosedSigilBar>();
    bar->set_name("ClosedBar");
    bar->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
    sigil->add_child(std::move(bar));
  }
  return sigil;
}

RecipeRecord HeroScrollCard::recipe_example(std::string_view id, const std::vector<std::string>& blocked) {
  if (!GameDatabase::has_hero(id)) return {};
  const auto& schools = GameDatabase::hero_presentation(id).schools;
  if (schools.size() < 2) return {};
  const std::string& s0 = schools[0];
  const std::string& s1 = schools[1];
  RecipeRecord best;
  int best_score = -1;
  for (const RecipeRecord& recipe : GameDatabase::recipes()) {
    const auto& pair = recipe.schools;
    if (contains(blocked, pair[0]) || contains(blocked, pair[1])) continue;
    const auto holds = [&](const std::string& s) { return pair[0] == s || pair[1] == s; };
    // Both schools score 3, the first alone 2, the second alone 1 and neither 0. As best_score
    // starts at -1, even a recipe scoring 0 is taken when nothing better is open.
    int score = 2 * holds(s0) + holds(s1);
    // 4 beats the usual maximum of 3, so this pair wins wherever it stands in the list, unless a
    // closed school has already skipped it above.
    if (id == "vesna" && recipe.id == "crimson") score = 4;
    // On a tie the earlier recipe stays, so the catalog's order decides.
    if (score <= best_score) continue;
    best_score = score;
    best = recipe;
    // Only the copy is turned. For a hero of schools A and B, the pair (B, A) becomes (A, B) and
    // (C, B) becomes (B, C), while (A, B) stays because A already leads. add_recipe gives the
    // larger share to whichever school comes first.
    if (pair[1] == s0 || (pair[1] == s1 && pair[0] != s0)) std::swap(best.schools[0], best.schools[1]);
  }
  return best;
}

}  // namespace velkor
