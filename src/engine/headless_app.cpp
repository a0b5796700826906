/*
 * Drives a scene tree one frame at a time without a window: each step moves the manual clock and
 * then runs a frame, and the run methods only repeat step. SDL events reach the tree through
 * pump_sdl_events, which queues them as input, so call it before the step that should see them.
 */
#include "engine/headless_app.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>

#include "engine/node.h"

namespace velkor::engine {

HeadlessApp::HeadlessApp() : _tree(std::make_unique<SceneTree>(_clock)) {
  // Never a fallback, and above SDL_VIDEODRIVER in the environment: tests
  // must not open a window or need a display.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  _sdl_video = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (!_sdl_video) std::fprintf(stderr, "engine: SDL dummy video did not start: %s\n", SDL_GetError());
  _display.close_requested.connect([this] {
    if (_display.closes_on_request()) _tree->quit(0);
  });
}

HeadlessApp::~HeadlessApp() {
  _tree.reset();  // nodes first: they may hold what the painter made
  _painter.reset();
  // Balances the constructor's init, and only when that succeeded.
  if (_sdl_video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Node& HeadlessApp::root() {
  return _tree->root();
}

void HeadlessApp::set_painter(std::unique_ptr<SceneTree::Painter> painter) {
  _painter = std::move(painter);
  _tree->set_painter(_painter.get());
}

void HeadlessApp::step(double delta) {
  _clock.advance(delta);
  _tree->step_frame(delta);
}

void HeadlessApp::run_for(double seconds, double delta) {
  if (!(delta > 0.0)) return;
  // The tiny subtraction keeps rounding noise in the division from adding a frame; 0.05 s at a
  // delta of 0.02 is 2.5 and gives 3 frames.
  const auto frames = static_cast<int64_t>(std::ceil(seconds / delta - 1e-9));
  for (int64_t i = 0; i < frames; ++i) step(delta);
}

bool HeadlessApp::run_until(const std::function<bool()>& done, double max_seconds, double delta) {
  if (!(delta > 0.0)) return done();
  double elapsed = 0.0;
  while (!done()) {
    // Reached only after `done` answered false, so the state after the last frame is still tested
    // before giving up.
    if (elapsed >= max_seconds - 1e-9) return false;
    step(delta);
    elapsed += delta;
  }
  return true;
}

int HeadlessApp::pump_sdl_events() {
  if (!_sdl_video) return 0;
  std::vector<InputEvent> events;
  SDL_Event event;
  while (SDL_PollEvent(&event) == 1) _translator.translate(event, events);
  for (InputEvent& e : events) _tree->queue_input(std::move(e));
  return static_cast<int>(events.size());
}

}  // namespace velkor::engine
