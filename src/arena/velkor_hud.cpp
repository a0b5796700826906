/*
 * Draws the duel's gauges, outlined labels and ultimate notices, and readies their texts ahead of
 * time. life and charge find the inner box, paint a bar, write their text into a kept buffer and
 * pass it to label, which fits it to its width. notice and cache_notice walk the same
 * notice_lines, one drawing and the other caching. The cache functions must go through the same
 * texts, sizes and fitting as the drawing ones, so the two sides change together. Text buffers are
 * one per thread and are overwritten by the next use.
 */
#include "arena/velkor_hud.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <cstdio>
#include <numbers>

#include "arena/kept_box.h"
#include "arena/velkor_hud_ink.h"
#include "battle/battle_engine.h"
#include "battle/battle_side.h"
#include "battle/battle_unit.h"
#include "catalog/game_database.h"
#include "core/utf8.h"
#include "engine/flat_box.h"
#include "engine/font.h"
#include "engine/text_layout.h"
#include "engine/texture.h"
#include "engine/theme.h"
#include "kit/asset_loader.h"
#include "kit/forge_art.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Color;
using engine::HAlign;
using engine::Rect2;
using engine::Vec2;
using Ink = VelkorHudInk;

namespace {

constexpr Color FRAME = Color::hex(0x070918ff);
constexpr Color TRACK = Color::hex(0x252638ff);
constexpr Color SLAB = Color::hex(0xe9623bff);
constexpr Color EMBER = Color::hex(0xffcd84ff);
constexpr Color SPARK = Color::hex(0xfff6e3ff);
constexpr Color CRACK = Color::hex(0x381328ff);
constexpr Color BADGE = Color::hex(0x04294383);
constexpr Color PLATE = Color::hex(0x0c1022ff);
constexpr Color MEDALLION = Color::hex(0x100d1cff);
constexpr Color SCHOOL_DISC = Color::hex(0x120d22ff);

const engine::Font& ui_font() { return *engine::Theme::fallback_font(); }

// std::clamp hands a NaN back unchanged, and it would spread into widths, so it counts as empty
// here.
double clamp01(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }

// The pattern must hold exactly one conversion for a long long; output past 63 bytes is cut off.
std::string format_int(const char* pattern, long long value) {
  std::array<char, 64> buffer{};
  std::snprintf(buffer.data(), buffer.size(), pattern, value);
  return std::string(buffer.data());
}

}  // namespace

// Halves move away from zero: 2.5 gives 3 and -2.5 gives -3.
long long VelkorHud::round_half_away(double value) { return std::llround(value); }

VelkorHud::Gauge VelkorHud::Gauge::of(const BattleUnit& unit, double charge) {
  // Filled by position, so this list has to follow the order of Gauge's fields.
  return Gauge{unit.mana, unit.max_mana, unit.control_remaining, unit.control_type, charge};
}

// ---- labels

double VelkorHud::text_width(std::string_view text, int px) { return Canvas::text_advance(ui_font(), text, px); }

namespace {

// The bytes of the first `count` characters of `text`.
size_t prefix_bytes(std::string_view text, size_t count) {
  // Steps over whole UTF-8 characters so that a cut does not split one: two characters of "Щит"
  // are 4 bytes.
  size_t offset = 0;
  for (size_t n = 0; n < count && offset < text.size(); ++n) offset += Utf8::unit_at(text, offset).length;
  // A broken last character may claim more bytes than are left; the minimum keeps the offset
  // inside the text.
  return std::min(offset, text.size());
}

}  // namespace

namespace {

// The fitting rule of `fit_into` on the advance `measure` gives a text at a size.
template <typename Measure>
int fit_by(std::string& out, std::string_view text, double width, int px, Measure&& measure) {
  // Measures whatever out holds at that moment, so out has to be filled before the first call and
  // after each cut. A text exactly as wide as the field fits.
  const auto too_wide = [&](int size) { return measure(std::string_view(out), size) > width; };
  out.assign(text);
  // Shrinking comes before cutting. The lower bound is the smaller of px and the floor, so a label
  // asked for below the floor is not enlarged.
  px = engine::TextLayout::largest_fitting(px, std::min(px, VelkorHud::LABEL_FLOOR_PX),
                                           [&](int size) { return !too_wide(size); });
  const size_t whole = Utf8::length(text);
  size_t chars = whole;
  size_t kept = whole;
  // Stops at one character plus the ellipsis even if that is still too wide, and leaves texts of
  // one or two characters whole. A text of four goes to two plus the ellipsis, then one plus the
  // ellipsis.
  while (chars > 2 && too_wide(px)) {
    // The first cut drops two original characters; later cuts drop the
    // ellipsis and one more, which comes to one character a step.
    kept = kept == whole ? kept - 2 : kept - 1;
    // Cuts from the original text on each pass, so text must not be a view of out.
    out.assign(text.substr(0, prefix_bytes(text, kept))).append(engine::TextLayout::ELLIPSIS);
    chars = kept + 1;
  }
  return px;
}

}  // namespace

// Writes into the caller's string, so a buffer kept between frames can reuse its room. Returns the
// size to draw at.
int VelkorHud::fit_into(std::string& out, std::string_view text, double width, int px) {
  const engine::Font& font = ui_font();
  return fit_by(out, text, width, px,
                [&](std::string_view fitted, int size) { return Canvas::text_advance(font, fitted, size); });
}

VelkorHud::Fit VelkorHud::fit(std::string_view text, double width, int px) {
  Fit result;
  result.px = fit_into(result.text, text, width, px);
  return result;
}

void VelkorHud::cache_label(std::string_view text, double width, int px) {
  std::string fitted;
  // The same fitting as in label, so the cached string and size match the drawn ones, provided
  // width and px are the same as in the drawing call.
  const int size = fit_into(fitted, text, width, px);
  Canvas::cache_text(*engine::Theme::fallback_font(), fitted, size, LABEL_OUTLINE);
}

void VelkorHud::cache_label_sizes(std::string_view text, int px) {
  // For texts whose field width is not known yet: fitting may settle on any size from the floor to
  // px, so all of them are cached.
  for (int size = std::min(px, LABEL_FLOOR_PX); size <= px; ++size)
    Canvas::cache_text(ui_font(), text, size, LABEL_OUTLINE);
}

void VelkorHud::cache_label_digits(int px) {
  for (int size = std::min(px, LABEL_FLOOR_PX); size <= px; ++size)
    Canvas::cache_text(ui_font(), "0123456789", size, LABEL_OUTLINE);
}

namespace {

// One buffer for every label, kept from frame to frame: the longest a label
// shows (a notice's summary line, a skill's name beside its mark) fits in it.
constexpr std::size_t LABEL_ROOM = 256;
// The next label on this thread overwrites the string, so its contents must not be kept, nor
// passed to label as the text to draw.
std::string& label_text() {
  thread_local std::string text;
  return text;
}

// The mana gauge's text, kept from frame to frame; the longest is the line
// of an ultimate held back by a control.
constexpr std::size_t MANA_LABEL_ROOM = 96;
// Apart from label_text because label reads this text while it writes the fitted copy there; one
// shared string would be overwritten while being read.
std::string& mana_label_text() {
  thread_local std::string text;
  return text;
}

// A notice's title (its role and the hero's name), kept between frames.
constexpr std::size_t NOTICE_TITLE_ROOM = 160;
std::string& notice_title_text() {
  thread_local std::string text;
  return text;
}

// The plate behind every ultimate's notice, recoloured each frame.
KeptBox& notice_plate() {
  thread_local KeptBox plate(10, 2);
  return plate;
}

}  // namespace

void VelkorHud::label(Canvas& canvas, std::string_view text, Vec2 at, double width, int px, Color color,
                      HAlign align) {
  std::string& fitted = label_text();
  const int size = fit_into(fitted, text, width, px);
  engine::Canvas::TextStyle style;
  style.align = align;
  style.width = width;
  style.outline_size = LABEL_OUTLINE;
  // The outline's alpha follows the text's, so a fading label loses both together.
  style.outline_color = Color(0.02f, 0.025f, 0.06f, 0.9f * color.a);
  // Rounded to whole pixels, so a box at a fractional position does not put the text between
  // pixels.
  canvas.draw_text(engine::Theme::fallback_font(), Vec2(std::round(at.x), std::round(at.y)), fitted, size,
                   color, style);
}

namespace {

// Calls `piece` with each run of spaces and each run of other characters of
// `text`, in order, and whether it is spaces.
template <typename Piece>
void for_each_word(std::string_view text, Piece&& piece) {
  // "a  b" gives "a", two spaces, then "b". Joined again the pieces are the whole text, and an
  // empty text gives no call. Only the plain space separates; the pieces are views into text.
  std::size_t start = 0;
  while (start < text.size()) {
    const bool spaces = text[start] == ' ';
    std::size_t end = start;
    while (end < text.size() && (text[end] == ' ') == spaces) ++end;
    piece(text.substr(start, end - start), spaces);
    start = end;
  }
}

// The runs of spaces a summary's words stand apart by: one, two (around a
// separator's dot) and three (between a hero's and a creature's losses).
constexpr std::array<std::string_view, 3> WORD_GAPS = {" ", "  ", "   "};

// The fitted text of a label drawn by words, kept from frame to frame; its
// room is readied with the words.
constexpr std::size_t WORD_LABEL_ROOM = 512;
std::string& word_label_text() {
  thread_local std::string text;
  return text;
}

// The health gauge's text, kept from frame to frame: the fallen word is
// longer than a string holds in place. Its room is readied with the gauges.
constexpr std::size_t HEALTH_LABEL_ROOM = 32;
std::string& health_label_text() {
  thread_local std::string text;
  return text;
}

}  // namespace

double VelkorHud::words_width(std::string_view text, int px) {
  const engine::Font& font = ui_font();
  double advance = 0.0;
  // Each piece is measured alone, as label_by_words places it, so the sum may differ from the
  // advance of the text measured in one go.
  for_each_word(text, [&](std::string_view piece, bool) { advance += Canvas::text_advance(font, piece, px); });
  return advance;
}

void VelkorHud::label_by_words(Canvas& canvas, std::string_view text, Vec2 at, double width, int px, Color color,
                               HAlign align) {
  std::string& fitted = word_label_text();
  // Fitted on the words' own advances, which is what the words take.
  const int size = engine::Font::clamp_size(fit_by(fitted, text, width, px, words_width));
  const engine::Font& font = ui_font();
  engine::Canvas::TextStyle style;
  // Left, whatever was asked for: the start worked out below already contains the alignment.
  style.align = HAlign::left;
  style.outline_size = LABEL_OUTLINE;
  style.outline_color = Color(0.02f, 0.025f, 0.06f, 0.9f * color.a);
  // Where `label` puts the whole text in its field; each word then goes
  // where the pieces before it end, as the pieces of a number do.
  const double spare = width - words_width(fitted, size);
  const double start =
      std::round(at.x) + (align == HAlign::center ? spare * 0.5 : align == HAlign::right ? spare : 0.0);
  const double baseline = std::round(at.y);
  double advance = 0.0;
  // The running advance stays unrounded and is rounded just for placing a word, so rounding errors
  // do not add up along the line. Spaces are not drawn but still move it on.
  for_each_word(fitted, [&](std::string_view piece, bool spaces) {
    if (!spaces)
      canvas.draw_text(engine::Theme::fallback_font(), Vec2(start + std::round(advance), baseline), piece, size,
                       color, style);
    advance += Canvas::text_advance(font, piece, size);
  });
}

void VelkorHud::cache_label_words(std::string_view text, int px) {
  word_label_text().reserve(WORD_LABEL_ROOM);
  const engine::Font& font = ui_font();
  for (int size = std::min(px, LABEL_FLOOR_PX); size <= px; ++size) {
    for (const std::string_view gap : WORD_GAPS) font.width(gap, size);
    for_each_word(text, [&](std::string_view piece, bool spaces) {
      if (!spaces) Canvas::cache_text(font, piece, size, LABEL_OUTLINE);
    });
  }
  // A text too long at the floor size is cut and ends in the ellipsis: its
  // last word is then any start of a word (a number's digits are drawn one
  // by one, so a cut number leaves the word before its digits).
  const int floor = std::min(px, LABEL_FLOOR_PX);
  std::string cut;
  for_each_word(text, [&](std::string_view piece, bool spaces) {
    if (spaces) return;
    // Goes through each start of the word, from nothing to the whole: "Щит" gives the bare
    // ellipsis, then one, two and three letters before it. The bare one serves a cut that falls
    // right after a space. Stepping at least one byte guarantees that the loop ends.
    for (std::size_t end = 0;; end += std::max<std::size_t>(1, Utf8::unit_at(piece, end).length)) {
      cut.assign(piece.substr(0, std::min(end, piece.size()))).append(engine::TextLayout::ELLIPSIS);
      Canvas::cache_text(font, cut, floor, LABEL_OUTLINE);
      if (end >= piece.size()) break;
    }
  });
}


// ---- gems and bars

void VelkorHud::gem(Canvas& canvas, Vec2 at, double r, Color color) {
  const std::array<Vec2, 4> corners = {Vec2(at.x, at.y - r), Vec2(at.x + 0.78 * r, at.y), Vec2(at.x, at.y + r),
                                       Vec2(at.x - 0.78 * r, at.y)};
  // Colours pair with the corners in order, top, right, bottom, left, so the gem is light above
  // and dark below.
  const std::array<Color, 4> colors = {Ink::lightened(color, 0.75), color, Ink::darkened(color, 0.48), color};
  canvas.draw_polygon(corners, colors);
  const Color shine = Ink::at_alpha(Color::white(), 0.8 * color.a);
  canvas.draw_line(corners[0], corners[3], shine, 1.5);
  canvas.draw_line(corners[0], corners[1], shine, 1.5);
}

void VelkorHud::bar(Canvas& canvas, const Rect2& box, double ratio, Color ink, bool reverse) {
  // Whole pixels: a box of 200 at ratio 0.377 fills 75, not 75.4.
  const double w = std::round(box.size.x * clamp01(ratio));
  const double h = box.size.y;
  canvas.draw_rect(Rect2(box.position.x - 2, box.position.y - 2, box.size.x + 4, h + 4), FRAME);
  canvas.draw_rect(box, TRACK);
  // Frame and track are already painted, so an empty gauge still shows its groove.
  if (w < 1) return;
  // A reversed bar stays fixed at the right edge and shrinks towards it.
  const double left = reverse ? box.right() - w : box.position.x;
  const double top = box.position.y;
  const std::array<Vec2, 4> fill = {Vec2(left, top), Vec2(left + w, top), Vec2(left + w, top + h),
                                    Vec2(left, top + h)};
  const Color upper = Ink::lightened(ink, 0.08);
  const Color lower = Ink::darkened(ink, 0.49);
  // Both top corners share one colour and both bottom corners the other, which shades the fill
  // from top to bottom.
  const std::array<Color, 4> colors = {upper, upper, lower, lower};
  canvas.draw_polygon(fill, colors, false);
  canvas.draw_rect(Rect2(left, top, w, h * 0.34), Ink::at_alpha(Ink::lightened(ink, 0.45), 0.23));
  canvas.draw_rect(Rect2(left, top, w, 1.5), Ink::at_alpha(Ink::lightened(ink, 0.7), 0.9));
  if (w > 2) {
    // The bright strip marks the end that moves: the left one when reversed, otherwise the right.
    const double edge = reverse ? left : left + w - 2;
    canvas.draw_rect(Rect2(edge, top, 2, h), Ink::at_alpha(Ink::lightened(ink, 0.7), 0.76));
  }
}

void VelkorHud::ready_pictures() {
  // The same names that _rail and medallion ask for while drawing; a picture added there belongs
  // in this list too.
  for (const std::string_view kind : {HEALTH_RAIL, MANA_RAIL, NOTICE_FRAME}) (void)ForgeArt::texture(kind);
}

Rect2 VelkorHud::_rail(Canvas& canvas, const Rect2& box, std::string_view kind) {
  const auto picture = ForgeArt::texture(kind);
  // Without the picture the gauge takes the full box and is still drawn.
  if (!picture) return box;
  const double x = box.position.x;
  const double h = box.size.y;
  const double cy = box.position.y + h / 2;
  const double length = box.size.x;
  // Both end caps are sized from the height so that they keep their shape, and just the middle
  // slice stretches. A box of 400 by 40 has caps of 54 and 28 and a middle of 318. The box must be
  // longer than about 2.05 times its height for a middle to remain.
  const double a = std::round(1.35 * h);
  const double b = std::round(0.7 * h);
  const double full = picture->height();
  canvas.draw_texture_rect_region(picture, Rect2(x, cy - 0.72 * h, a, 1.44 * h), Rect2(0, 0, 140, full));
  canvas.draw_texture_rect_region(picture, Rect2(x + a, cy - 0.91 * h, length - a - b, 1.82 * h),
                                  Rect2(207, 0, 250, full));
  canvas.draw_texture_rect_region(picture, Rect2(x + length - b, cy - 0.91 * h, b, 1.82 * h),
                                  Rect2(497, 0, 83, full));
  // The gauge's own box reaches one pixel under each cap. For the same 400 by 40 it starts at x +
  // 53 and measures 320 by 24.
  return Rect2(x + a - 1, cy - 0.3 * h, length - a - b + 2, 0.6 * h);
}

void VelkorHud::fracture(Canvas& canvas, const Rect2& box, double ratio, const std::optional<LossTrace>& trace,
                         bool reduced) {
  if (!trace) return;
  const double progress = clamp01(trace->age / TRACE_TIME);
  // Healing since the blow covers part of the trace, hence the larger of the two ratios. On 300
  // pixels with 0.8 before, 0.5 after and 0.6 now, the slab runs from 180 to 240.
  const double left = std::round(box.size.x * clamp01(std::max(ratio, trace->after)));
  const double width = std::round(box.size.x * clamp01(trace->before)) - left;
  if (width < 2 || progress >= 1.0) return;
  // Stays at full strength for the first 31 percent of the trace's time, then fades out.
  const double fade = 1.0 - Ink::smoothstep(0.31, 1.0, progress);
  const double h = box.size.y;
  const Vec2 p(box.position.x + left, box.position.y);
  canvas.draw_rect(Rect2(p.x, p.y, width, h), Ink::at_alpha(SLAB, 0.73 * fade));
  canvas.draw_rect(Rect2(p.x, p.y, width, 2), Ink::at_alpha(EMBER, 0.94 * fade));
  canvas.draw_rect(Rect2(p.x + width - 2, p.y, 2, h), Ink::at_alpha(SPARK, fade));
  // Too small a slab has no room for a readable crack.
  if (width < 11 || h < 7) return;
  const Vec2 root(p.x + 0.58 * width, box.position.y);
  // Bounded by width and height, so the crack, set at 58 percent, stays between 37 and 79 percent
  // of the slab.
  const double d = std::min(0.21 * width, 0.44 * h);
  const std::array<Vec2, 4> zigzag = {root + Vec2(d, 0), root + Vec2(-0.53 * d, 0.49 * h),
                                      root + Vec2(0.35 * d, 0.51 * h), root + Vec2(-d, h)};
  // The wide dark stroke goes first and becomes the border of the thin bright one.
  canvas.draw_polyline(zigzag, Ink::at_alpha(CRACK, fade), 3.7);
  canvas.draw_polyline(zigzag, Ink::at_alpha(SPARK, fade), 1.7);
  // A flash over the first 36 percent, falling from 0.35 to nothing; reduced motion leaves it out.
  if (!reduced && progress < 0.36) {
    canvas.draw_rect(Rect2(p.x, p.y, width, h), Ink::at_alpha(EMBER, 0.35 * (1.0 - progress / 0.36)));
  }
}

void VelkorHud::life(Canvas& canvas, const Rect2& outer, Health health, double max_hp, bool small,
                     const std::optional<LossTrace>& trace, bool reduced) {
  // The small gauge has no rail and fills the outer box directly.
  const Rect2 box = small ? outer : _rail(canvas, outer, HEALTH_RAIL);
  // The lower bound of 1 keeps a zero maximum from dividing by zero.
  const double ratio = health.hp / std::max(max_hp, 1.0);
  const Color ink = ratio < LOW_RATIO ? LOW : VITAL;
  const bool shielded = health.shield > 0;
  const double badge = shielded ? (small ? 68.0 : 122.0) : 0.0;
  bar(canvas, box, ratio, ink);
  // Laid over the fresh bar, and before the shield stripe and the text, which must stay readable
  // on top.
  fracture(canvas, box, ratio, trace, reduced);
  const double h = box.size.y;
  if (shielded) {
    // The stripe is the shield measured against full health: 150 of 1000 on 300 pixels is 45. The
    // upper bound is itself at least 3 because std::clamp needs its low bound not to exceed the
    // high one.
    const double length = std::clamp(box.size.x * health.shield / std::max(max_hp, 1.0), 3.0,
                                     std::max(3.0, box.size.x));
    canvas.draw_rect(Rect2(box.position.x, box.position.y, length, 3), WARD);
  }
  std::string& value = health_label_text();
  write_health_text(value, health.hp, max_hp);
  // The badge's width is taken off, so the health text is fitted to the space beside it.
  label(canvas, value, Vec2(box.position.x, box.position.y + h / 2 + (small ? 6 : 8)),
        box.size.x - badge, small ? HEALTH_SMALL_PX : HEALTH_PX, Color::white());
  if (!shielded) return;
  const double badge_left = box.right() - badge;
  // Starts three pixels down to leave the shield stripe visible above the badge.
  canvas.draw_rect(Rect2(badge_left, box.position.y + 3, badge, h - 3), BADGE);
  canvas.draw_line(Vec2(badge_left, box.position.y + 4), Vec2(badge_left, box.position.y + h - 4),
                   Ink::at_alpha(WARD, 0.85), 1.5);
  label(canvas, ward_text(health.shield, small), Vec2(badge_left, box.position.y + h / 2 + (small ? 6 : 7)), badge,
        small ? GAUGE_SMALL_PX : GAUGE_PX, WARD);
}

void VelkorHud::write_health_text(std::string& out, double hp, double max_hp) {
  if (hp <= 0) {
    out.assign("Повержен");
    return;
  }
  // Rounded up, so a unit with 0.2 health left reads 1 and not 0.
  out.assign(format_int("%lld", static_cast<long long>(std::ceil(hp))))
      .append(" / ")
      .append(format_int("%lld", static_cast<long long>(std::ceil(max_hp))));
}

std::string VelkorHud::ward_text(double shield, bool small) {
  // Rounded up like health: a shield of 12.1 reads +13.
  const long long amount = static_cast<long long>(std::ceil(shield));
  return small ? format_int("+%lld", amount) : format_int("Щит +%lld", amount);
}

void VelkorHud::cache_gauge_texts() {
  // The reserved buffers belong to the calling thread, so this helps just when it runs on the
  // thread that draws.
  health_label_text().reserve(HEALTH_LABEL_ROOM);
  // The buffers the gauges, labels and notices write over, and the notice's
  // plate: a process's first duel finds them made.
  label_text().reserve(LABEL_ROOM);
  mana_label_text().reserve(MANA_LABEL_ROOM);
  notice_title_text().reserve(NOTICE_TITLE_ROOM);
  (void)notice_plate();
  // The short texts fit their gauges at full size; only the mana line held
  // back by a control is long enough to be fitted smaller.
  const auto whole = [](std::string_view text, int px) {
    // With no limit on the width the text is neither shrunk nor cut, and goes in at exactly px.
    cache_label(text, std::numeric_limits<double>::max(), px);
  };
  for (const bool small : {false, true}) {
    const int health_px = small ? HEALTH_SMALL_PX : HEALTH_PX;
    const int gauge_px = small ? GAUGE_SMALL_PX : GAUGE_PX;
    std::string health;
    // One living value and zero bring out both forms of the text; the other digits are cached
    // separately below.
    for (const double hp : {1.0, 0.0}) {
      write_health_text(health, hp, 1.0);
      whole(health, health_px);
    }
    whole("0123456789", health_px);
    whole(ward_text(1.0, small), gauge_px);
    // The mana line filling, full, and held back by each control.
    std::string mana;
    Gauge gauge;
    write_mana_text(mana, gauge, small);
    whole(mana, gauge_px);
    gauge.mana = gauge.max_mana;
    gauge.control_remaining = 1.0;
    // Two kinds are enough, because write_mana_text words anything but "freeze" as the stun.
    for (const char* control : {"freeze", "stun"}) {
      gauge.control_type = control;
      write_mana_text(mana, gauge, small);
      // The line may be shrunk to a width not known here, so it is cached at each size it can
      // take.
      cache_label_sizes(mana, gauge_px);
    }
    whole("0123456789", gauge_px);
  }
  whole(RITUAL_WORD, RITUAL_PX);
}

void VelkorHud::write_mana_text(std::string& out, const Gauge& unit, bool small) {
  // NaN becomes 0 because std::clamp would let it through, and converting it to an integer is
  // undefined.
  const double clamped = std::isnan(unit.mana) ? 0.0 : std::clamp(unit.mana, 0.0, 100.0);
  // Rounded down, so 99.9 reads 99 and 100 appears just when the gauge is full.
  const long long m = static_cast<long long>(std::floor(clamped));
  // The control is named just when it is what holds the ultimate back; with less mana the plain
  // count is shown.
  if (m == 100 && unit.control_remaining > 0) {
    const bool frozen = unit.control_type == "freeze";
    if (small) {
      out.assign("100/100").append(SEPARATOR).append(frozen ? "Заморозка" : "Оглушение");
    } else {
      out.assign("100 / 100").append(SEPARATOR).append("Ульте мешает ").append(frozen ? "заморозка" : "оглушение");
    }
    return;
  }
  std::array<char, 64> buffer{};
  // Both patterns take one long long. Cyrillic letters are two bytes each, and the longer line
  // comes to 39 bytes at 100, within the buffer.
  std::snprintf(buffer.data(), buffer.size(), small ? "Ульта   %lld / 100" : "Мана для ульты    %lld / 100", m);
  out.assign(buffer.data());
}

std::string VelkorHud::mana_text(const Gauge& unit, bool small) {
  std::string text;
  write_mana_text(text, unit, small);
  return text;
}

void VelkorHud::charge(Canvas& canvas, const Rect2& outer, const Gauge& unit, bool ritual, bool small) {
  const Rect2 box = small ? outer : _rail(canvas, outer, MANA_RAIL);
  const double ratio = clamp01(unit.mana / std::max(1.0, unit.max_mana));
  // Turns amber on reaching AMBER_RATIO, with that exact value included.
  bar(canvas, box, ratio, ratio < AMBER_RATIO ? MANA : UiKit::HUD_MANA_AMBER);
  std::string& text = mana_label_text();
  write_mana_text(text, unit, small);
  label(canvas, text, Vec2(box.position.x, box.position.y + box.size.y / 2 + (small ? 6 : 7)),
        box.size.x, small ? GAUGE_SMALL_PX : GAUGE_PX, Color::white());
  if (!ritual) return;
  // The ritual bar hangs below the outer box, so the caller leaves room there: counting the bar's
  // frame, 12 pixels for the small form and 22 for the large one.
  const double y = outer.bottom() + 5;
  const double progress = clamp01(unit.charge / 100.0);
  if (small) {
    bar(canvas, Rect2(box.position.x, y, box.size.x, 5), progress, RITUAL);
    return;
  }
  label(canvas, RITUAL_WORD, Vec2(box.position.x, y + 17), 74, RITUAL_PX, RITUAL, HAlign::left);
  // The word has 74 pixels and the bar starts at 78; its frame takes two of the four between them.
  bar(canvas, Rect2(box.position.x + 78, y + 7, box.size.x - 78, 8), progress, RITUAL);
}

// ---- the ultimate notice

namespace {

// The portrait's centred square crop.
Rect2 square_crop(const engine::Texture& picture) {
  // A picture of 600 by 900 gives a 600 square starting at (0, 150).
  const double side = std::min(picture.width(), picture.height());
  return Rect2((picture.width() - side) / 2, (picture.height() - side) / 2, side, side);
}

void medallion(engine::Canvas& canvas, Vec2 c, double r, const VelkorHud::UltimateNotice& info, Color school,
               double alpha) {
  canvas.draw_circle(c, r + 2, MEDALLION);
  const Color white = Ink::at_alpha(Color::white(), alpha);
  // The glow, portrait, frame and icon are each optional: a missing one is skipped and the rest
  // still drawn. They are layered in this order, with the school badge on top.
  if (const auto glow = UiKit::glow_texture()) {
    canvas.draw_texture_rect(glow, Rect2(c.x - 61, c.y - 61, 122, 122), Ink::at_alpha(school, 0.78 * alpha));
  }
  if (const auto portrait = AssetLoader::hero_portrait(info.hero_id)) {
    canvas.draw_texture_rect_region(portrait, Rect2(c.x - r, c.y - r, 2 * r, 2 * r), square_crop(*portrait),
                                    white);
  }
  if (const auto frame = ForgeArt::texture(VelkorHud::NOTICE_FRAME)) {
    canvas.draw_texture_rect(frame, Rect2(c.x - 52, c.y - 54, 104, 108), white);
  }
  if (const auto icon = AssetLoader::school_icon(info.school)) {
    const Vec2 badge = c + Vec2(36, 30);
    canvas.draw_circle(badge, 18, Ink::at_alpha(SCHOOL_DISC, alpha));
    canvas.draw_arc(badge, 18, 0, 2 * std::numbers::pi, 22, school, 1.8);
    canvas.draw_texture_rect(icon, Rect2(badge.x - 15, badge.y - 15, 30, 30), white);
  }
}

}  // namespace

void VelkorHud::notice(Canvas& canvas, const Rect2& box, const UltimateNotice& info, std::string_view role, bool own,
                       bool reduced) {
  // Full strength until FADE_TIME before the end, then down to nothing at DURATION, when drawing
  // stops.
  const double alpha = 1.0 - Ink::smoothstep(DURATION - FADE_TIME, DURATION, info.age);
  if (alpha <= 0) return;
  const Color ink = Ink::at_alpha(own ? ALLY : ENEMY, alpha);
  const Color school = Ink::at_alpha(info.color, alpha);
  // Runs from 1 to 0 over the first 0.45 of the notice's age. Reduced motion holds it at 0, which
  // removes the stronger tint, the sweep and the medallion's swell at once.
  const double pulse = reduced ? 0.0 : 1.0 - Ink::smoothstep(0.0, 0.45, info.age);
  const double w = box.size.x;
  const double h = box.size.y;
  const double top = box.position.y;
  const double cx = box.position.x + w / 2;

  // The school colour's alpha is set to 1 for the mix; the fade is applied once, to the result.
  // The tint goes from 0.36 down to 0.1.
  const Color fill = Ink::at_alpha(Ink::blended(PLATE, info.color.with_alpha(1.0f), 0.1 + 0.26 * pulse), 0.97 * alpha);
  notice_plate().colored(fill, Ink::at_alpha(ink, 0.8 * alpha)).draw(canvas, box);
  for (const double y : {top, top + h}) {
    canvas.draw_line(Vec2(cx - 0.38 * w, y), Vec2(cx + 0.38 * w, y), Ink::at_alpha(ink, 0.34 * alpha), 4);
    gem(canvas, Vec2(cx, y), 5, ink);
  }
  if (pulse > 0) {
    // As the pulse falls from 1 to 0 the strip crosses from left to right: on a notice 400 wide,
    // from 12 to 388.
    const double x = box.position.x + 12 + (w - 24) * (1 - pulse);
    canvas.draw_rect(Rect2(x - 8, top + 4, 16, h - 8), Ink::at_alpha(ink, 0.16 * pulse));
  }
  medallion(canvas, Vec2(box.position.x + 57, top + h / 2), 46 + 3 * pulse, info, school, alpha);

  const Color gold = Ink::at_alpha(UiKit::GOLD_2, alpha);
  const Color white = Ink::at_alpha(Color::white(), alpha);
  notice_lines(box, info, role, [&](std::string_view text, Vec2 at, double width, int px, NoticeLine line) {
    const Color color = line == NoticeLine::title ? ink : line == NoticeLine::name ? gold : white;
    // The summary's words depend on what the ultimate did: drawn word by
    // word, from the words readied at set-up.
    if (line == NoticeLine::effect)
      label_by_words(canvas, text, at, width, px, color);
    else
      label(canvas, text, at, width, px, color);
  });
}

// Takes the box, info and role that notice will be given: the box's width decides both the fitting
// and the split into lines, so other values would ready other texts.
void VelkorHud::cache_notice(const Rect2& box, const UltimateNotice& info, std::string_view role) {
  notice_lines(box, info, role, [](std::string_view text, Vec2, double width, int px, NoticeLine line) {
    if (line == NoticeLine::effect)
      cache_label_words(text, px);
    else
      cache_label(text, width, px);
  });
}

template <typename Line>
void VelkorHud::notice_lines(const Rect2& box, const UltimateNotice& info, std::string_view role, Line&& line) {
  const double top = box.position.y;
  const double column = box.position.x + 120;
  // The column starts at 120, clear of the medallion centred at 57, and ends 7 pixels short of the
  // right edge.
  const double tw = box.size.x - 127;
  // line receives a view of this kept string, which the next notice on the thread overwrites; the
  // callback must not hold on to it.
  std::string& title = notice_title_text();
  title.assign(role).append(SEPARATOR).append(info.hero);
  const size_t split = info.effect.find(SEPARATOR);
  // Two lines need a separator to break at, and then either the part about creatures or an effect
  // too wide at size 21. It is measured by words, since that is how it is drawn.
  const bool two_lines = split != std::string::npos &&
                         (info.effect.find("   Суще") != std::string::npos || words_width(info.effect, 21) > tw);
  if (two_lines) {
    line(title, Vec2(column, top + 20), tw, 21, NoticeLine::title);
    line(info.name, Vec2(column, top + 52), tw, 31, NoticeLine::name);
    line(std::string_view(info.effect).substr(0, split), Vec2(column, top + 77), tw, 21, NoticeLine::effect);
    // The separator at the break is left out; later ones stay in the second line.
    line(std::string_view(info.effect).substr(split + SEPARATOR.size()), Vec2(column, top + 100), tw, 21,
         NoticeLine::effect);
    return;
  }
  line(title, Vec2(column, top + 27), tw, 21, NoticeLine::title);
  line(info.name, Vec2(column, top + 61), tw, 31, NoticeLine::name);
  // An effect without a separator also lands here, however long, and is left to the fitting.
  line(info.effect, Vec2(column, top + 93), tw, NOTICE_EFFECT_PX, NoticeLine::effect);
}

std::string VelkorHud::_loss(double value) {
  // Written as a negation so that NaN gives "0" along with zero and negative values.
  if (!(value > 0)) return "0";
  // A loss of 0.3 would round to 0 and look like none at all. From 0.5 on rounding gives at least
  // 1, and 12.5 reads 13 after the minus sign.
  if (value < 0.5) return "<1";
  return format_int("\u2212%lld", round_half_away(value));
}

}  // namespace velkor
