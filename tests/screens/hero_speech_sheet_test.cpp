// Speech toasts in host panels of the callers' sizes, rendered with the
// bundled fonts for people to look at
// (build/<preset>/tests/screens/hero_speech.png).
#include <gtest/gtest.h>


#include "engine/bundled_fonts.h"
#include "engine/color_rect.h"
#include "engine/gui_fixture.h"
#include "kit/fake_audio_service.h"
#include "kit/ui_kit.h"
#include "screens/review_sheet.h"
#include "screens/hero_speech.h"

namespace velkor {
namespace {

// Switches to the bundled fonts and the game's theme for the picture; the destructor puts back the
// fake font, which is shared with other tests in the process.
class HeroSpeechSheet : public engine::GuiFixture {
 protected:
  HeroSpeechSheet() {
    engine::Theme::set_fallback_font(engine::bundled_fonts().body());
    engine::Theme::set_project_default(UiKit::build_theme());
  }
  ~HeroSpeechSheet() override { engine::Theme::set_fallback_font(engine::fake_font()); }
};

TEST_F(HeroSpeechSheet, ShowsToastsInTheCallersHosts) {
  // Added before the first toast, because show_line() is used together with an audio service in
  // this fixture.
  add<FakeAudioService>();
  engine::Canvas& canvas = record_drawing();
  auto* page = add<engine::ColorRect>(UiKit::BG);
  page->set_anchors_and_offsets_preset(engine::Control::LayoutPreset::full_rect);
  struct Host {
    const char* name;
    engine::Vec2 size;
    const char* hero;
    const char* event;
    const char* custom;
  };
  // Top edge of the next host. Each one moves it down by its own height and a gap of 24, so the
  // first three start at 40, 130 and 234.
  double y = 40;
  for (const Host& h : {Host{"TavernSpeech", {439, 66}, "ignis", "pick", ""},
                        Host{"TavernSpeech", {401, 80}, "nyxar", "combo", ""},
                        Host{"RoundSpeech", {456, 74}, "selene", "close", ""},
                        Host{"TeamResults", {448, 78}, "volt", "ult", ""},
                        Host{"LinePreview", {561, 80}, "iskra", "pick", ""},
                        Host{"RoundSpeech", {456, 74}, "bran", "win",
                             "Звон разнёсся над полем, и каждый, кто его слышал, запомнил этот день"}}) {
    auto* host = place(*page, h.name, engine::Rect2({60, y}, h.size));
    Value player = make_dict();
    player["hero_id"] = h.hero;
    // Duration 0 keeps the toast at full opacity until it is removed, so all six are still there
    // when the sheet is drawn. The false switches off the accent sound.
    ASSERT_NE(HeroSpeech::show_line(*host, player, h.event, 0, engine::Rect2({0, 0}, h.size), 0.0, false, h.custom),
              nullptr);
    y += h.size.y + 24;
  }
  driver.step();
  expect_clean_sheet(canvas, app.tree(), "hero_speech.png");
}

}  // namespace
}  // namespace velkor
