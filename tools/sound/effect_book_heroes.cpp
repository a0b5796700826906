/*
 * Gives each hero row four recipes, pairing the row's keys with layers built from that same row.
 * The familiar's call is the one with two takes, slightly varied in pitch, and it peaks lower than
 * the rest.
 */
#include "effect_book.h"
#include "hero_voices.h"
#include "kit/sound_keys.h"

namespace velkor {

// The ultimate, its two paths and the familiar's call of every hero.
void EffectBook::add_heroes(std::vector<SoundRecipe>& out) {
  for (const HeroVoice& voice : HeroVoices::rows()) {
    // The order matters: ultimate, bright path, dark path, familiar.
    const auto keys = SoundKeys::hero_keys(voice.hero);
    out.push_back({.key = keys[0], .layers = HeroVoices::ultimate(voice), .reverb = 0.45, .room = 0.7,
                   .drive = 0.2, .peak_db = -2});
    out.push_back({.key = keys[1], .layers = HeroVoices::bright_path(voice), .reverb = 0.4, .room = 0.6,
                   .drive = 0.15, .peak_db = -2});
    out.push_back({.key = keys[2], .layers = HeroVoices::dark_path(voice), .reverb = 0.5, .room = 0.8,
                   .drive = 0.3, .peak_db = -2});
    out.push_back({.key = keys[3], .layers = HeroVoices::familiar(voice), .takes = 2, .variation = 0.05,
                   .reverb = 0.15, .room = 0.3, .peak_db = -6});
  }
}

}  // namespace velkor
