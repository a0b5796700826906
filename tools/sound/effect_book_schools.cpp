/*
 * Turns each school row into three recipes, one per phase, whose peaks climb from travel (-6 dB)
 * through charge (-5) to impact (-3).
 */
#include "effect_book.h"
#include "kit/sound_keys.h"
#include "school_voices.h"

namespace velkor {

// "<school>_charge", "_travel" and "_impact" for every school, from its voice.
void EffectBook::add_schools(std::vector<SoundRecipe>& out) {
  for (const SchoolVoice& voice : SchoolVoices::rows()) {
    // The row's reverb reaches the impact in full, the charge at 0.6 and the travel at 0.5, so a
    // row set to 0.5 gives 0.5, 0.3 and 0.25.
    out.push_back({.key = SoundKeys::school_phase_key(voice.school, "charge"),
                   .layers = SchoolVoices::charge(voice),
                   .reverb = voice.reverb * 0.6, .room = 0.4, .peak_db = -5});
    out.push_back({.key = SoundKeys::school_phase_key(voice.school, "travel"),
                   .layers = SchoolVoices::travel(voice),
                   .takes = 2, .variation = 0.06, .reverb = voice.reverb * 0.5, .room = 0.35, .peak_db = -6});
    out.push_back({.key = SoundKeys::school_phase_key(voice.school, "impact"),
                   .layers = SchoolVoices::impact(voice),
                   .takes = 3, .variation = 0.07, .reverb = voice.reverb, .room = 0.5, .drive = 0.15,
                   .peak_db = -3});
  }
}

}  // namespace velkor
