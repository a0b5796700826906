#pragma once

#include <cstdint>
#include <vector>

#include "engine/color.h"
#include "engine/rect2.h"
#include "engine/render_backend.h"
#include "engine/transform2d.h"

namespace velkor::engine {

// The triangles one item's command list last turned into, in output pixels,
// as runs of equal batch keys, with what they were made under. While the
// list and those inputs stay the same, the canvas appends these triangles
// instead of building them again, so an unchanged item costs a copy.
class ReplayCache {
 public:
  // A run of triangles sharing a key; it ends where the next one begins.
  struct Run {
    BatchKey key;
    int first_vertex = 0;
    int first_index = 0;
  };
  // What the triangles depend on besides the commands.
  struct Inputs {
    uint64_t list_version = 0;
    Transform2D item_transform;
    Color modulate;
    bool clipped = false;
    Rect2 clip;
    Transform2D output;
    bool operator==(const Inputs&) const = default;
  };

  bool holds(const Inputs& inputs) const { return _valid && _inputs == inputs; }
  // Starts over for `inputs`; the triangles are then written through out_for().
  void restart(const Inputs& inputs);
  // The buffer to append triangles with `key` to (a new run when it changes).
  TriangleList& out_for(const BatchKey& key);
  void forget() { _valid = false; }
  // Takes room for up to `vertices`, `indices` and `runs` up front.
  void keep_room(size_t vertices, size_t indices, size_t runs = 0) {
    _triangles.vertices.reserve(vertices);
    _triangles.indices.reserve(indices);
    _runs.reserve(runs);
  }
  // Back to a new cache's state, keeping the buffers' memory.
  void reset();
  size_t held_bytes() const {
    return _triangles.vertices.capacity() * sizeof(Vertex) + _triangles.indices.capacity() * sizeof(int) +
           _runs.capacity() * sizeof(Run);
  }
  // The canvas's frame number when the triangles were last made: an item
  // whose triangles stayed the same for a while is still, and the canvas
  // may keep it in a layer.
  uint64_t made_at() const { return _made_at; }
  void set_made_at(uint64_t frame) { _made_at = frame; }

  // The item's still part (see Canvas::end_still_part): the runs before
  // split_run(), -1 when it has none. Its triangles' hash and the frame
  // since which they have been the same outlive restarts, so a part that
  // is made again unchanged stays still.
  void mark_still_end();
  int split_run() const { return _split_run; }
  uint64_t still_hash() const { return _still_hash; }
  uint64_t still_since() const { return _still_since; }
  // Notes the still part's hash as made in `frame`.
  void note_still(uint64_t hash, uint64_t frame);

  int run_count() const { return static_cast<int>(_runs.size()); }
  const Run& run(int i) const { return _runs[static_cast<size_t>(i)]; }
  // The vertex and index ends of run `i`.
  int vertex_end(int i) const;
  int index_end(int i) const;
  const TriangleList& triangles() const { return _triangles; }

 private:
  Inputs _inputs;
  bool _valid = false;
  uint64_t _made_at = 0;
  int _split_run = -1;
  bool _new_run = false;  // the next triangles start a run of their own
  uint64_t _still_hash = 0;
  uint64_t _still_since = 0;
  TriangleList _triangles;
  std::vector<Run> _runs;
};

}  // namespace velkor::engine
