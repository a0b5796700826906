/*
 * Passes sound, music and settings calls on to the audio service node under the current tree's
 * root. Each call goes through service(), which searches afresh, so no service pointer is kept
 * here between calls. The exception is music_button, whose press handler keeps a NodeRef taken
 * when the button is made. Setters drop their value when the service is absent, and getters then
 * answer a fixed default.
 */
#include "kit/audio_fx.h"

#include <string>

#include "engine/node_ref.h"
#include "engine/scene_tree.h"
#include "kit/audio_service.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {

// The gap between repeats of one unit's sound.
constexpr double VOICE_GAP = 0.045;

}  // namespace

// The dynamic_cast gives null both when the child is missing and when a node of that name has
// another class, so callers need just one null test.
AudioService* AudioFX::service() {
  engine::SceneTree* tree = engine::SceneTree::current();
  if (!tree) return nullptr;
  return dynamic_cast<AudioService*>(tree->root().find_child(AudioService::NAME, false));
}

void AudioFX::play_ui_click() {
  if (AudioService* audio = service()) audio->play_ui_click();
}

// Source -1 means the centre. The service counts gaps per key and source, so these sounds do not
// hold back the same key played through voice with source 1 or 2.
void AudioFX::play_sfx(std::string_view sfx_name, double volume_db, double pitch, double min_gap) {
  if (AudioService* audio = service()) audio->play_sfx(sfx_name, volume_db, pitch, min_gap, -1);
}

// Uses the fixed VOICE_GAP: the same key and source again after 0.03 s is dropped, after 0.05 s it
// plays. Sources 1 and 2 are timed apart, so both sides can sound at once.
void AudioFX::voice(std::string_view key, int source, double gain, double pitch) {
  if (AudioService* audio = service()) audio->play_sfx(key, gain, pitch, VOICE_GAP, source);
}

void AudioFX::play_accent(std::string_view key) {
  if (AudioService* audio = service()) audio->play_accent(key);
}

void AudioFX::play_music(std::string_view mode) {
  if (AudioService* audio = service()) audio->play_music(mode);
}

void AudioFX::stop_music() {
  if (AudioService* audio = service()) audio->stop_music();
}

void AudioFX::set_stage(int index) {
  if (AudioService* audio = service()) audio->set_stage(index);
}

void AudioFX::set_intensity(double value) {
  if (AudioService* audio = service()) audio->set_intensity(value);
}

bool AudioFX::toggle_mute() {
  AudioService* audio = service();
  return audio ? audio->toggle_mute() : false;
}

bool AudioFX::is_muted() {
  const AudioService* audio = service();
  return audio ? audio->is_muted() : false;
}

std::string_view AudioFX::mute_button_text() { return is_muted() ? SOUND_OFF : SOUND_ON; }

// An absent service reads as everything on: accents and quips answer true and level answers 1.0,
// while mute and reduced effects answer false.
bool AudioFX::accents_enabled() {
  const AudioService* audio = service();
  return audio ? audio->accents_enabled() : true;
}

void AudioFX::set_accents_enabled(bool enabled) {
  if (AudioService* audio = service()) audio->set_accents_enabled(enabled);
}

bool AudioFX::quips_enabled() {
  const AudioService* audio = service();
  return audio ? audio->quips_enabled() : true;
}

void AudioFX::set_quips_enabled(bool enabled) {
  if (AudioService* audio = service()) audio->set_quips_enabled(enabled);
}

bool AudioFX::reduced_effects() {
  const AudioService* audio = service();
  return audio ? audio->reduced_effects() : false;
}

void AudioFX::set_reduced_effects(bool value) {
  if (AudioService* audio = service()) {
    audio->set_reduced_effects(value);
    // The service's reduced-effects setter does not save, unlike its accent, quip and level
    // setters, so without this call the switch would not reach the settings file.
    audio->save_settings();
  }
}

double AudioFX::level(std::string_view group) {
  const AudioService* audio = service();
  return audio ? audio->level(group) : 1.0;
}

void AudioFX::set_level(std::string_view group, double value) {
  if (AudioService* audio = service()) audio->set_level(group, value);
}

std::unique_ptr<engine::Button> AudioFX::music_button() {
  std::unique_ptr<engine::Button> button = UiKit::quiet_button("", UiKit::GOLD, 44, 18);
  const engine::NodeRef<AudioService> audio(service());
  // The && binds tighter than ?:, so a null reference gives MUSIC_OFF. A button made before the
  // service exists keeps that caption and ignores presses, even if the service is added later.
  const auto caption = [audio] { return audio && audio->music_enabled() ? MUSIC_ON : MUSIC_OFF; };
  button->set_text(std::string(caption()));
  button->set_tooltip_text(std::string(MUSIC_TOOLTIP));
  // Ownership moves to the caller on return, but the Button object stays where it is, so this
  // pointer holds as long as the button does.
  engine::Button* raw = button.get();
  button->pressed.connect(*raw, [audio, raw, caption] {
    if (!audio) return;
    audio->toggle_music();
    // Read after the toggle, so the text shows the new state.
    raw->set_text(std::string(caption()));
  });
  return button;
}

}  // namespace velkor
