// The music, ambience and stream half of the audio service.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/easing.h"
#include "kit/kit_resources.h"
#include "kit/velkor_audio.h"

namespace velkor {

namespace {

constexpr double MUSIC_START_DB = -47.0;
constexpr double MUSIC_OUT_DB = -54.0;
constexpr double MUSIC_OUT_FAST = 0.24;  // into a battle
constexpr double MUSIC_OUT_SLOW = 0.84;
constexpr double MUSIC_STOP_AFTER = 0.01;
constexpr double MUSIC_IN = 1.2;
constexpr double MUSIC_STOP_DB = -58.0;
constexpr double MUSIC_STOP_FADE = 0.4;
constexpr double MUSIC_STOP_AT = 0.41;
constexpr double PULSE_QUIET_DB = -17.0;
constexpr double PULSE_RANGE_DB = 11.5;
constexpr double AMBIENCE_OUT_DB = -56.0;
constexpr double AMBIENCE_OUT = 0.24;
constexpr double AMBIENCE_START_DB = -52.0;
constexpr double AMBIENCE_MENU_DB = -16.0;
constexpr double AMBIENCE_STAGE_DB = -17.5;
constexpr double AMBIENCE_IN = 0.75;
// The pulse's index in the battle suite; it must match the order in which load_music adds the
// layers.
constexpr int PULSE_LAYER = 1;

// These modes fade the old track out faster and keep the stage's ambience.
bool is_battle_mode(std::string_view mode) {
  return mode == "battle" || mode == "final";
}

// A looped track of the sound folder; null (with one log line when the file
// is there but unusable) when it cannot be played.
std::shared_ptr<const engine::OggStream> load_stream(std::string_view name) {
  const std::string path = std::string(SoundKeys::FOLDER) + std::string(name) + ".ogg";
  const engine::ResourceTree& resources = KitResources::tree();
  if (!resources.exists(path)) return nullptr;
  std::string bytes;
  if (resources.read_bytes(path, bytes) != Error::ok) {
    std::fprintf(stderr, "VelkorAudio: cannot read %s\n", path.c_str());
    return nullptr;
  }
  engine::OggStream::Loaded loaded =
      engine::OggStream::from_bytes(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  if (loaded.error != Error::ok) {
    std::fprintf(stderr, "VelkorAudio: %s is not a track it can play\n", path.c_str());
    return nullptr;
  }
  return loaded.stream;
}

// A volume step of `player` that reads its start when it begins.
engine::Tween::ValueStep<double>& fade_volume(engine::Tween& tween, engine::AudioPlayer* player, double to,
                                              double seconds) {
  return tween.tween_value<double>([player] { return player->volume_db(); },
                                   [player](double db) { player->set_volume_db(db); }, to, seconds);
}

}  // namespace

void VelkorAudio::load_music() {
  for (std::string_view mode : MOODS) {
    if (auto track = load_stream(mode)) _music_tracks.emplace(std::string(mode), std::move(track));
  }
  _battle_suite = std::make_shared<engine::SyncedStream>();
  for (std::string_view layer : {std::string_view("battle"), std::string_view("pulse")}) {
    const auto found = _music_tracks.find(layer);
    // A missing track is still passed on as null, so that the pulse does not slip into layer 0
    // when the battle track is absent.
    auto stream = found == _music_tracks.end() ? nullptr : found->second;
    if (_battle_suite->add_layer(stream, mode_gain(layer)) != Error::ok) {
      // A pulse at another rate cannot run in step: the battle plays alone.
      std::fprintf(stderr, "VelkorAudio: the %.*s layer does not fit the battle suite\n",
                   static_cast<int>(layer.size()), layer.data());
      // The empty layer holds the slot, so the layer indexes stay valid.
      _battle_suite->add_layer(nullptr, mode_gain(layer));
    }
  }
}

double VelkorAudio::mode_gain(std::string_view mode) {
  for (size_t i = 0; i < MOODS.size(); ++i) {
    if (MOODS[i] == mode) return MUSIC_GAIN[i];
  }
  // A mode outside the table gets the first gain, -14 dB.
  return MUSIC_GAIN.front();
}

engine::AudioPlayer* VelkorAudio::music_player(int index) const {
  return index == 0 || index == 1 ? _music[static_cast<size_t>(index)] : nullptr;
}

std::shared_ptr<const engine::SyncedStream> VelkorAudio::track_for(std::string_view mode) const {
  if (mode == "battle") {
    // One layer is enough for the battle to play.
    const bool any_layer = _battle_suite && (_battle_suite->layer(0) || _battle_suite->layer(PULSE_LAYER));
    return any_layer ? _battle_suite : nullptr;
  }
  const auto found = _music_tracks.find(mode);
  if (found == _music_tracks.end()) return nullptr;
  // Other modes are wrapped as a suite of one layer, so the music players deal with one kind of
  // stream. Null makes play_music leave the players as they are.
  auto single = std::make_shared<engine::SyncedStream>();
  single->add_layer(found->second);
  return single;
}

void VelkorAudio::stop_fade(std::shared_ptr<engine::Tween>& fade) {
  if (fade) fade->stop();
  fade.reset();
}

void VelkorAudio::play_music(std::string_view mode) {
  if (!_started) return;
  const std::string previous = _mode;
  // Stored before set_stage, which reads it to pick the menu's ambience, and kept even when music
  // is off so that toggle_music can start it later.
  _mode = std::string(mode);
  // Leaving battle drops the stage. With no stage set, the call still refreshes the ambience, for
  // example to end the menu's air when a battle mode begins.
  if (!is_battle_mode(mode) || _stage == -1) set_stage(-1);
  engine::AudioPlayer* current = _music[static_cast<size_t>(_current_music)];
  // Asking again for the running mode does not restart its track, but a mode whose player has
  // stopped goes on to start anew.
  if (_mode == previous && (!_settings.music_enabled || (current != nullptr && current->is_playing())))
    return;
  if (!_settings.music_enabled || is_headless()) return;
  auto track = track_for(mode);
  if (!track) return;
  start_music_fade(mode, std::move(track));
}

void VelkorAudio::start_music_fade(std::string_view mode, std::shared_ptr<const engine::SyncedStream> track) {
  engine::AudioPlayer* old_player = _music[static_cast<size_t>(_current_music)];
  // The two players swap roles on each change, so the old track can fade out on one while the new
  // one rises on the other.
  _current_music = 1 - _current_music;
  engine::AudioPlayer* next = _music[static_cast<size_t>(_current_music)];
  if (old_player == nullptr || next == nullptr) return;

  // The earlier fade may still hold a delayed stop for the very player that is about to start.
  stop_fade(_music_fade);
  _music_fade = create_tween();
  _music_fade->set_parallel(true);
  if (old_player->is_playing()) {
    const double out = is_battle_mode(mode) ? MUSIC_OUT_FAST : MUSIC_OUT_SLOW;
    fade_volume(*_music_fade, old_player, MUSIC_OUT_DB, out);
    // The steps of a parallel tween begin together, so the stop needs its own delay: 0.25 s into a
    // battle, 0.85 s otherwise.
    _music_fade->tween_callback(*this, [old_player] { old_player->stop(); })
        .set_delay(out + MUSIC_STOP_AFTER);
  }
  next->stop();
  next->set_synced_stream(std::move(track));
  // Brings the new track to the present intensity before it is heard, in place of the gain its
  // layer was added with.
  next->set_layer_volume_db(PULSE_LAYER, _pulse_db);
  next->set_volume_db(MUSIC_START_DB);
  next->play(0.0);
  fade_volume(*_music_fade, next, mode_gain(mode), MUSIC_IN)
      .set_trans(engine::Transition::sine)
      .set_ease(engine::Ease::out);
}

void VelkorAudio::stop_music() {
  _mode.clear();
  if (!_started) return;
  stop_fade(_music_fade);
  _music_fade = create_tween();
  _music_fade->set_parallel(true);
  // Both players are faded because a cross-fade may be under way. The ambience is left alone.
  for (engine::AudioPlayer* player : _music) {
    if (player == nullptr) continue;
    fade_volume(*_music_fade, player, MUSIC_STOP_DB, MUSIC_STOP_FADE);
    _music_fade->tween_callback(*this, [player] { player->stop(); }).set_delay(MUSIC_STOP_AT);
  }
}

void VelkorAudio::toggle_music() {
  _settings.music_enabled = !_settings.music_enabled;
  if (!_started) return;
  write_settings();
  const std::string mode = _mode;
  if (_settings.music_enabled) {
    // Without this, play_music would see the same mode on a player still fading out from
    // stop_music and return early.
    _mode.clear();
    play_music(mode);
  } else {
    stop_music();
    // stop_music has cleared the mode; it is put back so that switching music on again resumes it.
    _mode = mode;
  }
}

void VelkorAudio::set_intensity(double value) {
  if (!_started || std::isnan(value)) return;
  // Maps 0 to 1 onto -17 to -5.5 dB, so 0.5 gives -11.25. The result is kept for tracks started
  // later.
  _pulse_db = PULSE_QUIET_DB + PULSE_RANGE_DB * std::clamp(value, 0.0, 1.0);
  for (engine::AudioPlayer* player : _music) {
    if (player != nullptr) player->set_layer_volume_db(PULSE_LAYER, _pulse_db);
  }
}

// ---- ambience

void VelkorAudio::set_stage(int index) {
  if (!_started) return;
  // Anything below -1 means no stage, and an index past the end means the last stage.
  _stage = std::clamp(index, -1, SoundKeys::STAGE_COUNT - 1);
  std::string wanted;
  if (_stage >= 0) {
    wanted = "air_" + std::to_string(_stage);
  } else if (_mode == "menu") {
    wanted = "air_menu";
  }
  // The same air goes on without a restart when the wanted key has not changed.
  if (_ambience == nullptr || wanted == _ambience_key) return;
  _ambience_key = wanted;
  if (is_headless()) return;
  start_ambience_fade(wanted);
}

std::shared_ptr<const engine::OggStream> VelkorAudio::ambience_track(const std::string& key) {
  const auto found = _ambience_tracks.find(key);
  if (found != _ambience_tracks.end()) return found->second;
  auto track = load_stream(key);
  // A null result is stored too, so a missing or unusable file is looked for and logged only once.
  _ambience_tracks.emplace(key, track);
  return track;
}

void VelkorAudio::start_ambience_fade(const std::string& key) {
  stop_fade(_ambience_fade);
  // Unlike the music's, this tween is not made parallel. Its steps run in order, so a single
  // player can fade out, change stream and fade in.
  _ambience_fade = create_tween();
  engine::AudioPlayer* player = _ambience;
  if (player->is_playing()) {
    fade_volume(*_ambience_fade, player, AMBIENCE_OUT_DB, AMBIENCE_OUT);
    _ambience_fade->tween_callback(*this, [player] { player->stop(); });
  }
  auto track = key.empty() ? nullptr : ambience_track(key);
  if (track) {
    const double to = key == "air_menu" ? AMBIENCE_MENU_DB : AMBIENCE_STAGE_DB;
    // The captured pointer keeps the track alive until the switch, after the old one has faded
    // out.
    _ambience_fade->tween_callback(*this, [player, track] {
      player->set_stream(track);
      player->set_volume_db(AMBIENCE_START_DB);
      player->play(0.0);
    });
    // The step reads its start only when it begins, so it rises from the -52 dB set just before
    // and not from the old volume.
    fade_volume(*_ambience_fade, player, to, AMBIENCE_IN);
  }
}

void VelkorAudio::release_streams() {
  if (!_started) return;
  // Fades end before the players are cleared, or a pending callback could set a stream and play
  // again.
  stop_fade(_ambience_fade);
  // Makes set_stage treat the next ambience as new, even if it is the same one.
  _ambience_key.clear();
  stop_fade(_music_fade);
  for (Voice& voice : _voices) {
    if (voice.player != nullptr) voice.player->clear();
  }
  for (engine::AudioPlayer* player : {_music[0], _music[1], _ambience}) {
    if (player != nullptr) player->clear();
  }
  // The loaded tracks stay in their maps, so a later play_music or set_stage need not read those
  // files again.
  _mode.clear();
  _stage = -1;
}

}  // namespace velkor
