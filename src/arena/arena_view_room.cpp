#include "arena/arena_view.h"

#include <cstddef>

#include "arena/skill_use.h"
#include "engine/scene_tree.h"

namespace velkor {

namespace {

using ItemRoom = engine::SceneTree::Painter::ItemRoom;

// The largest batch of a busy duel's last frames, when its summons crowd the
// field (about 10,500 vertices and 33,000 indices), with some to spare.
constexpr std::size_t BATCH_VERTICES = 16384;
constexpr std::size_t BATCH_INDICES = 65536;
// The most points one shape of the view has (a hero's mesh, a trail, a
// ring): 724 over the same duels as below, with some to spare.
constexpr std::size_t SHAPE_POINTS = 1024;

// The view's own drawing at its busiest: both ultimates' cinematics on stage
// over full builds' duels run to their ends, each under a new view (the
// frame-allocation test's five duels), came to at most 999 commands, 10,123
// points (none with a width of its own), 1,776 colours, 2,854 texture
// coordinates, 21,306 shape indices, 651 text bytes in 122 pieces, 182
// pictures, 58 fonts, and triangles of 44,294 vertices and 170,331 indices in
// 490 runs. Kept with about a quarter to spare; it comes to about 3 MB, held
// while the view lives.
constexpr ItemRoom VIEW_ROOM{.commands = 1280,
                             .points = 12800,
                             .colors = 2304,
                             .uvs = 3584,
                             .shape_indices = 26624,
                             .text_bytes = 1024,
                             .text_pieces = 160,
                             .textures = 232,
                             .fonts = 80,
                             .vertices = 55296,
                             .indices = 212992,
                             .runs = 640};

// The skill-use panel over the same duels: at most 10 commands, 152 points,
// 144 colours, 534 shape indices, 77 text bytes in 8 pieces, 22 pictures,
// 8 fonts, triangles of 252 vertices and 696 indices in 25 runs; kept with
// half again to spare.
constexpr ItemRoom SKILL_USE_ROOM{.commands = 16,
                                  .points = 232,
                                  .colors = 216,
                                  .shape_indices = 808,
                                  .text_bytes = 128,
                                  .text_pieces = 12,
                                  .textures = 34,
                                  .fonts = 12,
                                  .vertices = 384,
                                  .indices = 1048,
                                  .runs = 40};

}  // namespace

void ArenaView::_keep_drawing_room() {
  if (tree() == nullptr || tree()->painter() == nullptr) return;
  engine::SceneTree::Painter& painter = *tree()->painter();
  painter.keep_batch_room(BATCH_VERTICES, BATCH_INDICES);
  painter.keep_shape_room(SHAPE_POINTS);
  // The view's own triangles are made into its kept list before they join
  // the batch.
  painter.keep_item_room(*this, VIEW_ROOM);
  if (_skill_use) painter.keep_item_room(*_skill_use, SKILL_USE_ROOM);
}

}  // namespace velkor
