#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/image.h"
#include "engine/render_backend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
union SDL_Event;

namespace velkor::engine {

class Canvas;
class SceneTree;
class Texture;

// Draws the canvas's batches with SDL_RenderGeometry on an SDL renderer:
// the game window's, or a software renderer on a surface of its own (tests
// and pictures, no display needed). Texture levels are uploaded on first use
// and released a little after their texture is gone.
class SdlRenderBackend : public RenderBackend {
 public:
  // Draws on `renderer`, which stays the caller's.
  explicit SdlRenderBackend(SDL_Renderer* renderer);
  // A software renderer on a new RGBA surface of `size`; null when SDL refuses.
  static std::unique_ptr<SdlRenderBackend> create_software(Vec2i size);
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;
  ~SdlRenderBackend() override;

  SDL_Renderer* renderer() const { return _renderer; }
  Vec2 output_size() const override;
  void begin_frame(const Rect2& canvas_area, Color canvas_color) override;
  void draw_geometry(const BatchKey& key, std::span<const Vertex> vertices, std::span<const int> indices) override;
  void end_frame() override;
  void present() override;
  // Layers are render targets; a software renderer has none (it lacks the
  // premultiplied blend they are composed with).
  bool supports_layers() const override;
  bool begin_layer(int index) override;
  void end_layer() override;
  void compose_layer(int index, const Rect2& area, bool opaque) override;
  // A render target of the output's size, where layers are offered.
  KeptFrame begin_kept_frame() override;
  void limit_to(std::span<const Rect2> areas) override;
  // The whole kept frame on the window; where presenting keeps the window's
  // back buffer and the window holds the last kept frame, by copying only
  // the areas of the frame's limit.
  void end_kept_frame() override;
  // Pixels the last kept frame copied to the window.
  double copied_to_window() const { return _copied_to_window; }
  // The output's pixels as they are now (SDL_RenderFlush first).
  Image read_pixels();
  // The tree's current frame drawn by `canvas` through a software renderer
  // into a picture of `size` (what headless screenshots save); empty when SDL
  // refuses a renderer.
  static Image render(Canvas& canvas, SceneTree& tree, Vec2i size = Vec2i(1920, 1080));
  // Texture levels held on the GPU side.
  size_t uploaded_count() const { return _uploaded.size(); }

  // How many frames pass between sweeps for textures that are gone.
  static constexpr int SWEEP_FRAMES = 120;

 private:
  struct Uploaded {
    std::weak_ptr<const Texture> owner;
    std::vector<SDL_Texture*> levels;
  };
  SDL_Texture* upload(const Texture& texture, int level);
  void sweep();
  void release(Uploaded& uploaded);
  void set_clip(const BatchKey& key);
  // Calls `copy` with each part of `rect` within the kept frame's limit (the
  // whole of it when there is none).
  template <typename Copy>
  void within_limit(const Rect2& rect, Copy&& copy) const;
  // Targets the kept frame while one is drawn, else the output.
  void target_frame();
  // Finding out whether presenting keeps the window's back buffer.
  void start_probe();
  void settle_probe();
  // Anything drawn on the window but the kept frame: it holds more than that.
  void note_window_drawn();

  SDL_Renderer* _renderer;
  SDL_Surface* _surface = nullptr;  // the software renderer's, when it owns one
  SDL_Texture* _layers[MAX_LAYERS] = {};
  // Which cells of a grid over the output each layer's triangles touch, a
  // bit per column, so that composing skips the layer's empty parts.
  static constexpr int GRID_COLUMNS = 32;
  static constexpr int GRID_ROWS = 18;
  uint32_t _coverage[MAX_LAYERS][GRID_ROWS] = {};
  int _drawing_layer = -1;
  // The renderer lost its targets' contents (a reset device or context):
  // one frame is drawn without layers, after which they are drawn afresh.
  bool _targets_lost = false;
  static int watch_resets(void* backend, SDL_Event* event);
  void cover(std::span<const Vertex> vertices, std::span<const int> indices);
  Vec2 _layer_size;  // the output size the layers were made for
  int _premultiplied = 0;  // the SDL blend mode layers are composed with (0: not made yet)
  bool _owns_renderer = false;
  std::unordered_map<uint64_t, Uploaded> _uploaded;  // by texture id
  int _frames = 0;
  SDL_Texture* _kept = nullptr;  // the kept frame
  Vec2 _kept_size;
  bool _kept_intact = false;    // it holds what was last drawn in it
  bool _drawing_kept = false;
  bool _limited = false;
  std::vector<Rect2> _limits;  // output pixels, while _limited
  // The window's back buffer holds the kept frame as last copied there.
  bool _window_holds_kept = false;
  enum class SwapKeeps : uint8_t { unknown, yes, no };
  SwapKeeps _swap_keeps = SwapKeeps::unknown;
  bool _probing = false;     // the window's corner carries the mark
  bool _probe_mark = false;  // it did after presenting: copied over this frame
  uint32_t _probe = 0;       // the mark, ARGB
  double _copied_to_window = 0.0;
  bool _clip_known = false;
  bool _clipped = false;
  Rect2 _clip;
};

}  // namespace velkor::engine
