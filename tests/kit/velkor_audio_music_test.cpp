/*
 * Steps the audio service through simulated time and checks the levels, keys and play states that
 * its music, ambience and bus controls leave behind. The fixture puts the track files in place, a
 * test then calls start(), and run() moves the fades on in fixed steps. Music alternates between
 * two players, so a test asks for current() again after a change of mode, or keeps a pointer to
 * the player that is fading out. Ambience has a single player, which has to finish one loop before
 * it begins the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/limiter.h"
#include "engine/panner.h"
#include "kit/velkor_audio_fixture.h"

namespace velkor {
namespace {

// The fade times below are multiples of this step: 0.24 s is 24 steps, so exact levels can be
// asserted at the end of a fade.
constexpr double DT = 0.01;

class VelkorAudioMusicTest : public VelkorAudioTest {
 protected:
  // The files exist before start(). There is no air_5 among them, which the ambience test relies
  // on for a stage without a file.
  VelkorAudioMusicTest() {
    for (const char* track : {"menu", "shop", "battle", "final", "pulse", "air_menu", "air_3", "air_7"}) {
      put_track(track);
    }
  }
  // Looked up at the time of the call: after a change of mode the same call gives the other
  // player.
  engine::AudioPlayer& current() const { return *audio->music_player(audio->current_music_player()); }
  engine::AudioPlayer& other() const { return *audio->music_player(1 - audio->current_music_player()); }
  engine::AudioPlayer& ambience() const { return *audio->ambience_player(); }
  void run(double seconds) { app.run_for(seconds, DT); }
};

TEST_F(VelkorAudioMusicTest, StartBuildsTheBusesOnceAndKeepsExistingOnes) {
  // The mixer is made ahead of start(), so that the service meets a bus that already exists.
  server = std::make_unique<engine::AudioServer>(std::make_unique<engine::NullAudioDevice>());
  // A layout that already has the left bus, sending to the master, unpanned.
  server->add_bus("Velkor_Left");
  start();
  for (const char* name : {"Velkor_music", "Velkor_ui", "Velkor_battle", "Velkor_ambient"}) {
    ASSERT_NE(server->bus(name), nullptr) << name;
    EXPECT_EQ(server->bus(name)->send(), "Master") << name;
  }
  // Left stays as the layout had it, while Right, which the service had to create, gets a panner
  // and sends to the battle bus.
  EXPECT_EQ(server->bus("Velkor_Left")->send(), "Master");
  EXPECT_EQ(server->bus("Velkor_Left")->effect_count(), 0);
  const engine::AudioBus* right = server->bus("Velkor_Right");
  EXPECT_EQ(right->send(), "Velkor_battle");
  ASSERT_NE(right->find_effect<engine::Panner>(), nullptr);
  EXPECT_DOUBLE_EQ(right->find_effect<engine::Panner>()->pan(), 0.24);
  // The default levels in decibels: 0.65 is about -3.74 dB and 0.86 about -1.31 dB.
  EXPECT_NEAR(server->bus("Velkor_music")->volume_db(), 20.0 * std::log10(0.65), 1e-9);
  EXPECT_NEAR(server->master().volume_db(), 20.0 * std::log10(0.86), 1e-9);
  // 16 voices, two music players and one ambience player.
  EXPECT_EQ(server->player_count(), 19);
  EXPECT_DOUBLE_EQ(ambience().volume_db(), -20.0);
  const auto* limiter = server->master().find_effect<engine::Limiter>();
  ASSERT_NE(limiter, nullptr);
  EXPECT_DOUBLE_EQ(limiter->ceiling_db(), -3.0);
  EXPECT_DOUBLE_EQ(limiter->threshold_db(), -5.0);
  EXPECT_DOUBLE_EQ(limiter->soft_clip_db(), -1.0);

  // A second service on the same mixer adds no second limiter.
  app.root().add_new<VelkorAudio>(server.get(), &app.display(), settings_path());
  EXPECT_EQ(server->master().effect_count(), 1);
  // Master, the four group buses, Left and Right.
  EXPECT_EQ(server->bus_count(), 7);
}

TEST_F(VelkorAudioMusicTest, ModesCrossFadeBetweenThePlayers) {
  start();
  audio->play_music("menu");
  // Kept as a pointer, because current() will give the battle player after the next change.
  engine::AudioPlayer* menu = &current();
  EXPECT_TRUE(menu->is_playing());
  EXPECT_DOUBLE_EQ(menu->volume_db(), -47.0);
  run(0.6);
  // Sine easing out: at half time the rise is sin(π/4) done.
  EXPECT_NEAR(menu->volume_db(), -47.0 + 33.0 * std::sin(3.141592653589793 / 4.0), 0.6);
  run(0.6);
  EXPECT_DOUBLE_EQ(menu->volume_db(), -14.0);

  audio->play_music("battle");
  engine::AudioPlayer* battle = &current();
  ASSERT_NE(battle, menu);
  EXPECT_DOUBLE_EQ(battle->volume_db(), -47.0);
  EXPECT_EQ(battle->layer_volume_db(1), -17.0) << "the pulse starts at intensity 0";
  run(0.24);
  EXPECT_DOUBLE_EQ(menu->volume_db(), -54.0);
  EXPECT_TRUE(menu->is_playing());
  run(0.02);
  EXPECT_FALSE(menu->is_playing()) << "stops 0.01 s after its fall";
  // 0.24 + 0.02 + 0.96 = 1.22 s since the change, just past the 1.2 s rise.
  run(0.96);
  EXPECT_DOUBLE_EQ(battle->volume_db(), -19.5);

  audio->play_music("menu");
  run(0.5);
  EXPECT_GT(battle->volume_db(), -54.0) << "out of a battle the music takes 0.84 s to fall";
  EXPECT_TRUE(battle->is_playing());
  // 0.86 s in all, which covers the 0.84 s fall and the stop right after it.
  run(0.36);
  EXPECT_FALSE(battle->is_playing());
  EXPECT_DOUBLE_EQ(battle->volume_db(), -54.0);
}

TEST_F(VelkorAudioMusicTest, TheSameModeGoesOnAndStopMusicFadesBoth) {
  start();
  audio->play_music("shop");
  run(0.5);
  engine::AudioPlayer* shop = &current();
  const double partway = shop->volume_db();
  audio->play_music("shop");
  EXPECT_EQ(&current(), shop);
  // A restart would have put the level back to -47 dB, so a single step tells the two apart.
  run(0.01);
  EXPECT_GT(shop->volume_db(), partway) << "the same music goes on rising, not restarted";
  run(1.0);
  EXPECT_DOUBLE_EQ(shop->volume_db(), -16.0);

  audio->stop_music();
  EXPECT_EQ(audio->music_mode(), "");
  run(0.4);
  EXPECT_DOUBLE_EQ(shop->volume_db(), -58.0);
  EXPECT_TRUE(shop->is_playing());
  run(0.02);
  EXPECT_FALSE(shop->is_playing());
  EXPECT_FALSE(other().is_playing());

  // The player was left at -58 dB, but a new start begins from -47 dB again.
  audio->play_music("shop");
  EXPECT_TRUE(current().is_playing());
  EXPECT_DOUBLE_EQ(current().volume_db(), -47.0);
}

TEST_F(VelkorAudioMusicTest, MusicOffRecordsTheModeAndOnResumesIt) {
  start();
  audio->toggle_music();
  EXPECT_FALSE(audio->music_enabled());
  EXPECT_NE(settings_text().find("music_enabled=false"), std::string::npos);
  // The mode is recorded while music is off, so that switching it on can start the track without
  // another play_music().
  audio->play_music("shop");
  EXPECT_EQ(audio->music_mode(), "shop");
  EXPECT_FALSE(current().is_playing());
  EXPECT_FALSE(other().is_playing());
  audio->toggle_music();
  EXPECT_TRUE(current().is_playing());
  EXPECT_EQ(audio->music_mode(), "shop");
  run(1.3);
  EXPECT_DOUBLE_EQ(current().volume_db(), -16.0);

  audio->toggle_music();
  EXPECT_EQ(audio->music_mode(), "shop") << "kept for the next switch on";
  run(0.5);
  EXPECT_FALSE(current().is_playing());
}

TEST_F(VelkorAudioMusicTest, AMissingTrackLeavesItsModeSilentButRecorded) {
  // Removed before start(), so the service does not find them.
  remove(std::string(SoundKeys::FOLDER) + "final.ogg");
  remove(std::string(SoundKeys::FOLDER) + "pulse.ogg");
  start();
  audio->play_music("final");
  EXPECT_EQ(audio->music_mode(), "final");
  EXPECT_FALSE(current().is_playing());
  EXPECT_FALSE(other().is_playing());
  // The battle suite plays its one layer.
  audio->play_music("battle");
  EXPECT_TRUE(current().is_playing());
}

TEST_F(VelkorAudioMusicTest, IntensityMovesThePulseLayerWithinItsRange) {
  start();
  audio->play_music("battle");
  struct Case {
    double value;
    double db;
  };
  // The layer spans 11.5 dB, from -17 to -5.5: an intensity of 0.5 gives -17 + 5.75 = -11.25 dB.
  // Values outside 0 to 1 are clamped, so -2 acts as 0 and 7 as 1.
  for (const Case c :
       {Case{0.5, -11.25}, Case{0.0, -17.0}, Case{1.0, -5.5}, Case{-2.0, -17.0}, Case{7.0, -5.5}}) {
    audio->set_intensity(c.value);
    EXPECT_DOUBLE_EQ(audio->intensity_db(), c.db) << c.value;
    EXPECT_DOUBLE_EQ(current().layer_volume_db(1), c.db) << c.value;
  }
  audio->set_intensity(0.5);
  audio->play_music("shop");
  audio->play_music("battle");
  EXPECT_DOUBLE_EQ(current().layer_volume_db(1), -11.25) << "not reset between battles";
}

TEST_F(VelkorAudioMusicTest, AmbienceFadesOutThenIn) {
  start();
  audio->play_music("menu");
  EXPECT_EQ(audio->ambience_key(), "air_menu");
  run(DT);
  EXPECT_TRUE(ambience().is_playing());
  run(0.75);
  EXPECT_DOUBLE_EQ(ambience().volume_db(), -16.0);

  audio->set_stage(3);
  EXPECT_EQ(audio->stage(), 3);
  EXPECT_EQ(audio->ambience_key(), "air_3");
  // The old loop falls 40 dB in 0.24 s, from -16 to -56, and is at -36 after half of that. The key
  // has already changed while the old loop still sounds.
  run(0.12);
  EXPECT_NEAR(ambience().volume_db(), -36.0, 0.5) << "halfway down to -56 dB";
  run(0.12);
  EXPECT_DOUBLE_EQ(ambience().volume_db(), -52.0) << "the next loop starts at -52 dB";
  run(0.75);
  EXPECT_DOUBLE_EQ(ambience().volume_db(), -17.5);
  EXPECT_TRUE(ambience().is_playing());

  audio->set_stage(3);
  // Long enough for a fade begun by the call to show in the level.
  run(0.1);
  EXPECT_DOUBLE_EQ(ambience().volume_db(), -17.5) << "the same stage again changes nothing";
  // Stages are clamped at both ends: 12 becomes 7, and -5 further down becomes -1, the value for
  // no stage.
  audio->set_stage(12);
  EXPECT_EQ(audio->stage(), 7);
  EXPECT_EQ(audio->ambience_key(), "air_7");

  audio->set_stage(5);  // no file: silent, key kept
  run(0.3);
  EXPECT_EQ(audio->ambience_key(), "air_5");
  EXPECT_FALSE(ambience().is_playing());

  // The shop has no ambience; a battle keeps its stage.
  audio->play_music("shop");
  EXPECT_EQ(audio->stage(), -1);
  EXPECT_EQ(audio->ambience_key(), "");
  audio->set_stage(-5);
  EXPECT_EQ(audio->stage(), -1);
  audio->set_stage(3);
  audio->play_music("battle");
  EXPECT_EQ(audio->stage(), 3);
  audio->play_music("final");
  EXPECT_EQ(audio->ambience_key(), "air_3");
}

TEST_F(VelkorAudioMusicTest, FadesRunUnderAPause) {
  start();
  app.tree().set_paused(true);
  audio->play_music("menu");
  // Covers both the 1.2 s rise of the music and the shorter one of the ambience.
  run(1.25);
  EXPECT_DOUBLE_EQ(current().volume_db(), -14.0);
  EXPECT_DOUBLE_EQ(ambience().volume_db(), -16.0);
}

TEST_F(VelkorAudioMusicTest, ReleaseStreamsStopsEverythingAndThePlayCanStartAgain) {
  put_sound("hit");
  start();
  audio->play_music("menu");
  audio->play_sfx("hit");
  run(0.1);
  // Called 0.1 s into the rises, so fades are still under way when the streams are let go.
  audio->release_streams();
  EXPECT_EQ(server->playing_count(), 0);
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(audio->music_player(i)->has_sound());
  EXPECT_FALSE(ambience().has_sound());
  EXPECT_EQ(audio->music_mode(), "");
  EXPECT_EQ(audio->stage(), -1);
  run(1.0);
  EXPECT_EQ(server->playing_count(), 0) << "no fade left running";
  audio->play_music("menu");
  run(DT);
  EXPECT_TRUE(current().is_playing());
  EXPECT_TRUE(ambience().is_playing());
}

TEST_F(VelkorAudioMusicTest, LevelsSetTheirBusesInDecibels) {
  start();
  struct Case {
    const char* group;
    double value;
    const char* bus;
    double level;
    double db;
  };
  // Levels are clamped to 0 to 1 and converted as 20·log10, so 0.1 gives -20 dB. Zero has no
  // logarithm and is set to -100 dB.
  for (const Case c :
       {Case{"music", 0.0, "Velkor_music", 0.0, -100.0}, Case{"music", 1.7, "Velkor_music", 1.0, 0.0},
        Case{"master", 0.1, "Master", 0.1, -20.0}, Case{"ambient", -3.0, "Velkor_ambient", 0.0, -100.0},
        Case{"ui", 0.5, "Velkor_ui", 0.5, 20.0 * std::log10(0.5)}}) {
    audio->set_level(c.group, c.value);
    EXPECT_DOUBLE_EQ(audio->level(c.group), c.level) << c.group << " " << c.value;
    EXPECT_NEAR(server->bus(c.bus)->volume_db(), c.db, 1e-9) << c.group << " " << c.value;
  }
  const std::string saved = settings_text();
  audio->set_level("voices", 0.3);
  EXPECT_DOUBLE_EQ(audio->level("voices"), 1.0);
  EXPECT_EQ(settings_text(), saved) << "an unknown group changes and writes nothing";
}

}  // namespace
}  // namespace velkor
