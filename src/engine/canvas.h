#pragma once

#include <cstddef>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/draw_command.h"
#include "engine/rect2.h"
#include "engine/render_backend.h"
#include "engine/replay_cache.h"
#include "engine/scene_tree.h"
#include "engine/stroke_builder.h"
#include "engine/transform2d.h"
#include "engine/vec2.h"

namespace velkor::engine {

class CanvasItem;
class Font;
class Texture;

// Immediate 2D drawing on a retained tree, and the painter of the frame.
//
// Inside CanvasItem::draw() the calls below record commands into the item's
// list (its render cache); every frame the canvas replays each visible
// item's list, in the tree's drawing order, under the item's transform,
// modulate and clip. Replaying turns every command into triangles in output
// pixels (through the canvas-to-window letterbox) and hands them to the
// backend in batches: consecutive triangles with the same texture, mip
// level, blend mode and clip share one call. Replaying allocates nothing
// once the buffers have grown. An item whose commands, transform, modulate,
// clip and output are as at the last replay has its triangles copied from
// what that replay made (kept with its command list).
//
// Rules every primitive follows:
// - colours are multiplied by the item's modulate; vertex colours are 8-bit,
//   so solid colours and glyphs are clamped at 1;
// - a textured draw whose tint (times modulate) exceeds 1 is drawn twice or
//   more: once normally at min(tint, 1), then additively with the excess,
//   one more pass per whole unit above 2;
// - antialiasing is a 1-output-pixel feather fading to alpha 0, on lines,
//   arcs, circles, polygon edges and rectangles;
// - widths are local units, scaled by the transform's mean scale; below
//   1 output pixel a line is drawn 1 px wide with its alpha scaled down.
class Canvas : public SceneTree::Painter {
 public:
  struct TextStyle {
    HAlign align = HAlign::left;
    double width = -1.0;  // the box the alignment is within; below 0: none
    int outline_size = 0;
    Color outline_color = Color::black();
    Color shadow_color = Color::transparent();
    Vec2 shadow_offset{1.0, 1.0};
  };

  // What the last replayed frame sent to the backend.
  struct FrameStats {
    int batches = 0;
    int triangles = 0;
    int vertices = 0;
    int items = 0;
    int layers_composed = 0;  // kept layers drawn in place of their items
    int layers_made = 0;      // layers drawn afresh this frame
    int items_in_layers = 0;  // items the composed layers stood for
  };

  explicit Canvas(std::unique_ptr<RenderBackend> backend);
  ~Canvas() override;

  RenderBackend& backend() { return *_backend; }
  Color clear_color() const { return _clear_color; }
  void set_clear_color(Color color) { _clear_color = color; }
  const FrameStats& stats() const { return _stats; }

  // ---- the frame (SceneTree::Painter)
  void paint(SceneTree& tree) override { paint_to(tree, *_backend); }
  void present() override { _backend->present(); }
  // Frees the buffers kept so that a steady frame draws without the heap
  // (the batch, the scratch lists, the circles' directions, the frame's
  // plan), back on a quiet screen; the next frames grow them again. The
  // batch or scratch room asked for since the last release is kept.
  void release_room() override;
  void keep_batch_room(size_t vertices, size_t indices) override;
  void keep_scratch_room(size_t points) override;
  void keep_item_room(CanvasItem& item, const ItemRoom& room) override;
  // The bytes those buffers hold (their capacity).
  size_t held_bytes() const;
  // Transforms and clips pushed inside one another that the kept scratch
  // room holds (an arena frame nests a few).
  static constexpr size_t KEPT_DRAW_DEPTH = 16;
  // Draws the tree into another backend (a software surface for a picture).
  void paint_to(SceneTree& tree, RenderBackend& backend);
  // Whether runs of still items are kept in the backend's layers (on by
  // default, where the backend has layers).
  void set_layers_enabled(bool enabled) { _layers_enabled = enabled; }
  bool layers_enabled() const { return _layers_enabled; }
  // Frames an item's triangles must stay the same before it counts as still.
  static constexpr uint64_t STILL_FRAMES = 12;
  // The fewest items a run of still items needs to be kept in a layer.
  static constexpr int LAYER_MIN_ITEMS = 4;
  // The recorded commands of an item; null before its first draw.
  static const DrawCommand::List* commands_of(const CanvasItem& item);
  // The canvas that paints for a tree's painter: the painter itself, or the
  // canvas behind the window's present gate; null for any other painter.
  static Canvas* behind(SceneTree::Painter* painter);
  // Records `item` into its kept list (when it has none yet or asks for a
  // redraw) and makes its triangles under `transform` and `modulate`, as a
  // frame would, without drawing anything: a hidden item that shows later
  // then finds its list, its triangles' room and the canvas's scratch grown.
  // Not while a frame is drawn.
  void prepare_item(CanvasItem& item, const Transform2D& transform = Transform2D(),
                    Color modulate = Color::white());

  // ---- lines
  void draw_line(Vec2 from, Vec2 to, Color color, double width = 1.0, bool antialiased = true);
  void draw_dashed_line(Vec2 from, Vec2 to, Color color, double width = 1.0, double dash = 4.0,
                        bool antialiased = true);
  void draw_polyline(std::span<const Vec2> points, Color color, double width = 1.0, bool antialiased = true,
                     bool closed = false);
  // Colours per point (or one); widths per point (or one, or none for `width`).
  void draw_polyline(std::span<const Vec2> points, std::span<const Color> colors, std::span<const float> widths,
                     double width = 1.0, bool antialiased = true, bool closed = false);
  // Exactly `point_count` points from `start` to `end` (radians, clockwise on
  // screen); a whole turn or more closes the ring without repeating a point.
  void draw_arc(Vec2 center, double radius, double start, double end, int point_count, Color color,
                double width = 1.0, bool antialiased = true);
  void draw_arc(Vec2 center, double radius, double start, double end, int point_count,
                std::span<const Color> colors, double width = 1.0, bool antialiased = true);

  // ---- shapes
  void draw_circle(Vec2 center, double radius, Color color, bool antialiased = true);
  // Convex or concave, either winding, triangulated when recorded; a polygon
  // that does not triangulate draws nothing and is reported once.
  void draw_polygon(std::span<const Vec2> points, std::span<const Color> colors, bool antialiased = true);
  void draw_polygon(std::span<const Vec2> points, Color color, bool antialiased = true);
  // Filled, or outlined with `width` (mitred corners).
  void draw_rect(const Rect2& rect, Color color, bool filled = true, double width = 1.0, bool antialiased = false);

  // ---- pictures (a negative size mirrors)
  void draw_texture(const std::shared_ptr<const Texture>& texture, Vec2 position, Color tint = Color::white());
  void draw_texture_rect(const std::shared_ptr<const Texture>& texture, const Rect2& rect,
                         Color tint = Color::white());
  // `source` in texels of the texture (linear sampling may reach past it:
  // use Texture::region for cells that must not bleed).
  void draw_texture_rect_region(const std::shared_ptr<const Texture>& texture, const Rect2& rect,
                                const Rect2& source, Color tint = Color::white());
  // Corners top-left, top-right, bottom-right, bottom-left; `source` in texels
  // (empty: the whole texture).
  void draw_texture_quad(const std::shared_ptr<const Texture>& texture, const std::array<Vec2, 4>& corners,
                         Color tint = Color::white(), const Rect2& source = Rect2());
  // Indexed triangles with a texture coordinate (0..1) and a colour per
  // point; `texture` may be null, `uvs` empty without one, `colors` one or
  // one per point. Indices out of range draw nothing.
  void draw_triangles(const std::shared_ptr<const Texture>& texture, std::span<const Vec2> points,
                      std::span<const Vec2> uvs, std::span<const Color> colors, std::span<const int> indices,
                      Color tint = Color::white());

  // ---- text: one line from the pen's start on the baseline (zero-width
  // format characters are not drawn); shadow, then outline, then fill.
  void draw_text(const std::shared_ptr<const Font>& font, Vec2 baseline, std::string_view text, int size,
                 Color color, const TextStyle& style);
  void draw_text(const std::shared_ptr<const Font>& font, Vec2 baseline, std::string_view text, int size,
                 Color color) {
    draw_text(font, baseline, text, size, color, TextStyle{});
  }

  // ---- state while drawing (reset before each item's draw)
  Transform2D transform() const { return _transform; }
  void set_transform(const Transform2D& transform) { _transform = transform; }
  // Saves the current transform and applies `transform` inside it.
  void push_transform(const Transform2D& transform);
  void pop_transform();
  void reset_transform() { _transform = Transform2D(); }
  // Clips what follows to `rect` (current coordinates; its bounding box under
  // rotation), within any clip already pushed.
  void push_clip(const Rect2& rect);
  void pop_clip();
  BlendMode blend_mode() const { return _blend; }
  void set_blend_mode(BlendMode blend) { _blend = blend; }
  // Inside draw(): what was recorded so far is the item's still part, which
  // an item that redraws for its motion records the same every time (a
  // backdrop's picture under its twinkling stars). While those triangles
  // stay the same, the canvas may keep them in a layer with the still items
  // beneath and draw only the rest every frame.
  void end_still_part();

  // Points of an ellipse, `count` of them, starting at angle 0.
  static std::vector<Vec2> ellipse_points(Vec2 center, Vec2 radii, int count);
  // The same into `out`, as many points as it holds, for painters that keep
  // their ring on the stack.
  static void ellipse_points(Vec2 center, Vec2 radii, std::span<Vec2> out);
  // The advance draw_text lays `text` out with: a text with digits is the
  // sum of its pieces' cached widths (each digit, each stretch between
  // digits), so that measuring a new number measures nothing new.
  static double text_advance(const Font& font, std::string_view text, int size);
  // Renders into the shared text cache the lines draw_text would draw
  // `text` from (with an outline when `outline` > 0), so that a later frame
  // drawing it finds them ready.
  static void cache_text(const Font& font, std::string_view text, int size, int outline);

  // ---- recording and replaying by hand (benchmarks and tests)
  void begin_record(DrawCommand::List& list, BlendMode blend = BlendMode::mix);
  void end_record();
  void begin_frame(RenderBackend& backend);
  // `clip` in canvas coordinates, or null.
  void replay(const DrawCommand::List& list, const Transform2D& item_transform, Color modulate, const Rect2* clip);
  void end_frame();

 private:
  DrawCommand& record(DrawKind kind);
  DrawCommand::Range add_points(std::span<const Vec2> points);
  DrawCommand::Range add_colors(std::span<const Color> colors);
  int add_texture(const std::shared_ptr<const Texture>& texture);
  // The room asked for since the last release_room().
  struct AskedRoom {
    size_t batch_vertices = 0;
    size_t batch_indices = 0;
    size_t scratch_points = 0;
  };
  void reserve_batch(size_t vertices, size_t indices);
  void reserve_scratch(size_t points);
  // Frees the scratch of the shapes (their points, colours, widths, strokes,
  // circles' directions) and the transform and clip stacks.
  void free_scratch();
  void record_textured_quad(const std::shared_ptr<const Texture>& texture, DrawKind kind, const Rect2& rect,
                            std::span<const Vec2> corners, const Rect2& source, Color tint);

  // Replaying one command.
  struct Context;
  void replay_stroke(const Context& context, const DrawCommand& c, const DrawCommand::List& list);
  void replay_circle(const Context& context, const DrawCommand& c);
  // The unit vectors of a circle of `segments` points, computed once per count.
  std::span<const Vec2> circle_directions(int segments);
  void replay_polygon(const Context& context, const DrawCommand& c, const DrawCommand::List& list);
  void replay_rect(const Context& context, const DrawCommand& c);
  void replay_textured(const Context& context, const DrawCommand& c, const DrawCommand::List& list);
  void replay_text(const Context& context, const DrawCommand& c, const DrawCommand::List& list);
  void emit_textured(const Context& context, const Texture* texture, int level, BlendMode blend,
                     std::span<const Vec2> points, std::span<const Vec2> uvs, std::span<const Color> colors,
                     std::span<const int> indices, Color tint, bool overbright);
  // The buffer to append triangles with `key` to (flushing a different batch
  // first); while an item's triangles are made, its cache's.
  TriangleList& batch(const BatchKey& key);
  void build_triangles(const DrawCommand::List& list, const Transform2D& item_transform, Color modulate,
                       const Rect2* clip);
  // Makes the list's triangles again unless its cache holds them.
  void prepare(const DrawCommand::List& list, const Transform2D& item_transform, Color modulate, const Rect2* clip);
  void append_cached(const ReplayCache& cache, int first_run = 0, int end_run = -1);
  void flush();
  // The frame through the backend's layers (see set_layers_enabled).
  void paint_layered(SceneTree& tree, RenderBackend& backend);
  // The item's list of commands, made (from the pool) when it has none.
  static DrawCommand::List& list_of(CanvasItem& item);
  void draw_pending(const SceneTree::DrawItem& entry);
  void replay_entry(const SceneTree::DrawItem& entry);
  // One item, or its still part, or the rest of it, in the layered frame.
  struct Piece {
    enum class Part : uint8_t { whole, still_part, rest };
    const CanvasItem* item = nullptr;
    const ReplayCache* cache = nullptr;
    Part part = Part::whole;
    bool still = false;
  };
  // Pieces first .. end - 1 drawn through `layer`, or one piece drawn as it is (layer -1).
  struct Run {
    size_t first = 0;
    size_t end = 0;
    int layer = -1;
    uint64_t signature = 0;
  };
  void collect_pieces(const std::vector<SceneTree::DrawItem>& items);
  void plan_runs();
  void draw_layer_run(const Run& run, bool bottom, RenderBackend& backend, const Rect2& canvas_area);
  // Whether the frame is drawn in the backend's kept frame (see begin_kept's comment).
  bool begin_kept(RenderBackend& backend);
  // A grid over the output, a bit per cell, a row per word.
  static constexpr int KEPT_COLUMNS = 64;
  static constexpr int KEPT_ROWS = 36;
  using KeptCells = std::array<uint64_t, KEPT_ROWS>;
  void mark_cells(const Piece& piece, Vec2 cell, KeptCells& cells) const;
  void add_kept_area(const Rect2& area);
  void replay_piece(const Piece& piece);
  uint64_t run_signature(size_t first, size_t end) const;

  std::unique_ptr<RenderBackend> _backend;
  AskedRoom _asked;
  Color _clear_color = Color::black();
  FrameStats _stats;

  // recording
  DrawCommand::List* _list = nullptr;
  Transform2D _transform;
  std::vector<Transform2D> _transforms;
  std::vector<Rect2> _clips;
  BlendMode _blend = BlendMode::mix;

  // replaying
  RenderBackend* _target = nullptr;
  Transform2D _output;  // canvas to output pixels
  BatchKey _key;
  bool _has_batch = false;
  TriangleList _batch;
  ReplayCache* _capture = nullptr;  // the item cache being filled
  StrokeBuilder _strokes;
  std::vector<Vec2> _scratch_points;
  std::vector<Color> _scratch_colors;
  std::vector<float> _scratch_widths;
  std::vector<Color> _polygon_colors;  // a polygon's colours as recorded, repeats dropped
  static constexpr int MIN_CIRCLE_SEGMENTS = 12;
  static constexpr int MAX_CIRCLE_SEGMENTS = 128;
  std::array<std::vector<Vec2>, MAX_CIRCLE_SEGMENTS + 1> _circle_directions;

  // layers
  struct Layer {
    uint64_t signature = 0;  // of the run it holds; 0: nothing
    Rect2 area;              // output pixels its triangles cover
  };
  bool _layers_enabled = true;
  uint64_t _frame = 0;
  std::array<Layer, RenderBackend::MAX_LAYERS> _layers{};
  std::vector<Piece> _pieces;  // the layered frame's, in drawing order
  std::vector<Run> _runs;      // and how they are drawn
  int _layers_used = 0;
  // The kept frame: whether it holds the last frame, the plan of runs it was
  // drawn with, and the cells its moving pieces touched.
  bool _kept_valid = false;
  uint64_t _kept_plan = 0;
  KeptCells _kept_cells{};
  std::vector<Rect2> _kept_areas;  // this frame's, when limited
  bool _bounding = false;       // while a layer is drawn: its triangles' extent is gathered
  Rect2 _bounds;
};

}  // namespace velkor::engine
