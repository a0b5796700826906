#include "core/seeded_rng.h"

#include <random>
#include <utility>

namespace velkor {

void SeededRng::set_seed(int64_t seed) {
  _seed = static_cast<uint64_t>(seed);
  _state = 0;
  _step();
  _state += _seed;
  _step();
}

void SeededRng::randomize() {
  std::random_device device;
  const uint64_t high = device();
  const uint64_t low = device();
  set_seed(static_cast<int64_t>((high << 32) | low));
}

uint32_t SeededRng::_bounded(uint32_t range) {
  // Outputs below the threshold would favour the low residues; drawing again
  // keeps every residue equally likely.
  const uint32_t threshold = static_cast<uint32_t>(-range) % range;
  for (;;) {
    const uint32_t draw = randi();
    if (draw >= threshold) return draw % range;
  }
}

int64_t SeededRng::randi_range(int64_t low, int64_t high) {
  if (low > high) std::swap(low, high);
  const uint64_t span = static_cast<uint64_t>(high) - static_cast<uint64_t>(low);
  if (span < 0xFFFFFFFFULL) {
    return static_cast<int64_t>(static_cast<uint64_t>(low) + _bounded(static_cast<uint32_t>(span + 1)));
  }
  if (span == 0xFFFFFFFFULL) return static_cast<int64_t>(static_cast<uint64_t>(low) + randi());
  // Spans wider than 32 bits: two draws make 64 bits, rejected the same way.
  const uint64_t range = span + 1;  // 0 stands for the full 2^64
  for (;;) {
    const uint64_t draw = (static_cast<uint64_t>(randi()) << 32) | randi();
    if (range == 0) return static_cast<int64_t>(draw);
    const uint64_t threshold = (0 - range) % range;
    if (draw >= threshold) return static_cast<int64_t>(static_cast<uint64_t>(low) + draw % range);
  }
}

double SeededRng::randf_range(double low, double high) { return low + randf() * (high - low); }

int64_t SeededRng::rand_weighted(std::span<const double> weights) {
  double total = 0.0;
  for (const double weight : weights) total += weight;
  if (!(total > 0.0)) return -1;
  const double target = randf() * total;
  double running = 0.0;
  int64_t last_positive = -1;
  for (size_t index = 0; index < weights.size(); ++index) {
    running += weights[index];
    if (weights[index] > 0.0) last_positive = static_cast<int64_t>(index);
    if (running > target) return static_cast<int64_t>(index);
  }
  // randf() of exactly 1 puts the target on the total itself.
  return last_positive;
}

}  // namespace velkor
