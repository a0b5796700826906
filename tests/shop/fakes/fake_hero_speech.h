#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/control.h"
#include "engine/node.h"
#include "shop/ports/hero_speech_port.h"

namespace velkor {

// Counts dismissals and removes the standing line as the real one does.
class FakeHeroSpeech : public HeroSpeechPort {
 public:
  void dismiss(engine::Node& parent) override {
    ++dismissed;
    if (engine::Node* line = parent.find_child(TAG, false)) parent.detach_child(*line);
  }
  // Records the event and stands a line in the parent, as the real one does.
  void show_line(engine::Control& parent, const Participant& /*player*/, std::string_view event, int variant,
                 engine::Rect2 /*area*/) override {
    lines.emplace_back(event);
    variants.push_back(variant);
    if (engine::Node* old = parent.find_child(TAG, false)) parent.detach_child(*old);
    parent.add_child(std::make_unique<engine::Control>(std::string(TAG)));
  }
  int dismissed = 0;
  std::vector<std::string> lines;
  std::vector<int> variants;
};

}  // namespace velkor
