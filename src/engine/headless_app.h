#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/clock.h"
#include "engine/fake_display.h"
#include "engine/scene_tree.h"
#include "engine/sdl_app.h"

namespace velkor::engine {

class Node;

// The same tree with no window, for tests: a manual clock that advances
// exactly by each frame's delta, a fake display, and SDL initialised on its
// dummy video driver (requested explicitly), so the canvas can rasterise
// through the software renderer and raw SDL events can be fed in.
class HeadlessApp {
 public:
  static constexpr double DEFAULT_DELTA = 1.0 / 60.0;

  HeadlessApp();
  HeadlessApp(const HeadlessApp&) = delete;
  HeadlessApp& operator=(const HeadlessApp&) = delete;
  ~HeadlessApp();

  SceneTree& tree() { return *_tree; }
  Node& root();
  FakeDisplay& display() { return _display; }
  Clock& clock() { return _clock; }
  void set_painter(std::unique_ptr<SceneTree::Painter> painter);
  SceneTree::Painter* painter() const { return _painter.get(); }
  // Whether SDL's dummy video driver came up.
  bool has_sdl_video() const { return _sdl_video; }

  // Exactly one frame, with the clock advanced by `delta` first.
  void step(double delta = DEFAULT_DELTA);
  // Frames of `delta` until `seconds` have passed (the last one whole).
  void run_for(double seconds, double delta = DEFAULT_DELTA);
  // Frames until `done` answers true (checked before each frame); false when
  // `max_seconds` passed first.
  bool run_until(const std::function<bool()>& done, double max_seconds, double delta = DEFAULT_DELTA);

  // Moves SDL's queued events (SDL_PushEvent) through the game window's
  // translation into the next frame's input; answers how many input events
  // that gave.
  int pump_sdl_events();

 private:
  Clock _clock = Clock::manual();
  FakeDisplay _display;
  std::unique_ptr<SceneTree> _tree;
  std::unique_ptr<SceneTree::Painter> _painter;
  SdlApp::Translator _translator{_display};
  bool _sdl_video = false;
};

}  // namespace velkor::engine
