#pragma once

#include <memory>
#include <string>

#include "core/signal.h"
#include "engine/color.h"
#include "engine/node.h"
#include "engine/rect2.h"
#include "engine/transform2d.h"
#include "engine/vec2.h"

namespace velkor::engine {

class Canvas;
class DrawLayer;

enum class BlendMode : uint8_t { mix, add };

// The base of everything that draws. Transform, visibility and modulate are
// inherited through parent canvas items only: a plain Node or a DrawLayer
// between two items starts a fresh chain, as a drawing layer ignores its
// parent's transform.
//
// Drawing is retained: `draw()` records commands on the canvas, which replays
// them every frame; it runs again only after `request_redraw()`, on entering
// the tree and when the item becomes visible (controls also on resize).
class CanvasItem : public Node {
 public:
  explicit CanvasItem(std::string name = {});
  ~CanvasItem() override;
  std::string_view class_name() const override { return "CanvasItem"; }
  // `node` as a canvas item, or null.
  static CanvasItem* cast(Node* node) { return node && node->is_a(Kind::canvas_item) ? static_cast<CanvasItem*>(node) : nullptr; }
  static const CanvasItem* cast(const Node* node) {
    return node && node->is_a(Kind::canvas_item) ? static_cast<const CanvasItem*>(node) : nullptr;
  }

  // ---- transform: translate(position) · translate(pivot) · rotate · scale · translate(-pivot)
  Vec2 position() const { return _position; }
  void set_position(Vec2 position);
  double rotation() const { return _rotation; }  // radians, clockwise on screen
  void set_rotation(double radians);
  Vec2 scale() const { return _scale; }
  void set_scale(Vec2 scale);
  // The point, in local coordinates, that rotation and scale keep in place.
  Vec2 pivot() const { return _pivot; }
  void set_pivot(Vec2 pivot);
  Transform2D local_transform() const;
  // Local coordinates to canvas coordinates.
  Transform2D global_transform() const;
  Vec2 to_global(Vec2 local) const { return global_transform().xform(local); }
  Vec2 to_local(Vec2 global) const { return global_transform().inverse().xform(global); }
  // The nearest canvas item above this one in its chain, or null.
  CanvasItem* parent_item() const;

  // ---- visibility
  bool is_visible() const { return _visible; }
  void set_visible(bool visible);
  void show() { set_visible(true); }
  void hide() { set_visible(false); }
  // Visible itself, its chain of parent items and its drawing layer, and in the tree.
  bool is_visible_in_tree() const;

  // ---- colour: modulate multiplies this item and its children, self-modulate this item only
  Color modulate() const { return _modulate; }
  void set_modulate(Color color);
  Color self_modulate() const { return _self_modulate; }
  void set_self_modulate(Color color);
  // The product of the chain's modulates, without this item's self-modulate.
  Color inherited_modulate() const;
  // What this item's own drawing is multiplied by.
  Color effective_modulate() const { return inherited_modulate() * _self_modulate; }
  BlendMode blend_mode() const { return _blend_mode; }
  void set_blend_mode(BlendMode mode);

  // ---- order: z is relative to the parent item and accumulates. Within one
  // drawing layer items draw in ascending effective z, ties in tree order.
  int z_index() const { return _z_index; }
  void set_z_index(int z);
  int effective_z() const;
  // The drawing layer this item draws in; null for the base layer.
  DrawLayer* draw_layer() const;

  // Clip this item's drawing and its children's to its local_rect().
  bool clips_children() const { return _clip_children; }
  void set_clip_children(bool clip);

  // ---- drawing
  virtual void draw(Canvas& canvas);
  void request_redraw();
  // A redraw for slow ambient motion (twinkling, drifting motes, an idle
  // figure): the window may draw it at its ambient pace instead of at the
  // next frame. The item's own clock keeps running with the real delta, so
  // whatever frame draws it shows the motion at its true time.
  void request_ambient_redraw();
  bool is_redraw_requested() const { return _redraw_requested; }
  // The painter calls this once it has run draw().
  void clear_redraw_request() { _redraw_requested = false; }

  // The canvas layer's per-item data (the recorded commands), opaque here.
  class RenderCache {
   public:
    virtual ~RenderCache() = default;
    // Called with the cache itself (in `self`) when its item goes. A cache
    // may hand itself on to a pool of its kind, so that the next item's
    // drawing reuses its memory; the default frees it.
    virtual void retire(std::unique_ptr<RenderCache>& self) { self.reset(); }
  };
  RenderCache* render_cache() const { return _render_cache.get(); }
  void set_render_cache(std::unique_ptr<RenderCache> cache) { _render_cache = std::move(cache); }

  // ---- what hit tests, clipping and tests read; controls override
  // The item's own rectangle in local coordinates; empty for items without one.
  virtual Rect2 local_rect() const { return {}; }
  // Its rectangle on the canvas (the bounding box under rotation).
  Rect2 global_rect() const { return global_transform().xform(local_rect()); }
  virtual bool is_disabled() const { return false; }
  void describe(std::string& out) const override;

  Signal<> visibility_changed;  // own flag changed, or the item was shown or hidden through a parent

 protected:
  void on_enter_tree() override;
  // After the visibility in the tree changed (own flag or a parent's).
  virtual void on_visibility_changed() {}
  // After position, rotation, scale or pivot changed.
  virtual void on_transform_changed() {}
  // What the tree keeps of this item's transform, modulate or rectangle is
  // stale. An item that answers its own local_rect() calls this when the
  // rectangle changes, since clipping reads it.
  void invalidate_geometry();

 private:
  friend class DrawLayer;
  void notify_visibility_changed();

  Vec2 _position;
  double _rotation = 0.0;
  Vec2 _scale{1.0, 1.0};
  Vec2 _pivot;
  Color _modulate;
  Color _self_modulate;
  BlendMode _blend_mode = BlendMode::mix;
  int _z_index = 0;
  bool _visible = true;
  bool _clip_children = false;
  bool _redraw_requested = true;
  std::unique_ptr<RenderCache> _render_cache;
};

}  // namespace velkor::engine
