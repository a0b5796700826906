#include "engine/testing/layout_audit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "engine/button.h"
#include "engine/color_rect.h"
#include "engine/flat_box.h"
#include "engine/panel.h"
#include "engine/panel_container.h"
#include "engine/control.h"
#include "engine/draw_layer.h"
#include "engine/font.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/scroll_container.h"
#include "engine/text_layout.h"

namespace velkor::engine::testing {
namespace {

// One visible text as it is laid out on the canvas.
struct TextBox {
  const Control* node = nullptr;
  std::string text;
  std::vector<std::string> lines;
  std::shared_ptr<const Font> font;
  int size = 0;
  double line_spacing = 0.0;
  Rect2 box;  // the rectangle the text is laid out in, on the canvas
  Rect2 ink;  // what the lines cover, on the canvas
  Rect2 seen; // the part of the ink that every clipping ancestor lets through
  Color color;
  Color outline;
  int outline_size = 0;
  bool cuts_itself = false;  // ellipsis, clip or fit: the label handles its own overrun
  bool wraps = false;
  bool uppercase = false;
  bool under_float = false;  // partly under a plate drawn on a higher layer or z
  int level = 0;  // the drawing layer's level (0: the base layer)
  int z = 0;
  int order = 0;  // place in the tree's drawing order
};

// An opaque plate, colour fill or dialog shade: what it covers of earlier
// drawing is unseen.
struct Cover {
  const Control* node = nullptr;
  Rect2 rect;
  int level = 0;
  int z = 0;
  int order = 0;
};

// Whether `a` is drawn after `b`: a higher layer, then a higher z, then tree order.
template <typename A, typename B>
bool drawn_after(const A& a, const B& b) {
  if (a.level != b.level) return a.level > b.level;
  if (a.z != b.z) return a.z > b.z;
  return a.order > b.order;
}

int layer_level(const Node& node) {
  const DrawLayer* layer = DrawLayer::of(node);
  return layer != nullptr ? layer->level() : 0;
}

std::string path_of(const Node& node, const Node& root) {
  std::vector<const Node*> chain;
  for (const Node* at = &node; at != nullptr && at != &root; at = at->parent()) chain.push_back(at);
  std::string path = root.name();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    path += '/';
    path += (*it)->name().empty() ? std::string((*it)->class_name()) : (*it)->name();
  }
  return path;
}

std::string cut(std::string_view text) {
  if (text.size() <= 60) return std::string(text);
  std::size_t end = 60;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // keep whole code points
  return std::string(text.substr(0, end)) + "…";
}

// A control is drawn only while it and its chain are visible and not faded out.
bool shown(const Control& control) {
  return control.is_visible_in_tree() && control.effective_modulate().a > 0.05f;
}
// A control of no size draws no text or fill of its own, but its children
// (an anchor's panel) may still be on the screen.
bool has_area(const Control& control) { return control.size().x > 0.0 && control.size().y > 0.0; }

// The lines' rectangle inside a box laid out from its top-left corner.
Rect2 ink_of(const TextBox& t, HAlign h_align, VAlign v_align, Vec2 box_size, double top_override = -1.0) {
  const FontMetrics m = t.font->metrics(t.size);
  const int count = static_cast<int>(t.lines.size());
  double widest = 0.0;
  for (const std::string& line : t.lines) widest = std::max(widest, t.font->width(line, t.size));
  const double height = TextLayout::content_height(*t.font, t.size, count, t.line_spacing);
  const double top = top_override >= 0.0
                         ? top_override
                         : TextLayout::first_baseline(*t.font, t.size, count, box_size.y, v_align, t.line_spacing) -
                               m.ascent;
  double left = 0.0;
  if (h_align == HAlign::center) left = (box_size.x - widest) / 2.0;
  if (h_align == HAlign::right) left = box_size.x - widest;
  return Rect2(left, top, widest, height);
}

Rect2 to_canvas(const Control& control, Rect2 local) { return control.global_transform().xform(local); }

std::optional<TextBox> label_text(const Label& label) {
  TextBox t;
  t.node = &label;
  t.text = label.text();
  t.font = label.theme_font();
  if (!t.font || label.lines().empty()) return std::nullopt;
  t.lines = label.lines();
  t.size = label.effective_font_size();
  t.line_spacing = label.theme_constant("line_spacing");
  t.cuts_itself = label.has_ellipsis() || label.clips_text() || label.max_lines() > 0;
  t.wraps = label.autowraps();
  t.uppercase = label.is_uppercase();
  t.color = label.font_color() * label.effective_modulate();
  t.outline = label.theme_color("font_outline_color");
  t.outline_size = static_cast<int>(label.theme_constant("outline_size"));
  t.box = to_canvas(label, label.local_rect());
  t.ink = to_canvas(label, ink_of(t, label.h_align(), label.v_align(), label.size()));
  return t;
}

std::optional<TextBox> button_text(const Button& button) {
  TextBox t;
  t.node = &button;
  t.text = button.text();
  t.font = button.theme_font();
  if (!t.font || t.text.empty()) return std::nullopt;
  for (const std::string_view line : button.text_lines()) t.lines.emplace_back(line);
  t.size = button.theme_font_size();
  t.cuts_itself = button.clips_text();
  t.color = button.current_font_color() * button.effective_modulate();
  t.outline = button.theme_color("font_outline_color");
  t.outline_size = static_cast<int>(button.theme_constant("outline_size"));
  const Rect2 content = button.current_style_box().content_rect(button.local_rect());
  const double block = TextLayout::content_height(*t.font, t.size, static_cast<int>(t.lines.size()));
  const double top = content.top() + std::floor((content.size.y - block) / 2.0);
  Rect2 ink = ink_of(t, button.text_align(), VAlign::top, content.size, top);
  ink.position.x += content.left();
  // The text may reach into the box's padding; past the button's own edge it is out.
  t.box = to_canvas(button, button.local_rect());
  t.ink = to_canvas(button, ink);
  return t;
}

// How opaque a plate must be to hide what was drawn under it: a shade of
// half strength or more dims what lies under a dialog into backdrop, which no
// player is asked to read.
constexpr float HIDING_ALPHA = 0.5f;

// The fill a control paints over its whole rectangle, when it paints one
// that hides what is under it.
std::optional<Color> opaque_fill(const Control& control) {
  const StyleBox* box = nullptr;
  if (const auto* panel = dynamic_cast<const Panel*>(&control)) box = &panel->panel_box();
  if (const auto* panel = dynamic_cast<const PanelContainer*>(&control)) box = &panel->panel_box();
  Color fill = Color::transparent();
  if (const auto* flat = dynamic_cast<const FlatBox*>(box)) fill = flat->bg_color();
  if (const auto* rect = dynamic_cast<const ColorRect*>(&control)) fill = rect->color();
  fill = fill * control.effective_modulate();
  if (fill.a < HIDING_ALPHA) return std::nullopt;
  return fill;
}

struct Walk {
  std::vector<TextBox> texts;
  std::vector<Cover> covers;
  int order = 0;
};

void collect(const Node& node, Walk& walk);

// The drawing layers under a node that draws nothing itself: a layer ignores
// its parent's size and visibility, so a bare holder still shows its popup.
void collect_layers(const Node& node, Walk& walk) {
  for (int i = 0; i < node.child_count(); ++i) {
    const Node& child = *node.child(i);
    if (const DrawLayer* layer = DrawLayer::cast(&child)) {
      if (layer->is_visible()) collect(child, walk);
    } else {
      collect_layers(child, walk);
    }
  }
}

void collect(const Node& node, Walk& walk) {
  if (const DrawLayer* layer = DrawLayer::cast(&node); layer != nullptr && !layer->is_visible()) return;
  if (const Control* control = Control::cast(&node)) {
    if (!shown(*control)) return collect_layers(node, walk);
    const int order = walk.order++;
    std::optional<TextBox> text;
    if (const auto* label = dynamic_cast<const Label*>(control); label && has_area(*label)) {
      text = label_text(*label);
    } else if (const auto* button = dynamic_cast<const Button*>(control); button && has_area(*button)) {
      text = button_text(*button);
    }
    const int level = layer_level(*control);
    if (text) {
      text->level = level;
      text->z = control->effective_z();
      text->order = order;
      walk.texts.push_back(std::move(*text));
    }
    if (has_area(*control) && opaque_fill(*control)) {
      walk.covers.push_back({control, control->global_rect(), level, control->effective_z(), order});
    }
  } else if (const CanvasItem* item = CanvasItem::cast(&node); item && !item->is_visible_in_tree()) {
    return collect_layers(node, walk);
  }
  for (int i = 0; i < node.child_count(); ++i) collect(*node.child(i), walk);
}

std::string squeeze_spaces(std::string_view text) {
  std::string out;
  for (char c : text) {
    const bool space = c == ' ' || c == '\n' || c == '\t';
    if (space && (out.empty() || out.back() == ' ')) continue;
    out += space ? ' ' : c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// True when the shown lines, joined at spaces, differ from the text: a line
// break fell inside a word. Only reported when that word alone fits the box.
bool breaks_a_word(const TextBox& t) {
  if (!t.wraps || t.uppercase || t.lines.size() < 2) return false;
  std::string joined;
  for (const std::string& line : t.lines) {
    if (!joined.empty()) joined += ' ';
    joined += line;
  }
  if (squeeze_spaces(joined) == squeeze_spaces(t.text)) return false;
  return TextLayout::widest_word(*t.font, t.size, t.text) <= t.box.size.x + 0.5;
}

// The nearest ancestor that clips what it holds, unless it scrolls.
const CanvasItem* clipping_ancestor(const Node& node) {
  for (const Node* at = node.parent(); at != nullptr; at = at->parent()) {
    const CanvasItem* item = CanvasItem::cast(at);
    if (item == nullptr || !item->clips_children()) continue;
    if (dynamic_cast<const ScrollContainer*>(item) != nullptr) return nullptr;
    return item;
  }
  return nullptr;
}

// What the clips of every ancestor (scrolling ones too) leave of `ink`.
Rect2 seen_part(const Node& node, Rect2 ink) {
  for (const Node* at = node.parent(); at != nullptr; at = at->parent()) {
    const CanvasItem* item = CanvasItem::cast(at);
    if (item != nullptr && item->clips_children()) ink = ink.intersection(item->global_rect());
  }
  return ink;
}

bool inside(const Rect2& outer, const Rect2& inner, double tolerance) {
  return inner.left() >= outer.left() - tolerance && inner.top() >= outer.top() - tolerance &&
         inner.right() <= outer.right() + tolerance && inner.bottom() <= outer.bottom() + tolerance;
}

bool is_ancestor(const Node& maybe, const Node& of) {
  for (const Node* at = of.parent(); at != nullptr; at = at->parent()) {
    if (at == &maybe) return true;
  }
  return false;
}

// Whether a text has something to read: a digit or a Latin or Cyrillic
// letter. A lone ornament ("✧", "•") is drawn faint on purpose.
bool has_words(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (std::isalnum(c) || c == 0xD0 || c == 0xD1) return true;
  }
  return false;
}

double channel(float c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double luminance(Color c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); }

bool near_colour(Color a, Color b) {
  constexpr float NEAR = 0.12f;
  return std::abs(a.r - b.r) < NEAR && std::abs(a.g - b.g) < NEAR && std::abs(a.b - b.b) < NEAR;
}

// The median luminance of what the text stands on: a ring of pixels just
// outside its ink, less those of the text's own colour or its outline (a rim
// drawn in the text's colour is part of the same design, not its ground).
// The ring keeps to the text's own box (grown by a pixel) where that is
// wider than the ink: a small badge's label stands on the badge, not on
// whatever lies beyond it. The ring is measured in canvas pixels and read
// from the frame's pixels whose centres lie on it, so that a smaller window
// reads the same ground as the canvas's own size.
std::optional<double> ground_luminance(const Image& frame, const Transform2D& to_frame, const Rect2& ink,
                                       const Rect2& box, Color text, const Color* outline) {
  std::vector<double> ring;
  const Rect2 around = to_frame.xform(ink.grow(3.0).intersection(box.grow(1.0)).merge(ink.grow(1.0)));
  const int left = static_cast<int>(std::ceil(around.left() - 0.5));
  const int right = static_cast<int>(std::floor(around.right() - 0.5));
  const int top = static_cast<int>(std::ceil(around.top() - 0.5));
  const int bottom = static_cast<int>(std::floor(around.bottom() - 0.5));
  auto sample = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= frame.width() || y >= frame.height()) return;
    const Color c = frame.pixel(x, y);
    if (near_colour(c, text) || (outline != nullptr && near_colour(c, *outline))) return;
    ring.push_back(luminance(c));
  };
  for (int x = left; x <= right; x += 2) {
    sample(x, top);
    sample(x, bottom);
  }
  for (int y = top; y <= bottom; y += 2) {
    sample(left, y);
    sample(right, y);
  }
  if (ring.size() < 8) return std::nullopt;
  std::nth_element(ring.begin(), ring.begin() + static_cast<long>(ring.size() / 2), ring.end());
  return ring[ring.size() / 2];
}

// Whether the frame shows the text: a few pixels of its colour inside its ink.
// A text that a later picture covers (an overlay, a replay) shows none and is
// no one's overlap.
bool drawn_in(const Image& frame, const Transform2D& to_frame, const TextBox& t) {
  if (t.color.a < 0.9f) return true;  // blended with what is under it: its own colour is nowhere
  int found = 0;
  const Rect2 seen = to_frame.xform(t.seen);
  const int right = std::min(frame.width(), static_cast<int>(std::ceil(seen.right())));
  const int bottom = std::min(frame.height(), static_cast<int>(std::ceil(seen.bottom())));
  for (int y = std::max(0, static_cast<int>(seen.top())); y < bottom; ++y) {
    for (int x = std::max(0, static_cast<int>(seen.left())); x < right; ++x) {
      const Color c = frame.pixel(x, y);
      if (near_colour(c, t.color) && ++found >= 3) {
        return true;
      }
    }
  }
  return false;
}

// Whether a plate drawn after `under` and under `over` (behind it, or its
// own backing) hides all of `shared` of `under`: a text beside a dialog may
// reach under it, where only the dialog's own texts are seen.
bool hidden_between(const std::vector<Cover>& covers, const TextBox& under, const TextBox& over, const Rect2& shared) {
  return std::any_of(covers.begin(), covers.end(), [&](const Cover& c) {
    const bool after_under = drawn_after(c, under);
    const bool before_over = drawn_after(over, c) || is_ancestor(*c.node, *over.node);
    return after_under && before_over && !is_ancestor(*c.node, *under.node) && c.rect.encloses(shared);
  });
}

}  // namespace

double LayoutAudit::contrast_ratio(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double LayoutAudit::contrast(Color a, Color b) { return contrast_ratio(luminance(a), luminance(b)); }

int LayoutAudit::text_count(const Node& root) {
  Walk walk;
  collect(root, walk);
  return static_cast<int>(walk.texts.size());
}

std::vector<LayoutAudit::Fault> LayoutAudit::run(const Node& root, const Image* frame) const {
  Walk walk;
  collect(root, walk);
  std::vector<TextBox>& texts = walk.texts;
  for (TextBox& t : texts) t.seen = seen_part(*t.node, t.ink);
  // Under an opaque plate drawn later (an overlay, a dialog): unseen.
  std::erase_if(texts, [&](const TextBox& t) {
    return std::any_of(walk.covers.begin(), walk.covers.end(), [&](const Cover& c) {
      return drawn_after(c, t) && !is_ancestor(*c.node, *t.node) && c.rect.encloses(t.seen);
    });
  });
  // Scrolled out of sight, or hidden by its clip as a whole: nothing a player sees.
  std::erase_if(texts, [](const TextBox& t) { return !t.seen.has_area(); });
  // Partly under a floating plate (drawn on a higher layer or z: a hover note,
  // a popup) or its shadow: what shows there is the plate's, so the text is
  // not read for contrast or overlap; its own box is still measured.
  constexpr double FLOAT_SHADOW = 16.0;
  for (TextBox& t : texts) {
    t.under_float = std::any_of(walk.covers.begin(), walk.covers.end(), [&](const Cover& c) {
      const bool floating = c.level > t.level || (c.level == t.level && c.z > t.z);
      return floating && !is_ancestor(*c.node, *t.node) && c.rect.grow(FLOAT_SHADOW).intersects(t.seen);
    });
  }
  if (frame != nullptr && !frame->is_empty()) {
    std::erase_if(texts, [&](const TextBox& t) { return !drawn_in(*frame, _options.to_frame, t); });
  }
  std::vector<Fault> faults;
  const double tol = _options.tolerance;
  auto report = [&](const char* kind, const TextBox& t, Rect2 other, std::string detail = {}) {
    faults.push_back({kind, path_of(*t.node, root), cut(t.text), t.ink, other, std::move(detail)});
  };
  for (const TextBox& t : texts) {
    if (!t.cuts_itself && (t.ink.size.x > t.box.size.x + tol || t.ink.size.y > t.box.size.y + tol)) {
      report("overflow", t, t.box);
    }
    if (breaks_a_word(t)) report("broken_word", t, t.box);
    if (!inside(_options.screen, t.ink, tol)) report("off_screen", t, _options.screen);
    if (const CanvasItem* clip = clipping_ancestor(*t.node); clip && !inside(clip->global_rect(), t.ink, tol)) {
      report("clipped", t, clip->global_rect(), path_of(*clip, root));
    }
    if (frame != nullptr && !frame->is_empty() && !t.under_float && t.color.a > 0.5f && has_words(t.text)) {
      const double text = luminance(t.color);
      double best = 0.0;
      const Color* outline = t.outline_size > 0 ? &t.outline : nullptr;
      if (std::optional<double> ground = ground_luminance(*frame, _options.to_frame, t.seen, t.box, t.color, outline)) {
        best = contrast_ratio(text, *ground);
      }
      if (t.outline_size > 0 && t.outline.a > 0.5f) best = std::max(best, contrast_ratio(text, luminance(t.outline)));
      if (best > 0.0 && best < _options.min_contrast) {
        char measure[32];
        std::snprintf(measure, sizeof measure, "%.2f:1", best);
        report("contrast", t, t.ink, measure);
      }
    }
  }
  const double grace = _options.overlap_tolerance;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const TextBox& a = texts[i];
      const TextBox& b = texts[j];
      if (is_ancestor(*a.node, *b.node) || is_ancestor(*b.node, *a.node)) continue;
      if (a.under_float || b.under_float) continue;
      const Rect2 shared = a.seen.intersection(b.seen);
      if (shared.size.x <= grace || shared.size.y <= grace) continue;
      if (hidden_between(walk.covers, a, b, shared) || hidden_between(walk.covers, b, a, shared)) continue;
      report("overlap", a, b.ink, path_of(*b.node, root));
    }
  }
  return faults;
}

std::string LayoutAudit::describe(const std::vector<Fault>& faults) {
  std::string out;
  char line[256];
  for (const Fault& f : faults) {
    std::snprintf(line, sizeof line, "%s %s [%.0f,%.0f %.0fx%.0f] vs [%.0f,%.0f %.0fx%.0f] ", f.kind.c_str(),
                  f.path.c_str(), f.rect.left(), f.rect.top(), f.rect.size.x, f.rect.size.y, f.other.left(),
                  f.other.top(), f.other.size.x, f.other.size.y);
    out += line;
    out += '"' + f.text + '"';
    if (!f.detail.empty()) out += " (" + f.detail + ")";
    out += '\n';
  }
  return out;
}

}  // namespace velkor::engine::testing
