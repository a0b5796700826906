/*
 * Checks the static sound calls that forward to a service node found directly under the tree's
 * root. The fake service writes each call it receives as one text line, so comparing the log
 * checks arguments, filled-in defaults and order together. Without a service the calls do nothing
 * and the queries give fixed answers.
 */
#include "kit/audio_fx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui_fixture.h"
#include "kit/fake_audio_service.h"
#include "kit/ui_kit.h"

namespace velkor {
namespace {

using Log = std::vector<std::string>;

class AudioFXTest : public engine::GuiFixture {
 protected:
  // Moves the button into the root, which then owns it; the returned pointer is good while it
  // stays there. The explicit position and size give the test driver an area to click.
  engine::Button* place_button(std::unique_ptr<engine::Button> made, double y) {
    engine::Button* button = app.root().add_child(std::move(made));
    button->set_position(engine::Vec2(100, y));
    button->set_size(engine::Vec2(240, 50));
    return button;
  }
};

// The setters run before the queries on purpose: the level is still 1.0 after being set to 0.2, so
// nothing is stored on the way when there is no service.
TEST_F(AudioFXTest, WithoutTheServiceEveryCallIsSilentAndQueriesAnswerDefaults) {
  EXPECT_EQ(AudioFX::service(), nullptr);
  AudioFX::play_ui_click();
  AudioFX::play_sfx("victory");
  AudioFX::voice("hit", 1, -6);
  AudioFX::play_accent("seal");
  AudioFX::play_music("menu");
  AudioFX::stop_music();
  AudioFX::set_stage(3);
  AudioFX::set_intensity(0.5);
  AudioFX::set_level("music", 0.2);
  AudioFX::set_reduced_effects(true);
  AudioFX::set_accents_enabled(false);
  AudioFX::set_quips_enabled(false);
  EXPECT_FALSE(AudioFX::toggle_mute());
  EXPECT_FALSE(AudioFX::is_muted());
  EXPECT_EQ(AudioFX::mute_button_text(), "ЗВУК: ВКЛ");
  EXPECT_DOUBLE_EQ(AudioFX::level("music"), 1.0);
  EXPECT_TRUE(AudioFX::accents_enabled());
  EXPECT_TRUE(AudioFX::quips_enabled());
  EXPECT_FALSE(AudioFX::reduced_effects());

  engine::Button* music = place_button(AudioFX::music_button(), 100);
  EXPECT_EQ(music->text(), "Музыка выкл.");
  EXPECT_EQ(music->tooltip_text(), "Переключить музыку отдельно от звуков боя");
  EXPECT_EQ(driver.click(*music), "");
  EXPECT_EQ(music->text(), "Музыка выкл.");
}

TEST_F(AudioFXTest, ForwardsEveryCallToTheServiceAtTheRoot) {
  auto* audio = add<FakeAudioService>();
  ASSERT_EQ(AudioFX::service(), audio);
  AudioFX::play_ui_click();
  AudioFX::play_sfx("victory");
  AudioFX::play_sfx("cast", -11, 1.15, 0.1);
  AudioFX::voice("hit", 2, -6);
  AudioFX::play_accent("combo_ready");
  AudioFX::play_music("shop");
  AudioFX::stop_music();
  AudioFX::set_stage(-1);
  AudioFX::set_intensity(0.25);
  AudioFX::set_reduced_effects(true);
  // A bare play_sfx fills in -3, 1, 0.035 and -1. A voice arrives as an ordinary effect with 0.045
  // and its own number in the last place. Reduced effects are also saved at once, unlike the stage
  // and the intensity.
  EXPECT_EQ(*audio->log, (Log{"click", "sfx victory -3 1 0.035 -1", "sfx cast -11 1.15 0.1 -1",
                              "sfx hit -6 1 0.045 2", "accent combo_ready", "music shop", "stop_music",
                              "stage -1", "intensity 0.25", "reduced on", "save"}));
  EXPECT_TRUE(AudioFX::reduced_effects());

  EXPECT_TRUE(AudioFX::toggle_mute());
  EXPECT_TRUE(AudioFX::is_muted());
  EXPECT_EQ(AudioFX::mute_button_text(), "ЗВУК: ВЫКЛ");
  AudioFX::set_accents_enabled(false);
  AudioFX::set_quips_enabled(false);
  EXPECT_FALSE(AudioFX::accents_enabled());
  EXPECT_FALSE(AudioFX::quips_enabled());
  AudioFX::set_level("music", 0.3);
  AudioFX::set_level("voices", 0.3);
  EXPECT_DOUBLE_EQ(AudioFX::level("music"), 0.3);
  EXPECT_DOUBLE_EQ(AudioFX::level("voices"), 1.0) << "a group the service does not know";
}

TEST_F(AudioFXTest, AServiceDeeperInTheTreeIsNotTheService) {
  auto* holder = add<engine::Node>("holder");
  holder->add_child(std::make_unique<FakeAudioService>());
  EXPECT_EQ(AudioFX::service(), nullptr);
  auto* stranger = add<engine::Node>(std::string(AudioService::NAME));
  // Confirms that a search by name does find this node, so the null answer below must come from
  // the check of its type.
  EXPECT_EQ(app.root().find_child(AudioService::NAME, false), stranger);
  EXPECT_EQ(AudioFX::service(), nullptr) << "a node of that name that is no service";
}

TEST_F(AudioFXTest, MusicButtonsFollowOnlyTheirOwnPresses) {
  auto* audio = add<FakeAudioService>();
  engine::Button* first = place_button(AudioFX::music_button(), 100);
  engine::Button* second = place_button(AudioFX::music_button(), 200);
  EXPECT_EQ(first->text(), "Музыка вкл.");
  EXPECT_EQ(first->custom_minimum_size(), engine::Vec2(0, 44));
  EXPECT_EQ(first->theme_font_size(), 18);
  // Only what the click causes is of interest, so earlier entries are dropped.
  audio->log->clear();
  EXPECT_EQ(driver.click(*first), "");
  EXPECT_EQ(*audio->log, (Log{"click", "toggle_music"}));
  EXPECT_FALSE(audio->music);
  EXPECT_EQ(first->text(), "Музыка выкл.");
  // A button reads the state when it is made and after its own press; nothing notifies the others.
  EXPECT_EQ(second->text(), "Музыка вкл.") << "keeps its text until it is made again";
  EXPECT_EQ(AudioFX::music_button()->text(), "Музыка выкл.");
}

}  // namespace
}  // namespace velkor
