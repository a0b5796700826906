#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/signal.h"
#include "engine/canvas_item.h"
#include "engine/color.h"
#include "engine/display.h"
#include "engine/input_event.h"
#include "engine/node_ref.h"
#include "engine/rect2.h"
#include "engine/style_box.h"
#include "engine/theme.h"
#include "engine/vec2.h"

namespace velkor::engine {

class Font;
class GuiRouter;
class LayoutQueue;

// How a control takes space inside a container, per axis. `fill` takes the
// whole slot, `expand` asks for a share of the spare space (by stretch
// ratio); without fill the control keeps its minimum size at the start,
// centre or end of its slot.
enum class SizeFlags : uint8_t {
  shrink_begin = 0,
  fill = 1,
  expand = 2,
  expand_fill = 3,
  shrink_center = 4,
  shrink_end = 8,
};
constexpr SizeFlags operator|(SizeFlags a, SizeFlags b) {
  return static_cast<SizeFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool has_flag(SizeFlags set, SizeFlags flag) {
  return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flag)) != 0;
}

// A rectangle on the canvas that lays out, takes the pointer and the
// keyboard, and looks itself up in a theme.
//
// Its rectangle comes from its parent: a plain control places each child by
// anchors (0..1 of the parent's size, per side) plus offsets in pixels; a
// container places its children by its own rule. A control without a parent
// control is placed the same way in the 1920x1080 canvas. A control is never
// smaller than its minimum size: the larger of the custom minimum and what
// its content needs (text, style-box margins, children in a container).
//
// Layout is lazy and settles: changes only mark controls, and the GUI router
// lays out what is marked before it routes input and before drawing (or when
// ensure_layout() asks), in passes until nothing changes (at most
// EngineDefaults::LAYOUT_MAX_PASSES per flush). `resized` is emitted after
// the flush, once per control whose size really changed.
//
// Scale and rotation (about the pivot) apply to drawing and hit testing, not
// to layout. Clip contents is CanvasItem's clip of children, which also
// clips hit testing.
//
// Creating a control does no font, theme or texture work: minimum sizes and
// theme items are read when the control is laid out or drawn.
class Control : public CanvasItem {
 public:
  enum class MouseFilter : uint8_t {
    stop,    // takes the pointer events that reach it
    pass,    // receives them and offers them to its parent as well
    ignore,  // invisible to hit testing; parents still get what hits them
  };
  enum class FocusMode : uint8_t {
    none,   // never takes the focus
    click,  // takes it when pressed, never by Tab or arrows
    all,    // by pressing, Tab and arrows
  };
  // Where a control grows when its minimum exceeds its anchored size.
  enum class GrowDirection : uint8_t { begin, end, both };
  enum class LayoutPreset : uint8_t {
    top_left,
    top_right,
    bottom_left,
    bottom_right,
    center_left,
    center_top,
    center_right,
    center_bottom,
    center,
    left_wide,
    top_wide,
    right_wide,
    bottom_wide,
    vcenter_wide,
    hcenter_wide,
    full_rect,
  };

  explicit Control(std::string name = {});
  ~Control() override;
  std::string_view class_name() const override { return "Control"; }
  // `node` as a control, or null.
  static Control* cast(Node* node) { return node && node->is_a(Kind::control) ? static_cast<Control*>(node) : nullptr; }
  static const Control* cast(const Node* node) {
    return node && node->is_a(Kind::control) ? static_cast<const Control*>(node) : nullptr;
  }

  // The nearest parent item that is a control, or null.
  Control* parent_control() const;
  // The tree's router, or null outside a tree with one.
  GuiRouter* router() const;

  // ---- rectangle (in the parent item's coordinates)
  double anchor(Side side) const { return _anchors[index_of(side)]; }
  void set_anchor(Side side, double value);
  void set_anchors(double left, double top, double right, double bottom);
  double offset(Side side) const { return _offsets[index_of(side)]; }
  void set_offset(Side side, double value);
  void set_offsets(double left, double top, double right, double bottom);
  // Anchors only.
  void set_anchors_preset(LayoutPreset preset);
  // Anchors, and offsets that keep the current size at the preset's place
  // (`margin` from the parent's edges); wide presets stretch.
  void set_anchors_and_offsets_preset(LayoutPreset preset, double margin = 0.0);
  GrowDirection h_grow_direction() const { return _grow[0]; }
  GrowDirection v_grow_direction() const { return _grow[1]; }
  void set_h_grow_direction(GrowDirection direction);
  void set_v_grow_direction(GrowDirection direction);

  // The laid-out rectangle. Setting position or size rewrites the offsets
  // (inside a container the container still decides).
  Vec2 position() const { return CanvasItem::position(); }
  void set_position(Vec2 position);
  Vec2 size() const { return _size; }
  void set_size(Vec2 size);
  Rect2 rect() const { return Rect2(position(), _size); }
  void set_rect(Rect2 rect);
  Rect2 local_rect() const override { return Rect2(Vec2(), _size); }
  Vec2 global_position() const { return to_global(Vec2()); }
  // Lays out now whatever is pending (the whole tree's, through the router).
  void ensure_layout();

  // ---- minimum size
  Vec2 custom_minimum_size() const { return _custom_minimum; }
  void set_custom_minimum_size(Vec2 size);
  // max(custom minimum, content minimum); cached until update_minimum_size().
  Vec2 minimum_size() const;
  // The content's minimum changed: re-measure, and re-lay out up the chain.
  void update_minimum_size();

  // ---- size flags in containers
  SizeFlags h_size_flags() const { return _h_flags; }
  SizeFlags v_size_flags() const { return _v_flags; }
  void set_h_size_flags(SizeFlags flags);
  void set_v_size_flags(SizeFlags flags);
  double stretch_ratio() const { return _stretch_ratio; }
  void set_stretch_ratio(double ratio);

  // ---- pointer
  MouseFilter mouse_filter() const { return _mouse_filter; }
  void set_mouse_filter(MouseFilter filter) { _mouse_filter = filter; }
  // Whether a local point belongs to the control (its rectangle by default).
  virtual bool has_point(Vec2 local) const { return local_rect().has_point(local); }
  // The pointer is over this control: it is the control the pointer hits, or
  // an ancestor that hit reaches through pass and ignore filters. An overlay
  // that stops the pointer ends the hover of what lies below it.
  bool is_hovered() const { return _hovered; }

  const std::string& tooltip_text() const { return _tooltip; }
  // Multi-line with "\n"; may change at any time, also while it shows.
  void set_tooltip_text(std::string text) { _tooltip = std::move(text); }
  // A tooltip by point (local coordinates); it replaces the text when set.
  void set_tooltip_provider(std::function<std::string(Vec2)> provider);
  std::string tooltip_at(Vec2 local) const;
  // Writes the tooltip at a local point into `out` (empty for none); reusing
  // `out` lets the router ask every frame without allocating.
  virtual void tooltip_into(Vec2 local, std::string& out) const;

  // The shape of the pointer over this control; controls that set none let
  // the pointer take the shape of the nearest ancestor that does.
  void set_cursor_shape(CursorShape shape);
  std::optional<CursorShape> cursor_shape() const;
  virtual std::optional<CursorShape> cursor_shape_at(Vec2 local) const;

  // ---- keyboard focus
  FocusMode focus_mode() const { return _focus_mode; }
  void set_focus_mode(FocusMode mode);
  bool has_focus() const { return _has_focus; }
  // Takes the focus (when the focus mode allows it and the control is shown).
  void grab_focus();
  void release_focus();
  // Explicit neighbours for the arrows and for Tab / Shift+Tab; unset sides
  // fall back on geometry (arrows) and tree order (Tab).
  void set_focus_neighbor(Side side, Control* neighbor);
  Control* focus_neighbor(Side side) const;
  void set_focus_next(Control* next);
  Control* focus_next() const;
  void set_focus_previous(Control* previous);
  Control* focus_previous() const;
  // Tab and Shift+Tab stay inside a focus scope.
  bool is_focus_scope() const { return _focus_scope; }
  void set_focus_scope(bool scope) { _focus_scope = scope; }
  // Visible, shown in the tree, not disabled and taking focus by `by_keys`
  // (mode all) or by click (click or all).
  bool can_take_focus(bool by_keys) const;

  // ---- accessibility (stored for tests; no screen reader)
  std::string accessible_name() const override { return _accessible_name; }
  void set_accessible_name(std::string name) { _accessible_name = std::move(name); }
  const std::string& accessible_description() const { return _accessible_description; }
  void set_accessible_description(std::string text) { _accessible_description = std::move(text); }

  // ---- theme
  const std::shared_ptr<Theme>& theme() const { return _theme; }
  // This control and its subtree look themselves up here first (after own
  // overrides); they lay out and redraw.
  void set_theme(std::shared_ptr<Theme> theme);
  // A type name tried before the control's own types ("TitleLabel").
  const std::string& theme_type_variation() const { return _type_variation; }
  void set_theme_type_variation(std::string type);
  // The theme types of this class, most specific first.
  virtual std::span<const std::string_view> theme_types() const;

  Color theme_color(std::string_view name) const;
  double theme_constant(std::string_view name) const;
  // A named size ("font_size"), else the themes' default size.
  int theme_font_size(std::string_view name = "font_size") const;
  // A named font ("font"), else the themes' default font, else the fallback.
  std::shared_ptr<const Font> theme_font(std::string_view name = "font") const;
  // Only a font given under `name` (override or theme); null when none is.
  std::shared_ptr<const Font> theme_named_font(std::string_view name) const;
  // A named box; an empty box when no theme has one.
  const StyleBox& theme_style_box(std::string_view name) const;
  bool has_theme_style_box(std::string_view name) const;

  // Per-control overrides, consulted before any theme. Setting a value equal
  // to the current one is cheap (factories set them on every redraw).
  void set_color_override(std::string_view name, Color color);
  void set_constant_override(std::string_view name, double value);
  void set_font_size_override(std::string_view name, int size);
  void set_font_override(std::string_view name, std::shared_ptr<const Font> font);
  void set_style_box_override(std::string_view name, std::shared_ptr<StyleBox> box);
  // Removes overrides of `name` of every kind.
  void remove_theme_override(std::string_view name);
  // Re-reads theme items in this subtree: re-measures, lays out, redraws.
  void propagate_theme_changed();

  void describe(std::string& out) const override;

  // ---- signals
  Signal<> resized;
  Signal<> mouse_entered;
  Signal<> mouse_exited;
  Signal<> focus_entered;
  Signal<> focus_exited;
  // Every pointer, key and text event the GUI pass hands this control,
  // before its own handling (local_position set); a handler may accept it.
  Signal<InputEvent&> gui_input;

  // Frees the emptied answer arrays kept for the next controls (back on a
  // quiet screen, after a rebuild-heavy run).
  static void drop_pooled_answers();

 protected:
  // ---- what subclasses override
  // The content's own minimum (text, box margins, children).
  virtual Vec2 content_minimum_size() const { return {}; }
  // Containers: the minimum follows the children's, so a child's change
  // re-measures this control too.
  virtual bool minimum_follows_children() const { return false; }
  // Places the children: by anchors here, by a rule in containers (which
  // call fit_child_in_rect).
  virtual void layout_children();
  // A pointer, key or text event for this control; accept() it to stop it.
  virtual void on_gui_input(InputEvent& /*event*/) {}
  virtual void on_mouse_entered() {}
  virtual void on_mouse_exited() {}
  virtual void on_focus_entered() {}
  virtual void on_focus_exited() {}
  // The size changed during layout (before `resized` is emitted).
  virtual void on_resized() {}
  virtual void on_theme_changed() {}
  // The press this control had captured was taken over (a scroll box began
  // dragging): forget it without acting.
  virtual void on_pointer_cancelled() {}
  // A control inside this one took the focus.
  virtual void on_descendant_focused(Control& /*focused*/) {}
  // Whether a press outside this control, on nothing that takes the focus,
  // ends its focus (text fields: it ends the editing).
  virtual bool releases_focus_on_outside_press() const { return false; }

  // Marks this control's children for placing again.
  void queue_layout();
  // Gives `child` a rectangle inside `slot` (this control's coordinates)
  // according to its size flags: fill takes the slot, otherwise the child's
  // minimum at the start, centre or end.
  void fit_child_in_rect(Control& child, Rect2 slot);
  // Children that a layout rule sees: visible controls, in order.
  std::vector<Control*> layout_children_list() const;

  void on_enter_tree() override;
  void on_exit_tree() override;
  void on_visibility_changed() override;
  void on_transform_changed() override;
  void on_children_changed() override;

 private:
  friend class GuiRouter;

  struct Extras;
  Extras& extras();

  // The layout walk, run by the router (or by ensure_layout without one).
  static void flush_layout(Node& root);
  static void layout_tops_in(Node& node);
  // The queue of the tree that holds `node`; outside a tree, the queue of the
  // current tree (as queue_free uses it); null when no tree exists.
  static LayoutQueue* layout_queue_of(const Node& node);
  static void emit_resized(LayoutQueue& queue);
  // Without any tree: lays out until no mark is left, then tells of sizes.
  static void flush_layout_alone(Node& root);
  static bool layout_pending(Node& node);
  static void emit_resized_in(Node& node);
  void layout_as_top();
  void layout_subtree();
  // Sets the rectangle the parent's layout gave.
  void apply_rect(Rect2 rect);
  Rect2 anchored_rect(Vec2 area) const;
  Vec2 parent_area() const;
  // Something about this control's own rectangle changed.
  void queue_own_placement();
  void mark_subtree_dirty_up();
  void propagate_theme_changed_from(Node& node);

  // The themes to search, nearest first: the ancestors' (this control's
  // included), the project's, the engine's; until `visit` answers true.
  void visit_themes(const std::function<bool(const Theme&)>& visit) const;
  // The overrides, then each theme's items for each of this control's types.
  void visit_theme_items(const std::function<bool(const Theme::Items&)>& visit) const;
  static void layout_node(Node& node);

  // Theme look-ups answered before, per kind and name. Kept while the
  // control is in a tree, and dropped when the theme changes around it
  // (propagate_theme_changed, an override, entering the tree, or any theme's
  // revision moving on).
  enum class ThemeKind : uint8_t { color, constant, font_size, named_font, font, style_box };
  struct ThemeAnswer {
    ThemeAnswer(ThemeKind kind, std::string_view name) : kind(kind), name(name) {}
    ThemeKind kind;
    std::string name;
    Color color;
    double number = 0.0;
    std::shared_ptr<const Font> font;
    std::shared_ptr<StyleBox> box;
  };
  // The answer kept for (kind, name), or null (then the caller looks it up
  // and keeps it with remember(), which keeps it only inside a tree).
  const ThemeAnswer* recall(ThemeKind kind, std::string_view name) const;
  void remember(ThemeAnswer answer) const;
  void forget_theme_answers() const;
  // Emptied arrays of answers of controls that went, so that a rebuilt
  // screen's controls keep answers without growing arrays on the heap.
  using ThemeAnswers = std::vector<ThemeAnswer>;
  struct AnswerPool;
  static AnswerPool& answer_pool();
  static ThemeAnswers take_answers();
  static void give_back_answers(ThemeAnswers answers);
  StyleBox* look_up_style_box(std::string_view name) const;
  std::shared_ptr<const Font> look_up_named_font(std::string_view name) const;

  std::array<double, 4> _anchors{0.0, 0.0, 0.0, 0.0};
  std::array<double, 4> _offsets{0.0, 0.0, 0.0, 0.0};
  std::array<GrowDirection, 2> _grow{GrowDirection::end, GrowDirection::end};
  Vec2 _size;
  Vec2 _reported_size;  // the size `resized` last told of
  Vec2 _custom_minimum;
  mutable Vec2 _minimum_cache;
  double _stretch_ratio = 1.0;
  SizeFlags _h_flags = SizeFlags::fill;
  SizeFlags _v_flags = SizeFlags::fill;
  MouseFilter _mouse_filter = MouseFilter::stop;
  FocusMode _focus_mode = FocusMode::none;
  mutable bool _minimum_valid = false;
  bool _needs_layout = true;    // the children need placing
  bool _subtree_dirty = false;  // something below needs layout
  bool _in_resized_queue = false;
  bool _placing = false;  // the layout is moving this control
  Vec2 _known_position;   // where this control last placed itself
  bool _hovered = false;
  bool _has_focus = false;
  bool _focus_scope = false;
  std::string _tooltip;
  std::string _accessible_name;
  std::string _accessible_description;
  std::string _type_variation;
  std::shared_ptr<Theme> _theme;
  std::unique_ptr<Extras> _extras;  // rarely used parts, made on first use
  mutable std::vector<ThemeAnswer> _theme_answers;
  mutable uint64_t _theme_answers_revision = 0;
};

}  // namespace velkor::engine
