/*
 * Starts the service when it enters the tree, turns each request for a short sound into a voice on
 * a bus, and keeps the switches, levels and settings file in step. A request in play_sfx passes
 * the mute, accent, gap and budget checks in turn; then choose_voice finds a player, and
 * after_start lets the new sound stop or lower others. The checks share the last start per key and
 * source, the queue of recent starts and two block deadlines, all in milliseconds of now_ms.
 * Nothing plays or reaches the disk before start has set _started.
 */
#include "kit/velkor_audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "base/data_folder.h"
#include "base/features.h"
#include "base/user_args.h"
#include "engine/clock.h"
#include "engine/limiter.h"
#include "engine/panner.h"
#include "engine/scene_tree.h"
#include "kit/kit_resources.h"

namespace velkor {

namespace {

constexpr double DEFAULT_AMBIENCE_DB = -20.0;
// Every short sound sits this far under its request, before any trim.
constexpr double HEADROOM_DB = 4.0;
// Caps only the crowding part of the trim. The quiet extra comes on top, so a quiet sound can lose
// up to 9.5 dB.
constexpr double MAX_TRIM_DB = 6.0;
constexpr double QUIET_EXTRA_TRIM_DB = 3.5;
constexpr double MIN_PITCH = 0.7;
constexpr double MAX_PITCH = 1.38;
constexpr double PITCH_SPREAD = 0.024;
// Accents still sounding when a critical sound starts go down to this.
constexpr double DUCKED_ACCENT_DB = -22.0;
constexpr double LIMITER_CEILING_DB = -3.0;
constexpr double LIMITER_THRESHOLD_DB = -5.0;
constexpr double LIMITER_SOFT_CLIP_DB = -1.0;

}  // namespace

VelkorAudio::VelkorAudio(engine::AudioServer* server, const engine::Display* display,
                         std::filesystem::path settings_path)
    : _server(server), _display(display), _settings_path(std::move(settings_path)) {
  // Fades and sounds go on under a pause.
  set_process_mode(ProcessMode::always);
  set_process(true);
}

bool VelkorAudio::must_stay_silent() {
  return Features::has("velkor_host") || UserArgs::has("--server");
}

void VelkorAudio::on_enter_tree() {
  // Entering the tree again neither builds the players twice nor reopens the decision to be
  // silent.
  if (_started || _silent) return;
  if (_server == nullptr || must_stay_silent()) {
    _silent = true;
    return;
  }
  start();
}

void VelkorAudio::start() {
  // Set before the rest because set_level and set_intensity, both used below, return without
  // touching a bus or player while it is false.
  _started = true;
  _rng.set_seed(SEED);
  if (_settings_path.empty()) _settings_path = DataFolder::file(VelkorAudioSettings::FILE_NAME);
  // Must come before create_buses, which puts the stored levels on the buses.
  if (!_settings_path.empty()) _settings.load(_settings_path);
  create_buses();
  create_players();
  add_limiter();
  _server->master().set_mute(_settings.muted);
  _bank.fill(KitResources::tree(), _server->sample_rate());
  load_music();
  set_intensity(0.0);
}

void VelkorAudio::create_buses() {
  for (int group = 0; group < VelkorAudioSettings::GROUP_COUNT; ++group) {
    const std::string_view name = VelkorAudioSettings::GROUPS[static_cast<size_t>(group)];
    // Group 0 is the master bus, which the server already has, so only the others are added.
    if (group > 0) _server->add_bus("Velkor_" + std::string(name));
    // Not persisted, so starting up does not write the settings file.
    set_level(name, _settings.levels[static_cast<size_t>(group)], false);
  }
  for (const auto& [name, pan] : {std::pair{LEFT_BUS, -REGION_PAN}, std::pair{RIGHT_BUS, REGION_PAN}}) {
    // A side bus that already exists is kept as it is and gets no second panner.
    if (_server->bus(name) != nullptr) continue;
    if (engine::AudioBus* bus = _server->add_bus(name, BATTLE_BUS)) bus->add_new_effect<engine::Panner>(pan);
  }
}

void VelkorAudio::create_players() {
  for (Voice& voice : _voices) voice.player = _server->create_player(BATTLE_BUS);
  for (auto& player : _music) player = _server->create_player(MUSIC_BUS);
  _ambience = _server->create_player(AMBIENT_BUS);
  for (engine::AudioPlayer* player : {_music[0], _music[1], _ambience}) {
    if (player != nullptr) player->set_loop(true);
  }
  if (_ambience != nullptr) _ambience->set_volume_db(DEFAULT_AMBIENCE_DB);
}

void VelkorAudio::add_limiter() {
  // The mark sits on the server, not in this object, so a second service on the same server does
  // not stack another limiter.
  if (_server->has_meta(CEILING_META)) return;
  auto* limiter = _server->master().add_new_effect<engine::Limiter>();
  limiter->set_ceiling_db(LIMITER_CEILING_DB);
  limiter->set_threshold_db(LIMITER_THRESHOLD_DB);
  limiter->set_soft_clip_db(LIMITER_SOFT_CLIP_DB);
  _server->set_meta(CEILING_META, LIMITER_CEILING_DB);
}

void VelkorAudio::process(double delta) {
  if (_started) _server->update(delta);
}

int64_t VelkorAudio::now_ms() const {
  return tree() != nullptr ? tree()->clock().ticks_msec() : 0;
}

engine::AudioPlayer* VelkorAudio::voice_player(int index) const {
  if (index < 0 || index >= VOICE_COUNT) return nullptr;
  return _voices[static_cast<size_t>(index)].player;
}

// ---- short sounds

void VelkorAudio::play_ui_click() {
  // Asks for a gap of 40 ms; the key's own cooldown applies when it is longer.
  play_sfx("ui_click", -14.0, 1.0, 0.04, -1);
}

void VelkorAudio::play_accent(std::string_view key) {
  if (const VelkorAudioRules::Accent* accent = VelkorAudioRules::accent(key)) play_sfx(key, accent->gain_db);
}

// A request refused by one of the checks leaves no trace in the gaps, the budget or the take
// history.
void VelkorAudio::play_sfx(std::string_view key, double volume_db, double pitch, double min_gap, int source) {
  if (!_started || _settings.muted || is_headless() || !_bank.has(key)) return;
  const int64_t now = now_ms();
  const bool accent = VelkorAudioRules::is_accent(key);
  if (accent) {
    if (!accent_allowed(key, now)) return;
    // One accent thus shares a single gap whatever its source, and does not go to the left or
    // right bus.
    source = -1;
  }
  Group group{std::string(key), source};
  // The longer of the two gaps wins: 0.035 s asks for 35 ms, but a cooldown of 100 would hold for
  // 100. A start exactly at the end of the gap is allowed.
  const int64_t gap = std::max<int64_t>(std::llround(1000.0 * min_gap), VelkorAudioRules::cooldown_ms(key));
  const auto last = _last_start.find(group);
  if (last != _last_start.end() && now - last->second < gap) return;

  const int priority = VelkorAudioRules::priority(key);
  const bool interface_sound = VelkorAudioRules::is_ui(key) && source < 0;
  while (!_recent.empty() && now - _recent.front() >= RECENT_WINDOW_MS) _recent.pop_front();
  const auto in_window = static_cast<int>(_recent.size());
  // Three starts in the window shut out priority 0, and each step of priority allows two more.
  // Interface sounds and the top priority are exempt.
  if (!interface_sound && priority < VelkorAudioRules::TOP_PRIORITY && in_window >= 3 + 2 * priority) return;

  const int chosen = choose_voice(priority);
  if (chosen < 0) return;
  double trim = 0.0;
  if (!interface_sound) {
    const double per_sound = priority == VelkorAudioRules::TOP_PRIORITY ? 0.5 : 1.25;
    // With 4 starts in the window an ordinary sound loses 5 dB and a top one 2 dB; at 5 the
    // ordinary sound meets the cap of 6.
    trim = std::min(MAX_TRIM_DB, in_window * per_sound);
    if (VelkorAudioRules::is_quiet(key)) trim += QUIET_EXTRA_TRIM_DB;
    // Counted only once a voice is found, so dropped sounds do not use up the budget.
    _recent.push_back(now);
  }
  const int take = _bank.choose_take(key, _rng);
  const double variation =
      interface_sound || accent ? 1.0 : _rng.randf_range(1.0 - PITCH_SPREAD, 1.0 + PITCH_SPREAD);

  Voice& voice = _voices[static_cast<size_t>(chosen)];
  engine::AudioPlayer& player = *voice.player;
  // The voice may have been taken from a sound still running, so that one ends before bus and
  // sample change.
  player.stop();
  player.set_bus(route(interface_sound, source));
  player.set_sample(_bank.take(key, take));
  // Requests above 0 dB count as 0. The default of -3 gives -7 dB when there is no trim.
  player.set_volume_db(std::min(0.0, volume_db) - HEADROOM_DB - trim);
  player.set_pitch_scale(std::clamp(pitch * variation, MIN_PITCH, MAX_PITCH));
  voice.cue = std::string(key);
  voice.priority = priority;
  voice.started_ms = now;
  player.play();
  _last_start[std::move(group)] = now;
  after_start(key, priority, now);
}

// The critical block stops every accent, while the accent block lets through the keys the rules
// exempt.
bool VelkorAudio::accent_allowed(std::string_view key, int64_t now) const {
  if (!_settings.accents_enabled || _settings.muted || now < _critical_block_until) return false;
  if (key == "quip" && !_settings.quips_enabled) return false;
  return now >= _accent_block_until || VelkorAudioRules::passes_accent_block(key);
}

// Takes the first idle voice, else the longest running one of strictly lower priority. Equals
// never displace each other, so a sound can be dropped while the two reserved voices stand idle.
int VelkorAudio::choose_voice(int priority) const {
  const int looked_at = priority >= VelkorAudioRules::TOP_PRIORITY ? VOICE_COUNT : SHARED_VOICES;
  int earliest = -1;
  for (int i = 0; i < looked_at; ++i) {
    const Voice& voice = _voices[static_cast<size_t>(i)];
    if (voice.player == nullptr) continue;
    if (!voice.player->is_playing()) return i;
    if (voice.priority < priority &&
        (earliest < 0 || voice.started_ms < _voices[static_cast<size_t>(earliest)].started_ms)) {
      earliest = i;
    }
  }
  return earliest;
}

std::string_view VelkorAudio::route(bool interface_sound, int source) {
  if (interface_sound) return UI_BUS;
  if (source == 1) return LEFT_BUS;
  if (source == 2) return RIGHT_BUS;
  return BATTLE_BUS;
}

// A voice keeps its cue after its sound has ended, so the cue alone does not tell what is playing.
bool VelkorAudio::plays_accent(const Voice& voice) const {
  return voice.player != nullptr && voice.player->is_playing() && VelkorAudioRules::is_accent(voice.cue);
}

void VelkorAudio::after_start(std::string_view key, int priority, int64_t now) {
  if (VelkorAudioRules::is_battle_accent(key)) {
    // An accent started at 1000 holds the block until 1560; a later one moves the deadline on.
    _accent_block_until = now + ACCENT_BLOCK_MS;
    for (Voice& voice : _voices) {
      if (voice.cue == "quip" && plays_accent(voice)) voice.player->stop();
    }
  }
  if (priority >= VelkorAudioRules::TOP_PRIORITY) {
    _critical_block_until = now + CRITICAL_BLOCK_MS;
    for (Voice& voice : _voices) {
      // The minimum keeps an accent that is already quieter than the ducked level from being
      // raised.
      if (plays_accent(voice))
        voice.player->set_volume_db(std::min(voice.player->volume_db(), DUCKED_ACCENT_DB));
    }
  }
}

void VelkorAudio::set_accents_enabled(bool enabled) {
  _settings.accents_enabled = enabled;
  if (!_started) return;
  if (!enabled) {
    // Switching off also cuts accents already sounding, as the gate in play_sfx only stops new
    // ones.
    for (Voice& voice : _voices) {
      if (plays_accent(voice)) voice.player->stop();
    }
  }
  write_settings();
}

void VelkorAudio::set_quips_enabled(bool enabled) {
  _settings.quips_enabled = enabled;
  if (!_started) return;
  if (!enabled) {
    for (Voice& voice : _voices) {
      if (voice.cue == "quip" && plays_accent(voice)) voice.player->stop();
    }
  }
  write_settings();
}

// ---- mute, levels and the settings file

bool VelkorAudio::toggle_mute() {
  _settings.muted = !_settings.muted;
  if (_started) {
    // No player is stopped here; the master bus is muted and play_sfx starts nothing while the
    // flag is set.
    _server->master().set_mute(_settings.muted);
    write_settings();
  }
  return _settings.muted;
}

std::string_view VelkorAudio::mute_button_text() const {
  return _settings.muted ? "ЗВУК: ВЫКЛ" : "ЗВУК: ВКЛ";
}

double VelkorAudio::level(std::string_view group) const {
  const int index = VelkorAudioSettings::group_index(group);
  return index < 0 ? 1.0 : _settings.levels[static_cast<size_t>(index)];
}

engine::AudioBus* VelkorAudio::group_bus(int group) const {
  if (group == 0) return &_server->master();
  return _server->bus("Velkor_" + std::string(VelkorAudioSettings::GROUPS[static_cast<size_t>(group)]));
}

void VelkorAudio::set_level(std::string_view group, double value, bool persist) {
  const int index = VelkorAudioSettings::group_index(group);
  // NaN has to go first, since clamp would let it through into the settings and the bus.
  if (index < 0 || std::isnan(value)) return;
  const double level = std::clamp(value, 0.0, 1.0);
  _settings.levels[static_cast<size_t>(index)] = level;
  if (!_started) return;
  // A level of 0.5 gives about -6 dB. The floor turns 0 into -100 dB, where the logarithm would
  // give minus infinity.
  if (engine::AudioBus* bus = group_bus(index))
    bus->set_volume_db(20.0 * std::log10(std::max(0.00001, level)));
  if (persist) write_settings();
}

void VelkorAudio::save_settings() {
  if (_started) write_settings();
}

void VelkorAudio::write_settings() {
  if (_settings_path.empty()) return;
  std::error_code ignored;
  // A failure here is not reported by itself, because the save below then fails and logs the path.
  std::filesystem::create_directories(_settings_path.parent_path(), ignored);
  const Error error = _settings.save(_settings_path);
  if (error != Error::ok) {
    std::fprintf(stderr, "VelkorAudio: the audio settings could not be saved to %s (%s)\n",
                 _settings_path.string().c_str(), std::string(error_name(error)).c_str());
  }
}

}  // namespace velkor
