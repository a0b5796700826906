/*
 * Places controls from anchors, offsets and minimum sizes, and answers their theme lookups. Most
 * setters only mark work: the parent control, or the control itself when it has none, is flagged,
 * and the flag climbs so that flush_layout can walk down just the marked branches. Passes repeat
 * until one adds no marks, up to a limit, and resized is emitted after the sizes settle. Theme
 * reads search overrides, then themes from the nearest ancestor outwards, and are kept per control
 * while it is in the tree. Focus requests go to the tree's GuiRouter.
 */
#include "engine/control.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/empty_box.h"
#include "engine/engine_defaults.h"
#include "engine/gui_router.h"
#include "engine/layout_queue.h"
#include "engine/scene_tree.h"

namespace velkor::engine {

// Settings that many controls can do without, allocated by extras() on the first write. Readers
// take a null _extras as "nothing set" and must not call extras() just to look.
struct Control::Extras {
  Theme::Items overrides;
  std::function<std::string(Vec2)> tooltip_provider;
  std::optional<CursorShape> cursor;
  std::array<NodeRef<Control>, 4> neighbors;
  NodeRef<Control> next;
  NodeRef<Control> previous;
};

namespace {

constexpr std::string_view CONTROL_TYPES[] = {"Control"};

Vec2 max_of(Vec2 a, Vec2 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Anchors (left, top, right, bottom) of each preset.
std::array<double, 4> preset_anchors(Control::LayoutPreset preset) {
  using P = Control::LayoutPreset;
  switch (preset) {
    case P::top_left:
      return {0, 0, 0, 0};
    case P::top_right:
      return {1, 0, 1, 0};
    case P::bottom_left:
      return {0, 1, 0, 1};
    case P::bottom_right:
      return {1, 1, 1, 1};
    case P::center_left:
      return {0, 0.5, 0, 0.5};
    case P::center_top:
      return {0.5, 0, 0.5, 0};
    case P::center_right:
      return {1, 0.5, 1, 0.5};
    case P::center_bottom:
      return {0.5, 1, 0.5, 1};
    case P::center:
      return {0.5, 0.5, 0.5, 0.5};
    case P::left_wide:
      return {0, 0, 0, 1};
    case P::top_wide:
      return {0, 0, 1, 0};
    case P::right_wide:
      return {1, 0, 1, 1};
    case P::bottom_wide:
      return {0, 1, 1, 1};
    case P::vcenter_wide:
      return {0, 0.5, 1, 0.5};
    case P::hcenter_wide:
      return {0.5, 0, 0.5, 1};
    case P::full_rect:
      return {0, 0, 1, 1};
  }
  return {0, 0, 0, 0};
}

// Offsets of one axis that put a span of `length` at anchors a0..a1 of a
// parent `extent` long, `margin` in from the edges.
std::pair<double, double> preset_offsets(double a0, double a1, double length, double margin) {
  if (a0 != a1) return {margin, -margin};  // stretched between the anchors
  // With a margin of 8 and a length of 100, an axis anchored at 0 gets 8 and 108, and one anchored
  // at 1 gets -108 and -8.
  if (a0 == 0.0) return {margin, margin + length};
  if (a0 == 1.0) return {-margin - length, -margin};
  // Flooring the half keeps whole offsets for whole lengths: 101 gives -50 and 51, which still
  // span 101. The margin plays no part in a centred axis.
  return {-std::floor(length / 2.0), length - std::floor(length / 2.0)};
}

// One axis of an anchored rectangle grown to its minimum.
void grow_to_minimum(double& position, double& length, double minimum, Control::GrowDirection direction) {
  if (length >= minimum) return;
  // For a length of 40 at position 100 and a minimum of 50, begin moves the position to 90 and
  // both to 95; another direction leaves it at 100, so the far edge moves.
  const double missing = minimum - length;
  if (direction == Control::GrowDirection::begin) position -= missing;
  if (direction == Control::GrowDirection::both) position -= std::floor(missing / 2.0);
  length = minimum;
}

}  // namespace

Control::Control(std::string name) : CanvasItem(std::move(name)) {
  add_kind(Kind::control);
}

// Hands the answer array's storage to the pool, where the next control to keep an answer can pick
// it up.
Control::~Control() { give_back_answers(std::move(_theme_answers)); }

Control::Extras& Control::extras() {
  if (!_extras) _extras = std::make_unique<Extras>();
  return *_extras;
}

Control* Control::parent_control() const {
  return Control::cast(parent());
}

GuiRouter* Control::router() const {
  return tree() ? GuiRouter::of(*tree()) : nullptr;
}

// ---- rectangle

void Control::set_anchor(Side side, double value) {
  if (_anchors[index_of(side)] == value) return;
  _anchors[index_of(side)] = value;
  queue_own_placement();
}

void Control::set_anchors(double left, double top, double right, double bottom) {
  _anchors = {left, top, right, bottom};
  queue_own_placement();
}

void Control::set_offset(Side side, double value) {
  if (_offsets[index_of(side)] == value) return;
  _offsets[index_of(side)] = value;
  queue_own_placement();
}

void Control::set_offsets(double left, double top, double right, double bottom) {
  _offsets = {left, top, right, bottom};
  queue_own_placement();
}

void Control::set_anchors_preset(LayoutPreset preset) {
  // The offsets stay as they were and now count from the new anchors, so the rectangle can move or
  // stretch at the next layout.
  _anchors = preset_anchors(preset);
  queue_own_placement();
}

void Control::set_anchors_and_offsets_preset(LayoutPreset preset, double margin) {
  const std::array<double, 4> a = preset_anchors(preset);
  // Only a preset that keeps a size on some axis needs to measure.
  const bool keeps_size = a[0] == a[2] || a[1] == a[3];
  // Taken per axis: a size of 80 x 20 with a minimum of 100 x 10 gives 100 x 20.
  const Vec2 length = keeps_size ? max_of(_size, minimum_size()) : _size;
  const auto [left, right] = preset_offsets(a[0], a[2], length.x, margin);
  const auto [top, bottom] = preset_offsets(a[1], a[3], length.y, margin);
  _anchors = a;
  _offsets = {left, top, right, bottom};
  queue_own_placement();
}

void Control::set_h_grow_direction(GrowDirection direction) {
  _grow[0] = direction;
  queue_own_placement();
}

void Control::set_v_grow_direction(GrowDirection direction) {
  _grow[1] = direction;
  queue_own_placement();
}

Vec2 Control::parent_area() const {
  // Looks at the direct parent alone: under a plain node the area is the whole canvas, even if a
  // control sits further up.
  if (const Control* up = parent_control()) return up->size();
  return Display::CANVAS_SIZE;
}

void Control::set_position(Vec2 position) {
  const Vec2 delta = position - CanvasItem::position();
  // Moving both edges of an axis by the same amount keeps the size, and the anchors stay as they
  // are.
  _offsets[0] += delta.x;
  _offsets[2] += delta.x;
  _offsets[1] += delta.y;
  _offsets[3] += delta.y;
  // on_transform_changed returns early while this is set; otherwise it would add the same delta to
  // the offsets again.
  _placing = true;
  CanvasItem::set_position(position);
  _placing = false;
  _known_position = position;
  queue_own_placement();
}

void Control::set_size(Vec2 size) {
  const Vec2 area = parent_area();
  // Solves anchored_rect for the far offset. With an area 400 wide, anchors 0 and 1, a left offset
  // of 10 and a wanted width of 100, it is 10 + 100 - 400 = -290, which puts the right edge at
  // 110.
  _offsets[2] = _offsets[0] + size.x + (_anchors[0] - _anchors[2]) * area.x;
  _offsets[3] = _offsets[1] + size.y + (_anchors[1] - _anchors[3]) * area.y;
  // The size is stored at once, without waiting for a layout pass. The pass queued below may still
  // grow it to the minimum.
  apply_rect(Rect2(position(), size));
  queue_layout();
  queue_own_placement();
}

void Control::set_rect(Rect2 rect) {
  set_position(rect.position);
  set_size(rect.size);
}

Rect2 Control::anchored_rect(Vec2 area) const {
  // Each edge is its anchor's share of the area plus its offset: in an area 400 wide, anchors 0
  // and 1 with offsets 10 and -10 give a left edge of 10 and a width of 380.
  const double left = _anchors[0] * area.x + _offsets[0];
  const double top = _anchors[1] * area.y + _offsets[1];
  const double right = _anchors[2] * area.x + _offsets[2];
  const double bottom = _anchors[3] * area.y + _offsets[3];
  Rect2 rect(left, top, right - left, bottom - top);
  const Vec2 minimum = minimum_size();
  grow_to_minimum(rect.position.x, rect.size.x, minimum.x, _grow[0]);
  grow_to_minimum(rect.position.y, rect.size.y, minimum.y, _grow[1]);
  return rect;
}

// ---- minimum size

void Control::set_custom_minimum_size(Vec2 size) {
  if (_custom_minimum == size) return;
  _custom_minimum = size;
  update_minimum_size();
}

Vec2 Control::minimum_size() const {
  if (!_minimum_valid) {
    // Measuring the content can be costly, so the result is kept until _minimum_valid is cleared.
    // A negative measurement counts as zero.
    _minimum_cache = max_of(content_minimum_size(), Vec2());
    _minimum_valid = true;
  }
  // The custom minimum is merged on each call and stays out of the cache; per axis the larger one
  // wins.
  return max_of(_minimum_cache, _custom_minimum);
}

void Control::update_minimum_size() {
  _minimum_valid = false;
  queue_own_placement();
  Control* up = parent_control();
  // Climbs for as long as each parent's own minimum depends on its children, since their cached
  // minimums are now stale too.
  if (up && up->minimum_follows_children()) up->update_minimum_size();
}

// ---- size flags

void Control::set_h_size_flags(SizeFlags flags) {
  if (_h_flags == flags) return;
  _h_flags = flags;
  queue_own_placement();
}

void Control::set_v_size_flags(SizeFlags flags) {
  if (_v_flags == flags) return;
  _v_flags = flags;
  queue_own_placement();
}

void Control::set_stretch_ratio(double ratio) {
  if (_stretch_ratio == ratio) return;
  _stretch_ratio = ratio;
  queue_own_placement();
}

// ---- pointer

void Control::set_tooltip_provider(std::function<std::string(Vec2)> provider) {
  extras().tooltip_provider = std::move(provider);
}

std::string Control::tooltip_at(Vec2 local) const {
  std::string out;
  tooltip_into(local, out);
  return out;
}

void Control::tooltip_into(Vec2 local, std::string& out) const {
  // A provider replaces the fixed text altogether, even when it returns an empty string.
  if (_extras && _extras->tooltip_provider) {
    out = _extras->tooltip_provider(local);
  } else {
    out.assign(_tooltip);
  }
}

void Control::set_cursor_shape(CursorShape shape) {
  extras().cursor = shape;
}

std::optional<CursorShape> Control::cursor_shape() const {
  return _extras ? _extras->cursor : std::nullopt;
}

std::optional<CursorShape> Control::cursor_shape_at(Vec2 /*local*/) const {
  return cursor_shape();
}

// ---- focus

void Control::set_focus_mode(FocusMode mode) {
  _focus_mode = mode;
  if (mode == FocusMode::none && _has_focus) release_focus();
}

bool Control::can_take_focus(bool by_keys) const {
  // Keyboard focus needs FocusMode::all; other modes except none can still take focus by other
  // means.
  if (_focus_mode == FocusMode::none || (by_keys && _focus_mode != FocusMode::all)) return false;
  return is_inside_tree() && is_visible_in_tree() && !is_disabled();
}

void Control::grab_focus() {
  if (GuiRouter* gui = router()) gui->set_focus(this);
}

void Control::release_focus() {
  // Without this test, a control that does not hold the focus would take it away from the one that
  // does.
  if (!_has_focus) return;
  if (GuiRouter* gui = router()) gui->set_focus(nullptr);
}

void Control::set_focus_neighbor(Side side, Control* neighbor) {
  extras().neighbors[index_of(side)] = neighbor;
}

Control* Control::focus_neighbor(Side side) const {
  return _extras ? _extras->neighbors[index_of(side)].get() : nullptr;
}

void Control::set_focus_next(Control* next) {
  extras().next = next;
}

Control* Control::focus_next() const {
  return _extras ? _extras->next.get() : nullptr;
}

void Control::set_focus_previous(Control* previous) {
  extras().previous = previous;
}

Control* Control::focus_previous() const {
  return _extras ? _extras->previous.get() : nullptr;
}

// ---- theme

void Control::set_theme(std::shared_ptr<Theme> theme) {
  _theme = std::move(theme);
  // Descendants search this theme too, so the whole subtree drops its answers and measures again.
  propagate_theme_changed();
}

void Control::set_theme_type_variation(std::string type) {
  if (_type_variation == type) return;
  _type_variation = std::move(type);
  propagate_theme_changed();
}

std::span<const std::string_view> Control::theme_types() const {
  return CONTROL_TYPES;
}

void Control::visit_themes(const std::function<bool(const Theme&)>& visit) const {
  // Nearest theme first, then the project's, then the engine's. The visitor returns true to end
  // the search.
  for (const Node* at = this; at; at = at->parent()) {
    const auto* control = Control::cast(at);
    if (control && control->_theme && visit(*control->_theme)) return;
  }
  if (const auto& project = Theme::project_default(); project && visit(*project)) return;
  visit(Theme::engine_default());
}

void Control::visit_theme_items(const std::function<bool(const Theme::Items&)>& visit) const {
  if (_extras && visit(_extras->overrides)) return;
  const std::span<const std::string_view> types = theme_types();
  visit_themes([&](const Theme& theme) {
    // Within one theme the variation goes before the class types, but the nearest theme is
    // exhausted first: a plain type in a near theme beats the variation in a farther one.
    if (!_type_variation.empty()) {
      if (const Theme::Items* items = theme.items(_type_variation); items && visit(*items)) return true;
    }
    for (std::string_view type : types) {
      if (const Theme::Items* items = theme.items(type); items && visit(*items)) return true;
    }
    return false;
  });
}

// ---- theme answers kept per control

const Control::ThemeAnswer* Control::recall(ThemeKind kind, std::string_view name) const {
  // A returned pointer aims into _theme_answers, so it must be used before the next remember or
  // forget.
  if (!is_inside_tree()) return nullptr;  // ancestors may change without notice
  // A changed revision makes the whole list suspect, as the answers do not record which theme they
  // came from.
  if (_theme_answers_revision != Theme::revision()) {
    _theme_answers.clear();
    _theme_answers_revision = Theme::revision();
  }
  for (const ThemeAnswer& answer : _theme_answers) {
    if (answer.kind == kind && answer.name == name) return &answer;
  }
  return nullptr;
}

void Control::remember(ThemeAnswer answer) const {
  if (!is_inside_tree()) return;
  // Storage is taken from the pool with the first answer, so a control that never asks its theme
  // holds none.
  if (_theme_answers.capacity() == 0) _theme_answers = take_answers();
  _theme_answers.push_back(std::move(answer));
}

namespace {

// Bounded: a full screen's controls, about a megabyte and a half at most.
constexpr size_t MAX_POOLED_ANSWER_ARRAYS = 1024;
// Larger arrays are freed instead of pooled, which bounds the memory of each pooled entry.
constexpr size_t MAX_POOLED_ANSWERS = 16;
// Trivially destructible, so controls freed while the thread ends still read it.
thread_local bool answer_pool_closed = false;

}  // namespace

// Its destructor raises the flag that take_answers, give_back_answers and drop_pooled_answers test
// before touching the pool, since a control may be destroyed after the thread's pool.
struct Control::AnswerPool {
  std::vector<ThemeAnswers> arrays;
  ~AnswerPool() { answer_pool_closed = true; }
};

// One pool per thread, as the tree runs on one thread.
Control::AnswerPool& Control::answer_pool() {
  thread_local AnswerPool pool;
  return pool;
}

Control::ThemeAnswers Control::take_answers() {
  if (answer_pool_closed || answer_pool().arrays.empty()) return {};
  ThemeAnswers answers = std::move(answer_pool().arrays.back());
  answer_pool().arrays.pop_back();
  return answers;
}

void Control::drop_pooled_answers() {
  // Swapping with an empty vector releases the outer storage as well; clear() would keep its
  // capacity.
  if (!answer_pool_closed) std::vector<ThemeAnswers>().swap(answer_pool().arrays);
}

void Control::give_back_answers(ThemeAnswers answers) {
  if (answers.capacity() == 0 || answers.capacity() > MAX_POOLED_ANSWERS || answer_pool_closed) return;
  AnswerPool& pool = answer_pool();
  if (pool.arrays.size() >= MAX_POOLED_ANSWER_ARRAYS) return;
  // Destroys the answers, and with them their shares in fonts and style boxes, but keeps the
  // capacity that makes the array worth pooling.
  answers.clear();
  pool.arrays.push_back(std::move(answers));
}

void Control::forget_theme_answers() const {
  _theme_answers.clear();
}

Color Control::theme_color(std::string_view name) const {
  if (const ThemeAnswer* known = recall(ThemeKind::color, name)) return known->color;
  const Color* found = nullptr;
  // The assignment is also the stop test: the walk ends at the first items that have the name, and
  // found stays null when none do.
  visit_theme_items([&](const Theme::Items& items) { return (found = items.color(name)) != nullptr; });
  ThemeAnswer answer(ThemeKind::color, name);
  answer.color = found ? *found : Color::white();
  // A miss is remembered too, with white as its answer, so the next call need not walk the themes
  // again.
  remember(answer);
  return answer.color;
}

double Control::theme_constant(std::string_view name) const {
  if (const ThemeAnswer* known = recall(ThemeKind::constant, name)) return known->number;
  const double* found = nullptr;
  visit_theme_items([&](const Theme::Items& items) { return (found = items.constant(name)) != nullptr; });
  ThemeAnswer answer(ThemeKind::constant, name);
  answer.number = found ? *found : 0.0;
  remember(answer);
  return answer.number;
}

int Control::theme_font_size(std::string_view name) const {
  if (const ThemeAnswer* known = recall(ThemeKind::font_size, name)) return static_cast<int>(known->number);
  const int* found = nullptr;
  visit_theme_items([&](const Theme::Items& items) { return (found = items.font_size(name)) != nullptr; });
  int size = 0;
  if (found) {
    size = *found;
  } else {
    // Used when no items hold the name: the nearest theme with a default above 0 decides, and the
    // engine's constant comes last.
    visit_themes([&](const Theme& theme) { return (size = theme.default_font_size()) > 0; });
    if (size <= 0) size = EngineDefaults::FONT_SIZE;
  }
  ThemeAnswer answer(ThemeKind::font_size, name);
  answer.number = size;
  remember(std::move(answer));
  return size;
}

std::shared_ptr<const Font> Control::look_up_named_font(std::string_view name) const {
  const std::shared_ptr<const Font>* found = nullptr;
  visit_theme_items([&](const Theme::Items& items) {
    found = items.font(name);
    // An entry holding a null font does not end the search, so a farther theme can still supply
    // the font.
    return found && *found;
  });
  return found ? *found : nullptr;
}

std::shared_ptr<const Font> Control::theme_named_font(std::string_view name) const {
  if (const ThemeAnswer* known = recall(ThemeKind::named_font, name)) return known->font;
  // Kept under a kind of its own because this answer may be null, while theme_font stores its
  // fallback for the same name.
  ThemeAnswer answer(ThemeKind::named_font, name);
  answer.font = look_up_named_font(name);
  remember(answer);
  return answer.font;
}

std::shared_ptr<const Font> Control::theme_font(std::string_view name) const {
  if (const ThemeAnswer* known = recall(ThemeKind::font, name)) return known->font;
  ThemeAnswer answer(ThemeKind::font, name);
  answer.font = look_up_named_font(name);
  if (!answer.font) {
    std::shared_ptr<const Font> fallback;
    visit_themes([&](const Theme& theme) { return (fallback = theme.default_font()) != nullptr; });
    answer.font = fallback ? fallback : Theme::fallback_font();
  }
  remember(answer);
  return answer.font;
}

// The box stays owned by its theme or override (and by the answer kept).
StyleBox* Control::look_up_style_box(std::string_view name) const {
  // A remembered miss gives null here, the same result as a fresh search that finds nothing.
  if (const ThemeAnswer* known = recall(ThemeKind::style_box, name)) return known->box.get();
  const std::shared_ptr<StyleBox>* found = nullptr;
  visit_theme_items([&](const Theme::Items& items) { return (found = items.style_box_ref(name)) != nullptr; });
  StyleBox* box = found ? found->get() : nullptr;
  // remember would discard the answer outside the tree, so it is not built there.
  if (is_inside_tree()) {
    ThemeAnswer answer(ThemeKind::style_box, name);
    if (found) answer.box = *found;
    remember(std::move(answer));
  }
  return box;
}

const StyleBox& Control::theme_style_box(std::string_view name) const {
  // One shared empty box stands in for missing ones, so callers get a reference that stays good
  // after the call.
  static const EmptyBox none;
  if (const StyleBox* box = look_up_style_box(name)) return *box;
  return none;
}

bool Control::has_theme_style_box(std::string_view name) const {
  return look_up_style_box(name) != nullptr;
}

void Control::set_color_override(std::string_view name, Color color) {
  auto& colors = extras().overrides.colors;
  const auto it = colors.find(name);
  // An equal value returns before anything is invalidated, so setting the same override each frame
  // costs one lookup.
  if (it != colors.end() && it->second == color) return;
  colors.insert_or_assign(std::string(name), color);
  forget_theme_answers();
  request_redraw();
}

void Control::set_constant_override(std::string_view name, double value) {
  auto& constants = extras().overrides.constants;
  const auto it = constants.find(name);
  if (it != constants.end() && it->second == value) return;
  constants.insert_or_assign(std::string(name), value);
  forget_theme_answers();
  request_redraw();
  // A constant can be a spacing or a size, so unlike a colour it also calls for measuring and for
  // placing the children again.
  update_minimum_size();
  queue_layout();
}

void Control::set_font_size_override(std::string_view name, int size) {
  auto& sizes = extras().overrides.font_sizes;
  const auto it = sizes.find(name);
  if (it != sizes.end() && it->second == size) return;
  sizes.insert_or_assign(std::string(name), size);
  forget_theme_answers();
  request_redraw();
  update_minimum_size();
}

void Control::set_font_override(std::string_view name, std::shared_ptr<const Font> font) {
  auto& fonts = extras().overrides.fonts;
  const auto it = fonts.find(name);
  if (it != fonts.end() && it->second == font) return;
  fonts.insert_or_assign(std::string(name), std::move(font));
  forget_theme_answers();
  request_redraw();
  update_minimum_size();
}

void Control::set_style_box_override(std::string_view name, std::shared_ptr<StyleBox> box) {
  auto& boxes = extras().overrides.style_boxes;
  const auto it = boxes.find(name);
  if (it != boxes.end() && it->second == box) return;
  // A new box with the same margins only needs a redraw.
  const StyleBox* old = it != boxes.end() ? it->second.get() : &theme_style_box(name);
  const bool same_margins = old && box && old->minimum_size() == box->minimum_size() &&
                            old->content_offset() == box->content_offset();
  boxes.insert_or_assign(std::string(name), std::move(box));
  forget_theme_answers();
  request_redraw();
  if (!same_margins) {
    update_minimum_size();
    queue_layout();
  }
}

void Control::remove_theme_override(std::string_view name) {
  if (!_extras) return;
  auto& o = _extras->overrides;
  // The name is removed from all five kinds: a colour and a constant that share it both go.
  const auto erase = [name](auto& map) {
    if (const auto it = map.find(name); it != map.end()) map.erase(it);
  };
  erase(o.colors);
  erase(o.constants);
  erase(o.font_sizes);
  erase(o.fonts);
  erase(o.style_boxes);
  forget_theme_answers();
  request_redraw();
  update_minimum_size();
  queue_layout();
}

void Control::propagate_theme_changed() {
  propagate_theme_changed_from(*this);
  // Runs after the walk has cleared the subtree's caches, and carries the change on to ancestors
  // whose minimum follows their children.
  update_minimum_size();
}

void Control::propagate_theme_changed_from(Node& node) {
  node.visit([](Node& n) {
    if (auto* control = Control::cast(&n)) {
      control->forget_theme_answers();
      // Cleared directly, since calling update_minimum_size here would climb the ancestors again
      // for each control visited.
      control->_minimum_valid = false;
      control->request_redraw();
      control->queue_layout();
      control->on_theme_changed();
    }
    return true;
  });
}

void Control::describe(std::string& out) const {
  CanvasItem::describe(out);
  if (_has_focus) out += " focused";
  if (_hovered) out += " hovered";
}

// ---- tree notifications

void Control::on_enter_tree() {
  CanvasItem::on_enter_tree();
  forget_theme_answers();  // the themes around it may differ
  _minimum_valid = false;
  queue_layout();
  queue_own_placement();
}

void Control::on_exit_tree() {
  forget_theme_answers();
  if (_has_focus) release_focus();
  _hovered = false;
}

void Control::on_visibility_changed() {
  // Hiding an ancestor counts as well, so the focus does not stay on a control that cannot be
  // seen.
  if (!is_visible_in_tree() && _has_focus) release_focus();
  queue_own_placement();
  Control* up = parent_control();
  if (up && up->minimum_follows_children()) up->update_minimum_size();
}

void Control::on_transform_changed() {
  // Also ends here for a transform change that leaves the position where it was; the offsets
  // follow position alone.
  if (_placing || CanvasItem::position() == _known_position) return;
  // Moved through CanvasItem::set_position: keep the offsets in step.
  const Vec2 delta = CanvasItem::position() - _known_position;
  _known_position = CanvasItem::position();
  _offsets[0] += delta.x;
  _offsets[2] += delta.x;
  _offsets[1] += delta.y;
  _offsets[3] += delta.y;
  queue_own_placement();
}

void Control::on_children_changed() {
  queue_layout();
  if (minimum_follows_children()) update_minimum_size();
}

// ---- layout

LayoutQueue* Control::layout_queue_of(const Node& node) {
  // A node outside a tree uses the current tree's queue, if there is one. Callers must handle
  // null.
  SceneTree* tree = node.tree() ? node.tree() : SceneTree::current();
  return tree ? &tree->layout_queue() : nullptr;
}

void Control::queue_layout() {
  // _needs_layout says this control's own children must be placed; _subtree_dirty says only that a
  // marked control lies somewhere below.
  _needs_layout = true;
  if (LayoutQueue* queue = layout_queue_of(*this)) queue->mark();
  mark_subtree_dirty_up();
}

void Control::mark_subtree_dirty_up() {
  // Goes all the way to the root, through plain nodes too: layout_subtree enters only marked
  // controls, so a gap in the chain would hide this one from the flush.
  for (Node* up = parent(); up; up = up->parent()) {
    if (auto* control = Control::cast(up)) control->_subtree_dirty = true;
  }
}

void Control::queue_own_placement() {
  if (Control* up = parent_control()) {
    // The parent sets this control's rectangle, so the parent has to run again. Without a parent
    // control, the mark makes layout_as_top anchor it afresh.
    up->queue_layout();
  } else {
    queue_layout();
  }
}

void Control::ensure_layout() {
  if (GuiRouter* gui = router()) {
    gui->update_layout();
    return;
  }
  Node* top = this;
  while (top->parent()) top = top->parent();
  // Outside a tree there is no router, so the whole detached branch is laid out from its topmost
  // node.
  flush_layout(*top);
}

void Control::flush_layout(Node& root) {
  LayoutQueue* queue = layout_queue_of(root);
  if (!queue) {
    flush_layout_alone(root);
    return;
  }
  for (int pass = 0; pass < EngineDefaults::LAYOUT_MAX_PASSES; ++pass) {
    // Comparing counts shows whether the pass itself asked for more layout, as when placing a
    // child changes a minimum. If so, another pass runs before any handler hears of sizes.
    const uint64_t before = queue->marks();
    layout_node(root);
    if (queue->marks() != before) continue;
    // Settled: tell of the new sizes; handlers may unsettle it again.
    emit_resized(*queue);
    if (queue->marks() == before) return;
  }
  // Reached when the passes run out, for instance with handlers that keep resizing each other; the
  // sizes reached so far are still reported.
  emit_resized(*queue);
}

// No tree keeps marks: the walk itself tells whether anything is left.
void Control::flush_layout_alone(Node& root) {
  for (int pass = 0; pass < EngineDefaults::LAYOUT_MAX_PASSES && layout_pending(root); ++pass) {
    layout_node(root);
  }
  emit_resized_in(root);
}

bool Control::layout_pending(Node& node) {
  if (auto* control = Control::cast(&node)) {
    // layout_subtree leaves the marks on hidden controls, so counting them as pending would use up
    // every pass for nothing.
    if (!control->is_visible()) return false;
    if (control->_needs_layout || control->_subtree_dirty) return true;
  }
  for (int i = 0; i < node.child_count(); ++i) {
    if (layout_pending(*node.child(i))) return true;
  }
  return false;
}

void Control::emit_resized_in(Node& node) {
  std::vector<NodeRef<Control>> changed;
  node.visit([&changed](Node& n) {
    auto* control = Control::cast(&n);
    if (control && control->_size != control->_reported_size) changed.emplace_back(control);
    return true;
  });
  // Emitting waits until the walk is over, because handlers may add, remove or free nodes; the
  // references are checked again for that reason.
  for (const auto& ref : changed) {
    if (Control* control = ref.get()) {
      control->_reported_size = control->_size;
      control->resized.emit();
    }
  }
}

void Control::layout_node(Node& node) {
  if (auto* control = Control::cast(&node)) {
    // A control met here has no parent control to place it, so it anchors itself. Plain nodes have
    // no rectangle and are only searched.
    if (control->_needs_layout || control->_subtree_dirty) control->layout_as_top();
    return;
  }
  layout_tops_in(node);
}

void Control::layout_tops_in(Node& node) {
  for (int i = 0; i < node.child_count(); ++i) layout_node(*node.child(i));
}

void Control::layout_as_top() {
  if (!is_visible()) return;
  apply_rect(anchored_rect(parent_area()));
  layout_subtree();
}

void Control::layout_subtree() {
  if (!is_visible()) return;  // laid out when shown; the marks stay
  const bool place = _needs_layout;
  // Cleared before the children are placed, so a mark made during the placing survives for the
  // next pass.
  _needs_layout = false;
  _subtree_dirty = false;
  // Comes before the loop because apply_rect marks each child whose size changes; the loop then
  // lays those out in the same pass, from the top down.
  if (place) layout_children();
  for (int i = 0; i < child_count(); ++i) {
    Node* node = child(i);
    if (auto* control = Control::cast(node)) {
      if (control->_needs_layout || control->_subtree_dirty) control->layout_subtree();
    } else {
      // Controls below a plain node are anchored to the canvas area, not to this control, so they
      // start a layout of their own.
      layout_tops_in(*node);
    }
  }
}

void Control::layout_children() {
  // Walked in place rather than through layout_children_list(): a control
  // that resizes every frame (a meter, a counter) lays its children out
  // without asking the heap.
  for (int i = 0; i < child_count(); ++i) {
    auto* control = Control::cast(child(i));
    if (control && control->is_visible()) control->apply_rect(control->anchored_rect(_size));
  }
}

std::vector<Control*> Control::layout_children_list() const {
  std::vector<Control*> out;
  out.reserve(static_cast<size_t>(child_count()));
  for (int i = 0; i < child_count(); ++i) {
    auto* control = Control::cast(child(i));
    if (control && control->is_visible()) out.push_back(control);
  }
  return out;
}

void Control::fit_child_in_rect(Control& child, Rect2 slot) {
  const Vec2 minimum = child.minimum_size();
  Rect2 rect = slot;
  const auto shrink = [](SizeFlags flags, double& position, double& length, double slot_length, double min) {
    if (has_flag(flags, SizeFlags::fill)) return;
    // A shrunk child takes its minimum but no more than the slot, while a filling child takes the
    // slot even if that is below its minimum. In a slot of 100 with a minimum of 41, shrink_end
    // adds 59 to the position and shrink_center adds 29; with neither, the child stays at the
    // start.
    length = std::min(min, slot_length);
    if (has_flag(flags, SizeFlags::shrink_end)) {
      position += slot_length - length;
    } else if (has_flag(flags, SizeFlags::shrink_center)) {
      position += std::floor((slot_length - length) / 2.0);
    }
  };
  shrink(child._h_flags, rect.position.x, rect.size.x, slot.size.x, minimum.x);
  shrink(child._v_flags, rect.position.y, rect.size.y, slot.size.y, minimum.y);
  child.apply_rect(rect);
}

void Control::apply_rect(Rect2 rect) {
  if (rect.position != CanvasItem::position()) {
    _placing = true;
    CanvasItem::set_position(rect.position);
    _placing = false;
  }
  // Recorded even when nothing moved, so that on_transform_changed measures the next outside move
  // from here.
  _known_position = rect.position;
  if (rect.size == _size) return;
  _size = rect.size;
  // Set without marking the queue: during a pass, the parent's loop reaches this child next.
  // Callers outside a pass must queue the layout themselves, as set_size does.
  _needs_layout = true;
  invalidate_geometry();  // clipping reads the rectangle
  request_redraw();
  // The flag keeps a control in the queue once, however often its size changes before the sizes
  // are reported.
  if (!_in_resized_queue) {
    if (LayoutQueue* queue = layout_queue_of(*this)) {
      _in_resized_queue = true;
      queue->queue_resized(*this);
    }
  }
  // Runs at once, on each change of size, whereas the resized signal waits for emit_resized.
  on_resized();
}

void Control::emit_resized(LayoutQueue& queue) {
  // The list is taken out first, so controls resized by a handler join a new list and not the one
  // being walked.
  std::vector<NodeRef<Control>> changed = queue.take_resized();
  for (const auto& ref : changed) {
    Control* control = ref.get();
    if (!control) continue;
    control->_in_resized_queue = false;
    // A size that went from 100 to 120 and back to 100 between reports emits nothing.
    if (control->_size == control->_reported_size) continue;
    // Stored before emitting, so a handler that resizes the control again leaves a difference for
    // the next round to report.
    control->_reported_size = control->_size;
    control->resized.emit();
  }
  queue.give_back(std::move(changed));
}

}  // namespace velkor::engine
