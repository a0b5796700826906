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
// ring): 816 over the same duels as below, with some to spare.
constexpr std::size_t SHAPE_POINTS = 1024;

// The view's own drawing at its busiest, over sixty full builds' duels
// (seeds 1 to 60) each run to its end under a new view with both ultimates'
// cinematics staged, as the frame-allocation test stages them: at most 1,140
// commands, 11,037 points (none with a width of its own), 2,324 colours,
// 3,006 texture coordinates, 21,795 shape indices, 755 text bytes in 132
// pieces, 206 pictures, 65 fonts, and triangles of 52,369 vertices and
// 198,465 indices in 508 runs. Kept with a quarter to spare; it comes to
// about 3.4 MB, held while the view lives.
constexpr ItemRoom VIEW_ROOM{.commands = 1440,
                             .points = 13824,
                             .colors = 2944,
                             .uvs = 3776,
                             .shape_indices = 27264,
                             .text_bytes = 960,
                             .text_pieces = 168,
                             .textures = 264,
                             .fonts = 84,
                             .vertices = 65536,
                             .indices = 248832,
                             .runs = 640};

// The skill-use panel over the same duels: at most 10 commands, 152 points,
// 144 colours, 534 shape indices, 81 text bytes in 8 pieces, 28 pictures,
// 8 fonts, triangles of 260 vertices and 708 indices in 29 runs; kept with
// half again to spare.
constexpr ItemRoom SKILL_USE_ROOM{.commands = 15,
                                  .points = 228,
                                  .colors = 216,
                                  .shape_indices = 801,
                                  .text_bytes = 122,
                                  .text_pieces = 12,
                                  .textures = 42,
                                  .fonts = 12,
                                  .vertices = 390,
                                  .indices = 1062,
                                  .runs = 44};

}  // namespace

void ArenaView::_keep_drawing_room() {
  if (tree() == nullptr || tree()->painter() == nullptr) return;
  engine::SceneTree::Painter& painter = *tree()->painter();
  painter.keep_batch_room(BATCH_VERTICES, BATCH_INDICES);
  painter.keep_scratch_room(SHAPE_POINTS);
  // The view's own triangles are made into its kept list before they join
  // the batch.
  painter.keep_item_room(*this, VIEW_ROOM);
  if (_skill_use) painter.keep_item_room(*_skill_use, SKILL_USE_ROOM);
}

}  // namespace velkor
