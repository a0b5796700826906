/*
 * Checks which requests get a voice, and with what volume, pitch and bus. A request can be refused
 * by the gap kept for its key and source, by the budget of recent sounds or for want of a voice it
 * may use, and accents have further blocks of their own. Priority and cooldown follow from the key
 * alone and are tested first, without a service. In the other tests wait_ms() sets the distance
 * between requests, while app.run_for() lets the mixer run a sound to its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kit/velkor_audio_fixture.h"
#include "kit/velkor_audio_rules.h"

namespace velkor {
namespace {

class VelkorAudioVoicesTest : public VelkorAudioTest {
 protected:
  // The files exist before start(). There is none for bash, which the test of takes relies on.
  VelkorAudioVoicesTest() {
    for (const char* key :
         {"ui_click",    "purchase", "hit",         "crit",         "death",      "victory",
          "cloth",       "breath",   "burn",        "poison",       "heal",       "step_stone",
          "fire_impact", "seal",     "combo_ready", "combo_switch", "combo_proc", "relic_proc",
          "tuning_proc", "quip",     "ult_ignis"}) {
      put_sound(key);
    }
  }
  // Frees the whole pool, so that the next voice_of() cannot find an earlier play of the same key.
  void stop_all_voices() const {
    for (int i = 0; i < VelkorAudio::VOICE_COUNT; ++i) audio->voice_player(i)->stop();
  }
};

TEST(VelkorAudioRulesTest, PrioritiesAndCooldownsFollowTheFirstRuleThatApplies) {
  struct Case {
    const char* key;
    int priority;
    int cooldown_ms;
  };
  // The two values are independent: death and victory share priority 3 but wait 116 and 45 ms,
  // while fire_charge and fire_travel share 135 ms with priorities 0 and 1. Longer keys can match
  // by their beginning, as ult_ignis_path1 does with ult.
  const Case cases[] = {
      {"death", 3, 116},         {"ult", 3, 116},         {"ult_ignis_path1", 3, 116},
      {"victory", 3, 45},        {"defeat", 3, 45},       {"quip", 0, 1800},
      {"combo_ready", 2, 900},   {"relic_proc", 2, 750},  {"crit", 2, 94},
      {"metal", 2, 94},          {"stun", 2, 116},        {"ui_click", 2, 45},
      {"cloth", 0, 210},         {"breath", 0, 320},      {"step_ice", 0, 160},
      {"familiar_kage", 0, 260}, {"fire_charge", 0, 135}, {"fire_travel", 1, 135},
      {"ice_impact", 1, 135},    {"hit", 1, 94},          {"shield", 1, 210},
      {"summon", 1, 210},        {"crackle", 1, 116},     {"cast", 1, 116},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VelkorAudioRules::priority(c.key), c.priority) << c.key;
    EXPECT_EQ(VelkorAudioRules::cooldown_ms(c.key), c.cooldown_ms) << c.key;
  }
}

TEST_F(VelkorAudioVoicesTest, GapsAreKeptPerKeyAndSource) {
  start();
  audio->play_ui_click();
  wait_ms(30);
  audio->play_ui_click();
  EXPECT_EQ(playing("ui_click"), 1) << "a second click within 45 ms";
  wait_ms(20);
  // 50 ms after the first click. The refused click at 30 ms did not restart the gap, or this one
  // would come 25 ms too early.
  audio->play_ui_click();
  EXPECT_EQ(playing("ui_click"), 2);

  // After the key come volume in dB, pitch, requested gap in seconds and source. The 35 ms asked
  // for here are shorter than the 94 ms cooldown of hit, so the cooldown decides.
  audio->play_sfx("hit", -3.0, 1.0, 0.035, 1);
  audio->play_sfx("hit", -3.0, 1.0, 0.035, 2);
  EXPECT_EQ(playing("hit"), 2) << "two sources in the same millisecond are two groups";
  wait_ms(90);
  audio->play_sfx("hit", -3.0, 1.0, 0.035, 1);
  EXPECT_EQ(playing("hit"), 2) << "source 1 again within 94 ms";
  wait_ms(4);
  // Exactly 94 ms after the first play, which is enough.
  audio->play_sfx("hit", -3.0, 1.0, 0.035, 1);
  EXPECT_EQ(playing("hit"), 3);

  // A requested gap longer than the cooldown wins.
  audio->play_sfx("crit", -3.0, 1.0, 0.5, 7);
  wait_ms(300);
  // 300 ms is well past the 94 ms cooldown of crit but short of the 500 ms asked for.
  audio->play_sfx("crit", -3.0, 1.0, 0.5, 7);
  EXPECT_EQ(playing("crit"), 1);
}

TEST_F(VelkorAudioVoicesTest, VolumeIsTheRequestCappedAtZeroLessHeadroomAndTrim) {
  start();
  audio->play_sfx("hit", -3.0, 1.0, 0.035, 1);
  // -3 dB less 4 dB of headroom. No earlier sound is in the window, so there is no trim.
  EXPECT_DOUBLE_EQ(voice_of("hit")->volume_db(), -7.0);
  EXPECT_EQ(voice_of("hit")->bus(), "Velkor_Left");
  wait_ms(200);  // the window empties
  // The request is cut to 0 dB before the headroom comes off, which gives -4 and not +1.
  audio->play_sfx("crit", 5.0, 1.0, 0.035, 2);
  EXPECT_DOUBLE_EQ(voice_of("crit")->volume_db(), -4.0);
  EXPECT_EQ(voice_of("crit")->bus(), "Velkor_Right");
  audio->play_ui_click();
  EXPECT_DOUBLE_EQ(voice_of("ui_click")->volume_db(), -18.0) << "interface sounds are never trimmed";
  EXPECT_EQ(voice_of("ui_click")->bus(), "Velkor_ui");
  EXPECT_DOUBLE_EQ(voice_of("ui_click")->pitch_scale(), 1.0);
  audio->play_sfx("victory", -3.0, 1.0, 0.035, 9);
  EXPECT_EQ(voice_of("victory")->bus(), "Velkor_battle")
      << "an interface key with a source is a battle sound";
  // Battle sounds vary their pitch a little, within the clamp.
  audio->play_sfx("fire_impact", -3.0, 2.0, 0.035, 4);
  // The requested 2.0 is so far above the limit that the small variation cannot show, and the
  // value is exact.
  EXPECT_DOUBLE_EQ(voice_of("fire_impact")->pitch_scale(), 1.38);
  wait_ms(200);
  audio->play_sfx("fire_impact", -3.0, 1.0, 0.035, 5);
  EXPECT_NEAR(voice_of("fire_impact")->pitch_scale(), 1.0, 0.0241);
}

TEST_F(VelkorAudioVoicesTest, TheBudgetRefusesTheFourthQuietSoundAndTrimsTheRest) {
  start();
  audio->play_sfx("cloth");
  EXPECT_DOUBLE_EQ(voice_of("cloth")->volume_db(), -10.5) << "quiet keys sit 3.5 dB lower";
  audio->play_sfx("breath");
  // One earlier sound in the window costs a priority 0 sound 1.25 dB: -10.5 - 1.25 = -11.75. The
  // third sound pays this twice and lands at -13.
  EXPECT_DOUBLE_EQ(voice_of("breath")->volume_db(), -11.75);
  audio->play_sfx("burn");
  EXPECT_DOUBLE_EQ(voice_of("burn")->volume_db(), -13.0);
  audio->play_sfx("poison");
  EXPECT_EQ(playing("poison"), 0) << "three priority 0 sounds within 85 ms are the budget";
  audio->play_ui_click();
  EXPECT_EQ(playing("ui_click"), 1) << "interface sounds are outside the budget";
  audio->play_sfx("death");
  ASSERT_EQ(playing("death"), 1);
  // -7 dB less 3 × 0.5. The count is three because neither the refused poison nor the click
  // entered the window.
  EXPECT_DOUBLE_EQ(voice_of("death")->volume_db(), -8.5) << "priority 3: 0.5 dB per sound in the window";
  wait_ms(85);
  audio->play_sfx("poison");
  EXPECT_EQ(playing("poison"), 1) << "entries 85 ms old leave the window";
}

TEST_F(VelkorAudioVoicesTest, PriorityThreeTakesTheReservedVoicesThenStealsOnlyLowerPriorities) {
  start();
  // Started first, so it gets voice 0, where the takeover is looked for below.
  audio->play_sfx("crit", -3.0, 1.0, 0.035, 100);
  // Separate sources keep these clear of one another's gap. The budget does not refuse priority 3:
  // thirteen in the same millisecond all start.
  for (int source = 0; source < 13; ++source) audio->play_sfx("death", -3.0, 1.0, 0.035, source);
  EXPECT_EQ(playing_voices(), 14);
  wait_ms(90);  // out of the budget's window
  audio->play_sfx("hit", -3.0, 1.0, 0.035, 200);
  EXPECT_EQ(playing("hit"), 0) << "the last two voices are kept for priority 3";
  audio->play_sfx("death", -3.0, 1.0, 0.035, 13);
  audio->play_sfx("death", -3.0, 1.0, 0.035, 14);
  EXPECT_EQ(playing_voices(), 16);
  wait_ms(1);
  // The sixteen voices hold fifteen deaths and the crit, so the crit is the one voice of lower
  // priority.
  audio->play_sfx("death", -3.0, 1.0, 0.035, 15);
  EXPECT_EQ(audio->voice_cue(0), "death") << "the priority 2 voice is taken over";
  EXPECT_EQ(playing("crit"), 0);
  wait_ms(1);
  // After the takeover there are sixteen deaths, and a voice of equal priority is not given up.
  audio->play_sfx("death", -3.0, 1.0, 0.035, 16);
  EXPECT_EQ(playing("death"), 16) << "all busy with priority 3: dropped";
}

TEST_F(VelkorAudioVoicesTest, TakesRotateForTwoThreeAndFourTakes) {
  // Takes told apart by their lengths: take t lasts 0.1 × t seconds.
  const std::vector<std::pair<std::string, int>> keys = {{"refresh", 2}, {"merge", 3}, {"level", 4}};
  for (const auto& [key, takes] : keys) {
    for (int t = 1; t <= takes; ++t) {
      // Takes are numbered from 1 in the file name, as in merge_1.wav to merge_3.wav.
      put(std::string(SoundKeys::FOLDER) + key + "_" + std::to_string(t) + ".wav", wav_bytes(0.1 * t));
    }
  }
  start();
  for (const auto& [key, takes] : keys) {
    ASSERT_EQ(audio->bank().take_count(key), takes) << key;
    std::vector<int> played;
    for (int n = 0; n < 12; ++n) {
      audio->play_sfx(key);
      ASSERT_NE(voice_of(key), nullptr) << key;
      // Turns the length back into the take number: 0.3 s × 10 rounds to 3.
      played.push_back(static_cast<int>(std::lround(voice_of(key)->length_seconds() * 10.0)));
      stop_all_voices();
      // Lets the gap of the key pass. A refused play would leave voice_of() null in the check
      // above.
      wait_ms(50);
    }
    for (size_t n = 1; n < played.size(); ++n) {
      ASSERT_NE(played[n], played[n - 1]) << key << " repeats at play " << n;
      // Two takes are left out, since there the take from two plays ago has to come back.
      if (takes >= 3 && n >= 2) {
        ASSERT_NE(played[n], played[n - 2]) << key << " at play " << n;
      }
      if (takes == 2) {
        // With takes 1 and 2, three minus the last one is the other.
        ASSERT_EQ(played[n], 3 - played[n - 1]) << key;
      }
      if (takes == 3 && n >= 3) {
        // If a play differs from the two before it, three takes leave a single choice, so the
        // order repeats every three plays.
        ASSERT_EQ(played[n], played[n - 3]) << key << ": a strict rotation";
      }
    }
    if (takes == 4) {
      EXPECT_EQ(std::set<int>(played.begin(), played.end()).size(), 4u) << "all four takes come round";
    }
  }
  // A key with one file plays it; a key with none is silent.
  audio->play_sfx("bash");
  EXPECT_EQ(playing("bash"), 0);
  EXPECT_FALSE(audio->bank().has("bash"));
}

TEST_F(VelkorAudioVoicesTest, BattleAccentsBlockOtherAccentsAndStopAQuip) {
  start();
  audio->play_accent("quip");
  ASSERT_EQ(playing("quip"), 1);
  EXPECT_DOUBLE_EQ(voice_of("quip")->volume_db(), -17.5);
  audio->play_accent("relic_proc");
  EXPECT_EQ(playing("relic_proc"), 1);
  EXPECT_EQ(voice_of("relic_proc")->bus(), "Velkor_battle");
  EXPECT_EQ(playing("quip"), 0) << "a battle accent stops the quip";
  wait_ms(300);
  audio->play_accent("combo_proc");
  EXPECT_EQ(playing("combo_proc"), 0) << "within the accent block";
  audio->play_accent("seal");
  EXPECT_EQ(playing("seal"), 1) << "seal passes the block";
  EXPECT_EQ(voice_of("seal")->bus(), "Velkor_ui");
  wait_ms(260);
  // The seal played at 300 ms did not extend the block, or this accent, 260 ms later, could still
  // be held back.
  audio->play_accent("combo_proc");
  EXPECT_EQ(playing("combo_proc"), 1) << "560 ms after the battle accent";
  audio->play_accent("victory");
  EXPECT_EQ(playing("victory"), 0) << "only accents go through play_accent";
}

TEST_F(VelkorAudioVoicesTest, ACriticalSoundBlocksAccentsAndTurnsPlayingOnesDown) {
  start();
  audio->play_accent("combo_ready");
  ASSERT_EQ(playing("combo_ready"), 1);
  audio->play_sfx("death", -3.0, 1.0, 0.035, 3);
  EXPECT_DOUBLE_EQ(voice_of("combo_ready")->volume_db(), -22.0);
  // The waits add up to 40, 80, 120 and 160 ms after the death. Even seal is refused here,
  // although it passes the block of a battle accent.
  for (const char* key : {"seal", "combo_switch", "quip", "tuning_proc"}) {
    wait_ms(40);
    audio->play_accent(key);
    EXPECT_EQ(playing(key), 0) << key << " within 350 ms of a critical sound";
  }
  // 160 + 190 = 350 ms, exactly the length of the block, which is enough.
  wait_ms(190);
  audio->play_accent("seal");
  EXPECT_EQ(playing("seal"), 1);
  // Turned down, never back up; a quieter voice is left as it is.
  audio->play_sfx("ult_ignis");
  EXPECT_DOUBLE_EQ(voice_of("seal")->volume_db(), -22.0);
  // Already at -22 dB from the death: a further critical sound sets that level and does not
  // subtract again.
  EXPECT_DOUBLE_EQ(voice_of("combo_ready")->volume_db(), -22.0);
}

TEST_F(VelkorAudioVoicesTest, SwitchesStopTheVoicesTheyGovernAndAreSaved) {
  start();
  audio->play_accent("quip");
  audio->play_accent("combo_ready");
  audio->play_sfx("hit");
  audio->set_quips_enabled(false);
  EXPECT_EQ(playing("quip"), 0);
  EXPECT_EQ(playing("combo_ready"), 1);
  EXPECT_NE(settings_text().find("quips_enabled=false"), std::string::npos);
  // Past the 1800 ms cooldown of quip, so the refusal below comes from the switch.
  wait_ms(2000);
  audio->play_accent("quip");
  EXPECT_EQ(playing("quip"), 0);

  audio->set_accents_enabled(false);
  EXPECT_EQ(playing("combo_ready"), 0);
  EXPECT_EQ(playing("hit"), 1) << "not an accent";
  EXPECT_NE(settings_text().find("accents_enabled=false"), std::string::npos);
  audio->play_accent("seal");
  EXPECT_EQ(playing("seal"), 0);

  // Accents are on again, so the silence that follows is due to the mute.
  audio->set_accents_enabled(true);
  EXPECT_TRUE(audio->toggle_mute());
  audio->play_accent("seal");
  audio->play_ui_click();
  EXPECT_EQ(playing("seal") + playing("ui_click"), 0) << "nothing starts while muted";
  EXPECT_TRUE(server->master().is_muted());
  EXPECT_EQ(audio->mute_button_text(), "ЗВУК: ВЫКЛ");
  EXPECT_FALSE(audio->toggle_mute());
  // No time has passed since the refused seals above, which shows that a refused request starts no
  // gap.
  audio->play_accent("seal");
  EXPECT_EQ(playing("seal"), 1);
}

TEST_F(VelkorAudioVoicesTest, NothingPlaysWithoutADisplay) {
  app.display().set_headless(true);
  start();
  // An interface sound, a critical battle sound and an accent: the three entry points are held to
  // the same condition.
  audio->play_ui_click();
  audio->play_sfx("death");
  audio->play_accent("seal");
  EXPECT_EQ(playing_voices(), 0);
}

TEST_F(VelkorAudioVoicesTest, VoicesEndAsTheMixerRunsAndFreeThemselves) {
  put_sound("frozen", 0.05);
  start();
  audio->play_sfx("frozen", -3.0, 1.0, 0.035, 1);
  ASSERT_EQ(playing("frozen"), 1);
  // Four times the length of the sound, so the voice has ended well before the check.
  app.run_for(0.2);
  EXPECT_EQ(playing("frozen"), 0);
  // The mixer keeps running while the tree is paused.
  app.tree().set_paused(true);
  // The same key and source as before, so the run has also let the gap go by.
  audio->play_sfx("frozen", -3.0, 1.0, 0.035, 1);
  ASSERT_EQ(playing("frozen"), 1);
  app.run_for(0.2);
  EXPECT_EQ(playing("frozen"), 0);
}

}  // namespace
}  // namespace velkor
