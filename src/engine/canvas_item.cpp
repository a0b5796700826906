/*
 * Keeps a drawable node's transform, colour, order and visibility, and tells the scene tree what
 * each change makes stale. Setters return early on an equal value; the rest invalidate the tree's
 * geometry or draw order, request a redraw, or both. Inherited values are computed on demand by
 * climbing through parent_item(), with nothing cached here. Outside a tree the notices are
 * skipped, and entering one requests a redraw.
 */
#include "engine/canvas_item.h"

#include <array>
#include <cstdio>
#include <span>
#include <vector>

#include "engine/draw_layer.h"
#include "engine/node_ref.h"
#include "engine/scene_tree.h"

namespace velkor::engine {

CanvasItem::CanvasItem(std::string name) : Node(std::move(name)) {
  add_kind(Kind::canvas_item);
}

CanvasItem::~CanvasItem() {
  // The cache receives its own owning pointer, so retire() may move it elsewhere; if it is left in
  // place, the member's destructor frees it.
  if (_render_cache) _render_cache->retire(_render_cache);
}

void CanvasItem::set_position(Vec2 position) {
  if (_position == position) return;
  _position = position;
  invalidate_geometry();
  on_transform_changed();
}

void CanvasItem::set_rotation(double radians) {
  if (_rotation == radians) return;
  _rotation = radians;
  invalidate_geometry();
  on_transform_changed();
}

void CanvasItem::set_scale(Vec2 scale) {
  if (_scale == scale) return;
  _scale = scale;
  invalidate_geometry();
  on_transform_changed();
}

void CanvasItem::set_pivot(Vec2 pivot) {
  if (_pivot == pivot) return;
  _pivot = pivot;
  invalidate_geometry();
  on_transform_changed();
}

Transform2D CanvasItem::local_transform() const {
  // Points pass through the factors from right to left. With position (10, 0), pivot (5, 5) and
  // scale 2, the local point (5, 5) lands on (15, 5) and (6, 5) on (17, 5).
  Transform2D t = Transform2D::translation(_position + _pivot);
  if (_rotation != 0.0) t = t * Transform2D::rotation(_rotation);
  if (_scale != Vec2(1.0, 1.0)) t = t * Transform2D::scaling(_scale);
  if (_pivot != Vec2()) t = t * Transform2D::translation(-_pivot);
  return t;
}

Transform2D CanvasItem::global_transform() const {
  const CanvasItem* up = parent_item();
  return up ? up->global_transform() * local_transform() : local_transform();
}

CanvasItem* CanvasItem::parent_item() const {
  // Looks at the direct parent only, so a plain Node in between gives null and ends each climb.
  return CanvasItem::cast(parent());
}

void CanvasItem::set_visible(bool visible) {
  if (_visible == visible) return;
  _visible = visible;
  if (SceneTree* t = tree()) t->invalidate_draw_order();
  if (visible) request_redraw();
  // Runs last because its handlers may free this item.
  notify_visibility_changed();
}

bool CanvasItem::is_visible_in_tree() const {
  if (!_visible || !is_inside_tree()) return false;
  if (const CanvasItem* up = parent_item()) return up->is_visible_in_tree();
  const DrawLayer* layer = DrawLayer::of(*this);
  return !layer || layer->is_visible();
}

namespace {

// Calls `visit` on the item and on every canvas item whose visibility hangs
// on it (those not hidden themselves), parents first.
template <typename Visit>
void for_each_dependent(CanvasItem& item, Visit& visit) {
  visit(item);
  for (int i = 0; i < item.child_count(); ++i) {
    auto* c = CanvasItem::cast(item.child(i));
    // A hidden child cuts off its whole subtree, which stays hidden whichever way the ancestor
    // changes.
    if (c && c->is_visible()) for_each_dependent(*c, visit);
  }
}

}  // namespace

// The item and its dependents, gathered first since handlers may free nodes.
// Shown and hidden every frame by animated screens, so a small subtree is
// gathered on the stack and only a large one takes a heap list.
void CanvasItem::notify_visibility_changed() {
  constexpr size_t ON_STACK = 32;
  size_t count = 0;
  auto count_one = [&count](CanvasItem&) { ++count; };
  for_each_dependent(*this, count_one);
  std::array<NodeRef<CanvasItem>, ON_STACK> stacked;
  // At 32 items this stays empty and the array serves; at 33 it holds all 33, not just the extra
  // one.
  std::vector<NodeRef<CanvasItem>> spilled(count > ON_STACK ? count : 0);
  const std::span<NodeRef<CanvasItem>> affected =
      count > ON_STACK ? std::span(spilled) : std::span(stacked).first(count);
  size_t gathered = 0;
  auto gather = [&](CanvasItem& item) { affected[gathered++] = &item; };
  // No handler runs between the two walks, so this one visits exactly the counted items and stays
  // within the span.
  for_each_dependent(*this, gather);
  for (const auto& ref : affected) {
    CanvasItem* item = ref.get();
    if (!item) continue;
    // set_visible() has already requested this item's own redraw. The others are checked afresh,
    // since an earlier handler may have hidden or removed them.
    if (item != this && item->is_visible_in_tree()) item->request_redraw();
    item->on_visibility_changed();
    // The hook just called may have freed the item, so the reference is read again before its
    // signal is touched.
    if (ref.get()) item->visibility_changed.emit();
  }
}

void CanvasItem::set_modulate(Color color) {
  if (_modulate == color) return;
  _modulate = color;
  invalidate_geometry();
  request_redraw();
}

void CanvasItem::set_self_modulate(Color color) {
  if (_self_modulate == color) return;
  _self_modulate = color;
  invalidate_geometry();
  request_redraw();
}

Color CanvasItem::inherited_modulate() const {
  const CanvasItem* up = parent_item();
  return up ? up->inherited_modulate() * _modulate : _modulate;
}

void CanvasItem::set_blend_mode(BlendMode mode) {
  if (_blend_mode == mode) return;
  _blend_mode = mode;
  request_redraw();
}

void CanvasItem::set_z_index(int z) {
  if (_z_index == z) return;
  _z_index = z;
  if (SceneTree* t = tree()) t->invalidate_draw_order();
}

int CanvasItem::effective_z() const {
  const CanvasItem* up = parent_item();
  // An item at z 2 under a parent at 5 gets 7.
  return up ? up->effective_z() + _z_index : _z_index;
}

DrawLayer* CanvasItem::draw_layer() const {
  return DrawLayer::of(*this);
}

void CanvasItem::set_clip_children(bool clip) {
  if (_clip_children == clip) return;
  _clip_children = clip;
  if (SceneTree* t = tree()) t->invalidate_draw_order();
}

void CanvasItem::invalidate_geometry() {
  if (SceneTree* t = tree()) t->invalidate_draw_geometry();
}

void CanvasItem::draw(Canvas& /*canvas*/) {}

void CanvasItem::request_redraw() {
  _redraw_requested = true;
  if (SceneTree* t = tree()) t->note_redraw();
}

void CanvasItem::request_ambient_redraw() {
  // Sets the same flag as request_redraw(); only the notice to the tree differs.
  _redraw_requested = true;
  if (SceneTree* t = tree()) t->note_ambient_redraw();
}

void CanvasItem::on_enter_tree() {
  // Requests made outside a tree set the flag but notified nobody, so ask again now.
  request_redraw();
}

void CanvasItem::describe(std::string& out) const {
  Node::describe(out);
  if (!_visible) out += " hidden";
  if (!is_visible_in_tree() && _visible) out += " hidden-by-parent";
  if (is_disabled()) out += " disabled";
  if (_z_index != 0) out += " z=" + std::to_string(_z_index);
  const Rect2 rect = global_rect();
  if (rect.size != Vec2() || rect.position != Vec2()) {
    // %g writes at most 13 characters for a double, so the four numbers and the text around them
    // fit.
    char text[96];
    std::snprintf(text, sizeof text, " rect=(%g, %g, %g, %g)", rect.position.x, rect.position.y, rect.size.x,
                  rect.size.y);
    out += text;
  }
}

}  // namespace velkor::engine
