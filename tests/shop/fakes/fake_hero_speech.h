#pragma once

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
  int dismissed = 0;
};

}  // namespace velkor
