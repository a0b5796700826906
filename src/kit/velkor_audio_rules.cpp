/*
 * Derives a sound's policy from its key alone, by matching the key against fixed lists, the accent
 * table and name prefixes or suffixes. No call stores anything, so calls may come in any order.
 * priority and cooldown_ms are chains of tests in which the first match wins, which makes the
 * order of their lines part of the policy.
 */
#include "kit/velkor_audio_rules.h"

#include <algorithm>

#include "kit/sound_keys.h"

namespace velkor {

namespace {

template <typename List>
bool listed(const List& list, std::string_view key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

bool is_one_of(std::string_view key, std::initializer_list<std::string_view> keys) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

const VelkorAudioRules::Accent* VelkorAudioRules::accent(std::string_view key) {
  for (const Accent& a : ACCENTS) {
    if (a.key == key) return &a;
  }
  return nullptr;
}

bool VelkorAudioRules::is_battle_accent(std::string_view key) {
  return listed(SoundKeys::BATTLE_ACCENTS, key);
}

bool VelkorAudioRules::passes_accent_block(std::string_view key) {
  return is_one_of(key, {"combo_ready", "combo_switch", "seal"});
}

bool VelkorAudioRules::is_ui(std::string_view key) {
  return listed(SoundKeys::UI, key);
}

// A key listed in CONTACT gets 2 even if its name ends in "_charge", because that suffix is tested
// later.
int VelkorAudioRules::priority(std::string_view key) {
  if (listed(SoundKeys::CRITICAL, key) || key.starts_with("ult_")) return TOP_PRIORITY;
  if (const Accent* a = accent(key)) return a->priority;
  if (listed(SoundKeys::CONTACT, key) || is_ui(key)) return 2;
  if (is_quiet(key) || key.ends_with("_charge")) return 0;
  return 1;
}

int VelkorAudioRules::cooldown_ms(std::string_view key) {
  if (const Accent* a = accent(key)) return a->gap_ms;
  // Prefixes are tested before suffixes: "familiar_x_impact" waits 260 ms here and does not reach
  // the 135 ms of "_impact" below.
  if (key.starts_with("familiar_")) return 260;
  if (is_one_of(key, {"burn", "poison", "breath"})) return 320;
  if (is_one_of(key, {"heal", "shield", "cloth", "summon"})) return 210;
  if (key.starts_with("step_")) return 160;
  if (key.ends_with("_impact") || key.ends_with("_travel") || key.ends_with("_charge")) return 135;
  if (is_one_of(key, {"hit", "metal", "crit"})) return 94;
  if (is_ui(key)) return 45;
  return 116;
}

bool VelkorAudioRules::is_quiet(std::string_view key) {
  return listed(SoundKeys::LIGHT, key) || key.starts_with("step_") || key.starts_with("familiar_");
}

}  // namespace velkor
