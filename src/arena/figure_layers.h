#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/rect2.h"
#include "engine/transform2d.h"
#include "engine/vec2.h"

namespace velkor::engine {
class Canvas;
class Texture;
}

namespace velkor {

class DefenseMotion;
class FigurePerformer;
class HeroRig;

// A hero figure drawn as layers: the torso (the picture minus holes, on the
// rig's skinned grid) over the hero's under-picture (the body as it is beneath
// the moving pieces, on the same grid, so that a lifted piece uncovers painted
// body), pieces cut out of the picture that the performer
// places each frame, rigidly or draped over the deforming body, and strokes
// drawn between and over them. Fades back to the rig's plain picture while
// the figure is fallen or celebrating.
//
// The cut of a hero (pieces and torso mesh) is made once per hero id for the
// whole process and shared by every figure of that hero. Recording a frame
// reuses the command and point buffers: no allocation once they have grown.
// Points, widths and radii given by a performer are art units.
class FigureLayers {
 public:
  using Vec2 = engine::Vec2;
  using Transform = engine::Transform2D;

  static constexpr double S = 300.0;
  static constexpr int GRID = 24;
  static constexpr double STEP = S / GRID;

  // One cut piece: its contour, texture coordinates and triangles; the
  // subdivided copy is made on its first drape and kept.
  struct Mesh {
    std::vector<Vec2> rest;
    std::vector<Vec2> uv;
    std::vector<int> indices;
  };
  struct Piece {
    std::string name;
    bool patch = false;
    Mesh mesh;
    mutable bool has_fine = false;
    mutable Mesh fine;
  };
  // The torso mesh; `direct` names the skinned grid vertex a torso vertex
  // sits on, or -1.
  struct Body {
    Mesh mesh;
    std::vector<int> direct;
  };
  struct Cut {
    std::vector<Piece> pieces;
    std::map<std::string, int, std::less<>> by_name;
    Body body;
    std::vector<std::string> errors;  // the contours that were left out
    int find(std::string_view name) const;
  };

  enum class Kind { piece = 0, line = 1, fill = 2, dot = 3 };
  struct Command {
    Kind kind = Kind::piece;
    int piece = -1;
    bool draped = false;
    Transform placement;
    engine::Color color;
    double size = 1.0;  // line width or dot radius
    int first = 0;      // the stroke's points in the point pool
    int count = 0;
  };

  FigureLayers();
  ~FigureLayers();
  FigureLayers(const FigureLayers&) = delete;
  FigureLayers& operator=(const FigureLayers&) = delete;

  // ---- what the rig calls
  void bind(const HeroRig& owner, Vec2 offset, Vec2 ratio, std::unique_ptr<FigurePerformer> performer);
  void capture();
  void sample(double clock);
  bool showing() const { return _return < 1.0 && !_commands.empty(); }
  Vec2 socket() const;
  void paint(engine::Canvas& item, engine::Color tint) const;
  // Art point p carried by the deforming body, in art units.
  Vec2 body(Vec2 p) const;
  // The hero's under-picture (AssetLoader::hero_underlay), set by whoever
  // binds the figure for the game; null draws none. A picture of another
  // shape than the hero's is refused. The rig must be bound.
  void set_underlay(std::shared_ptr<const engine::Texture> picture);
  bool has_underlay() const { return _underlay != nullptr; }
  // Draws the under-picture alone on this frame's skinned grid.
  void paint_underlay(engine::Canvas& item, engine::Color tint) const;
  // Draws the torso alone (the picture minus its holes) as this frame
  // carries it.
  void paint_torso_mesh(engine::Canvas& item, engine::Color tint) const;

  // ---- what a performer reads
  std::string id;
  double time = 0.0;
  bool active = false;
  double pre = 0.0;
  double post = 0.0;
  bool strong = false;
  bool alternate = false;
  double aim = 0.0;
  Vec2 tip;
  Vec2 guard_point;
  const HeroRig& rig() const { return *_rig; }
  const DefenseMotion& reaction() const;
  double wind() const;
  double recovery() const;

  // ---- what a performer records
  Transform put(std::string_view key, Vec2 pivot, Vec2 dest, double angle = 0.0, Vec2 scale = Vec2(1, 1));
  void drape(std::string_view key, Vec2 pivot, Vec2 dest, double angle = 0.0, Vec2 scale = Vec2(1, 1));
  void link(std::string_view key, Vec2 src_a, Vec2 src_b, Vec2 dst_a, Vec2 dst_b, double width = 1.0);
  void line(std::span<const Vec2> points, engine::Color color, double width = 1.0);
  void fill(std::span<const Vec2> points, engine::Color color);
  void dot(Vec2 center, double radius, engine::Color color);
  void behind_torso() { _under_count = static_cast<int>(_commands.size()); }

  // ---- inspection
  const Cut& cut() const { return *_cut; }
  const std::vector<Command>& commands() const { return _commands; }
  std::span<const Vec2> stroke_points(const Command& c) const {
    return std::span<const Vec2>(_pool).subspan(static_cast<size_t>(c.first), static_cast<size_t>(c.count));
  }
  int under_count() const { return _under_count; }
  double return_amount() const { return _return; }
  bool fading() const { return _fading; }

  // The process-wide cut of `hero`, made from the performer on first use.
  static std::shared_ptr<Cut> cut_for(std::string_view hero, Vec2 offset, Vec2 ratio,
                                      const FigurePerformer& performer);
  // Forgets every cut (for tools and tests that cut one hero from several
  // pictures in one process).
  static void clear_cuts();
  // Builds the torso and pieces of one picture (what cut_for stores).
  static std::shared_ptr<Cut> make_cut(std::string_view hero, Vec2 offset, Vec2 ratio,
                                       const FigurePerformer& performer);
  // The subdivided copy of a mesh: no triangle edge of 18 units or more.
  static Mesh subdivide(const Mesh& mesh);

 private:
  Vec2 uv_of(Vec2 p) const;
  // A rigid placement blended from the captured one about `hinge`.
  Transform blended(int piece, const Transform& placement, Vec2 hinge) const;
  void record_piece(int piece, const Transform& placement, bool draped);
  // The skinned grid's piecewise linear map, figure pixels.
  Vec2 carry(Vec2 p) const;
  void paint_piece(engine::Canvas& item, const Command& c, engine::Color tint) const;
  void paint_stroke(engine::Canvas& item, const Command& c, engine::Color tint) const;
  void paint_torso(engine::Canvas& item, engine::Color tint) const;

  const HeroRig* _rig = nullptr;
  std::unique_ptr<FigurePerformer> _artist;
  std::shared_ptr<Cut> _cut;
  std::shared_ptr<const engine::Texture> _underlay;
  std::vector<Vec2> _underlay_uv;
  std::vector<Command> _commands;
  std::vector<Vec2> _pool;
  int _under_count = 0;
  std::vector<Transform> _previous;
  std::vector<char> _has_previous;
  Vec2 _previous_tip;
  double _return = 0.0;
  double _fade_start = 0.0;
  bool _fading = false;
  // Drawing buffers, sized at bind and reused.
  mutable std::vector<Vec2> _torso_points;
  mutable std::vector<Vec2> _piece_points;
  mutable std::vector<engine::Color> _piece_colors;
  mutable std::vector<Vec2> _stroke_pixels;
  mutable std::vector<int> _fill_indices;
};

}  // namespace velkor
