/*
 * Turns scene items into batched triangles for a render backend, in two stages. First an item's
 * draw() records commands into a list kept on the item; then those commands become triangles in
 * output pixels, cached with the list and appended to a shared batch that is flushed when its key
 * changes. paint_to() drives both stages, either item by item or through layers that stand in for
 * runs of still items. Recording has to come before replaying, and the output transform has to be
 * set before triangles are made, since it is one of the cache's inputs.
 */
#include "engine/canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <typeinfo>
#include <utility>

#include "engine/canvas_item.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/present_gate.h"
#include "engine/signature_hash.h"
#include "engine/text_cache.h"
#include "engine/texture.h"
#include "engine/triangulator.h"

namespace velkor::engine {

namespace {

constexpr double TAU = 2.0 * std::numbers::pi;
// Tints this little above 1 are 8-bit noise, not brightening.
constexpr float OVERBRIGHT_THRESHOLD = 1.0f + 1.0f / 512.0f;

// The square root of the area factor: a transform that stretches by 2 across and 8 down gives 4.
// It scales stroke widths and dashes, which have one size for both axes; the absolute value keeps
// mirrored transforms positive.
double mean_scale(const Transform2D& t) { return std::sqrt(std::abs(t.determinant())); }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Decides whether a text is split into pieces. Drawing, measuring and caching all ask this same
// question, so a text is measured and cached in the pieces it is drawn from.
bool has_digit(std::string_view text) {
  for (const char c : text) {
    if (is_digit(c)) return true;
  }
  return false;
}

// The cached lines of `text`, its fill and (with an outline size) its
// outline, entered into the list through `add`.
template <typename Add>
void record_runs(TextCache& cache, const Font& font, std::string_view text, int size, int outline, Add&& add,
                 DrawCommand::TextPiece& into) {
  const TextCache::Run& fill = cache.run(font, text, size, 0);
  into.run_origin = fill.origin;
  into.run_texture = add(fill.texture);
  // Without an outline the piece keeps its initial outline fields; replay_text() takes a negative
  // outline_texture to mean that there is none.
  if (outline <= 0) return;
  const TextCache::Run& line = cache.run(font, text, size, outline);
  into.outline_origin = line.origin;
  into.outline_texture = add(line.texture);
}

// Calls `piece` for each digit and each stretch between digits, in order:
// the pieces a number text is measured and drawn from.
template <typename Piece>
void for_each_piece(std::string_view text, Piece&& piece) {
  // `start` is the first character not yet handed out. "Lap 12s" gives "Lap ", "1", "2" and "s";
  // between two neighbouring digits there is no stretch, so no empty piece is passed on.
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!is_digit(text[i])) continue;
    if (i > start) piece(text.substr(start, i - start));
    piece(text.substr(i, 1));
    start = i + 1;
  }
  if (start < text.size()) piece(text.substr(start));
}

// The smallest whole-pixel rectangle around `r`: left 0.4 and right 10.2 become 0 and 11. The size
// is taken from the rounded left and top, so the far edges land on the rounded-up values.
Rect2 whole_pixels(const Rect2& r) {
  const double l = std::floor(r.left());
  const double t = std::floor(r.top());
  return Rect2(l, t, std::ceil(r.right()) - l, std::ceil(r.bottom()) - t);
}

// No colours gives the fallback; an index past the end gives the first colour, so a list of one
// colour paints all the points.
Color color_at(std::span<const Color> colors, size_t i, Color fallback) {
  if (colors.empty()) return fallback;
  return i < colors.size() ? colors[i] : colors.front();
}

// The still part's triangles and batch keys, as a hash.
uint64_t still_part_hash(const ReplayCache& cache) {
  SignatureHash hash;
  const int split = cache.split_run();
  const TriangleList& made = cache.triangles();
  for (int r = 0; r < split; ++r) {
    const BatchKey& key = cache.run(r).key;
    hash.mix(reinterpret_cast<uintptr_t>(key.texture));
    // Packs three fields into one number without overlap: clipped in bit 0, the blend mode from
    // bit 1 and the mip level from bit 8.
    hash.mix(static_cast<uint64_t>(key.mip_level) << 8 | static_cast<uint64_t>(key.blend) << 1 |
             (key.clipped ? 1u : 0u));
    // Copied into a plain array so that just the four coordinates are hashed, whatever the layout
    // of Rect2.
    const double clip[4] = {key.clip.position.x, key.clip.position.y, key.clip.size.x, key.clip.size.y};
    hash.mix_bytes(clip, sizeof clip);
  }
  // The still part is the first `split` runs, and runs lie one after another in the arrays, so its
  // triangles are a prefix that ends where the last still run ends. A split of 0 hashes no
  // vertices and no indices.
  const size_t vertices = split > 0 ? static_cast<size_t>(cache.vertex_end(split - 1)) : 0;
  const size_t indices = split > 0 ? static_cast<size_t>(cache.index_end(split - 1)) : 0;
  hash.mix_bytes(made.vertices.data(), vertices * sizeof(Vertex));
  hash.mix_bytes(made.indices.data(), indices * sizeof(int));
  return hash.value();
}

void report_failed_polygon(size_t points) {
  // One flag for the whole process: a bad polygon that is recorded again and again would otherwise
  // fill the error output.
  static bool reported = false;
  if (reported) return;
  reported = true;
  std::fprintf(stderr,
               "engine: a polygon of %zu points did not triangulate and is not drawn (further ones are not "
               "reported)\n",
               points);
}

}  // namespace

// What replaying one command works with.
struct Canvas::Context {
  Transform2D full;  // the command's coordinates to output pixels
  Color modulate;
  double scale = 1.0;
  Rect2 clip;  // output pixels
};

Canvas::Canvas(std::unique_ptr<RenderBackend> backend) : _backend(std::move(backend)) {}

Canvas::~Canvas() = default;

const DrawCommand::List* Canvas::commands_of(const CanvasItem& item) {
  // Gives null when the item has no render cache yet or holds one of another kind.
  return dynamic_cast<const DrawCommand::List*>(item.render_cache());
}

Canvas* Canvas::behind(SceneTree::Painter* painter) {
  // A gate stands in front of the real painter, so it is looked through first. Null, or a painter
  // that is no Canvas, ends as null.
  if (auto* gate = dynamic_cast<PresentGate*>(painter)) painter = gate->painter();
  return dynamic_cast<Canvas*>(painter);
}

// ---- the frame

void Canvas::paint_to(SceneTree& tree, RenderBackend& backend) {
  // Counted before anything is prepared: the triangles' ages, which decide what is still, are
  // measured against this number.
  ++_frame;
  if (_layers_enabled && backend.supports_layers()) {
    paint_layered(tree, backend);
    return;
  }
  // The tree's kept order, read by index: a draw() may change the tree, which
  // collects the order again only at the next frame's call.
  const std::vector<SceneTree::DrawItem>& items = tree.draw_list();
  // Layers kept from a layered frame are drawn afresh when layers come back.
  for (Layer& layer : _layers) layer.signature = 0;
  // This path does not draw into the kept frame, so its content no longer matches the last frame
  // shown.
  _kept_valid = false;
  begin_frame(backend);
  for (size_t i = 0; i < items.size(); ++i) {
    // Copied rather than referenced, because the draw() inside draw_pending() may change the tree
    // while the entry is still needed for the replay.
    const SceneTree::DrawItem entry = items[i];
    draw_pending(entry);
    replay_entry(entry);
  }
  end_frame();
}

// The item's command list, made on first use. Anything that reads the cache with a static_cast
// relies on this having run for the item.
DrawCommand::List& Canvas::list_of(CanvasItem& item) {
  auto* list = dynamic_cast<DrawCommand::List*>(item.render_cache());
  if (!list) {
    auto made = DrawCommand::List::take(typeid(item).hash_code());
    // The plain pointer is taken before the move hands ownership to the item.
    list = made.get();
    item.set_render_cache(std::move(made));
    // A new list has no recording of this item yet, so the item is asked to draw itself into it.
    item.request_redraw();
  }
  return *list;
}

void Canvas::draw_pending(const SceneTree::DrawItem& entry) {
  CanvasItem* item = entry.item;
  // Fetched before the redraw test on purpose: a list made here requests the redraw that the next
  // line looks for.
  DrawCommand::List* list = &list_of(*item);
  if (!item->is_redraw_requested()) return;
  item->clear_redraw_request();  // before draw(), which may ask for the next frame's redraw
  begin_record(*list, item->blend_mode());
  item->draw(*this);
  end_record();
}

// Records an item and makes its triangles ahead of its first frame, without drawing. The work is
// reused if the item is later shown with the same transform, modulate, clip and output; a
// difference in any of them makes the triangles again.
void Canvas::prepare_item(CanvasItem& item, const Transform2D& transform, Color modulate) {
  SceneTree::DrawItem entry;
  entry.item = &item;
  draw_pending(entry);
  // The triangles are made for the output of this canvas's own backend.
  const Transform2D output = _output;
  // The output is part of the cache's inputs, so the letterbox has to be the one a real frame
  // would use. The previous value is put back afterwards, which allows a call while another output
  // is set.
  _output = Display::letterbox(_backend->output_size());
  // Prepared without a clip, so an item that the tree clips is built once more when it is drawn.
  // The cast holds because draw_pending() has just made sure of the list.
  prepare(*static_cast<const DrawCommand::List*>(item.render_cache()), transform, modulate, nullptr);
  _output = output;
}

// Needs draw_pending() to have run for the entry, since the cast to the command list is unchecked.
void Canvas::replay_entry(const SceneTree::DrawItem& entry) {
  const auto* list = static_cast<const DrawCommand::List*>(entry.item->render_cache());
  replay(*list, entry.transform, entry.modulate, entry.clipped ? &entry.clip : nullptr);
  ++_stats.items;
}

// ---- layers
//
// Items whose triangles stayed the same for STILL_FRAMES frames are still.
// A run of at least LAYER_MIN_ITEMS still items between the moving ones is
// drawn once into a layer of the backend, and from then on the layer stands
// in for the run's items, until any of them changes (its run's signature
// then differs and the layer is drawn again). The first run, when it starts
// at the bottom of the frame, holds the cleared canvas too and is composed
// opaque. Layers are filled in drawing order, so a new moving item low in
// the frame makes the runs above it draw their layers again.

void Canvas::paint_layered(SceneTree& tree, RenderBackend& backend) {
  const std::vector<SceneTree::DrawItem>& items = tree.draw_list();
  // Every recording first, so that what changes this frame is known.
  for (size_t i = 0; i < items.size(); ++i) draw_pending(items[i]);
  // As begin_frame(), but the output is cleared only where no layer covers it.
  _target = &backend;
  // Set before collect_pieces(), which builds triangles in output pixels, and before plan_runs(),
  // whose signatures include it.
  _output = Display::letterbox(backend.output_size());
  _stats = FrameStats();
  _has_batch = false;
  _batch.clear();
  const Rect2 canvas_area = _output.xform(Rect2(Vec2(), Display::CANVAS_SIZE));
  collect_pieces(items);
  plan_runs();
  // Comes after the plan, because it compares the runs' signatures with those of the layers, and
  // before the first drawing, because it may switch the drawing to the kept frame and limit its
  // areas.
  const bool kept = begin_kept(backend);
  for (size_t r = 0; r < _runs.size(); ++r) {
    const Run& run = _runs[r];
    if (run.layer < 0) {
      // The bottom run has no layer, so the clear has to happen here. When the bottom run has a
      // layer, draw_layer_run() clears inside it or composes it opaque.
      if (r == 0) backend.begin_frame(canvas_area, _clear_color);
      replay_piece(_pieces[run.first]);
      continue;
    }
    draw_layer_run(run, r == 0, backend, canvas_area);
  }
  // With no items at all the canvas is still cleared.
  if (_runs.empty()) backend.begin_frame(canvas_area, _clear_color);
  // Layers this frame did not use lose their signature, so a run that gets one of them later draws
  // it afresh instead of showing old content.
  for (size_t l = static_cast<size_t>(_layers_used); l < _layers.size(); ++l) _layers[l].signature = 0;
  // The last moving pieces are still in the batch and have to reach the kept frame before it is
  // closed.
  flush();
  if (kept) backend.end_kept_frame();
  end_frame();
}

// Runs of still pieces worth a layer, while there are layers, each become
// one; every other piece is a run of its own.
void Canvas::plan_runs() {
  _runs.clear();
  _layers_used = 0;
  const size_t count = _pieces.size();
  for (size_t i = 0; i < count;) {
    // Looks ahead over the still pieces that begin at `i`. With a minimum of 4, say, five still
    // pieces, a moving one and two still ones become one layer run and three single runs.
    size_t end = i;
    while (end < count && _pieces[end].still) ++end;
    // A moving item's still part is worth a layer of its own; so are runs of
    // several still items.
    const bool worth = end - i >= static_cast<size_t>(LAYER_MIN_ITEMS) ||
                       std::any_of(_pieces.begin() + static_cast<std::ptrdiff_t>(i),
                                   _pieces.begin() + static_cast<std::ptrdiff_t>(end),
                                   [](const Piece& p) { return p.part == Piece::Part::still_part; });
    if (worth && _layers_used < RenderBackend::MAX_LAYERS) {
      // Layers are numbered from the bottom up in drawing order. The signature covers the pieces,
      // so a change in any of them shows as a difference from the layer's stored one.
      _runs.push_back({i, end, _layers_used, run_signature(i, end)});
      ++_layers_used;
      i = end;
    } else {
      // Just one piece is taken, even from a longer still stretch; the next round looks again from
      // the piece after it. This is also the way for all pieces once the layers have run out.
      _runs.push_back({i, i + 1, -1, 0});
      ++i;
    }
  }
}

// Shows one run through its layer, drawing the layer again first when its signature differs. The
// order is fixed: flush what lies beneath, fill the layer if needed, then compose it.
void Canvas::draw_layer_run(const Run& run, bool bottom, RenderBackend& backend, const Rect2& canvas_area) {
  Layer& layer = _layers[static_cast<size_t>(run.layer)];
  const bool opaque = bottom;  // it holds the cleared canvas too
  const size_t count = run.end - run.first;
  flush();  // what is batched so far lies beneath the run
  if (layer.signature != run.signature) {
    if (!backend.begin_layer(run.layer)) {
      // Zero is a signature no run has, so the next frame tries the layer again. Meanwhile the
      // pieces are drawn straight to the current target, after the clear if this is the bottom
      // run.
      layer.signature = 0;
      if (opaque) backend.begin_frame(canvas_area, _clear_color);
      for (size_t i = run.first; i < run.end; ++i) replay_piece(_pieces[i]);
      return;
    }
    if (opaque) backend.begin_frame(canvas_area, _clear_color);
    // While this is set, flush() widens _bounds by the vertices it sends, which tells afterwards
    // how much of the output the layer covers.
    _bounding = true;
    _bounds = Rect2(Vec2(), Vec2(-1.0, -1.0));  // nothing yet
    for (size_t i = run.first; i < run.end; ++i) replay_piece(_pieces[i]);
    // Has to come before both lines below: the last batch belongs in the layer, and its vertices
    // belong in the bounds.
    flush();
    _bounding = false;
    backend.end_layer();
    const Rect2 output(Vec2(), backend.output_size());
    // The bottom layer covers the whole output and an empty one nothing. Otherwise the bounds grow
    // by a pixel and are rounded outwards: 10.3 to 20.6 becomes 9 to 22, cut at the output's edge.
    layer.area = opaque                ? output
                 : _bounds.size.x < 0.0 ? Rect2()
                                        : whole_pixels(_bounds.grow(1.0)).intersection(output);
    // Stored once the layer is complete, so that a matching signature stands for finished content.
    layer.signature = run.signature;
    ++_stats.layers_made;
    _stats.items -= static_cast<int>(count);  // counted below as the layer's
  }
  // A layer whose pieces produced no triangles has an empty area and is not composed.
  if (layer.area.has_area()) backend.compose_layer(run.layer, layer.area, opaque);
  ++_stats.layers_composed;
  _stats.items_in_layers += static_cast<int>(count);
}

// A frame whose layers are all kept as they were, over a bottom layer, is
// drawn in the backend's kept frame. Where only the moving pieces are drawn
// again and the rest holds the last frame, the layers are composed only in
// the cells of a grid that the moving pieces' triangles touch now or touched
// then, and the moving pieces drawn as they are. A frame that remakes a
// layer, or whose moving pieces reach much of the output, is drawn on the
// output itself; when they reach little of it, the next resting frame fills
// the kept frame whole.
bool Canvas::begin_kept(RenderBackend& backend) {
  // Resting means that nothing but moving pieces has to be drawn. It needs a layer as the bottom
  // run, since that one holds the cleared canvas, and then an up-to-date signature in every layer
  // run.
  bool resting = !_runs.empty() && _runs.front().layer == 0;
  SignatureHash plan;
  KeptCells now{};
  const Vec2 output = backend.output_size();
  // The grid is stretched over the output, with cells at least one pixel in size so that
  // mark_cells() does not divide by zero.
  const Vec2 cell(std::max(1.0, output.x / KEPT_COLUMNS), std::max(1.0, output.y / KEPT_ROWS));
  for (const Run& run : _runs) {
    plan.mix(run.first);
    // The plan hash describes how the frame is put together, not what the moving pieces look like.
    // Adding 1 turns the -1 of a run without a layer into 0.
    plan.mix(static_cast<uint64_t>(run.layer + 1));
    if (run.layer >= 0) {
      resting = resting && _layers[static_cast<size_t>(run.layer)].signature == run.signature;
      continue;
    }
    const Piece& piece = _pieces[run.first];
    plan.mix(reinterpret_cast<uintptr_t>(piece.item));
    plan.mix(static_cast<uint64_t>(piece.part));
    mark_cells(piece, cell, now);
  }
  const auto count = [](const KeptCells& cells) {
    int n = 0;
    for (const uint64_t row : cells) n += std::popcount(row);
    return n;
  };
  // Cells touched last time count as well: where a moving piece has left, the layers have to cover
  // its old picture.
  KeptCells changed = now;
  for (size_t y = 0; y < changed.size(); ++y) changed[y] |= _kept_cells[y];
  constexpr int HALF = KEPT_COLUMNS * KEPT_ROWS / 2;
  // Redrawing in part needs the same plan as last time and at most half of the cells changed.
  // Failing that, `whole` fills the kept frame anew when the moving pieces cover at most half of
  // the cells now.
  const bool partial = resting && _kept_valid && plan.value() == _kept_plan && count(changed) <= HALF;
  const bool whole = resting && !partial && count(now) <= HALF;
  // Cleared before the returns below, so that leaving early also marks the kept content as
  // unusable. It is set again at the end, when this frame does go into the kept frame.
  _kept_valid = false;
  if (!partial && !whole) return false;
  const RenderBackend::KeptFrame kept = backend.begin_kept_frame();
  if (kept == RenderBackend::KeptFrame::none) return false;
  // If the backend reports anything but kept content, no limit is set and the frame is drawn in
  // full.
  if (partial && kept == RenderBackend::KeptFrame::kept) {
    _kept_areas.clear();
    for (int y = 0; y < KEPT_ROWS; ++y) {
      const uint64_t row = changed[static_cast<size_t>(y)];
      // Joins neighbouring marked cells of a row into one area: with columns 1, 2 and 3 marked, x
      // is 1 and end becomes 4, giving a single rectangle.
      for (int x = 0; x < KEPT_COLUMNS;) {
        if (!(row >> x & 1u)) {
          ++x;
          continue;
        }
        int end = x;
        while (end < KEPT_COLUMNS && (row >> end & 1u)) ++end;
        // Shared edges are rounded by the same formula, so adjoining areas meet without gap or
        // overlap. With cells 2.5 pixels wide, column 1 runs from 2 to 5 and column 2 from 5 to 7.
        // The last column and row reach to the output's edge.
        const double left = std::floor(x * cell.x);
        const double top = std::floor(y * cell.y);
        const double right = end == KEPT_COLUMNS ? output.x : std::floor(end * cell.x);
        const double bottom = y + 1 == KEPT_ROWS ? output.y : std::floor((y + 1) * cell.y);
        add_kept_area(Rect2(left, top, right - left, bottom - top));
        x = end;
      }
    }
    backend.limit_to(_kept_areas);
  }
  _kept_valid = true;
  _kept_plan = plan.value();
  // Stores the cells of this frame's pieces and not the union, because the older traces are
  // painted over by this frame.
  _kept_cells = now;
  return true;
}

// A run of cells joins the same run of the row above, so that fewer and
// larger areas are composed.
void Canvas::add_kept_area(const Rect2& area) {
  // Exact comparison works here because equal columns give identical rounded edges. An area from y
  // 0 to 4 and one from 4 to 8 with the same sides become one from 0 to 8.
  for (Rect2& above : _kept_areas) {
    if (above.left() == area.left() && above.right() == area.right() && above.bottom() == area.top()) {
      above.size.y += area.size.y;
      return;
    }
  }
  _kept_areas.push_back(area);
}

// Marks the cells under each of the piece's triangles' bounding boxes
// (whole pixels and a pixel more, for the edges' feathers and rounding).
void Canvas::mark_cells(const Piece& piece, Vec2 cell, KeptCells& cells) const {
  const ReplayCache& cache = *piece.cache;
  const int split = cache.split_run();
  // The piece's part picks its runs: the rest begins at the split, the still part ends there, and
  // a whole piece takes them all.
  const int first = piece.part == Piece::Part::rest ? split : 0;
  const int end = piece.part == Piece::Part::still_part ? split : cache.run_count();
  if (first >= end) return;
  const TriangleList& made = cache.triangles();
  // Clamped into the grid, so a triangle beyond the output marks cells at the border instead of
  // writing outside the array.
  const auto at = [](double v, double size, int count) {
    return std::clamp(static_cast<int>(std::floor(v / size)), 0, count - 1);
  };
  const int last = cache.index_end(end - 1);
  for (int i = cache.run(first).first_index; i + 2 < last; i += 3) {
    const Vertex& a = made.vertices[static_cast<size_t>(made.indices[static_cast<size_t>(i)])];
    const Vertex& b = made.vertices[static_cast<size_t>(made.indices[static_cast<size_t>(i + 1)])];
    const Vertex& c = made.vertices[static_cast<size_t>(made.indices[static_cast<size_t>(i + 2)])];
    const int x0 = at(std::min({a.x, b.x, c.x}) - 2.0, cell.x, KEPT_COLUMNS);
    const int x1 = at(std::max({a.x, b.x, c.x}) + 2.0, cell.x, KEPT_COLUMNS);
    const int y0 = at(std::min({a.y, b.y, c.y}) - 2.0, cell.y, KEPT_ROWS);
    const int y1 = at(std::max({a.y, b.y, c.y}) + 2.0, cell.y, KEPT_ROWS);
    // A mask with bits x0 to x1 set: for 2 and 4, (1 << 3) - 1 is 7, shifted by 2 gives binary
    // 11100. A full width of 64 cells is handled apart, because shifting a 64-bit value by 64 is
    // undefined.
    const uint64_t span = (x1 - x0 >= 63 ? ~uint64_t{0} : ((uint64_t{1} << (x1 - x0 + 1)) - 1u)) << x0;
    for (int y = y0; y <= y1; ++y) cells[static_cast<size_t>(y)] |= span;
  }
}

// Each item's triangles made where they changed; an item still for
// STILL_FRAMES frames is one still piece, a moving item with a still part
// whose triangles stayed the same that long is a still piece and a moving one.
void Canvas::collect_pieces(const std::vector<SceneTree::DrawItem>& items) {
  _pieces.clear();
  for (const SceneTree::DrawItem& entry : items) {
    const auto* list = static_cast<const DrawCommand::List*>(entry.item->render_cache());
    // Has to run before the age is read below, since it renews made_at when any input has changed.
    prepare(*list, entry.transform, entry.modulate, entry.clipped ? &entry.clip : nullptr);
    const ReplayCache& cache = list->_replayed;
    // If STILL_FRAMES were 3, triangles made in frame 100 would count as still from frame 103 on.
    Piece piece{entry.item, &cache, Piece::Part::whole, _frame - cache.made_at() >= STILL_FRAMES};
    // An item that is still as a whole needs no split, and one without a marked still part cannot
    // be split.
    if (piece.still || cache.split_run() < 0) {
      _pieces.push_back(piece);
      continue;
    }
    piece.part = Piece::Part::still_part;
    // Measured by its own age, as the rest of the item may change each frame. Until it is old
    // enough, the still part is drawn as a moving piece of its own, just below the rest.
    piece.still = _frame - cache.still_since() >= STILL_FRAMES;
    _pieces.push_back(piece);
    piece.part = Piece::Part::rest;
    piece.still = false;
    _pieces.push_back(piece);
  }
}

void Canvas::replay_piece(const Piece& piece) {
  const int split = piece.cache->split_run();
  switch (piece.part) {
    case Piece::Part::whole: append_cached(*piece.cache); break;
    // The split is 0 or more here, since collect_pieces() makes such parts for split items alone;
    // append_cached() would read a negative end as "up to the last run".
    case Piece::Part::still_part: append_cached(*piece.cache, 0, split); break;
    case Piece::Part::rest: append_cached(*piece.cache, split); break;
  }
  // An item drawn in two parts counts once, with its rest.
  if (piece.part != Piece::Part::still_part) ++_stats.items;
}

// Which pieces, with which triangles, on which output: equal signatures
// draw the same layer.
uint64_t Canvas::run_signature(size_t first, size_t end) const {
  SignatureHash hash;
  hash.mix(reinterpret_cast<uintptr_t>(_target));
  // Fixed steps instead of raw doubles: offsets in 1/64 pixel and the scale in 1/65536, so
  // differences far below a pixel do not remake a layer. An offset of 0.5 is mixed in as 32.
  hash.mix(static_cast<uint64_t>(std::llround(_output.origin.x * 64.0)));
  hash.mix(static_cast<uint64_t>(std::llround(_output.origin.y * 64.0)));
  hash.mix(static_cast<uint64_t>(std::llround(_output.x.x * 65536.0)));
  hash.mix(first);
  hash.mix(end - first);
  hash.mix(static_cast<uint64_t>(_clear_color.r8()) | static_cast<uint64_t>(_clear_color.g8()) << 8 |
           static_cast<uint64_t>(_clear_color.b8()) << 16 | static_cast<uint64_t>(_clear_color.a8()) << 24);
  for (size_t i = first; i < end; ++i) {
    const Piece& piece = _pieces[i];
    hash.mix(reinterpret_cast<uintptr_t>(piece.item));
    hash.mix(static_cast<uint64_t>(piece.part));
    // For a still part made_at would not do: it changes whenever the rest of the item is rebuilt,
    // and the layer would be drawn again each time. Its own hash and age stay put.
    if (piece.part == Piece::Part::still_part) {
      hash.mix(piece.cache->still_hash());
      hash.mix(piece.cache->still_since());
    } else {
      hash.mix(piece.cache->made_at());
    }
  }
  // Zero is kept free, as it marks a layer without usable content.
  return hash.value() == 0 ? 1 : hash.value();
}

void Canvas::begin_frame(RenderBackend& backend) {
  _target = &backend;
  // Set before the clear below, which covers the letterboxed canvas area computed from it.
  _output = Display::letterbox(backend.output_size());
  _stats = FrameStats();
  _has_batch = false;
  _batch.clear();
  backend.begin_frame(_output.xform(Rect2(Vec2(), Display::CANVAS_SIZE)), _clear_color);
}

namespace {

template <typename T>
size_t capacity_bytes(const std::vector<T>& v) {
  return v.capacity() * sizeof(T);
}

// Swapping with an empty vector gives the memory back; clear() would keep the capacity.
template <typename T>
void free_room(std::vector<T>& v) {
  std::vector<T>().swap(v);
}

}  // namespace

// Gives back the working memory, apart from what was asked for through the keep functions since
// the last release. An ask protects against one release: taking it resets the record.
void Canvas::release_room() {
  // The screen that asked since the last release is still up: what it asked
  // for stays (freeing and making it again would only churn the heap).
  const AskedRoom asked = std::exchange(_asked, AskedRoom{});
  if (asked.batch_vertices == 0 && asked.batch_indices == 0) {
    free_room(_batch.vertices);
    free_room(_batch.indices);
    // The vertices are gone, so the batch may not count as begun any more.
    _has_batch = false;
  }
  if (asked.scratch_points == 0) free_scratch();
  // These lists are filled again by each layered frame, so losing them costs a new allocation and
  // no state.
  free_room(_pieces);
  free_room(_runs);
  free_room(_kept_areas);
}

void Canvas::free_scratch() {
  _strokes.release_room();
  free_room(_scratch_points);
  free_room(_scratch_colors);
  free_room(_scratch_widths);
  free_room(_polygon_colors);
  // The direction tables may go as well: circle_directions() fills an empty one again on its next
  // use.
  for (std::vector<Vec2>& directions : _circle_directions) free_room(directions);
  free_room(_transforms);
  free_room(_clips);
}

// The largest ask counts: 1000 vertices and later 400 keep room for 1000, and reserve() does not
// shrink what is there.
void Canvas::keep_batch_room(size_t vertices, size_t indices) {
  _asked.batch_vertices = std::max(_asked.batch_vertices, vertices);
  _asked.batch_indices = std::max(_asked.batch_indices, indices);
  reserve_batch(vertices, indices);
}

void Canvas::keep_scratch_room(size_t points) {
  _asked.scratch_points = std::max(_asked.scratch_points, points);
  reserve_scratch(points);
}

void Canvas::reserve_batch(size_t vertices, size_t indices) {
  _batch.vertices.reserve(vertices);
  _batch.indices.reserve(indices);
}

void Canvas::reserve_scratch(size_t points) {
  _transforms.reserve(KEPT_DRAW_DEPTH);
  _clips.reserve(KEPT_DRAW_DEPTH);
  _scratch_points.reserve(points);
  _scratch_colors.reserve(points);
  _scratch_widths.reserve(points);
  _polygon_colors.reserve(points);
  _strokes.keep_room(points);
  Triangulator::keep_room(points);
  // Fills the direction table of each possible segment count now, so that no circle drawn later
  // has to compute or allocate one.
  for (int segments = MIN_CIRCLE_SEGMENTS; segments <= MAX_CIRCLE_SEGMENTS; ++segments) circle_directions(segments);
}

void Canvas::keep_item_room(CanvasItem& item, const ItemRoom& room) {
  list_of(item).keep_room(room);
}

// Counts capacity and not size, as it is about memory held. Room inside the Triangulator and in
// the items' own command lists is not included.
size_t Canvas::held_bytes() const {
  size_t bytes = capacity_bytes(_batch.vertices) + capacity_bytes(_batch.indices) + _strokes.held_bytes() +
                 capacity_bytes(_scratch_points) + capacity_bytes(_scratch_colors) + capacity_bytes(_scratch_widths) +
                 capacity_bytes(_polygon_colors) +
                 capacity_bytes(_transforms) + capacity_bytes(_clips) + capacity_bytes(_pieces) +
                 capacity_bytes(_runs) + capacity_bytes(_kept_areas);
  for (const std::vector<Vec2>& directions : _circle_directions) bytes += capacity_bytes(directions);
  return bytes;
}

void Canvas::end_frame() {
  flush();
  if (_target) _target->end_frame();
  // Without a target, replay() does nothing and flush() drops its batch, so nothing reaches the
  // backend between frames.
  _target = nullptr;
}

// The one place triangles go through. While a cache is being built they land there; otherwise they
// join the batch, which is sent first if the key differs, and that keeps the drawing order.
// Callers read the vertex count after this call, as a flush resets it.
TriangleList& Canvas::batch(const BatchKey& key) {
  if (_capture) return _capture->out_for(key);
  if (_has_batch && !(key == _key)) flush();
  _key = key;
  _has_batch = true;
  return _batch;
}

void Canvas::flush() {
  if (_bounding && _has_batch) {
    for (const Vertex& v : _batch.vertices) {
      const Vec2 p(v.x, v.y);
      // The negative width means that no vertex was seen yet; the first one turns the bounds into
      // a point and the others stretch it.
      _bounds = _bounds.size.x < 0.0 ? Rect2(p, Vec2()) : _bounds.expand_to(p);
    }
  }
  // An empty batch, or one without a target, is not sent but is still cleared below.
  if (_has_batch && !_batch.indices.empty() && _target) {
    _target->draw_geometry(_key, _batch.vertices, _batch.indices);
    ++_stats.batches;
    _stats.triangles += _batch.triangle_count();
    _stats.vertices += _batch.vertex_count();
  }
  _batch.clear();
  _has_batch = false;
}

// ---- recording

void Canvas::begin_record(DrawCommand::List& list, BlendMode blend) {
  // Starts from a clean state, so a transform or clip that an earlier draw() pushed and did not
  // pop cannot reach into this item.
  list.clear();
  _list = &list;
  _transform = Transform2D();
  _transforms.clear();
  _clips.clear();
  _blend = blend;
}

void Canvas::end_record() { _list = nullptr; }

// Adds a command carrying the blend mode, transform and clip in force now. The reference is good
// until the next record(), because the command vector may move when it grows.
DrawCommand& Canvas::record(DrawKind kind) {
  static DrawCommand discarded;  // drawing outside draw() goes nowhere
  if (!_list) {
    discarded = DrawCommand();
    return discarded;
  }
  // prepare() compares this number with the one its triangles were made from, so new commands lead
  // to new triangles.
  ++_list->_version;
  DrawCommand& c = _list->_commands.emplace_back();
  c.kind = kind;
  c.blend = _blend;
  c.transform = _transform;
  // The innermost clip is enough: push_clip() has already cut it with those around it.
  if (!_clips.empty()) {
    c.clipped = true;
    c.clip = _clips.back();
  }
  return c;
}

DrawCommand::Range Canvas::add_points(std::span<const Vec2> points) {
  if (!_list) return {};
  // Commands refer to shared arrays by start and count instead of by pointer, since the arrays
  // move as they grow.
  DrawCommand::Range r{static_cast<uint32_t>(_list->_points.size()), static_cast<uint32_t>(points.size())};
  _list->_points.insert(_list->_points.end(), points.begin(), points.end());
  return r;
}

DrawCommand::Range Canvas::add_colors(std::span<const Color> colors) {
  // One colour needs no list: the callers put it into the command's own colour, which replay uses
  // when this range is empty.
  if (!_list || colors.size() < 2) return {};
  DrawCommand::Range r{static_cast<uint32_t>(_list->_colors.size()), static_cast<uint32_t>(colors.size())};
  _list->_colors.insert(_list->_colors.end(), colors.begin(), colors.end());
  return r;
}

// Returns the texture's place in the list, reusing the place of one already there, or -1 for none.
// The list holds a shared pointer, so the texture lives as long as the recording uses it.
int Canvas::add_texture(const std::shared_ptr<const Texture>& texture) {
  if (!_list || !texture) return -1;
  for (size_t i = 0; i < _list->_textures.size(); ++i) {
    if (_list->_textures[i] == texture) return static_cast<int>(i);
  }
  _list->_textures.push_back(texture);
  return static_cast<int>(_list->_textures.size()) - 1;
}

void Canvas::push_transform(const Transform2D& transform) {
  _transforms.push_back(_transform);
  // Multiplied on the right, so the new transform works inside the coordinates of those pushed
  // before it.
  _transform = _transform * transform;
}

void Canvas::pop_transform() {
  // A pop too many is ignored and leaves the transform as it is.
  if (_transforms.empty()) return;
  _transform = _transforms.back();
  _transforms.pop_back();
}

void Canvas::push_clip(const Rect2& rect) {
  // Stored in the item's coordinates as they are at the push; transforms pushed later do not move
  // the clip. Cutting it with the one around it means that nesting can shrink the visible area but
  // not widen it.
  Rect2 local = _transform.xform(rect.abs());
  if (!_clips.empty()) local = _clips.back().intersection(local);
  _clips.push_back(local);
}

// Marks the commands recorded so far as the still part; a later call in the same recording moves
// the mark. Animated content therefore has to be drawn after it.
void Canvas::end_still_part() {
  if (_list) _list->_still_end = static_cast<uint32_t>(_list->_commands.size());
}

void Canvas::pop_clip() {
  if (!_clips.empty()) _clips.pop_back();
}

void Canvas::draw_line(Vec2 from, Vec2 to, Color color, double width, bool antialiased) {
  DrawCommand& c = record(DrawKind::line);
  const Vec2 points[2] = {from, to};
  c.points = add_points(points);
  c.color = color;
  c.width = static_cast<float>(width);
  c.antialiased = antialiased;
}

void Canvas::draw_dashed_line(Vec2 from, Vec2 to, Color color, double width, double dash, bool antialiased) {
  DrawCommand& c = record(DrawKind::dashed_line);
  const Vec2 points[2] = {from, to};
  c.points = add_points(points);
  c.color = color;
  c.width = static_cast<float>(width);
  // The lower limit bounds the work at replay, where one stroke is made for every two dash lengths
  // along the line.
  c.dash = std::max(0.5, dash);
  c.antialiased = antialiased;
}

void Canvas::draw_polyline(std::span<const Vec2> points, Color color, double width, bool antialiased, bool closed) {
  draw_polyline(points, std::span<const Color>(&color, 1), {}, width, antialiased, closed);
}

void Canvas::draw_polyline(std::span<const Vec2> points, std::span<const Color> colors,
                           std::span<const float> widths, double width, bool antialiased, bool closed) {
  if (points.size() < 2) return;
  DrawCommand& c = record(DrawKind::polyline);
  c.points = add_points(points);
  c.color = colors.empty() ? Color::white() : colors.front();
  c.colors = add_colors(colors);
  // Widths given per point win over the single width. A list of one is a plain width, and just
  // longer lists are stored.
  c.width = static_cast<float>(widths.empty() ? width : widths.front());
  if (_list && widths.size() > 1) {
    c.widths = {static_cast<uint32_t>(_list->_widths.size()), static_cast<uint32_t>(widths.size())};
    _list->_widths.insert(_list->_widths.end(), widths.begin(), widths.end());
  }
  c.antialiased = antialiased;
  c.closed = closed;
}

void Canvas::draw_arc(Vec2 center, double radius, double start, double end, int point_count, Color color,
                      double width, bool antialiased) {
  draw_arc(center, radius, start, end, point_count, std::span<const Color>(&color, 1), width, antialiased);
}

void Canvas::draw_arc(Vec2 center, double radius, double start, double end, int point_count,
                      std::span<const Color> colors, double width, bool antialiased) {
  if (point_count < 2) return;
  // A sweep of a full turn or more becomes a closed ring; the small tolerance catches angles whose
  // rounding falls just short of it.
  const bool ring = std::abs(end - start) >= TAU - 1e-9;
  DrawCommand& c = record(DrawKind::arc);
  c.center = center;
  c.radius = radius;
  c.start_angle = start;
  c.end_angle = end;
  c.point_count = point_count;
  c.closed = ring;
  c.color = colors.empty() ? Color::white() : colors.front();
  c.colors = add_colors(colors);
  c.width = static_cast<float>(width);
  c.antialiased = antialiased;
  if (!_list) return;
  c.points = {static_cast<uint32_t>(_list->_points.size()), static_cast<uint32_t>(point_count)};
  const double sweep = ring ? (end > start ? TAU : -TAU) : end - start;
  // A ring leaves out the repeated end point: 4 points lie at 0, 90, 180 and 270 degrees. An open
  // half turn with 3 points takes 2 steps and includes both ends: 0, 90 and 180.
  const double steps = ring ? point_count : point_count - 1;
  for (int i = 0; i < point_count; ++i) {
    _list->_points.push_back(center + Vec2::from_angle(start + sweep * i / steps) * radius);
  }
}

void Canvas::draw_circle(Vec2 center, double radius, Color color, bool antialiased) {
  // Written as a negation so that a NaN radius is turned away along with zero and negative ones.
  if (!(radius > 0.0)) return;
  DrawCommand& c = record(DrawKind::circle);
  c.center = center;
  c.radius = radius;
  c.color = color;
  c.antialiased = antialiased;
}

void Canvas::draw_polygon(std::span<const Vec2> points, Color color, bool antialiased) {
  draw_polygon(points, std::span<const Color>(&color, 1), antialiased);
}

void Canvas::draw_polygon(std::span<const Vec2> points, std::span<const Color> colors, bool antialiased) {
  DrawCommand& c = record(DrawKind::polygon);
  c.color = colors.empty() ? Color::white() : colors.front();
  c.antialiased = antialiased;
  if (!_list) return;
  // Repeated neighbours (and a repeated first point) are dropped with their colours.
  c.points.begin = static_cast<uint32_t>(_list->_points.size());
  const bool per_point = colors.size() > 1;
  std::vector<Color>& kept_colors = _polygon_colors;
  kept_colors.clear();
  for (size_t i = 0; i < points.size(); ++i) {
    const bool repeat = c.points.count > 0 && _list->_points.back() == points[i];
    // Applies to the last input point: A, A, B, C, A is stored as A, B, C, the second A being a
    // repeat and the last one closing the outline.
    const bool closing = i + 1 == points.size() && c.points.count > 1 && _list->_points[c.points.begin] == points[i];
    if (repeat || closing) continue;
    _list->_points.push_back(points[i]);
    ++c.points.count;
    // Pushed together with its point, so the colours still match the points after some were
    // dropped.
    if (per_point) kept_colors.push_back(color_at(colors, i, c.color));
  }
  c.colors = add_colors(kept_colors);
  c.indices.begin = static_cast<uint32_t>(_list->_indices.size());
  // Triangulated once at recording; the indices count from the polygon's own first point and stay
  // usable under any transform. On failure the command remains but is flagged, and
  // replay_polygon() skips it.
  if (!Triangulator::triangulate(_list->points(c), _list->_indices)) {
    c.failed = true;
    report_failed_polygon(points.size());
    return;
  }
  c.indices.count = static_cast<uint32_t>(_list->_indices.size()) - c.indices.begin;
}

void Canvas::draw_rect(const Rect2& rect, Color color, bool filled, double width, bool antialiased) {
  DrawCommand& c = record(DrawKind::rect);
  c.rect = rect;
  c.color = color;
  c.filled = filled;
  c.closed = !filled;
  c.width = static_cast<float>(width);
  c.antialiased = antialiased;
}

void Canvas::draw_texture(const std::shared_ptr<const Texture>& texture, Vec2 position, Color tint) {
  if (!texture) return;
  draw_texture_rect(texture, Rect2(position, texture->size()), tint);
}

void Canvas::draw_texture_rect(const std::shared_ptr<const Texture>& texture, const Rect2& rect, Color tint) {
  if (!texture) return;
  record_textured_quad(texture, DrawKind::texture_rect, rect, {}, Rect2(Vec2(), texture->size()), tint);
}

void Canvas::draw_texture_rect_region(const std::shared_ptr<const Texture>& texture, const Rect2& rect,
                                      const Rect2& source, Color tint) {
  if (!texture) return;
  record_textured_quad(texture, DrawKind::texture_rect, rect, {}, source, tint);
}

void Canvas::draw_texture_quad(const std::shared_ptr<const Texture>& texture, const std::array<Vec2, 4>& corners,
                               Color tint, const Rect2& source) {
  if (!texture) return;
  // A source without area stands for the whole texture.
  const Rect2 region = source.has_area() ? source : Rect2(Vec2(), texture->size());
  record_textured_quad(texture, DrawKind::texture_quad, Rect2(), corners, region, tint);
}

void Canvas::record_textured_quad(const std::shared_ptr<const Texture>& texture, DrawKind kind, const Rect2& rect,
                                  std::span<const Vec2> corners, const Rect2& source, Color tint) {
  DrawCommand& c = record(kind);
  c.texture = add_texture(texture);
  c.rect = rect;
  c.region = source;
  c.color = tint;
  if (!corners.empty()) c.points = add_points(corners);
}

void Canvas::draw_triangles(const std::shared_ptr<const Texture>& texture, std::span<const Vec2> points,
                            std::span<const Vec2> uvs, std::span<const Color> colors, std::span<const int> indices,
                            Color tint) {
  const auto bad = [&](const char* why) {
    std::fprintf(stderr, "engine: a triangle list is not drawn: %s\n", why);
  };
  // The checks all come before record(), so a rejected list leaves no half-filled command behind.
  // Empty input is simply nothing to draw and is not reported.
  if (points.empty() || indices.empty()) return;
  if (indices.size() % 3 != 0) return bad("the index count is not a multiple of 3");
  if (texture && uvs.size() != points.size()) return bad("texture coordinates do not match the points");
  if (colors.size() > 1 && colors.size() != points.size()) return bad("colours do not match the points");
  for (int i : indices) {
    if (i < 0 || i >= static_cast<int>(points.size())) return bad("an index is out of range");
  }
  DrawCommand& c = record(DrawKind::triangles);
  c.texture = add_texture(texture);
  c.color = tint;
  c.points = add_points(points);
  if (!_list) return;
  if (texture) {
    c.uvs = {static_cast<uint32_t>(_list->_uvs.size()), static_cast<uint32_t>(uvs.size())};
    _list->_uvs.insert(_list->_uvs.end(), uvs.begin(), uvs.end());
  }
  // add_colors() does not store a single colour, so it is folded into the tint here; colours per
  // point are multiplied by the tint at replay instead.
  if (colors.size() == 1) c.color = tint * colors.front();
  c.colors = add_colors(colors);
  c.indices = {static_cast<uint32_t>(_list->_indices.size()), static_cast<uint32_t>(indices.size())};
  _list->_indices.insert(_list->_indices.end(), indices.begin(), indices.end());
}

void Canvas::draw_text(const std::shared_ptr<const Font>& font, Vec2 baseline, std::string_view text, int size,
                       Color color, const TextStyle& style) {
  if (!font || text.empty() || !_list) return;
  // Clamped before the text is measured or looked up, so that the alignment, the cached pictures
  // and the command use the same size.
  size = Font::clamp_size(size);
  DrawCommand& c = record(DrawKind::text);
  _list->_fonts.push_back(font);
  c.font = static_cast<int>(_list->_fonts.size()) - 1;
  c.size = size;
  c.color = color;
  c.align = style.align;
  c.align_width = style.width;
  c.outline_size = std::clamp(style.outline_size, 0, Font::MAX_OUTLINE);
  c.outline_color = style.outline_color;
  c.shadow_color = style.shadow_color;
  c.shadow_offset = style.shadow_offset;
  c.text = {static_cast<uint32_t>(_list->_text.size()), static_cast<uint32_t>(text.size())};
  _list->_text.append(text);
  Vec2 pen = baseline;
  // A negative width means there is no box to align in. In a box of 100, a text of 60 leaves 40
  // spare: centred it moves by 20, otherwise by 40. A text wider than the box gives a negative
  // spare and starts left of it.
  if (style.width >= 0.0 && style.align != HAlign::left) {
    const double spare = style.width - text_advance(*font, text, size);
    pen.x += style.align == HAlign::center ? spare * 0.5 : spare;
  }
  const Vec2 at[1] = {pen};
  c.points = add_points(at);
  TextCache& cache = TextCache::shared();
  // An outline that is fully transparent is not fetched from the cache at all.
  const bool outlined = c.outline_size > 0 && c.outline_color.a > 0.0f;
  const auto add = [this](const std::shared_ptr<Texture>& texture) { return add_texture(texture); };
  // Digits are drawn from single cached pictures, so a counter going from 99 to 100 uses runs for
  // "9", "1" and "0" instead of a new picture for each number.
  if (has_digit(text)) {
    c.pieces.begin = static_cast<uint32_t>(_list->_pieces.size());
    double advance = 0.0;
    for_each_piece(text, [&](std::string_view piece) {
      DrawCommand::TextPiece& made = _list->_pieces.emplace_back();
      // The offset is rounded to whole units but summed unrounded, so errors do not add up: three
      // digits of width 7.4 sit at 0, 7 and 15.
      made.advance = std::round(advance);
      record_runs(cache, *font, piece, size, outlined ? c.outline_size : 0, add, made);
      advance += font->width(piece, size);
    });
    c.pieces.count = static_cast<uint32_t>(_list->_pieces.size()) - c.pieces.begin;
    return;
  }
  DrawCommand::TextPiece whole;
  record_runs(cache, *font, text, size, outlined ? c.outline_size : 0, add, whole);
  c.run_origin = whole.run_origin;
  c.run_texture = whole.run_texture;
  c.outline_origin = whole.outline_origin;
  c.outline_texture = whole.outline_texture;
}

// The width as draw_text() lays the text out: for a text with digits the sum of its pieces, which
// can differ from the font's width for the whole line.
double Canvas::text_advance(const Font& font, std::string_view text, int size) {
  if (!has_digit(text)) return font.width(text, size);
  double advance = 0.0;
  for_each_piece(text, [&](std::string_view piece) { advance += font.width(piece, size); });
  return advance;
}

// Asks for the widths and runs that a later draw_text() needs and drops the results, so the work
// is done ahead of the first drawing. It splits the text the same way, or the wrong runs would be
// prepared.
void Canvas::cache_text(const Font& font, std::string_view text, int size, int outline) {
  TextCache& cache = TextCache::shared();
  const auto line = [&](std::string_view piece) {
    font.width(piece, size);
    cache.run(font, piece, size, 0);
    if (outline > 0) cache.run(font, piece, size, outline);
  };
  if (has_digit(text))
    for_each_piece(text, line);
  else
    line(text);
}

std::vector<Vec2> Canvas::ellipse_points(Vec2 center, Vec2 radii, int count) {
  std::vector<Vec2> points(static_cast<size_t>(std::max(3, count)));
  ellipse_points(center, radii, points);
  return points;
}

// Spreads the points evenly by angle, starting on the positive x side. Four points with radii 10
// and 5 around the origin are (10, 0), (0, 5), (-10, 0) and (0, -5). The first point is not
// repeated at the end.
void Canvas::ellipse_points(Vec2 center, Vec2 radii, std::span<Vec2> out) {
  const auto count = static_cast<double>(out.size());
  for (size_t i = 0; i < out.size(); ++i) {
    const double a = TAU * static_cast<double>(i) / count;
    out[i] = Vec2(center.x + std::cos(a) * radii.x, center.y + std::sin(a) * radii.y);
  }
}

// ---- replaying

// The item's triangles are made once per change of its commands, transform,
// modulate, clip or output, and appended from its cache otherwise; both ways
// go through batch() in the same order, so the batches are the same.
void Canvas::replay(const DrawCommand::List& list, const Transform2D& item_transform, Color modulate,
                    const Rect2* clip) {
  if (!_target) return;
  prepare(list, item_transform, modulate, clip);
  append_cached(list._replayed);
}

// Leaves the list's cache holding triangles for exactly these inputs, and returns at once if it
// already does. Anything that affects the triangles has to be among the inputs, or a change to it
// would go unseen.
void Canvas::prepare(const DrawCommand::List& list, const Transform2D& item_transform, Color modulate,
                     const Rect2* clip) {
  ReplayCache& cache = list._replayed;
  ReplayCache::Inputs inputs;
  inputs.list_version = list._version;
  inputs.item_transform = item_transform;
  inputs.modulate = modulate;
  inputs.clipped = clip != nullptr;
  inputs.clip = clip ? *clip : Rect2();
  inputs.output = _output;
  if (cache.holds(inputs)) return;
  cache.restart(inputs);
  cache.set_made_at(_frame);
  // Makes batch() hand out the cache's own lists, so the building code writes there and not to the
  // frame's batch. It has to be reset before append_cached() runs.
  _capture = &cache;
  build_triangles(list, item_transform, modulate, clip);
  _capture = nullptr;
  if (cache.split_run() >= 0) cache.note_still(still_part_hash(cache), _frame);
}

void Canvas::append_cached(const ReplayCache& cache, int first_run, int end_run) {
  const TriangleList& made = cache.triangles();
  if (end_run < 0) end_run = cache.run_count();
  for (int r = first_run; r < end_run; ++r) {
    const ReplayCache::Run& run = cache.run(r);
    TriangleList& out = batch(run.key);
    // Read after batch(), which may have flushed. Cached indices count from the start of the
    // cache: if the run starts at vertex 100 and the batch holds 40, the base is -60 and index 102
    // becomes 42.
    const int base = out.vertex_count() - run.first_vertex;
    out.vertices.insert(out.vertices.end(), made.vertices.begin() + run.first_vertex,
                        made.vertices.begin() + cache.vertex_end(r));
    const auto first = made.indices.begin() + run.first_index;
    const auto last = made.indices.begin() + cache.index_end(r);
    for (auto it = first; it != last; ++it) out.indices.push_back(*it + base);
  }
}

void Canvas::build_triangles(const DrawCommand::List& list, const Transform2D& item_transform, Color modulate,
                             const Rect2* clip) {
  const Rect2 canvas_area = whole_pixels(_output.xform(Rect2(Vec2(), Display::CANVAS_SIZE)));
  // Everything is cut at the canvas area, so items do not draw into the bars beside a letterboxed
  // canvas.
  Rect2 item_clip = canvas_area;
  if (clip) item_clip = item_clip.intersection(whole_pixels(_output.xform(*clip)));
  const Transform2D to_output = _output * item_transform;
  const std::span<const DrawCommand> commands = list.commands();
  const size_t still_end = list._still_end;
  for (size_t i = 0; i < commands.size(); ++i) {
    const DrawCommand& c = commands[i];
    // Set on reaching the first command after the still part, before that command can be skipped
    // by its clip. If all commands belong to the still part no mark is set, and the item counts as
    // a whole.
    if (i == still_end && i > 0 && _capture) _capture->mark_still_end();
    Context context;
    context.full = to_output * c.transform;
    context.modulate = modulate;
    context.scale = mean_scale(context.full);
    context.clip = item_clip;
    // The command's clip already has the pushed transforms in it, so it goes through the item's
    // transform alone and not through `full`.
    if (c.clipped) context.clip = context.clip.intersection(whole_pixels(to_output.xform(c.clip)));
    if (!context.clip.has_area()) continue;
    switch (c.kind) {
      case DrawKind::line:
      case DrawKind::polyline:
      case DrawKind::dashed_line:
      case DrawKind::arc: replay_stroke(context, c, list); break;
      case DrawKind::circle: replay_circle(context, c); break;
      case DrawKind::polygon: replay_polygon(context, c, list); break;
      case DrawKind::rect: replay_rect(context, c); break;
      case DrawKind::texture_rect:
      case DrawKind::texture_quad:
      case DrawKind::triangles: replay_textured(context, c, list); break;
      case DrawKind::text: replay_text(context, c, list); break;
    }
  }
}

namespace {

BatchKey untextured(const DrawCommand& c, const Rect2& clip) {
  BatchKey key;
  key.blend = c.blend;
  key.clipped = true;
  key.clip = clip;
  return key;
}

}  // namespace

void Canvas::replay_stroke(const Context& context, const DrawCommand& c, const DrawCommand::List& list) {
  const std::span<const Vec2> points = list.points(c);
  const std::span<const Color> colors = list.colors(c);
  const std::span<const float> widths = list.widths(c);
  _scratch_colors.clear();
  if (colors.empty()) {
    _scratch_colors.push_back(c.color * context.modulate);
  } else {
    for (const Color& color : colors) _scratch_colors.push_back(color * context.modulate);
  }
  _scratch_widths.clear();
  if (widths.empty()) {
    // The points are turned into output pixels before stroking, so the widths have to be scaled to
    // match.
    _scratch_widths.push_back(static_cast<float>(c.width * context.scale));
  } else {
    for (float w : widths) _scratch_widths.push_back(static_cast<float>(w * context.scale));
  }
  TriangleList& out = batch(untextured(c, context.clip));
  if (c.kind == DrawKind::dashed_line) {
    const Vec2 from = context.full.xform(points[0]);
    const Vec2 to = context.full.xform(points[1]);
    const double length = from.distance_to(to);
    const double dash = c.dash * context.scale;
    // A zero length would divide by zero in the direction, and a zero dash would keep the loop
    // below from advancing.
    if (!(length > 0.0) || !(dash > 0.0)) return;
    const Vec2 direction = (to - from) / length;
    // A dash and a gap of equal length per step, the last dash cut at the end: a line of 10 with
    // dashes of 4 draws 0 to 4 and 8 to 10.
    for (double t = 0.0; t < length; t += dash * 2.0) {
      const Vec2 piece[2] = {from + direction * t, from + direction * std::min(length, t + dash)};
      _strokes.stroke({piece, _scratch_colors, _scratch_widths, false, c.antialiased}, out);
    }
    return;
  }
  _scratch_points.clear();
  for (const Vec2& p : points) _scratch_points.push_back(context.full.xform(p));
  _strokes.stroke({_scratch_points, _scratch_colors, _scratch_widths, c.closed, c.antialiased}, out);
}

void Canvas::replay_circle(const Context& context, const DrawCommand& c) {
  // The longer axis sets the detail, so a stretched circle stays smooth. On screen, a radius of 16
  // gives sqrt(16) * 6 = 24 segments and one of 100 gives 60, before the limits apply.
  const double on_screen = c.radius * std::max(context.full.x.length(), context.full.y.length());
  const int segments =
      std::clamp(static_cast<int>(std::ceil(std::sqrt(on_screen) * 6.0)), MIN_CIRCLE_SEGMENTS, MAX_CIRCLE_SEGMENTS);
  const Color color = c.color * context.modulate;
  _scratch_points.clear();
  for (const Vec2& direction : circle_directions(segments)) {
    _scratch_points.push_back(context.full.xform(c.center + direction * c.radius));
  }
  TriangleList& out = batch(untextured(c, context.clip));
  const int centre = out.vertex_count();
  out.vertices.push_back(make_vertex(context.full.xform(c.center), color));
  for (const Vec2& p : _scratch_points) out.vertices.push_back(make_vertex(p, color));
  for (int i = 0; i < segments; ++i) {
    // A fan around the centre vertex; the remainder leads the last triangle back to the first rim
    // point. With 24 segments it joins rim points 23 and 0.
    out.indices.insert(out.indices.end(), {centre, centre + 1 + i, centre + 1 + (i + 1) % segments});
  }
  if (c.antialiased) _strokes.feather(_scratch_points, std::span<const Color>(&color, 1), out);
}

// Unit directions for one segment count, computed on first use and kept. The count indexes the
// table directly, so it has to stay within the limits that replay_circle() clamps to.
std::span<const Vec2> Canvas::circle_directions(int segments) {
  std::vector<Vec2>& directions = _circle_directions[static_cast<size_t>(segments)];
  if (directions.empty()) {
    directions.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) directions.push_back(Vec2::from_angle(TAU * i / segments));
  }
  return directions;
}

void Canvas::replay_polygon(const Context& context, const DrawCommand& c, const DrawCommand::List& list) {
  if (c.failed) return;
  const std::span<const Vec2> points = list.points(c);
  const std::span<const Color> colors = list.colors(c);
  _scratch_points.clear();
  _scratch_colors.clear();
  for (size_t i = 0; i < points.size(); ++i) {
    _scratch_points.push_back(context.full.xform(points[i]));
    _scratch_colors.push_back(color_at(colors, i, c.color) * context.modulate);
  }
  TriangleList& out = batch(untextured(c, context.clip));
  const int first = out.vertex_count();
  for (size_t i = 0; i < points.size(); ++i) out.vertices.push_back(make_vertex(_scratch_points[i], _scratch_colors[i]));
  // Stored indices count from the polygon's first point and are shifted to where its vertices
  // begin in this list.
  for (int index : list.indices(c)) out.indices.push_back(first + index);
  if (c.antialiased) _strokes.feather(_scratch_points, _scratch_colors, out);
}

void Canvas::replay_rect(const Context& context, const DrawCommand& c) {
  const Rect2& r = c.rect;
  const Vec2 corners[4] = {r.position, r.position + Vec2(r.size.x, 0.0), r.end(), r.position + Vec2(0.0, r.size.y)};
  _scratch_points.clear();
  for (const Vec2& p : corners) _scratch_points.push_back(context.full.xform(p));
  const Color color = c.color * context.modulate;
  TriangleList& out = batch(untextured(c, context.clip));
  // An outline is stroked along the four corners as a closed path. Corners are transformed one by
  // one, so a turned rectangle keeps its shape in both cases.
  if (!c.filled) {
    const float width = static_cast<float>(c.width * context.scale);
    _strokes.stroke({_scratch_points, std::span<const Color>(&color, 1), std::span<const float>(&width, 1), true,
                     c.antialiased},
                    out);
    return;
  }
  const int first = out.vertex_count();
  for (const Vec2& p : _scratch_points) out.vertices.push_back(make_vertex(p, color));
  // Two triangles sharing the diagonal from the first corner to the third.
  out.indices.insert(out.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  if (c.antialiased) _strokes.feather(_scratch_points, std::span<const Color>(&color, 1), out);
}

void Canvas::replay_textured(const Context& context, const DrawCommand& c, const DrawCommand::List& list) {
  const Texture* texture = list.texture(c);
  // Free triangle lists may have no texture and use mip level 0; the quads below need a texture.
  if (c.kind == DrawKind::triangles) {
    _scratch_points.clear();
    for (const Vec2& p : list.points(c)) _scratch_points.push_back(context.full.xform(p));
    emit_textured(context, texture, 0, c.blend, _scratch_points, list.uvs(c), list.colors(c), list.indices(c), c.color,
                  true);
    return;
  }
  if (!texture) return;
  Vec2 corners[4];
  if (c.kind == DrawKind::texture_rect) {
    const Rect2& r = c.rect;
    corners[0] = r.position;
    corners[1] = r.position + Vec2(r.size.x, 0.0);
    corners[2] = r.end();
    corners[3] = r.position + Vec2(0.0, r.size.y);
  } else {
    const std::span<const Vec2> points = list.points(c);
    // Relies on the command holding four points at most, which draw_texture_quad() ensures by
    // taking an array of four.
    std::copy(points.begin(), points.end(), corners);
  }
  Vec2 out[4];
  for (int i = 0; i < 4; ++i) out[i] = context.full.xform(corners[i]);
  // The mip level for the size the region takes on the screen.
  const Vec2 on_screen((out[1] - out[0]).length(), (out[3] - out[0]).length());
  const Vec2 region = c.region.size.abs();
  int level = 0;
  if (texture->has_mipmaps() && region.x > 0 && region.y > 0) {
    // The level is chosen by the size the whole texture would have on screen: a region 64 wide
    // shown at 32 pixels halves a 256 wide texture to 128.
    level = texture->level_for(texture->size() * Vec2(on_screen.x / region.x, on_screen.y / region.y));
  }
  const Vec2 size = texture->size();
  // Texture coordinates are fractions of the full texture: a region starting at 16 in a texture 64
  // wide begins at 0.25.
  const double u0 = c.region.left() / size.x;
  const double v0 = c.region.top() / size.y;
  const double u1 = c.region.right() / size.x;
  const double v1 = c.region.bottom() / size.y;
  const Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  static constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};
  emit_textured(context, texture, level, c.blend, out, uvs, {}, QUAD, c.color, true);
}

void Canvas::emit_textured(const Context& context, const Texture* texture, int level, BlendMode blend,
                           std::span<const Vec2> points, std::span<const Vec2> uvs, std::span<const Color> colors,
                           std::span<const int> indices, Color tint, bool overbright) {
  BatchKey key;
  key.texture = texture;
  key.mip_level = level;
  key.blend = blend;
  key.clipped = true;
  key.clip = context.clip;
  _scratch_colors.clear();
  float brightest = 0.0f;
  for (size_t i = 0; i < points.size(); ++i) {
    const Color color = color_at(colors, i, Color::white()) * tint * context.modulate;
    brightest = std::max({brightest, color.r, color.g, color.b});
    _scratch_colors.push_back(color);
  }
  // The normal pass clamps at 1; each further, additive pass adds the next
  // unit of the excess (SDL's additive blending multiplies it by alpha).
  const int passes = overbright && texture && brightest > OVERBRIGHT_THRESHOLD
                         ? static_cast<int>(std::ceil(brightest - 1e-4f))
                         : 1;
  for (int pass = 0; pass < passes; ++pass) {
    // Changing the key puts the extra passes into a batch of their own after the normal one, and
    // the mode stays additive for those that follow.
    if (pass == 1) key.blend = BlendMode::add;
    TriangleList& out = batch(key);
    const int first = out.vertex_count();
    for (size_t i = 0; i < points.size(); ++i) {
      Color color = _scratch_colors[i];
      if (pass > 0) {
        // For a red of 2.5 there are 3 passes: the first draws it clamped at 1, the second adds 1
        // and the third adds 0.5. Alpha is left as it is.
        const auto excess = [pass](float v) { return std::clamp(v - static_cast<float>(pass), 0.0f, 1.0f); };
        color = Color(excess(color.r), excess(color.g), excess(color.b), color.a);
      }
      // Points without texture coordinates, as in an untextured list, get the origin.
      out.vertices.push_back(make_vertex(points[i], color, i < uvs.size() ? uvs[i] : Vec2()));
    }
    for (int index : indices) out.indices.push_back(first + index);
  }
}

void Canvas::replay_text(const Context& context, const DrawCommand& c, const DrawCommand::List& list) {
  const Vec2 pen = list.points(c)[0];
  // Glyph pictures are white: the colours go through the vertices, clamped;
  // the outline's and the shadow's alpha follow the text's.
  const Color fill = c.color * context.modulate;
  const auto tied = [&](Color color) {
    const Color modulated = color * context.modulate;
    // The text's alpha already contains the modulate's, so it is taken from there once. An outline
    // of alpha 0.8 on a text faded to 0.5 is drawn at 0.4.
    return modulated.with_alpha(color.a * fill.a);
  };
  Context plain = context;
  // The colours passed to `draw` carry the modulate already; white keeps emit_textured() from
  // applying it a second time.
  plain.modulate = Color::white();
  const auto draw = [&](int texture_index, Vec2 origin, Vec2 offset, Color color) {
    const Texture* texture = list.texture(texture_index);
    // Skips a missing picture, for which the index is negative, and colours that would not be
    // seen.
    if (!texture || color.a <= 0.0f) return;
    const Rect2 r(pen + origin + offset, texture->size());
    const Vec2 corners[4] = {r.position, r.position + Vec2(r.size.x, 0.0), r.end(), r.position + Vec2(0.0, r.size.y)};
    Vec2 out[4];
    for (int i = 0; i < 4; ++i) out[i] = plain.full.xform(corners[i]);
    static constexpr Vec2 UVS[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    static constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};
    emit_textured(plain, texture, 0, c.blend, out, UVS, {}, QUAD, color.clamped(), false);
  };
  const std::span<const DrawCommand::TextPiece> pieces = list.pieces(c);
  if (!pieces.empty()) {
    // Every piece's shadow, then every outline, then every fill: no piece's
    // outline covers its neighbour's glyphs.
    for (const DrawCommand::TextPiece& piece : pieces) {
      if (c.shadow_color.a <= 0.0f) break;
      // With an outline the shadow is cast from the outline's wider shape, otherwise from the
      // glyphs.
      const bool outlined = piece.outline_texture >= 0;
      draw(outlined ? piece.outline_texture : piece.run_texture, outlined ? piece.outline_origin : piece.run_origin,
           c.shadow_offset + Vec2(piece.advance, 0.0), tied(c.shadow_color));
    }
    for (const DrawCommand::TextPiece& piece : pieces) {
      if (piece.outline_texture >= 0)
        draw(piece.outline_texture, piece.outline_origin, Vec2(piece.advance, 0.0), tied(c.outline_color));
    }
    for (const DrawCommand::TextPiece& piece : pieces) {
      draw(piece.run_texture, piece.run_origin, Vec2(piece.advance, 0.0), fill);
    }
    return;
  }
  // A text without digits is one picture, drawn in the same order from back to front: shadow,
  // outline, fill.
  const bool outlined = c.outline_texture >= 0;
  if (c.shadow_color.a > 0.0f) {
    if (outlined) {
      draw(c.outline_texture, c.outline_origin, c.shadow_offset, tied(c.shadow_color));
    } else {
      draw(c.run_texture, c.run_origin, c.shadow_offset, tied(c.shadow_color));
    }
  }
  if (outlined) draw(c.outline_texture, c.outline_origin, Vec2(), tied(c.outline_color));
  draw(c.run_texture, c.run_origin, Vec2(), fill);
}

}  // namespace velkor::engine
