#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas_item.h"
#include "engine/color.h"
#include "engine/rect2.h"
#include "engine/replay_cache.h"
#include "engine/scene_tree.h"
#include "engine/transform2d.h"
#include "engine/vec2.h"

namespace velkor::engine {

class Font;
class Texture;

enum class DrawKind : uint8_t {
  line,
  polyline,
  dashed_line,
  arc,
  circle,
  polygon,
  rect,
  texture_rect,
  texture_quad,
  triangles,
  text,
};

enum class HAlign : uint8_t { left, center, right };

// One recorded drawing command, in the item's local coordinates with the
// draw transform and clip in effect when it was recorded. Colours are as
// given; the item's modulate is applied when the command is replayed. Arrays
// (points, colours, widths, texture coordinates, indices, text) live in the
// item's List and are read through it.
struct DrawCommand {
  struct Range {
    uint32_t begin = 0;
    uint32_t count = 0;
  };

  DrawKind kind = DrawKind::line;
  BlendMode blend = BlendMode::mix;
  bool antialiased = false;
  bool closed = false;  // polylines; a rectangle outline is closed
  bool filled = true;   // rectangles
  bool failed = false;  // a polygon that did not triangulate: drawn as nothing
  Color color;          // the colour, or the tint of textured commands
  float width = 1.0f;   // line width in local units
  int point_count = 0;  // arcs: as asked (also the size of `points`)

  Range points;  // local coordinates
  Range colors;  // none: `color` for every point
  Range widths;  // none: `width` for every point
  Range uvs;     // triangles: normalised texture coordinates per point
  Range indices; // polygons (the triangulation) and triangles
  Range text;

  Rect2 rect;          // rectangles and textured rectangles (a negative size mirrors)
  Rect2 region;        // the texture's source rectangle in texels
  Vec2 center;         // arcs and circles
  double radius = 0.0;
  double start_angle = 0.0;  // radians, clockwise on screen
  double end_angle = 0.0;
  double dash = 0.0;  // dashed lines: dash and gap length

  int texture = -1;  // into List::textures (texture_rect, texture_quad, triangles)
  int font = -1;     // into List::fonts

  // text: the pen's start on the baseline (after alignment) is points[0]
  int size = 0;
  HAlign align = HAlign::left;
  double align_width = -1.0;
  int outline_size = 0;
  Color outline_color = Color::transparent();
  Color shadow_color = Color::transparent();
  Vec2 shadow_offset;
  int run_texture = -1;      // the rendered fill, into List::textures
  int outline_texture = -1;  // the rendered outline
  Vec2 run_origin;           // each picture's corner from the pen
  Vec2 outline_origin;
  // A text with digits is drawn from the cached lines of its pieces (each
  // digit, each stretch between digits), so that a new number renders
  // nothing new; then both textures above are -1 and these are its pieces.
  struct TextPiece {
    double advance = 0.0;  // from the pen to the piece's own pen
    int run_texture = -1;
    int outline_texture = -1;
    Vec2 run_origin;
    Vec2 outline_origin;
  };
  Range pieces;

  Transform2D transform;  // the draw transform (push_transform, set_transform)
  bool clipped = false;
  Rect2 clip;  // push_clip, in the item's local coordinates

  // An item's recorded commands and their arrays: what a redraw fills and
  // every frame replays. Clearing keeps the memory for the next recording.
  class List : public CanvasItem::RenderCache {
   public:
    // Defined once DrawCommand is complete: the lists hold DrawCommands.
    List();
    ~List() override;
    List(const List&);
    List& operator=(const List&);
    List(List&&) noexcept;
    List& operator=(List&&) noexcept;

    void clear();
    // An empty list, made of the memory of an item's list that went when
    // there is one: a rebuilt screen then draws without asking the heap.
    // `kind` names the kind of item that will draw into it (see kind()):
    // a list an item of that kind drew last is preferred, as it has the
    // room the new item needs (an effect that comes and goes every few
    // seconds then finds its old list again).
    static std::unique_ptr<List> take(size_t kind = 0);
    // The kind of item that draws into the list; 0: none said.
    size_t kind() const { return _kind; }
    void set_kind(size_t kind) { _kind = kind; }
    // Cleared and kept for take(), unless the pool is full or the list
    // grew too large to be worth keeping.
    void retire(std::unique_ptr<RenderCache>& self) override;
    // Frees every list kept for take() (back on a quiet screen).
    static void drop_pooled();
    // The bytes the list's arrays hold (their capacity).
    size_t held_bytes() const;
    // What the present recording and the triangles last made of it take,
    // entry by entry: the room an item that draws this busily should keep.
    SceneTree::Painter::ItemRoom room_in_use() const;
    // Takes `room` up front in every array, keeping what is recorded.
    void keep_room(const SceneTree::Painter::ItemRoom& room);
    bool empty() const { return _commands.empty(); }
    size_t size() const { return _commands.size(); }
    std::span<const DrawCommand> commands() const { return _commands; }
    const DrawCommand& operator[](size_t i) const { return _commands[i]; }
    // Commands of one kind, in order.
    std::vector<const DrawCommand*> of_kind(DrawKind kind) const;

    std::span<const Vec2> points(const DrawCommand& c) const { return range(_points, c.points); }
    std::span<const Color> colors(const DrawCommand& c) const { return range(_colors, c.colors); }
    std::span<const float> widths(const DrawCommand& c) const { return range(_widths, c.widths); }
    std::span<const Vec2> uvs(const DrawCommand& c) const { return range(_uvs, c.uvs); }
    std::span<const int> indices(const DrawCommand& c) const { return range(_indices, c.indices); }
    std::span<const TextPiece> pieces(const DrawCommand& c) const { return range(_pieces, c.pieces); }
    std::string_view text(const DrawCommand& c) const {
      return std::string_view(_text).substr(c.text.begin, c.text.count);
    }
    const Texture* texture(int index) const {
      return index >= 0 && index < static_cast<int>(_textures.size()) ? _textures[index].get() : nullptr;
    }
    const Texture* texture(const DrawCommand& c) const { return texture(c.texture); }
    const Font* font(const DrawCommand& c) const {
      return c.font >= 0 && c.font < static_cast<int>(_fonts.size()) ? _fonts[c.font].get() : nullptr;
    }

   private:
    friend class Canvas;
    template <typename T>
    static std::span<const T> range(const std::vector<T>& all, Range r) {
      return std::span<const T>(all).subspan(r.begin, r.count);
    }

    std::vector<DrawCommand> _commands;
    std::vector<Vec2> _points;
    std::vector<Color> _colors;
    std::vector<float> _widths;
    std::vector<Vec2> _uvs;
    std::vector<int> _indices;
    std::string _text;
    std::vector<TextPiece> _pieces;
    std::vector<std::shared_ptr<const Texture>> _textures;
    std::vector<std::shared_ptr<const Font>> _fonts;
    // Moves on with every change of the commands, so what was replayed from
    // an older version is made again.
    uint64_t _version = 0;
    // The commands before this one are the item's still part (see
    // Canvas::end_still_part); 0: none.
    uint32_t _still_end = 0;
    size_t _kind = 0;  // kept through clear() and the pool
    mutable ReplayCache _replayed;
  };
};

inline DrawCommand::List::List() = default;
inline DrawCommand::List::~List() = default;
inline DrawCommand::List::List(const List&) = default;
inline DrawCommand::List& DrawCommand::List::operator=(const List&) = default;
inline DrawCommand::List::List(List&&) noexcept = default;
inline DrawCommand::List& DrawCommand::List::operator=(List&&) noexcept = default;

inline void DrawCommand::List::clear() {
  ++_version;
  _still_end = 0;
  _commands.clear();
  _points.clear();
  _colors.clear();
  _widths.clear();
  _uvs.clear();
  _indices.clear();
  _text.clear();
  _pieces.clear();
  _textures.clear();
  _fonts.clear();
}

inline std::vector<const DrawCommand*> DrawCommand::List::of_kind(DrawKind kind) const {
  std::vector<const DrawCommand*> out;
  for (const DrawCommand& c : _commands) {
    if (c.kind == kind) out.push_back(&c);
  }
  return out;
}

}  // namespace velkor::engine
