#include "engine/draw_command.h"

#include <algorithm>
#include <iterator>

namespace velkor::engine {

namespace {

// Screens rebuild hundreds of widgets on a change; their lists are kept here
// when they go and handed to the next items, so the arrays keep their
// memory. Bounded in count and bytes; one pool per thread, as drawing runs on
// one thread.
constexpr size_t MAX_POOLED = 1024;
constexpr size_t MAX_POOLED_BYTES = size_t{4} << 20;
constexpr size_t MAX_LIST_BYTES = size_t{1} << 20;

struct ListPool {
  std::vector<std::unique_ptr<DrawCommand::List>> lists;
  size_t bytes = 0;
  ~ListPool();
};

// Trivially destructible, so items freed while the thread ends still read it.
thread_local bool pool_closed = false;
thread_local ListPool pool;

ListPool::~ListPool() { pool_closed = true; }

}  // namespace

std::unique_ptr<DrawCommand::List> DrawCommand::List::take(size_t kind) {
  if (pool_closed || pool.lists.empty()) {
    auto made = std::make_unique<List>();
    made->_kind = kind;
    return made;
  }
  // The latest list of the same kind, else the latest one.
  auto chosen = std::prev(pool.lists.end());
  if (kind != 0) {
    const auto same = std::find_if(pool.lists.rbegin(), pool.lists.rend(),
                                   [kind](const std::unique_ptr<List>& pooled) { return pooled->_kind == kind; });
    if (same != pool.lists.rend()) chosen = std::prev(same.base());
  }
  std::unique_ptr<List> list = std::move(*chosen);
  *chosen = std::move(pool.lists.back());
  pool.lists.pop_back();
  list->_kind = kind;
  pool.bytes -= list->held_bytes();
  return list;
}

void DrawCommand::List::retire(std::unique_ptr<RenderCache>& self) {
  const size_t bytes = held_bytes();
  if (pool_closed || pool.lists.size() >= MAX_POOLED || bytes > MAX_LIST_BYTES ||
      pool.bytes + bytes > MAX_POOLED_BYTES) {
    self.reset();
    return;
  }
  clear();
  _replayed.reset();
  pool.bytes += bytes;
  pool.lists.emplace_back(static_cast<List*>(self.release()));
}

void DrawCommand::List::drop_pooled() {
  if (pool_closed) return;
  std::vector<std::unique_ptr<List>>().swap(pool.lists);
  pool.bytes = 0;
}

size_t DrawCommand::List::held_bytes() const {
  return _commands.capacity() * sizeof(DrawCommand) + _points.capacity() * sizeof(Vec2) +
         _colors.capacity() * sizeof(Color) + _widths.capacity() * sizeof(float) + _uvs.capacity() * sizeof(Vec2) +
         _indices.capacity() * sizeof(int) + _text.capacity() + _textures.capacity() * sizeof(_textures[0]) +
         _fonts.capacity() * sizeof(_fonts[0]) + _pieces.capacity() * sizeof(TextPiece) + _replayed.held_bytes();
}

SceneTree::Painter::ItemRoom DrawCommand::List::room_in_use() const {
  SceneTree::Painter::ItemRoom room;
  room.commands = _commands.size();
  room.points = _points.size();
  room.colors = _colors.size();
  room.widths = _widths.size();
  room.uvs = _uvs.size();
  room.shape_indices = _indices.size();
  room.text_bytes = _text.size();
  room.text_pieces = _pieces.size();
  room.textures = _textures.size();
  room.fonts = _fonts.size();
  room.vertices = _replayed.triangles().vertices.size();
  room.indices = _replayed.triangles().indices.size();
  room.runs = static_cast<size_t>(_replayed.run_count());
  return room;
}

void DrawCommand::List::keep_room(const SceneTree::Painter::ItemRoom& room) {
  _commands.reserve(room.commands);
  _points.reserve(room.points);
  _colors.reserve(room.colors);
  _widths.reserve(room.widths);
  _uvs.reserve(room.uvs);
  _indices.reserve(room.shape_indices);
  _text.reserve(room.text_bytes);
  _pieces.reserve(room.text_pieces);
  _textures.reserve(room.textures);
  _fonts.reserve(room.fonts);
  _replayed.keep_room(room.vertices, room.indices, room.runs);
}

}  // namespace velkor::engine
