#pragma once

#include <vector>

#include "engine/input_event.h"
#include "engine/node.h"

namespace velkor::engine {

// Sees every event in the input pre-pass and keeps a copy.
class InputRecorder : public Node {
 public:
  InputRecorder() : Node("recorder") { set_process_input(true); }
  void input(InputEvent& event) override { events.push_back(event); }

  std::vector<InputEvent> events;
};

}  // namespace velkor::engine
