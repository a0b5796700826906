/*
 * Mixes constant tones through an AudioServer on a null device and reads bus volume, muting,
 * routing and effects from the rendered numbers. A constant input makes each output value a plain
 * product or sum of gains. Gain changes are ramped over a block, so the tests render one full
 * block before they measure a settled level. Output is interleaved, left before right, so frame f
 * has its left value at index 2f.
 */
#include "engine/audio_bus.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio_server.h"
#include "engine/null_audio_device.h"
#include "engine/panner.h"
#include "sound_fixture.h"

namespace velkor::engine {
namespace {

using testing::SoundFixture;

constexpr int RATE = 48000;

class AudioBusTest : public ::testing::Test {
 protected:
  AudioServer server{std::make_unique<NullAudioDevice>(RATE)};

  // A player holding a steady 0.5 on both sides, playing on `bus`.
  AudioPlayer& steady(std::string_view bus) {
    AudioPlayer* player = server.create_player(bus);
    // One second of sound, looped below so that it cannot run out however many blocks a test
    // renders.
    player->set_sample(WavSample::from_frames(SoundFixture::constant(RATE, 0.5f), RATE, RATE));
    player->set_loop(true);
    player->play();
    return *player;
  }
  // The left level after the ramps have settled.
  double level() {
    server.render_frames(AudioServer::MAX_BLOCK);
    return server.render_frames(64)[0];
  }
};

TEST_F(AudioBusTest, VolumesMultiplyDownTheSendChain) {
  struct Case {
    double master_db;
    double battle_db;
    double left_db;
    double level;
  };
  // -6.0206 dB halves the amplitude and -20 dB leaves a tenth. Three halvings along left, battle
  // and master give 0.5 / 8 = 0.0625.
  const Case cases[] = {{0.0, 0.0, 0.0, 0.5},
                        {-6.0206, 0.0, 0.0, 0.25},
                        {0.0, -20.0, 0.0, 0.05},
                        {-6.0206, -6.0206, -6.0206, 0.0625},
                        {0.0, 0.0, -100.0, 0.000005}};
  server.add_bus("battle");
  server.add_bus("left", "battle");
  steady("left");
  for (const Case& c : cases) {
    server.master().set_volume_db(c.master_db);
    server.bus("battle")->set_volume_db(c.battle_db);
    server.bus("left")->set_volume_db(c.left_db);
    EXPECT_NEAR(level(), c.level, 1e-6) << c.master_db << " " << c.battle_db << " " << c.left_db;
  }
}

TEST_F(AudioBusTest, MuteSilencesABusAndItsChildrenOnly) {
  server.add_bus("music");
  server.add_bus("ui");
  server.add_bus("ui_child", "ui");
  steady("music");
  steady("ui_child");
  // Two players at 0.5 add up to 1.0; muting "ui" below takes away just the share that arrives
  // through its child.
  EXPECT_NEAR(level(), 1.0, 1e-6);
  server.bus("ui")->set_mute(true);
  EXPECT_NEAR(level(), 0.5, 1e-6);
  EXPECT_TRUE(server.bus("ui")->is_muted());
  server.master().set_mute(true);
  EXPECT_EQ(level(), 0.0);
  server.master().set_mute(false);
  server.bus("ui")->set_mute(false);
  EXPECT_NEAR(level(), 1.0, 1e-6);
}

TEST_F(AudioBusTest, VolumeChangesRampOverOneBlockWithoutSteps) {
  steady(AudioServer::MASTER);
  // Settles the gain at 0 dB first, so that the ramp measured below starts from 0.5.
  server.render_frames(AudioServer::MAX_BLOCK);
  server.master().set_volume_db(-20.0);
  const std::vector<float> out = server.render_frames(2 * AudioServer::MAX_BLOCK);
  // From 0.5 down to 0.05 in even steps across the first block, then steady.
  const double step = (0.5 - 0.05) / AudioServer::MAX_BLOCK;
  EXPECT_NEAR(SoundFixture::largest_step(out, 0, 0, AudioServer::MAX_BLOCK), step, 1e-6);
  // The ramp has already moved by one step in its first frame, and so reaches its target exactly
  // in the last frame of the block.
  EXPECT_NEAR(out[0], 0.5 - step, 1e-6);
  EXPECT_NEAR(out[(AudioServer::MAX_BLOCK - 1) * 2], 0.05, 1e-6);
  EXPECT_NEAR(out.back(), 0.05, 1e-6);
}

TEST_F(AudioBusTest, BusesAreMadeOnceByNameAndRoutingRefusesLoops) {
  AudioBus* battle = server.add_bus("battle");
  ASSERT_NE(battle, nullptr);
  battle->set_volume_db(-7.0);
  // The name is looked up before the send: an unknown send is ignored for an existing bus but
  // refuses a new one, as with "orphan".
  EXPECT_EQ(server.add_bus("battle", "nowhere"), battle);  // the existing one, unchanged
  EXPECT_EQ(battle->volume_db(), -7.0);
  EXPECT_EQ(battle->send(), AudioServer::MASTER);
  EXPECT_EQ(server.add_bus("orphan", "nowhere"), nullptr);
  EXPECT_EQ(server.add_bus("", AudioServer::MASTER), nullptr);

  AudioBus* left = server.add_bus("left", "battle");
  ASSERT_NE(left, nullptr);
  EXPECT_FALSE(battle->set_send("left"));  // left already sends to battle
  EXPECT_FALSE(battle->set_send("battle"));
  // Master is the end of the chain, so sending it to any bus below it would close a loop.
  EXPECT_FALSE(server.master().set_send("battle"));
  EXPECT_EQ(battle->send(), AudioServer::MASTER);
  // Order matters: once left sends straight to master, battle may send to left, which was refused
  // above.
  EXPECT_TRUE(left->set_send(AudioServer::MASTER));
  EXPECT_TRUE(battle->set_send("left"));
  EXPECT_EQ(battle->send(), "left");
}

TEST_F(AudioBusTest, RoutingChangesMoveTheSoundThroughTheNewChain) {
  server.add_bus("quiet")->set_volume_db(-6.0206);
  server.add_bus("inner");
  steady("inner");
  EXPECT_NEAR(level(), 0.5, 1e-6);
  // Rerouted while the player is running; the sound now also passes the halving of "quiet".
  ASSERT_TRUE(server.bus("inner")->set_send("quiet"));
  EXPECT_NEAR(level(), 0.25, 1e-6);
}

TEST_F(AudioBusTest, EffectChainRunsInOrderAndCanBeShortened) {
  AudioBus* side = server.add_bus("side");
  side->add_new_effect<Panner>(-1.0);
  steady("side");
  server.render_frames(AudioServer::MAX_BLOCK);
  std::vector<float> out = server.render_frames(4);
  // Full left raises the left side by √2, to about 0.707, and empties the right.
  EXPECT_NEAR(out[0], 0.5 * 1.414214, 1e-5);
  EXPECT_NEAR(out[1], 0.0, 1e-6);
  EXPECT_NE(side->find_effect<Panner>(), nullptr);
  EXPECT_TRUE(side->remove_effect(0));
  // The chain is empty by now, so index 0 no longer exists.
  EXPECT_FALSE(side->remove_effect(0));
  EXPECT_EQ(side->find_effect<Panner>(), nullptr);
  out = server.render_frames(4);
  // Without the panner the right side is back at 0.5, although no settling block was rendered in
  // between.
  EXPECT_NEAR(out[1], 0.5, 1e-6);
}

}  // namespace
}  // namespace velkor::engine
