/*
 * Checks how audio settings get from their file into the service and back. A test puts a file in
 * place or leaves it out, starts the service, changes fields and compares the text that was
 * written. restart() stands for the next launch, so what the new service reports other than
 * defaults has come from the file. Reading belongs to the start and writing to a change; a service
 * run as a server does neither.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/file_io.h"
#include "base/user_args.h"
#include "kit/audio_fx.h"
#include "kit/velkor_audio_fixture.h"

namespace velkor {
namespace {

// The text of a write with the ten keys at their defaults. Tests replace one value in it, so key
// order and number format are compared too.
constexpr const char* DEFAULT_FILE =
    "[audio]\nmuted=false\nmusic_enabled=true\naccents_enabled=true\nmaster=0.86\nmusic=0.65\nui=0.78\n"
    "battle=0.72\nambient=0.42\n\n[visual]\nreduced=false\nquips_enabled=true\n";

class VelkorAudioSettingsTest : public VelkorAudioTest {
 protected:
  // A fresh service on a fresh mixer, as at the next start of the game.
  VelkorAudio& restart() {
    // Null when a test calls this as its first start. The service leaves the tree before its mixer
    // is destroyed, because it was given that mixer as a plain pointer.
    if (audio != nullptr) app.root().detach_child(*audio);
    // With the old mixer gone, bus levels and mute cannot carry over into the next start.
    server.reset();
    return start();
  }
};

TEST_F(VelkorAudioSettingsTest, EveryChangeWritesAllTenKeysInOrderAndTheNextStartReadsThem) {
  start();
  EXPECT_FALSE(std::filesystem::exists(settings_path())) << "never written at start";
  audio->set_level("music", 1.0);
  // The ten characters of music=0.65 are replaced. A whole level is written with its decimal, as
  // 1.0.
  EXPECT_EQ(settings_text(),
            std::string(DEFAULT_FILE).replace(std::string(DEFAULT_FILE).find("music=0.65"), 10, "music=1.0"));
  audio->set_level("master", 0.5);
  audio->toggle_mute();
  audio->toggle_music();
  audio->set_accents_enabled(false);
  audio->set_quips_enabled(false);
  AudioFX::set_reduced_effects(true);
  EXPECT_EQ(
      settings_text(),
      "[audio]\nmuted=true\nmusic_enabled=false\naccents_enabled=false\nmaster=0.5\nmusic=1.0\nui=0.78\n"
      "battle=0.72\nambient=0.42\n\n[visual]\nreduced=true\nquips_enabled=false\n");

  const std::string before = settings_text();
  restart();
  EXPECT_EQ(settings_text(), before) << "not written at shutdown nor at start";
  EXPECT_TRUE(audio->is_muted());
  EXPECT_TRUE(server->master().is_muted());
  EXPECT_FALSE(audio->music_enabled());
  EXPECT_FALSE(audio->accents_enabled());
  EXPECT_FALSE(audio->quips_enabled());
  EXPECT_TRUE(audio->reduced_effects());
  EXPECT_DOUBLE_EQ(audio->level("master"), 0.5);
  // Mute is a flag apart from the volume: the muted master still has the -6.02 dB of level 0.5.
  EXPECT_NEAR(server->master().volume_db(), 20.0 * std::log10(0.5), 1e-9);
  EXPECT_DOUBLE_EQ(audio->level("music"), 1.0);
  EXPECT_DOUBLE_EQ(audio->level("ui"), 0.78);
}

TEST_F(VelkorAudioSettingsTest, AFileWithOnlyReducedKeepsEveryOtherDefault) {
  put_settings("[visual]\nreduced=true\n");
  start();
  EXPECT_TRUE(audio->reduced_effects());
  EXPECT_TRUE(AudioFX::reduced_effects());
  EXPECT_FALSE(audio->is_muted());
  EXPECT_TRUE(audio->music_enabled());
  EXPECT_TRUE(audio->quips_enabled());
  EXPECT_DOUBLE_EQ(audio->level("ambient"), 0.42);
  // This equals the default, yet the call still writes, and the file gains the nine keys it
  // lacked.
  audio->set_level("ui", 0.78);
  EXPECT_EQ(
      settings_text(),
      std::string(DEFAULT_FILE).replace(std::string(DEFAULT_FILE).find("reduced=false"), 13, "reduced=true"));
}

TEST_F(VelkorAudioSettingsTest, AValueNotOfItsKeysTypeGivesThatKeysDefault) {
  struct Case {
    const char* section;
    const char* line;
    const char* group;  // a level, or null for a switch
    double level;
  };
  // A loose conversion would show in the switches: muted=1 read as true or accents_enabled=0.0
  // read as false differs from the default. 3.5 and -1 are numbers, so they are clamped to 1.0 and
  // 0.0 instead of giving the defaults 0.72 and 0.42.
  const Case cases[] = {
      {"audio", "muted=1", nullptr, 0},
      {"audio", "music_enabled=\"no\"", nullptr, 0},
      {"audio", "accents_enabled=0.0", nullptr, 0},
      {"audio", "master=true", "master", 0.86},
      {"audio", "music=\"loud\"", "music", 0.65},
      {"audio", "ui=[0.5]", "ui", 0.78},
      {"audio", "battle=3.5", "battle", 1.0},
      {"audio", "ambient=-1", "ambient", 0.0},
      {"visual", "reduced=\"true\"", nullptr, 0},
      {"visual", "quips_enabled=null", nullptr, 0},
  };
  for (const Case& c : cases) {
    put_settings(std::string("[") + c.section + "]\n" + c.line + "\n");
    restart();
    if (c.group != nullptr) {
      EXPECT_DOUBLE_EQ(audio->level(c.group), c.level) << c.line;
    }
    // The five switches are checked for the level cases as well, since a bad value must not
    // disturb the other keys.
    EXPECT_FALSE(audio->is_muted()) << c.line;
    EXPECT_TRUE(audio->music_enabled()) << c.line;
    EXPECT_TRUE(audio->accents_enabled()) << c.line;
    EXPECT_FALSE(audio->reduced_effects()) << c.line;
    EXPECT_TRUE(audio->quips_enabled()) << c.line;
  }
  // Integers are taken as levels.
  put_settings("[audio]\nmaster=1\nui=0\n");
  restart();
  EXPECT_DOUBLE_EQ(audio->level("master"), 1.0);
  EXPECT_DOUBLE_EQ(audio->level("ui"), 0.0);
}

TEST_F(VelkorAudioSettingsTest, AnUnreadableFileGivesDefaultsAndIsKeptBesideTheNextOne) {
  // The muted=true line is well formed, yet it is not taken either: one bad line gives up the
  // whole file.
  const std::string broken = "[audio]\nmuted=true\nthis is no setting\n";
  put_settings(broken);
  start();
  EXPECT_FALSE(audio->is_muted());
  EXPECT_DOUBLE_EQ(audio->level("master"), 0.86);
  // The muted=true found in the new file comes from this toggle, as the service started unmuted.
  audio->toggle_mute();
  EXPECT_EQ(read_bytes(settings_path().string() + ".bad"), broken);
  EXPECT_NE(settings_text().find("muted=true"), std::string::npos);
}

TEST_F(VelkorAudioSettingsTest, AFailedWriteLeavesTheOldFileWholeAndTheFieldsChanged) {
  start();
  audio->set_level("battle", 0.3);
  const std::string before = settings_text();
  // Saving fails once at the write and once at the rename. Both times the file keeps battle=0.3
  // while the field has moved on to 0.9.
  for (const auto fault : {FileIO::FaultPoint::write, FileIO::FaultPoint::rename}) {
    FileIO::inject_fault(fault);
    audio->set_level("battle", 0.9);
    FileIO::clear_fault();
    EXPECT_EQ(settings_text(), before);
    EXPECT_DOUBLE_EQ(audio->level("battle"), 0.9);
    // Back to 0.3, so that the second fault starts from the same state as the first.
    audio->set_level("battle", 0.3, false);
  }
  audio->set_level("battle", 0.4);
  EXPECT_NE(settings_text().find("battle=0.4"), std::string::npos) << "the next change writes again";
}

TEST_F(VelkorAudioSettingsTest, AServerServiceCreatesReadsAndWritesNothing) {
  put_sound("ui_click");
  put_track("menu");
  put_settings("[audio]\nmuted=true\nmaster=0.2\n");
  const std::string stored = settings_text();
  // Set before start(), so the service comes up silent.
  UserArgs::set(std::vector<std::string>{"--port=9000", "--server"});
  start();
  EXPECT_TRUE(audio->is_silent());
  // The one bus is the master. The sound and the track put in place above do not reach the bank
  // either.
  EXPECT_EQ(server->bus_count(), 1);
  EXPECT_EQ(server->player_count(), 0);
  EXPECT_EQ(server->master().effect_count(), 0);
  EXPECT_FALSE(server->has_meta(VelkorAudio::CEILING_META));
  EXPECT_EQ(audio->bank().key_count(), 0);
  EXPECT_FALSE(audio->is_muted()) << "the file is not read";
  EXPECT_DOUBLE_EQ(audio->level("master"), 0.86);

  audio->play_ui_click();
  audio->play_music("menu");
  audio->set_stage(2);
  audio->set_intensity(1.0);
  audio->stop_music();
  audio->release_streams();
  EXPECT_EQ(audio->music_mode(), "");
  EXPECT_EQ(audio->ambience_key(), "");
  // The setters answer as stored but write nothing over the player's file.
  EXPECT_TRUE(audio->toggle_mute());
  audio->set_level("music", 0.1);
  EXPECT_DOUBLE_EQ(audio->level("music"), 0.1);
  audio->toggle_music();
  audio->set_accents_enabled(false);
  audio->set_quips_enabled(false);
  AudioFX::set_reduced_effects(true);
  EXPECT_EQ(settings_text(), stored);
  EXPECT_EQ(server->bus_count(), 1);
  EXPECT_FALSE(server->master().is_muted());
  // Frames with no players to move; getting through them is the check.
  app.run_for(0.1);
}

}  // namespace
}  // namespace velkor
