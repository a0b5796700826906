// The hero panels, fighter inspection, the tooltip and the emote bubble.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <numbers>

#include "arena/arena_figure.h"
#include "arena/arena_view.h"
#include "arena/next_skill.h"
#include "arena/reactions.h"
#include "arena/skill_use.h"
#include "arena/status_icons.h"
#include "arena/velkor_hud_ink.h"
#include "battle/battle_engine.h"
#include "catalog/game_database.h"
#include "engine/flat_box.h"
#include "kit/asset_loader.h"
#include "kit/ui_kit.h"
#include "run/player_profile.h"

namespace velkor {

namespace {
using engine::HAlign;
using engine::Vec2;
using Ink = VelkorHudInk;

constexpr double PANEL_HALF = 216.0;
constexpr double PANEL_HEIGHT = 177.0;
constexpr double PANEL_TOP = 0.688;  // of the view's height
// Must stay above PANEL_HALF: the surplus of 16 on either side leaves 32 between the two panels.
constexpr double PANEL_MIDDLE_GAP = 232.0;
constexpr double TIP_REACH = 46.0;        // under a panel: its status row
constexpr double TIP_REACH_CARD = 112.0;  // down over its next-skill card
constexpr double HINT_WIDTH = 968.0;
constexpr double FIGURE_SCALE_HEIGHT = 280.0;
constexpr engine::Color STATUS_FILL = engine::Color::hex(0x130f26ff);
constexpr int PANEL_NAME_PX = 23;

// A limb of the figure's pose that the pointer can rest on: two joints and a
// radius for a figure 280 px tall.
struct BodySegment {
  // Indexes into the figure's JointPoints.
  int a, b;
  double radius;
};
// fighter_at uses the joint numbers without a check, so they must exist in the pose. The order of
// rows affects just how soon a hit is found, since one limb is enough.
constexpr std::array<BodySegment, 10> BODY_SEGMENTS = {{
    {0, 1, 55}, {1, 2, 38}, {1, 3, 28}, {3, 4, 24}, {1, 5, 28},
    {5, 6, 24}, {0, 8, 36}, {8, 9, 25}, {0, 11, 36}, {11, 12, 25},
}};

// Projects p on the line and clamps to the ends, so points beyond a joint measure to that joint.
// For a = (0, 0), b = (10, 0) and p = (13, 4), t is 1.3, clamped to 1, and the distance is 5.
// Joints that coincide have a span of 0 and are treated as one point.
double distance_to_segment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const double span = ab.length_squared();
  const double t = span > 0.0 ? std::clamp((p - a).dot(ab) / span, 0.0, 1.0) : 0.0;
  return p.distance_to(a + ab * t);
}

// A text centred on `centre` (its baseline) in a field `width` wide.
void centred(engine::Canvas& canvas, std::string_view text, Vec2 centre, double width, int px, engine::Color ink) {
  VelkorHud::label(canvas, text, Vec2(centre.x - width / 2.0, centre.y), width, px, ink);
}

// The values must fit the pattern exactly, as snprintf cannot check them: %lld needs a long long,
// %s a C string. At most 255 bytes are kept, and a Cyrillic letter takes two of them in UTF-8.
std::string printed(const char* pattern, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, pattern, values...);
  return text;
}

// Rounding up keeps a fighter with 0.3 health left at 1 on the display instead of 0.
long long up(double value) { return static_cast<long long>(std::ceil(value)); }
// Halves go away from zero, so 2.5 becomes 3. The long long result matches the %lld in the
// patterns for `printed`.
long long nearest(double value) { return std::llround(value); }

// The status rows in the order they are tested: the first match names a status.
struct StatusRow {
  std::string_view name;
  std::string_view school;
};
// The first character of a UTF-8 text.
std::string first_letter(std::string_view text) {
  if (text.empty()) return {};
  // Takes the lead byte, then the continuation bytes, whose top bits are 10. For a Cyrillic letter
  // that makes two bytes; stopping after one would leave a broken character.
  std::size_t n = 1;
  while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
  return std::string(text.substr(0, n));
}

// The side's name as its panel shows it: cut to `width` at the panel's size.
// Measured once per name and width, so a drawn frame makes no text.
const std::string& panel_name(const BattleSide& record, double width) {
  struct Fitted {
    // No real width is negative, so a new entry fails the comparison below and gets its text on
    // first use.
    double width = -1.0;
    std::string text;
  };
  // The returned reference points into this map and may dangle after a later call that clears it.
  // Use it at once and do not store it.
  static std::map<std::string, Fitted, std::less<>> fitted;
  auto found = fitted.find(std::string_view(record.display_name));
  if (found == fitted.end()) {
    // Bounds the map at 64 names. Clearing is harmless to correctness, as a dropped name is simply
    // measured again.
    if (fitted.size() >= 64) fitted.clear();
    found = fitted.emplace(record.display_name, Fitted{}).first;
  }
  // One text is kept per name, so a changed width replaces it.
  if (found->second.width != width) {
    Value row = make_dict();
    row["name"] = record.name;
    if (!record.nick_tag.empty()) row["nick_tag"] = record.nick_tag;
    found->second.width = width;
    // The measuring size has to be the one draw_panel draws with, or the cut name would not match
    // its field.
    found->second.text = PlayerProfile::fitted(
        row, width, [](std::string_view text) { return VelkorHud::text_width(text, PANEL_NAME_PX); });
  }
  return found->second.text;
}

// Every character of the stats' texts: the digits, the speed's point and
// the crit's percent sign, each a piece of its own (the digit between the
// two keeps them apart, as the stats' texts have them).
constexpr std::string_view STAT_CHARACTERS = "0123456789.0%";
constexpr int STAT_PX = 20;
constexpr int HERO_NAME_PX = 19;
constexpr int ULT_NAME_PX = 18;

// The status row's step from icon to icon: closer when the row shares its
// line with the feed line and holds more than four.
double status_spacing(bool share_row, std::size_t icons) {
  // Five icons at 30 take 150, less than four at 40, which take 160.
  return share_row && icons > 4 ? 30.0 : 40.0;
}

// The width the feed line is fitted to in a panel whose inner box is `w`
// wide: the whole box, or what the row's `icons` leave of it.
double feed_field(double w, bool share_row, std::size_t icons) {
  if (!share_row) return w;
  // For an inner width of 404, four icons leave 244 for the text, five leave 254 and six leave
  // 224.
  return w - static_cast<double>(icons) * status_spacing(share_row, icons);
}

// The inner box of a panel: its left end and width.
struct PanelInner {
  double x = 0.0;
  double w = 0.0;
};
PanelInner panel_inner(const engine::Rect2& rect) {
  // A margin of 14 on both sides; a panel 432 wide has an inner width of 404.
  return {rect.position.x + 14.0, rect.size.x - 28.0};
}

// One hero panel: names, health, mana or ritual charge, the ultimate, the
// four combat stats, the status row and the side's latest feed line.
void draw_panel(ArenaView& view, engine::Canvas& canvas, int side, const BattleUnit& unit) {
  const engine::Rect2 rect = view._hero_panel_rect(side);
  const PanelInner inner = panel_inner(rect);
  const double x = inner.x;
  const double top = rect.position.y;
  const double w = inner.w;
  const double centre = rect.position.x + rect.size.x / 2.0;
  // Indexes without a check: _draw_hero_panels has made sure that the engine exists and has at
  // least two sides.
  const BattleSide& record = view.engine->sides[static_cast<std::size_t>(side)];
  // With no viewer side (a negative value) side 0 takes the ally colours.
  const bool friendly = side == view.viewer_side || (view.viewer_side < 0 && side == 0);
  const engine::Color accent = friendly ? VelkorHud::ALLY : VelkorHud::ENEMY;
  if (const auto& style = view._cards[friendly ? 0 : 1]) style->draw(canvas, rect);

  // The name takes 65 percent on the left and the hero 33 percent on the right, which leaves a
  // small gap. _ready_panels caches labels for these same fractions, so change them in both
  // places.
  VelkorHud::label(canvas, panel_name(record, 0.65 * w), Vec2(x, top + 30.0), 0.65 * w, PANEL_NAME_PX, accent,
                   HAlign::left);
  VelkorHud::label(canvas, record.hero.name, Vec2(x + 0.67 * w, top + 29.0), 0.33 * w, HERO_NAME_PX, UiKit::MUTED,
                   HAlign::right);

  // A unit can still be alive in the data and already be in `_down`; either sign empties the
  // panel's bars.
  const bool standing = unit.alive && !view._down.contains(unit.uid);
  VelkorHud::Health health{unit.hp, unit.shield};
  // The displayed health takes precedence over the unit's own values. The reset for a fallen
  // fighter comes last, so that a leftover entry in `_health` cannot fill the bar again.
  if (const auto shown = view._health.find(unit.uid); shown != view._health.end()) health = shown->second;
  if (!standing) health = {};
  VelkorHud::life(canvas, engine::Rect2(x, top + 41.0, w, 31.0), health, unit.max_hp, false, view.hp_trace(unit.uid),
                  view._reduced);

  const auto copy = view._visible_state.find(unit.uid);
  const bool ritual = !record.rituals.empty();
  if (standing) {
    // Without a displayed copy the charge comes from the side's record.
    const double charge = copy != view._visible_state.end() ? copy->second.charge : record.spell_charge;
    VelkorHud::charge(canvas, engine::Rect2(x, top + 80.0, w, 27.0), VelkorHud::Gauge::of(unit, charge), ritual);
    // A live violet or prism rune puts a gold frame round the charge bar. The conditions follow
    // _draw_proc_rune, so the frame keeps to times when the rune may show; a ritual bar does not
    // get it.
    if (side == view.accent_side && !view._reduced && !view._ending && !view.ultimates.contains(side) && !ritual) {
      const auto proc = std::find_if(view._effects.begin(), view._effects.end(), [](const ArenaEffect& e) {
        return e.kind == ArenaEffect::Kind::proc_rune && (e.id == "violet" || e.id == "prism");
      });
      // The life is a divisor in the pulse, which rises from 0 to 1 at half life and falls back to
      // 0.
      if (proc != view._effects.end() && proc->life > 0.0) {
        const double pulse = std::sin(std::numbers::pi * proc->age / proc->life);
        canvas.draw_rect(engine::Rect2(x - 2.0, top + 78.0, w + 4.0, 31.0), Ink::at_alpha(UiKit::GOLD_2, 0.82 * pulse),
                         false, 2.6, true);
      }
    }
    // The place under the bar stays empty for a ritual side, and _ready_panels skips caching the
    // name in the same case.
    if (!ritual) centred(canvas, record.ult_entry.name, Vec2(centre, top + 132.0), w, ULT_NAME_PX, UiKit::GOLD_2);
  }

  const CombatStats stats = copy != view._visible_state.end() ? copy->second.stats : view.engine->combat_stats(&unit);
  // The order has to match the indexes in _draw_stat_icon: attack, speed, armor, crit. Crit is a
  // fraction, so 0.25 prints as 25%. A pattern with new characters also needs them in
  // STAT_CHARACTERS.
  const std::array<std::string, 4> texts = {printed("%lld", nearest(stats.attack)), printed("%.2f", stats.speed),
                                            printed("%lld", nearest(stats.armor)),
                                            printed("%lld%%", nearest(stats.crit * 100.0))};
  // Four columns of a quarter each, 101 wide at an inner width of 404: the icon is centred at 16
  // and the text field spans 27.5 to 92.5.
  for (int i = 0; i < 4; ++i) {
    const double sx = x + 0.25 * w * i;
    view._draw_stat_icon(canvas, Vec2(sx + 16.0, top + 154.0), i);
    centred(canvas, texts[static_cast<std::size_t>(i)], Vec2(sx + 60.0, top + 161.0), 65.0, STAT_PX, UiKit::TEXT);
  }

  const StatusIcons icons = standing ? view._status_icons(unit) : StatusIcons{};
  const auto card = view._skill_cards.find(side);
  // Either the side's next-skill card or a skill in use by this very unit takes the space below
  // the panel, and the status row then moves down from 186 to 252.
  const bool with_skill = (card != view._skill_cards.end() && card->second->is_visible()) ||
                          (view._skill_use && view._skill_use->is_visible() && view._skill_use->info().uid == unit.uid);
  const double row_y = top + (with_skill ? 252.0 : 186.0);
  const auto feed = view._feed.find(side);
  // The feed line shares the row in this case alone; without a skill shown it has its own line
  // further down.
  const bool share_row = with_skill && feed != view._feed.end();
  const double spacing = status_spacing(share_row, icons.size());
  // A shared row starts at the left edge to leave the rest for text; otherwise it is centred, so
  // three icons start 60 left of the middle.
  double cell = share_row ? x : centre - static_cast<double>(icons.size()) * spacing / 2.0;
  for (const StatusIcon& icon : icons) {
    // Squares are 34 wide at a step of 40 and 24 at a step of 30. The vertical offset centres the
    // smaller ones in the same 40 high line.
    const engine::Rect2 square(cell + 3.0, row_y + (40.0 - spacing) / 2.0, spacing - 6.0, spacing - 6.0);
    canvas.draw_rect(square, STATUS_FILL);
    const engine::Color ring =
        engine::Color::from_html(GameDatabase::school_color(icon.school)).value_or(engine::Color::white());
    canvas.draw_rect(square, ring, false, 2.0);
    // A school without a picture shows the first letter of the status name instead.
    if (const auto& picture = view._school_icons.get(icon.school))
      canvas.draw_texture_rect(picture, square.grow(-2.0));
    else
      centred(canvas, first_letter(icon.name), square.center() + Vec2(0.0, 7.0), 32.0, 18, UiKit::TEXT);
    cell += spacing;
  }
  // Must come before the reads of feed->second below.
  if (feed == view._feed.end()) return;
  // Full strength until the last second of FEED_TIME, then a linear fade over that second.
  const double alpha = std::min(1.0, ArenaView::FEED_TIME - feed->second.age);
  const engine::Color ink = Ink::at_alpha(Ink::lightened(feed->second.color, 0.42), alpha);
  if (share_row) {
    // The loop has moved `cell` just past the last icon, by the same spacing that feed_field
    // subtracts. The text therefore fills exactly the space between the row and the panel's inner
    // right edge.
    const double available = feed_field(w, share_row, icons.size());
    centred(canvas, feed->second.text, Vec2(cell + available / 2.0, row_y + 24.0), available, ArenaView::FEED_PX,
            ink);
  } else {
    centred(canvas, feed->second.text, Vec2(centre, top + 251.0), w, ArenaView::FEED_PX, ink);
  }
}
}  // namespace

void ArenaView::_cache_feed_line(int side, std::string_view text) const {
  const PanelInner inner = panel_inner(_hero_panel_rect(side));
  // Its width depends on whether the row is shared and how many icons it
  // holds, which change from frame to frame: every width it can take.
  VelkorHud::cache_label(text, feed_field(inner.w, false, 0), FEED_PX);
  // The bound is inclusive so that a full row is covered too. The widths come from feed_field, as
  // in draw_panel, so what is prepared here equals what is drawn.
  for (std::size_t icons = 0; icons <= StatusIcons::CAPACITY; ++icons)
    VelkorHud::cache_label(text, feed_field(inner.w, true, icons), FEED_PX);
}

// Prepares the labels whose text is known before drawing. Text, width and pixel size must equal
// those in draw_panel, or the prepared label is not the one it asks for.
void ArenaView::_ready_panels() const {
  if (!engine) return;
  for (const BattleSide& record : engine->sides) {
    // The same inner width as panel_inner gives; the 28 is its two margins.
    const double w = _hero_panel_rect(record.index).size.x - 28.0;
    VelkorHud::cache_label(panel_name(record, 0.65 * w), 0.65 * w, PANEL_NAME_PX);
    VelkorHud::cache_label(record.hero.name, 0.33 * w, HERO_NAME_PX);
    if (record.rituals.empty()) VelkorHud::cache_label(record.ult_entry.name, w, ULT_NAME_PX);
  }
  // The huge width means the characters are not cut to a field. The numbers change during the
  // fight, so their characters are prepared rather than whole texts.
  VelkorHud::cache_label(STAT_CHARACTERS, std::numeric_limits<double>::max(), STAT_PX);
}

void ArenaView::prepare_fighter_notes(const std::vector<std::string>& blocked) {
  // Cleared before the engine test, so notes of an earlier battle do not survive a call without an
  // engine.
  _fighter_notes.clear();
  if (!engine) return;
  for (const BattleSide& side : engine->sides)
    _fighter_notes[side.index] = ArenaHooks::notes(side.hero_id, blocked);
}

// The panel is centred under the hero's resting place but kept clear of the middle of the view.
// Side 0 goes left; other values go right.
engine::Rect2 ArenaView::_hero_panel_rect(int side) const {
  const Vec2 view = size();
  const BattleUnit* hero = engine ? engine->get_side_hero(side) : nullptr;
  // Without a hero the distance is at most 214, below the gap of 232, so the gap decides. In a
  // view 1920 wide the left panel then spans 512 to 944 and the right one begins at 976.
  const double rest = hero ? _rest_distance(*hero) : std::min(214.0, 0.26 * view.x);
  const double middle = view.x / 2.0;
  const double centre = side == 0 ? std::min(middle - rest, middle - PANEL_MIDDLE_GAP)
                                  : std::max(middle + rest, middle + PANEL_MIDDLE_GAP);
  return Rect2(centre - PANEL_HALF, PANEL_TOP * view.y, 2.0 * PANEL_HALF, PANEL_HEIGHT);
}

// Returns the side of the frontmost living fighter with a limb under the point, or -1. Being in
// front means having the larger feet y.
int ArenaView::fighter_at(Vec2 point) const {
  int chosen = -1;
  double front = -std::numeric_limits<double>::infinity();
  // The zoom divides below, so it is kept away from zero.
  const double zoom = std::max(0.01, spells.zoom);
  for (const auto& [uid, figure] : rigs) {
    const BattleUnit* unit = _state(uid);
    if (!figure || !unit || !unit->alive || _down.contains(uid)) continue;
    const Vec2 feet = _unit_pos(uid);
    // Fighters behind the current hit are passed over; on equal feet the one visited later can
    // win.
    if (feet.y < front) continue;
    // Undoes the camera's shift and zoom, then measures from the feet. Adding the elevation brings
    // a raised figure's point back to its ground pose.
    Vec2 p = (point - _camera_offset) / zoom - feet + Vec2(0.0, figure->route_elevation());
    const Vec2 extent = figure->extent();
    // A cheap box test before the limbs, with 20 to spare above and below. It runs before the
    // division by the scale.
    if (std::abs(p.x) > extent.x || p.y > 20.0 || p.y < -extent.y - 20.0) continue;
    const double scale = _actor_scale(uid).x;
    // Guards the division below. The scale keeps its sign there, so a mirrored figure is tested
    // against its unmirrored pose.
    if (std::abs(scale) < 0.01) continue;
    p.x /= scale;
    const JointPoints& pose = figure->pose();
    // The limb radii are for a height of 280; a figure 350 high gives 1.25, and a radius of 55
    // becomes 68.75.
    const double size_factor = extent.y / FIGURE_SCALE_HEIGHT;
    for (const BodySegment& segment : BODY_SEGMENTS) {
      const Vec2 a = figure->local_point(pose[static_cast<std::size_t>(segment.a)]);
      const Vec2 b = figure->local_point(pose[static_cast<std::size_t>(segment.b)]);
      if (distance_to_segment(p, a, b) <= segment.radius * size_factor) {
        // The front moves on a hit alone, so a nearer fighter whose limbs miss the point does not
        // hide one behind.
        front = feet.y;
        chosen = unit->side;
        break;
      }
    }
  }
  return chosen;
}

// `id` is a side's index, used for the hero, the note and the record alike. Nothing is drawn for a
// fallen hero or before prepare_fighter_notes has stored a note.
void ArenaView::draw_fighter_hint(Canvas& canvas, int id, double y, Color edge, std::string_view support,
                                  std::string_view statuses) const {
  const BattleUnit* hero = engine ? engine->get_side_hero(id) : nullptr;
  const BattleUnit* unit = hero ? _state(hero->uid) : nullptr;
  const auto note = _fighter_notes.find(id);
  if (!unit || !unit->alive || note == _fighter_notes.end()) return;
  VelkorHud::Health life{unit->hp, unit->shield};
  // With exactly two sides the hint takes the displayed health, so it agrees with the hero panel;
  // with more it reads the unit itself.
  if (engine->sides.size() == 2)
    if (const auto shown = _health.find(unit->uid); shown != _health.end()) life = shown->second;
  const BattleSide& side = engine->sides[static_cast<std::size_t>(id)];
  // Mana is rounded down, so 99.7 shows as 99 and does not look full. The tiny addition lets a
  // value a hair below 100 still show 100.
  std::string title = printed("%s  ·  %s     %lld / %lld HP    ·    Мана %lld / %lld", side.display_name.c_str(),
                              side.hero.name.c_str(), up(life.hp), up(unit->max_hp),
                              static_cast<long long>(std::floor(unit->mana + 0.00001)), nearest(unit->max_mana));
  if (life.shield > 0.0) title += printed("    ·    Щит %lld", up(life.shield));

  const Vec2 area = size();
  const double width = std::min(HINT_WIDTH, area.x - 32.0);
  // The optional lines add their own height: both give 136. The status line is placed from the
  // bottom edge, so it fits with or without the support line above it.
  const double height = 91.0 + (support.empty() ? 0.0 : 26.0) + (statuses.empty() ? 0.0 : 19.0);
  const Rect2 box((area.x - width) / 2.0, y, width, height);
  UiKit::style_no_pad(Ink::at_alpha(UiKit::PANEL, 0.97), Ink::at_alpha(edge, 0.8), 12, 1)->draw(canvas, box);
  const auto line = [&](std::string_view text, double baseline, int px, Color ink) {
    VelkorHud::label(canvas, text, Vec2(box.position.x + 12.0, y + baseline), width - 24.0, px, ink);
  };
  line(title, 26, 21, edge);
  line(note->second.strength, 53, 21, UiKit::TEXT);
  line("Развитие   ·   " + note->second.upgrade, 79, 21, UiKit::GOLD_2);
  if (!support.empty()) line("Помощь   ·   " + std::string(support), 105, 20, UiKit::GREEN);
  if (!statuses.empty()) line(statuses, height - 10.0, 18, UiKit::MUTED);
}

void ArenaView::_draw_hero_panels(Canvas& canvas) {
  if (!engine || engine->sides.size() < 2) return;
  // Panels exist for the first two sides; draw_panel relies on the size test above for its
  // indexing.
  for (int side = 0; side < 2; ++side) {
    const BattleUnit* hero = engine->get_side_hero(side);
    const BattleUnit* unit = hero ? _state(hero->uid) : nullptr;
    if (unit) draw_panel(*this, canvas, side, *unit);
  }
}

void ArenaView::_draw_stat_icon(Canvas& canvas, Vec2 p, int index) {
  switch (index) {
    case 0:
      canvas.draw_line(p + Vec2(-7, 7), p + Vec2(8, -8), UiKit::TEXT, 4.0);
      canvas.draw_line(p + Vec2(-9, 0), p + Vec2(0, 9), UiKit::GOLD, 3.0);
      return;
    case 1:
      // Two identical chevrons, 8 apart, stand for speed.
      for (const double dx : {-6.0, 2.0}) {
        const std::array<Vec2, 3> chevron = {p + Vec2(dx, -7), p + Vec2(dx + 6, 0), p + Vec2(dx, 7)};
        canvas.draw_polyline(chevron, UiKit::GOLD_2, 3.0);
      }
      return;
    case 2: {
      const std::array<Vec2, 6> shield = {p + Vec2(-8, -6), p + Vec2(0, -9), p + Vec2(8, -6),
                                          p + Vec2(7, 4),   p + Vec2(0, 10), p + Vec2(-7, 4)};
      canvas.draw_polygon(shield, UiKit::BLUE);
      canvas.draw_line(p + Vec2(0, -6), p + Vec2(0, 6), UiKit::TEXT, 2.0);
      return;
    }
    default: {
      std::array<Vec2, 24> star{};
      for (std::size_t i = 0; i < star.size(); ++i) {
        const double angle = static_cast<double>(i) * std::numbers::pi / 12.0;
        // Alternating radii over 24 points, 15 degrees apart, give a star with 12 tips.
        const double r = i % 2 == 0 ? 11.0 : 4.0;
        star[i] = p + Vec2(std::cos(angle), std::sin(angle)) * r;
      }
      canvas.draw_polygon(star, UiKit::RED);
      canvas.draw_circle(p, 2.0, UiKit::GOLD_2);
      return;
    }
  }
}

// Collects the statuses for both the panel row and the tooltip, in a fixed order: control,
// brittleness, damage over time, buffs. The rows hold views of string literals, so they stay valid
// after the unit is gone.
StatusIcons ArenaView::_status_icons(const BattleUnit& unit) const {
  StatusIcons icons;
  const auto add = [&](std::string_view name, std::string_view school) { icons.add({name, school}); };
  if (unit.control_remaining > 0.0) {
    // Any control type other than freeze is shown as a stun.
    if (unit.control_type == "freeze")
      add("Заморозка", "ice");
    else
      add("Оглушение", "lightning");
  }
  if (unit.brittle_remaining > 0.0) add("Хрупкость", "ice");
  // Damage over time and buffs in the unit's own list order.
  for (const UnitDot& dot : unit.dots) {
    if (dot.type == DotKind::burn) add("Поджог", "fire");
    if (dot.type == DotKind::poison) add("Яд", "poison");
  }
  // Two stats, damage_reduction and armor, lead to the same name and school.
  static constexpr std::array<std::pair<std::string_view, StatusRow>, 7> BUFF_ROWS = {{
      {"slow", {"Замедление", "ice"}},
      {"attack_pct", {"Усиление атаки", "fire"}},
      {"attack_speed", {"Ускорение атак", "lightning"}},
      {"thorns", {"Шипы", "tactics"}},
      {"damage_reduction", {"Защита", "light"}},
      {"armor", {"Защита", "light"}},
      {"dodge", {"Уклонение", "shadow"}},
  }};
  for (const UnitBuff& buff : unit.buffs) {
    const auto row =
        std::find_if(BUFF_ROWS.begin(), BUFF_ROWS.end(), [&](const auto& entry) { return entry.first == buff.stat; });
    // Buffs whose stat has no row are left out without notice.
    if (row != BUFF_ROWS.end()) add(row->second.name, row->second.school);
  }
  return icons;
}

void ArenaView::_draw_reaction(Canvas& canvas) {
  if (_reaction < 0 || !engine) return;
  const BattleUnit* hero = engine->get_side_hero(_watched_side());
  if (!hero) return;
  Vec2 pos = _unit_pos(hero->uid) + Vec2(-160.0, -296.0);
  if (const auto tag = _tags.find(hero->uid); tag != _tags.end())
    pos.x = std::max(62.0, std::min(pos.x, tag->second.position.x - 68.0));
  const double age = _reaction_age;
  // The smaller of two ramps: growth over the first 0.15 and shrinking from 1.38 to REACTION_TIME.
  // The result scales the whole bubble.
  const double k = std::min(Ink::smoothstep(0.0, 0.15, age), 1.0 - Ink::smoothstep(1.38, REACTION_TIME, age));
  if (k <= 0.01) return;
  // The bubble drifts upward by 14 per unit of age.
  pos.y -= 14.0 * age;
  canvas.draw_circle(pos, 56.0 * k, UiKit::GOLD_2);
  canvas.draw_circle(pos, 52.0 * k, UiKit::PANEL);
  // Two shrinking dots lead down and to the right, toward the hero, as the bubble is placed up and
  // to the left.
  canvas.draw_circle(pos + Vec2(45, 39) * k, 9.0 * k, UiKit::GOLD_2);
  canvas.draw_circle(pos + Vec2(64, 52) * k, 5.0 * k, UiKit::GOLD_2);
  Reactions::draw_face(canvas, _reaction, pos, 40.0 * k);
}

// The first side whose area holds the point supplies the text; outside both areas, or during the
// ending, the result is empty.
std::string ArenaView::_tooltip_text(Vec2 point) const {
  if (!engine || engine->sides.size() < 2 || _ending) return {};
  for (int side = 0; side < 2; ++side) {
    const auto card = _skill_cards.find(side);
    const bool card_shown = card != _skill_cards.end() && card->second->is_visible();
    Rect2 reach = _hero_panel_rect(side);
    // The area reaches below the panel so that the status row, or the next-skill card when
    // visible, also brings up the tooltip.
    reach.size.y += card_shown ? TIP_REACH_CARD : TIP_REACH;
    if (!reach.has_point(point)) continue;
    const BattleSide& record = engine->sides[static_cast<std::size_t>(side)];
    const BattleUnit* unit = record.hero_unit ? _state(record.hero_unit->uid) : nullptr;
    std::string text = record.display_name + " · " + record.hero.name;
    text += "\nСлева направо · атака, ударов в секунду, броня, шанс крита";
    text += "\nУльта за 100 маны   ·   " + record.ult_entry.name;
    text += "\n" + record.hero.ult.desc;
    if (!record.rituals.empty()) {
      const auto shown = unit ? _visible_state.find(unit->uid) : _visible_state.end();
      // Without a displayed copy the ritual charge reads 0.
      const double charge = shown != _visible_state.end() ? shown->second.charge : 0.0;
      text += printed("\nЗаряд ритуала · %lld / 100", nearest(charge));
    }
    if (unit && unit->shield > 0.0) text += printed("\nЩит · %lld", up(unit->shield));
    if (unit)
      for (const StatusIcon& icon : _status_icons(*unit)) text.append("\n").append(icon.name);
    return text;
  }
  return {};
}

void ArenaView::tooltip_into(Vec2 local, std::string& out) const {
  // Replaces the old content, so a point over no panel leaves `out` empty.
  out = _tooltip_text(local);
}

}  // namespace velkor
