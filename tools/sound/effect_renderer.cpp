/*
 * Mixes a recipe's layers into one buffer, then shapes the sum in a fixed order: drive, echo,
 * room, trim, fades, peak. The buffer is sized before mixing, because layers are cut at its end.
 * Key and take number seed the random draws, which keeps a render repeatable.
 */
#include "effect_renderer.h"

#include <algorithm>
#include <cmath>

#include "core/seeded_rng.h"
#include "layer_renderer.h"
#include "room_reverb.h"
#include "signal_ops.h"

namespace velkor {

namespace {

// A stable number for a key, so that every key draws its own noise.
uint64_t key_seed(const std::string& key) {
  uint64_t hash = 1469598103934665603ULL;
  for (char c : key) {
    // The cast gives bytes above 127 the same value whether char is signed or not.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

}  // namespace

std::vector<float> EffectRenderer::render(const SoundRecipe& recipe, int take) {
  const uint64_t seed = key_seed(recipe.key) + static_cast<uint64_t>(take) * 7919;
  SeededRng rng(static_cast<int64_t>(seed & 0x7fffffffffffULL));
  // The first take sits on the recipe's pitch; the others spread around it.
  const double pitch = take <= 1 ? 1.0 : 1.0 + recipe.variation * (2.0 * rng.randf() - 1.0);

  double seconds = 0.0;
  for (const ToneLayer& layer : recipe.layers) seconds = std::max(seconds, LayerRenderer::duration(layer));
  // Leaves time for six echoes; at a feedback of 0.5 the sixth is down to about 1.6%.
  if (recipe.echo > 0.0) seconds += recipe.echo * 6.0;
  if (recipe.reverb > 0.0) seconds += 0.3 + 1.0 * recipe.room;
  std::vector<float> samples(static_cast<size_t>(std::ceil(seconds * SignalOps::RATE)) + 1, 0.0f);

  // Counting up per layer keeps two noise layers of one recipe from sharing a seed.
  uint64_t layer_seed = seed;
  for (const ToneLayer& layer : recipe.layers) {
    LayerRenderer::Placement where;
    where.pitch = pitch;
    where.seed = ++layer_seed;
    if (take > 1) where.offset = static_cast<int64_t>(rng.randi_range(0, 60));  // a hair of timing
    LayerRenderer::add(layer, where, samples);
  }
  if (recipe.drive > 0.0) {
    const double pre = 1.0 + 2.0 * recipe.drive;
    // Dividing by the peak makes the drive act the same however loud the layers add up; the floor
    // avoids dividing by zero on silence.
    const double top = std::max(1e-9, SignalOps::peak(samples));
    for (float& s : samples) s = static_cast<float>(SignalOps::soft_clip(s / top * pre));
  }
  if (recipe.echo > 0.0) add_echo(samples, recipe.echo, recipe.echo_feedback);
  if (recipe.reverb > 0.0) add_room(samples, recipe.reverb, recipe.room);

  // Trimming comes before the fades, so the fade-out falls on sound and not on the silent tail.
  SignalOps::trim_tail(samples, -50.0);
  const int fade_out = static_cast<int>(FADE_OUT_SECONDS * SignalOps::RATE);
  // At least 36 ms, so the two fades can't overlap.
  if (samples.size() < static_cast<size_t>(fade_out) * 3) samples.resize(static_cast<size_t>(fade_out) * 3, 0.0f);
  SignalOps::fade_edges(samples, 1, static_cast<int>(FADE_IN_SECONDS * SignalOps::RATE), fade_out);
  SignalOps::normalize(samples, std::min(recipe.peak_db, -1.2));
  return samples;
}

void EffectRenderer::add_echo(std::vector<float>& samples, double seconds, double feedback) {
  const auto delay = static_cast<size_t>(std::llround(seconds * SignalOps::RATE));
  if (delay == 0) return;
  // Reads samples that already hold earlier echoes, so a feedback of 0.5 gives 0.5, 0.25, 0.125
  // and so on.
  for (size_t i = delay; i < samples.size(); ++i) samples[i] += static_cast<float>(samples[i - delay] * feedback);
}

void EffectRenderer::add_room(std::vector<float>& samples, double wet, double size) {
  RoomReverb room(size, 0.35);
  // A wet of 0.4 keeps 0.8 of the dry sound and adds 0.4 of the room.
  for (float& s : samples) s = static_cast<float>(s * (1.0 - 0.5 * wet) + room.process(s) * wet);
}

}  // namespace velkor
