/*
 * Runs the real audio service over the generated sound bank, with a null audio device and a
 * headless app in place of hardware. The fixture points the resource root at the build's folder,
 * then adds the service to the tree. One test compares the bank with the list of keys, the other
 * starts music, ambience and a click and looks at the players.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/temp_folder.h"
#include "base/user_args.h"
#include "engine/audio_server.h"
#include "engine/headless_app.h"
#include "engine/null_audio_device.h"
#include "kit/kit_resources.h"
#include "kit/sound_keys.h"
#include "kit/velkor_audio.h"

#ifndef VELKOR_BUILT_RESOURCES
#error "VELKOR_BUILT_RESOURCES must name the build tree's resource folder"
#endif

namespace velkor {
namespace {

// The service over the sound bank the build generates: every sound it can
// be asked for is there and decodes.
class VelkorAudioBuiltBankTest : public ::testing::Test {
 protected:
  VelkorAudioBuiltBankTest() {
    UserArgs::set(std::vector<std::string>{});
    KitResources::set_root(VELKOR_BUILT_RESOURCES);
    audio = app.root().add_new<VelkorAudio>(&server, &app.display(), settings.path() / "audio.cfg");
  }
  // The root is static state; left unchanged, it would send later tests in this process to the
  // built bank.
  ~VelkorAudioBuiltBankTest() override { KitResources::set_root(KitResources::default_root()); }

  TempFolder settings;
  // Declared before the app, so it is destroyed after the tree whose service holds a pointer to
  // it.
  engine::AudioServer server{std::make_unique<engine::NullAudioDevice>()};
  engine::HeadlessApp app;
  VelkorAudio* audio = nullptr;
};

TEST_F(VelkorAudioBuiltBankTest, EveryKeyOfTheBankLoads) {
  ASSERT_TRUE(audio->is_started());
  for (const std::string& key : SoundKeys::bank_keys()) {
    EXPECT_TRUE(audio->bank().has(key)) << key << " has no take in the generated bank";
  }
  // Together with the loop above, equal counts rule out extra keys.
  EXPECT_EQ(audio->bank().key_count(), static_cast<int>(SoundKeys::bank_keys().size()));
  for (std::string_view mood : VelkorAudio::MOODS) {
    EXPECT_TRUE(audio->has_music_track(mood)) << mood;
  }
}

TEST_F(VelkorAudioBuiltBankTest, EveryModeAndStagePlays) {
  for (const char* mode : {"menu", "shop", "battle", "final"}) {
    audio->play_music(mode);
    app.run_for(0.1);
    EXPECT_TRUE(audio->music_player(audio->current_music_player())->is_playing()) << mode;
  }
  audio->play_music("menu");
  // Starts at −1, so the value before the first stage must have ambience too.
  for (int stage = -1; stage < SoundKeys::STAGE_COUNT; ++stage) {
    audio->set_stage(stage);
    app.run_for(0.3);
    EXPECT_TRUE(audio->ambience_player()->is_playing()) << audio->ambience_key();
  }
  audio->play_ui_click();
  EXPECT_TRUE(audio->voice_player(0)->is_playing());
}

}  // namespace
}  // namespace velkor
