#pragma once

#include <cstdint>
#include <span>

namespace velkor {

// The seeded generator every rule draws from: PCG32 (XSH RR) with a 64-bit
// state and the fixed odd increment 1442695040888963407. Its exact outputs are
// part of the contract between the server and every client, so nothing here
// may change without changing the golden vectors of its tests.
//
// Seed and state are signed 64-bit numbers on the outside (the run save keeps
// them as such); inside they are the same bits as unsigned.
class SeededRng {
 public:
  static constexpr uint64_t MULTIPLIER = 6364136223846793005ULL;
  static constexpr uint64_t INCREMENT = 1442695040888963407ULL;

  SeededRng() { set_seed(0); }
  explicit SeededRng(int64_t seed) { set_seed(seed); }

  // state = 0, step, state += seed, step.
  void set_seed(int64_t seed);
  int64_t seed() const { return static_cast<int64_t>(_seed); }
  int64_t state() const { return static_cast<int64_t>(_state); }
  void set_state(int64_t state) { _state = static_cast<uint64_t>(state); }
  // Seeds from the system's entropy source.
  void randomize();

  // The next 32 bits. Inline with `randf`: a duel draws on nearly every hit.
  uint32_t randi() {
    const uint64_t old = _state;
    _step();
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
  }
  // The next 32 bits / 4294967295.0: both 0 and 1 can come out.
  double randf() { return static_cast<double>(randi()) / 4294967295.0; }
  // Uniform in [low, high], both included, without bias (rejection on the
  // 32-bit output). The bounds may come in either order.
  int64_t randi_range(int64_t low, int64_t high);
  // low + randf() × (high − low).
  double randf_range(double low, double high);
  // The index at which the running sum of the weights first exceeds
  // randf() × total; −1 when the total is not above 0 (no draw is taken then).
  int64_t rand_weighted(std::span<const double> weights);

 private:
  void _step() { _state = _state * MULTIPLIER + INCREMENT; }
  uint32_t _bounded(uint32_t range);

  uint64_t _seed = 0;
  uint64_t _state = 0;
};

}  // namespace velkor
