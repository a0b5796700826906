// The text layer: the name plates over the two heroes (laid out afresh every
// frame), the floaters kept clear of them, the seal flashes and the banner.
#include <array>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "arena/arena_view.h"
#include "arena/floater_texts.h"
#include "arena/kept_box.h"
#include "arena/velkor_status.h"
#include "battle/battle_engine.h"
#include "catalog/game_database.h"
#include "engine/theme.h"
#include "kit/forge_art.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {

constexpr double MIN_PLATE_WIDTH = 420.0;  // smaller views show no plates
constexpr double MIN_PLATE_HEIGHT = 560.0;
constexpr double ZOOM_PIVOT_Y = 0.46;
constexpr engine::Color BANNER_BAND(0.03f, 0.024f, 0.06f, 1.0f);
constexpr std::string_view MINUS = "\u2212";
// Lower bound that _floater_px applies to a floater's base size.
constexpr int MIN_FLOATER_PX = 19;
constexpr double FLOATER_POP = 0.15;  // a floater starts this much larger and settles
constexpr int FLOATER_OUTLINE = 5;
constexpr int BANNER_PX = 22;

const std::shared_ptr<const engine::Font>& text_font() {
  return engine::Theme::fallback_font();
}

// The seal's total as a whole number, "<1" below 1.
std::string whole_total(double total) {
  // The test comes before rounding, so 0.7 shows as "<1" and not as "1".
  if (total < 1.0) return "<1";
  return std::to_string(VelkorHud::round_half_away(total));
}

// The total to 0.001 with a decimal comma and no trailing zeros: "0,35", "2".
std::string seconds_total(double total) {
  // For 0.35 the buffer holds "0.350", which loses its last zero and then swaps the point for a
  // comma. For 10 it holds "10.000": stripping stops at the point, so the zero of the ten itself
  // survives.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", std::round(total * 1000.0) / 1000.0);
  std::string text(buffer);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

// The size a floater of `size` is drawn at while its pop is `pop`.
int popped_px(int size, double pop) {
  // The cast cuts the fraction off: 19 at a pop of 1.15 is 21.85 and gives 21. Drawing and caching
  // both come through here, so they agree on the sizes used.
  return std::max(8, static_cast<int>(size * pop));
}

// Decides by the shown words whether a floater gets a backing plate in _draw_floaters. Rewording
// one of these texts, or dropping the space after its prefix, changes which floaters are plated.
bool plated(const Floater& floater) {
  const std::string_view text = floater.text;
  return floater.crit || text.starts_with("Яд ") || text.starts_with("Щит ") || text.starts_with("Огонь ") ||
         text == "ЗАМОРОЗКА";
}

engine::Color lightened(engine::Color color, double f) {
  return engine::Color(color.r + (1.0f - color.r) * static_cast<float>(f),
                       color.g + (1.0f - color.g) * static_cast<float>(f),
                       color.b + (1.0f - color.b) * static_cast<float>(f), color.a);
}

}  // namespace

// ---- plates

namespace {

// The plate of every seal flash, its box recoloured: made once.
KeptBox& seal_plate() {
  // The box keeps the colours of the flash drawn before, so each draw must set both of them first,
  // as _draw_seal_flash does.
  thread_local KeptBox plate(12, 2);
  return plate;
}

// The plate's row for a side, kept between frames and made again only when
// the side's names change: plates are drawn every frame and must not allocate.
const Value& kept_side_row(const ArenaView& view, int side) {
  // One slot per side index, shared by all views on this thread. That is why the names are
  // compared on each call: another view may have filled the slot last.
  thread_local std::array<Value, 2> rows;
  thread_local Value other;
  if (side < 0 || side > 1 || !view.engine || side >= static_cast<int>(view.engine->sides.size())) {
    // Sides without a slot are rebuilt on each call into one shared value, so the returned
    // reference holds its content only until the next such call.
    return other = view._side_row(side);
  }
  const BattleSide& record = view.engine->sides[static_cast<std::size_t>(side)];
  Value& row = rows[static_cast<size_t>(side)];
  // Compares through a reference, without copying the string. A missing key or a value that is not
  // a string counts as changed.
  const auto same = [&](const char* key, const std::string& text) {
    const auto found = row.find(key);
    return found != row.end() && found->is_string() && found->get_ref<const std::string&>() == text;
  };
  // A fresh slot is not an object yet, which forces the first build. The keys compared are exactly
  // those _side_row writes; a key added there but not here would go stale.
  if (!row.is_object() || !same("name", record.name) || !same("nick_tag", record.nick_tag) ||
      !same("hero_name", record.hero.name)) {
    row = view._side_row(side);
  }
  return row;
}

}  // namespace

Value ArenaView::_side_row(int side) const {
  if (!engine || side < 0 || side >= static_cast<int>(engine->sides.size())) return Value::object();
  const BattleSide& record = engine->sides[static_cast<std::size_t>(side)];
  Value row = Value::object();
  row["name"] = record.name;
  row["nick_tag"] = record.nick_tag;
  row["hero_name"] = record.hero.name;
  return row;
}

// Rebuilds _tags, which the plates, the plate cache and the floaters' placing all read. It has to
// run before them whenever heroes, zoom or view size may have changed.
void ArenaView::_arrange_tags() {
  // Laid out afresh every frame, but a standing hero's plate keeps its map
  // entry: only the plates that go are erased.
  std::array<int, 2> placed{};
  // A zero in `placed` means that side has no plate this time. With both still zero, as on the
  // early return below, the map is emptied.
  const auto keep_placed = [&] {
    std::erase_if(_tags, [&](const auto& entry) { return entry.first != placed[0] && entry.first != placed[1]; });
  };
  const Vec2 view = size();
  if (!engine || view.x < MIN_PLATE_WIDTH || view.y < MIN_PLATE_HEIGHT) {
    keep_placed();
    return;
  }
  const double z = spells.zoom;
  for (int side = 0; side < 2; ++side) {
    const BattleUnit* hero = engine->get_side_hero(side);
    const ArenaFigure* figure = hero ? _rig(hero->uid) : nullptr;
    // Leaving the slot at zero makes keep_placed drop the plate of a hero that is down or has no
    // figure.
    if (!figure || _down.contains(hero->uid)) continue;
    placed[static_cast<std::size_t>(side)] = hero->uid;
    // The feet under the cinematic zoom, pivoting at (0.5, 0.46) of the view.
    const Vec2 feet = _unit_pos(hero->uid) * z + Vec2(0.5 * view.x, ZOOM_PIVOT_Y * view.y) * (1.0 - z);
    const bool own = side == viewer_side;
    const double w = _nametags.duel_width(kept_side_row(*this, side), own, view.x / 2.0 - 20.0);
    // The upper bound is raised to the lower one when the plate is too wide for the view, because
    // std::clamp needs its bounds in order. In a view 1000 wide a plate of 300 is centred between
    // 158 and 842; the next step then holds side 0 to 344 at most and side 1 to 656 at least.
    double x = std::clamp(feet.x, w / 2.0 + 8.0, std::max(w / 2.0 + 8.0, view.x - w / 2.0 - 8.0));
    // Each plate keeps to its own half, 6 px off the middle.
    x = side == 0 ? std::min(x, view.x / 2.0 - w / 2.0 - 6.0) : std::max(x, view.x / 2.0 + w / 2.0 + 6.0);
    const double h = NameTag::DUEL_HEIGHT + NameTag::band(own);
    // The figure's height and the gap of 18 grow with the zoom, but the plate's own height does
    // not. Feet at 700, an extent of 200, zoom 1 and a height of 60 put the top at 422.
    const double y = feet.y - z * (figure->extent().y + 18.0) - h;
    // Whole pixels for the corner, and never above the view's top edge, even when the zoom pushes
    // the figure's head out of it.
    _tags[hero->uid] = Rect2(std::round(x - w / 2.0), std::max(0.0, std::round(y)), w, h);
  }
  keep_placed();
}

void ArenaView::_ready_plates() {
  // Only duels of two sides are prepared. The layout comes next because the rectangles it leaves
  // in _tags are what the name tags are readied for.
  if (!engine || engine->sides.size() != 2) return;
  _arrange_tags();
  for (const auto& [uid, rect] : _tags) {
    if (const BattleUnit* unit = engine->get_unit(uid))
      _nametags.ready(kept_side_row(*this, unit->side), rect, unit->side == viewer_side, false,
                      _side_ink(unit->side));
  }
}

void ArenaView::_nameplate(Canvas& canvas, const BattleUnit& unit) {
  _draw_plate(canvas, unit, unit.side == viewer_side, false, _side_ink(unit.side), false);
}

void ArenaView::_draw_plate(Canvas& canvas, const BattleUnit& unit, bool own, bool focused, Color ink, bool team) {
  const auto tag = _tags.find(unit.uid);
  // No entry means that _arrange_tags gave this unit no plate, so nothing is drawn.
  if (tag == _tags.end()) return;
  const Rect2 plate = NameTag::mark(canvas, tag->second, own, ink, focused);
  _nametags.box(canvas, plate, ink, own, _low || _reduced);
  NameTag::Vitals vitals{unit.hp, unit.max_hp, unit.shield};
  // The view's own health record, when there is one, replaces the unit's hp and shield: the engine
  // runs ahead of the events on screen. The maximum still comes from the unit.
  if (const auto shown = _health.find(unit.uid); shown != _health.end()) {
    vitals.hp = shown->second.hp;
    vitals.shield = shown->second.shield;
  }
  _nametags.label(canvas, kept_side_row(*this, unit.side), plate, own, ink, team, vitals, hp_trace(unit.uid), _reduced);
  // The pointer hangs from the laid-out rectangle, not from the one mark() returned. It starts 1
  // px inside the bottom edge, so that no gap shows, and ends 6 px below it.
  const double c = tag->second.position.x + tag->second.size.x / 2.0;
  const double b = tag->second.position.y + tag->second.size.y;
  const Vec2 pointer[] = {{c - 7.0, b - 1.0}, {c + 7.0, b - 1.0}, {c, b + 6.0}};
  canvas.draw_polygon(pointer, ink);
}

// Takes the centre of the text's baseline and returns it lifted clear of the plates. The text only
// ever moves up, and x stays as it was.
engine::Vec2 ArenaView::_clear_tag_lane(Vec2 pos, double width, int px) const {
  const double below = std::ceil(0.3 * px) + 6.0;
  // Lifting past one plate can bring the text onto another, so there are as many passes as plates,
  // ending early once nothing moves. Without plates the position comes back unchanged.
  for (std::size_t pass = 0; pass < _tags.size(); ++pass) {
    const double left = pos.x - width / 2.0 - 18.0, right = pos.x + width / 2.0 + 18.0;
    const double top = pos.y - px - 5.0, bottom = pos.y + below;
    bool moved = false;
    for (const auto& [uid, plate] : _tags) {
      const double p_left = plate.position.x - 5.0, p_right = plate.position.x + plate.size.x + 5.0;
      const double p_top = plate.position.y - 5.0, p_bottom = plate.position.y + plate.size.y + 5.0;
      // Touching edges do not count.
      if (left >= p_right || right <= p_left || top >= p_bottom || bottom <= p_top) continue;
      // At 24 px `below` is 8 + 6 = 14, so a plate with its top at 100 lifts the baseline to 80.
      // The text's bottom is then 94, just above the plate's padded top of 95, and the next pass
      // finds no overlap.
      const double lifted = std::min(pos.y, plate.position.y - below - 6.0);
      moved = moved || lifted != pos.y;
      pos.y = lifted;
    }
    if (!moved) break;
  }
  return pos;
}

// ---- feed lines

void ArenaView::_write_fallen_line(std::string& out, std::string_view name) {
  out.assign(name).append(VelkorHud::SEPARATOR).append("0 HP");
}

// Prepares the fallen lines this side may need, built by the same _write_fallen_line so that the
// cached text has the same form.
void ArenaView::_cache_summon_lines(const BattleSide& side) const {
  std::string line;
  _write_fallen_line(line, side.display_name);
  _cache_feed_line(side.index, line);
  // A summon is named after the side's companion, plainly or under a mark;
  // the griffin's egg calls up the griffin companion.
  const std::string& companion = GameDatabase::familiar(side.hero_id).name;
  std::string name;
  for (const std::string_view mark :
       {std::string_view(), BattleEvent::SPIRIT_MARK, BattleEvent::REFLECTION_MARK}) {
    // The first mark is empty, which gives the companion's plain name.
    name.assign(mark).append(companion);
    _write_fallen_line(line, name);
    _cache_feed_line(side.index, line);
  }
  if (side.has_relic(RelicId::griffin_egg)) {
    _write_fallen_line(line, GameDatabase::familiar(BattleEngine::GRIFFIN_FAMILIAR).name);
    _cache_feed_line(side.index, line);
  }
}

// ---- floaters and seal flashes

int ArenaView::_floater_px(int font_size) {
  return std::max(MIN_FLOATER_PX, font_size);
}

void ArenaView::_cache_floater_texts() {
  // Every size the pop passes through, and every digit a number can show.
  std::string text;
  for (const FloaterText& floater : floater_texts::ALL) {
    text.assign(floater.text);
    // All ten digits stand in for the number, so whatever value is shown later finds its glyphs
    // ready.
    if (const std::size_t number = text.find("%d"); number != std::string::npos) text.replace(number, 2, "0123456789");
    const int base = _floater_px(floater.size);
    // A base of 19 caches 19, 20 and 21, the sizes the shrinking pop can yield.
    for (int px = base; px <= popped_px(base, 1.0 + FLOATER_POP); ++px)
      engine::Canvas::cache_text(*text_font(), text, px, FLOATER_OUTLINE);
  }
}

// Needs the engine to be set. Besides the texts it makes the shared plate and loads the seal
// pictures before the first flash needs them.
void ArenaView::_cache_seal_flashes() const {
  seal_plate();
  const bool team = engine->sides.size() > 2;
  const int px = team ? SEAL_TEAM_PX : SEAL_PX;
  std::string text;
  for (const BattleSide& side : engine->sides) {
    const SealRecord& record = GameDatabase::seal(side.seal);
    if (record.empty()) continue;
    ForgeArt::texture(record.id);
    // A flash's text is its seal's words around a number, drawn digit by digit.
    BattleEvent sample(EventType::seal);
    sample.id = record.id;
    sample.name = record.name;
    // A fractional sample makes the seal counted in seconds write "1,5", so its decimal comma is
    // cached along with the words.
    sample.total = 1.5;
    write_seal_text(text, sample, team);
    VelkorHud::cache_label_sizes(text, px);
  }
  VelkorHud::cache_label_digits(px);
}

void ArenaView::_cache_banner(std::string_view text) {
  // Font, size and outline must match those in _draw_banners, or the cached text is not the one
  // drawn.
  engine::Canvas::cache_text(*text_font(), text, BANNER_PX, 0);
}

void ArenaView::_draw_floaters(Canvas& canvas) {
  for (const Floater& floater : _floaters) {
    // A floater without a lifetime counts as finished, which gives it zero alpha and avoids a
    // division by zero.
    const double t = floater.life > 0.0 ? floater.age / floater.life : 1.0;
    // Full strength for a little over half of the life, then a fade to nothing: at t = 0.8 alpha
    // is 0.44.
    const double alpha = std::min(1.0, 2.2 * (1.0 - t));
    // The pop shrinks from 1.15 to 1 over the first quarter of the life. Reduced motion leaves it
    // at 1 throughout.
    const double pop = _reduced ? 1.0 : 1.0 + FLOATER_POP * (1.0 - std::clamp(4.0 * t, 0.0, 1.0));
    const int px = popped_px(floater.size, pop);
    const double width = VelkorHud::text_width(floater.text, px);
    // The stored position is left alone; the lift is worked out anew each frame, so a floater
    // follows the plates as they move.
    const Vec2 pos = _clear_tag_lane(floater.pos, width, px);
    if (plated(floater))
      VelkorStatus::number_plate(canvas, pos, floater.text, px, width, floater.color, alpha);
    engine::Canvas::TextStyle outline;
    outline.align = engine::HAlign::center;
    outline.width = width;
    outline.outline_size = FLOATER_OUTLINE;
    outline.outline_color = Color(0, 0, 0, static_cast<float>(0.9 * alpha));
    const Vec2 at(pos.x - width / 2.0, pos.y);
    canvas.draw_text(text_font(), at, floater.text, px, floater.color.with_alpha(static_cast<float>(alpha)),
                     outline);
  }
  // Once the view is ending the floaters still show, but the seal flashes do not.
  if (_ending) return;
  for (auto& [side, flash] : _seal_flashes) _draw_seal_flash(canvas, flash);
}

engine::Color ArenaView::seal_tint(std::string_view id) {
  if (id == "fracture") return Color::hex(0xffb065ff);
  if (id == "eclipse") return Color::hex(0xff87aaff);
  if (id == "banish") return UiKit::PURPLE;
  if (id == "bastion") return UiKit::BLUE;
  if (id == "freedom") return Color::hex(0x7ddaffff);
  if (id == "antidote") return Color::hex(0x91edb9ff);
  if (id == "thorns") return UiKit::RED;
  return UiKit::GREEN;  // echo, breath
}

std::string ArenaView::seal_text(const BattleEvent& seal, bool team) {
  std::string text;
  write_seal_text(text, seal, team);
  return text;
}

// Appends piece by piece so that a kept text is written over without a new
// buffer: the digits stay within the small-string room.
void ArenaView::write_seal_text(std::string& out, const BattleEvent& seal, bool team) {
  const std::string n = whole_total(seal.total);
  const std::string_view id = seal.id;
  // Team flashes have a narrower box, so the noun after the number is dropped there: "12 яда" is
  // cut to "12".
  const auto unit_word = [team](std::string_view word) { return team ? std::string_view() : word; };
  out.clear();
  if (team && id == "breath") {
    out.append("Лечение ");
  } else {
    out.append(seal.name).append(" ");
  }
  // An id without a branch leaves just the seal's name and the space after it.
  if (id == "fracture")
    out.append(MINUS).append(n).append(unit_word(" щита"));
  else if (id == "eclipse")
    out.append(MINUS).append(n).append(unit_word(" лечения"));
  else if (id == "banish" || id == "thorns")
    out.append(n).append(" ур.");
  else if (id == "bastion")
    out.append("блок ").append(n);
  else if (id == "freedom")
    out.append(MINUS).append(seconds_total(seal.total)).append(" с");
  else if (id == "antidote")
    out.append(MINUS).append(n).append(unit_word(" яда"));
  else if (id == "echo")
    out.append("+").append(n).append(" щита");
  else if (id == "breath")
    out.append("+").append(n).append(" HP");
}

void ArenaView::_draw_seal_flash(Canvas& canvas, SealFlash& flash) {
  const BattleEvent& seal = flash.event;
  if (_down.contains(seal.uid)) return;
  const bool team = engine && engine->sides.size() > 2;
  const Vec2 box_size = team ? Vec2(206, 44) : Vec2(266, 52);
  // In a duel the flash stands 210 px ahead of the unit, in the direction its side faces; in team
  // play 20 px behind. For side 0 at (300, 500) in a duel the centre is (510, 455) and the box
  // starts at (377, 429).
  const Vec2 centre = _unit_pos(seal.uid) + Vec2(_facing(seal.side) * (team ? -20.0 : 210.0), -45.0);
  const Rect2 box(std::round(centre.x - box_size.x / 2.0), std::round(centre.y - box_size.y / 2.0),
                  box_size.x, box_size.y);
  // Opaque until the age of 1.05, then eased out by SEAL_TIME. Reduced motion keeps it opaque for
  // as long as it is drawn.
  const double alpha = _reduced ? 1.0 : 1.0 - UiKit::smoothstep(1.05, SEAL_TIME, flash.age);
  const Color tint = seal_tint(seal.id);
  const auto a = static_cast<float>(alpha);
  KeptBox& plate = seal_plate();
  plate.colored(UiKit::INK.with_alpha(0.95f * a), tint.with_alpha(a)).draw(canvas, box);
  const double h = box.size.y;
  if (const auto picture = ForgeArt::texture(seal.id)) {
    canvas.draw_texture_rect(picture, Rect2(box.position.x + 4.0, box.position.y + 4.0, h - 8.0, h - 8.0),
                             Color(1, 1, 1, a));
  }
  // Written on the first draw and kept with the flash, so a later change to the event would not
  // show unless the text is emptied.
  if (flash.text.empty()) write_seal_text(flash.text, seal, team);
  VelkorHud::label(canvas, flash.text, Vec2(box.position.x + h, box.position.y + h / 2.0 + 8.0),
                   box.size.x - h - 6.0, team ? SEAL_TEAM_PX : SEAL_PX, lightened(tint, 0.36).with_alpha(a));
}

// ---- banner

void ArenaView::_draw_banners(Canvas& canvas) {
  for (const Banner& banner : _banners) {
    // Full strength for two thirds of the life, then a linear fade: with a life of 3, alpha is 1
    // up to age 2 and 0.5 at 2.5. A banner without a lifetime is skipped.
    const double alpha = banner.life > 0.0 ? std::min(1.0, 3.0 * (1.0 - banner.age / banner.life)) : 0.0;
    if (alpha <= 0.0) continue;
    constexpr double BASELINE = 178.0;
    const double width = VelkorHud::text_width(banner.text, BANNER_PX);
    const double left = size().x / 2.0 - width / 2.0;
    // The band reaches 18 px past the text on both sides and runs from 152 to 184, leaving 6 px
    // under the baseline for descenders.
    canvas.draw_rect(Rect2(left - 18.0, BASELINE - 26.0, width + 36.0, 32.0),
                     BANNER_BAND.with_alpha(static_cast<float>(0.55 * alpha)));
    canvas.draw_text(text_font(), Vec2(left, BASELINE), banner.text, BANNER_PX,
                     banner.color.with_alpha(static_cast<float>(alpha)));
  }
}

}  // namespace velkor
