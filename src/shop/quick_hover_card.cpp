/*
 * Paints the hover note and passes frame ticks and input on to the `QuickHover` behind it. It
 * holds no content of its own: rows, colours and rectangles are read from the owner at draw time,
 * already in this node's coordinates except for the marker. The owner pointer can become null once
 * the owner is destroyed, so the entry points test it first.
 */
#include "shop/quick_hover_card.h"

#include "engine/canvas.h"
#include "engine/color_rect.h"
#include "engine/flat_box.h"
#include "engine/input_event.h"
#include "kit/ui_kit.h"
#include "shop/quick_hover.h"

namespace velkor {

using engine::Canvas;
using engine::Color;
using engine::Rect2;
using engine::Vec2;

namespace {

constexpr Color BODY = Color::hex(0x0b1525ff);

// Grows on all sides: 100 by 50 grown by 3 becomes 106 by 56 around the same centre.
Rect2 grown(const Rect2& rect, double by) { return Rect2(rect.position - Vec2(by, by), rect.size + Vec2(2 * by, 2 * by)); }

void outline(Canvas& canvas, const Rect2& rect, Color color, int width, int radius) {
  UiKit::style_no_pad(Color::transparent(), color, radius, width)->draw(canvas, rect);
}

void band(Canvas& canvas, const Rect2& rect, Color tint, double fill, double edge, int radius) {
  UiKit::style_no_pad(tint.with_alpha(static_cast<float>(fill)), tint.with_alpha(static_cast<float>(edge)), radius, 1)
      ->draw(canvas, rect);
}

}  // namespace

QuickHoverCard::QuickHoverCard(QuickHover& owner) : Panel("QuickHover"), _owner(&owner) {
  auto body = UiKit::style_no_pad(BODY, UiKit::darkened(UiKit::GOLD, 0.16), 14, 2);
  set_style_box_override("panel", UiKit::with_shadow(body, Color(0, 0, 0, 0.68f), 12));
  // Ignoring the mouse keeps the note from coming between the pointer and the tagged control that
  // `_find_tagged` looks for.
  set_mouse_filter(MouseFilter::ignore);
  set_focus_mode(FocusMode::none);
  // Processing must go on while the note is hidden, since the owner's `step`, which brings it up,
  // runs from here.
  set_process(true);
  set_process_input(true);
}

void QuickHoverCard::process(double delta) {
  if (_owner != nullptr) _owner->step(delta);
}

// Seen before the controls and never taken.
void QuickHoverCard::input(engine::InputEvent& event) {
  if (_owner != nullptr) _owner->saw_input(event);
}

void QuickHoverCard::draw(Canvas& canvas) {
  if (_owner == nullptr) return;
  const QuickHover& note = *_owner;
  const double w = size().x;
  const double h = size().y;
  // Drawn before the panel, so the panel covers the outlines where the two overlap.
  _draw_outline(canvas);
  Panel::draw(canvas);
  // Ends at y 85, just above the header's rule at 92 or lower.
  band(canvas, Rect2(6, 6, w - 12, 79), note._accent, 0.085, 0.13, 10);
  if (note._impact_rect.size.y > 0) band(canvas, note._impact_rect, UiKit::BLUE, 0.09, 0.28, 9);
  // The second test keeps the band's height positive: with the foot at 312 and a height of 369 it
  // is 50 px tall.
  if (note._foot >= 0 && note._foot < h - 7) {
    band(canvas, Rect2(7, note._foot, w - 14, h - 7 - note._foot), note._footer, 0.085, 0.24, 9);
  }
  for (const QuickHover::Row& row : note.rows) {
    // Both conditions matter, as a blank text line has empty text too but must not become a rule.
    if (row.text.empty() && !row.font) {
      canvas.draw_line(Vec2(QuickHover::PAD, row.at.y), Vec2(w - QuickHover::PAD, row.at.y),
                       note._accent.with_alpha(0.55f), 2);
    } else if (row.font) {
      canvas.draw_text(row.font, row.at, row.text, row.size, row.tint);
    }
  }
  _draw_marker(canvas);
}

// Two rounded outlines around the card the note is for.
void QuickHoverCard::_draw_outline(Canvas& canvas) const {
  const Rect2& focus = _owner->_focus_rect;
  if (focus.size.x <= 0) return;
  outline(canvas, grown(focus, 3), UiKit::GOLD_2, 3, 12);
  outline(canvas, grown(focus, 5), _owner->_accent.with_alpha(0.8f), 2, 14);
}

// The plan box's segment the card would fill: outlined in green with a glow.
void QuickHoverCard::_draw_marker(Canvas& canvas) const {
  const engine::Control* marker = _owner->_mark.get();
  if (marker == nullptr || !marker->is_visible_in_tree()) return;
  const Rect2 global = marker->global_rect();
  // The marker lives elsewhere in the tree, so its canvas position is read afresh and shifted into
  // the note's frame.
  const Rect2 at(global.position - global_position(), global.size);
  // A plain bar of the plan is lit in place: its caption sits just above
  // it, and a glow would wash that caption out.
  if (dynamic_cast<const engine::ColorRect*>(marker) != nullptr) {
    // Widens the bar by 2 px on either side and 2 px below but leaves its top edge in place: 40 by
    // 6 becomes 44 by 8.
    UiKit::style_no_pad(UiKit::GREEN, UiKit::GREEN, 3, 1)->draw(canvas, Rect2(at.position.x - 2, at.position.y, at.size.x + 4, at.size.y + 2));
    return;
  }
  auto ring = UiKit::style_no_pad(Color::transparent(), UiKit::GREEN, 10, 3);
  UiKit::with_shadow(ring, UiKit::GREEN.with_alpha(0.42f), 5)->draw(canvas, grown(at, 3));
}

}  // namespace velkor
