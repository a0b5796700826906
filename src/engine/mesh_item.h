#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/canvas_item.h"
#include "engine/color.h"
#include "engine/transform2d.h"
#include "engine/vec2.h"

namespace velkor::engine {

class Texture;

// A textured triangle list: points, a texture coordinate per point (0..1 of
// the texture, so a region of a sheet is just its share of the square) and
// indices, tinted per point or as a whole, drawn under the caller's mesh
// transform (ground point, mirror, zoom) inside the item's own. The arrays
// keep their size once set: a skinned mesh rewrites its points in place
// every frame and calls points_changed().
class MeshItem : public CanvasItem {
 public:
  explicit MeshItem(std::string name = {});
  std::string_view class_name() const override { return "MeshItem"; }

  void set_texture(std::shared_ptr<const Texture> texture);
  const std::shared_ptr<const Texture>& texture() const { return _texture; }

  // The whole mesh at once; `uvs` has one entry per point (or none without a
  // texture). Indices that name no point make the draw skip the mesh.
  void set_mesh(std::vector<Vec2> points, std::vector<Vec2> uvs, std::vector<int> indices);
  int point_count() const { return static_cast<int>(_points.size()); }
  std::span<Vec2> points() { return _points; }
  std::span<const Vec2> points() const { return _points; }
  std::span<const Vec2> uvs() const { return _uvs; }
  std::span<const int> indices() const { return _indices; }
  // Copies new positions over the old ones (as many as both have).
  void set_points(std::span<const Vec2> points);
  // After writing into points(): draw again.
  void points_changed() { request_redraw(); }

  // A colour per point (empty: none); multiplied by the tint.
  void set_colors(std::vector<Color> colors);
  void set_tint(Color tint);
  Color tint() const { return _tint; }

  void set_mesh_transform(const Transform2D& transform);
  const Transform2D& mesh_transform() const { return _mesh_transform; }

  void draw(Canvas& canvas) override;

 private:
  std::shared_ptr<const Texture> _texture;
  std::vector<Vec2> _points;
  std::vector<Vec2> _uvs;
  std::vector<int> _indices;
  std::vector<Color> _colors;
  Color _tint;
  Transform2D _mesh_transform;
};

}  // namespace velkor::engine
