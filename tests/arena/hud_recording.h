#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/draw_command.h"
#include "engine/gui_fixture.h"
#include "engine/recording_backend.h"
#include "engine/theme.h"

namespace velkor {

// A canvas recording into a list, with text measured by the fake font
// (0.5 x px per character, 0.25 x px per space), for the battle painters.
class HudRecording : public ::testing::Test {
 protected:
  HudRecording() : canvas(std::make_unique<engine::RecordingBackend>()) {
    engine::Theme::set_fallback_font(engine::fake_font());
    canvas.begin_record(list);
  }
  ~HudRecording() override { end(); }

  // Ends the recording (once) and answers it.
  const engine::DrawCommand::List& end() {
    if (recording) canvas.end_record();
    recording = false;
    return list;
  }
  // Starts a fresh recording.
  void restart() {
    end();
    list.clear();
    canvas.begin_record(list);
    recording = true;
  }
  std::vector<const engine::DrawCommand*> of(engine::DrawKind kind) { return end().of_kind(kind); }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const engine::DrawCommand* c : of(engine::DrawKind::text)) out.emplace_back(list.text(*c));
    return out;
  }

  engine::Canvas canvas;
  engine::DrawCommand::List list;
  bool recording = true;
};

inline void expect_color(engine::Color actual, engine::Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4);
  EXPECT_NEAR(actual.g, expected.g, 1e-4);
  EXPECT_NEAR(actual.b, expected.b, 1e-4);
  EXPECT_NEAR(actual.a, expected.a, 1e-4);
}

}  // namespace velkor
