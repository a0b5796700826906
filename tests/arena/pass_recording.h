#pragma once

#include <memory>

#include "engine/canvas.h"
#include "engine/draw_command.h"
#include "engine/recording_backend.h"

namespace velkor::arena_test {

// A canvas that records one drawing pass at a time, for the tests of the
// arena's painters that draw through the view.
class PassRecording {
 public:
  // Runs `pass` on the canvas into a fresh list and answers the list.
  template <typename Pass>
  const engine::DrawCommand::List& record(Pass pass) {
    list.clear();
    canvas.begin_record(list);
    pass(canvas);
    canvas.end_record();
    return list;
  }

  engine::Canvas canvas{std::make_unique<engine::RecordingBackend>()};
  engine::DrawCommand::List list;
};

}  // namespace velkor::arena_test
