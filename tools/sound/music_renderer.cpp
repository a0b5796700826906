/*
 * Turns a score into interleaved stereo by way of three buses: left, right and a mono send that
 * feeds the reverb. Each part is skipped at zero gain; otherwise it works out pitches and start
 * frames through a Grid, writes its notes with wrap-around into buffers of loop length and adds
 * those to the buses. The room runs after the parts because it reads the finished send, and
 * levelling comes last. Random draws are seeded from the score, the bar and the step, so one
 * part's notes do not depend on what another part plays.
 */
#include "music_renderer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/det_math.h"
#include "core/seeded_rng.h"
#include "layer_builder.h"
#include "layer_renderer.h"
#include "room_reverb.h"
#include "signal_ops.h"

namespace velkor {

namespace {

using L = LayerBuilder;
constexpr int STEPS = 16;

// Equal temperament around note 69 at 440 Hz; twelve notes down, 57 gives 220 Hz.
double midi_hz(int note) { return 440.0 * DetMath::pow(2.0, (note - 69) / 12.0); }

// The timing grid of a score: steps land on whole frames spread evenly over
// the loop, so the loop's length is exact however the tempo divides.
class Grid {
 public:
  // Keeps a reference to the score, so the score must outlive the grid.
  explicit Grid(const MusicScore& score)
      : _score(score), _frames(MusicRenderer::loop_frames(score)), _steps(static_cast<int64_t>(score.bars) * STEPS) {}
  // Multiplies before dividing, so rounding never builds up from step to step: 10 frames over 4
  // steps start at 0, 2, 5 and 7.
  int64_t frame(int64_t step) const { return step * _frames / _steps; }
  int64_t steps() const { return _steps; }
  int64_t frames() const { return _frames; }
  // The nominal step, used for note lengths only; start times come from frame(). At 120 bpm it is
  // 0.125 s.
  double step_seconds() const { return 60.0 / _score.bpm / 4.0; }
  // The MIDI note of scale degree `degree` (any integer) in `octave`.
  int note(int degree, int octave) const {
    // The second modulo keeps negative degrees in 0 to 6, and the shift carries the octave. Degree
    // -1 wraps to 6 with shift -1: in the default scale with tonic 57 and octave 5 that is 12 * 5
    // + 9 + 10 = 79, a whole tone below degree 0 at 81. Only the tonic's pitch class counts, as
    // the octave comes from the part.
    const int wrapped = ((degree % 7) + 7) % 7;
    const int shift = (degree - wrapped) / 7;
    return 12 * (octave + 1 + shift) + (_score.tonic % 12) + _score.scale[static_cast<size_t>(wrapped)];
  }
  int chord_root(int bar) const { return _score.chords[static_cast<size_t>(bar) % _score.chords.size()]; }

 private:
  const MusicScore& _score;
  int64_t _frames;
  int64_t _steps;
};

// Patterns repeat at their own length, and an empty one is all rests. The index must not be
// negative.
char at(std::string_view pattern, int64_t index) {
  if (pattern.empty()) return '.';
  return pattern[static_cast<size_t>(index) % pattern.size()];
}

// Unlike an empty pattern, an empty mask means the part plays in every bar.
bool bar_on(std::string_view mask, int bar) { return mask.empty() || at(mask, bar) != '.'; }

double hit_gain(char c) { return c == 'X' ? 1.0 : (c == 'x' ? 0.7 : (c == 'o' ? 0.4 : 0.0)); }

// Adds a mono part into the two sides and the room's send.
void mix(const std::vector<float>& part, double pan, double send, std::vector<float>& left,
         std::vector<float>& right, std::vector<float>& room) {
  // Equal-power panning: the squares of the two gains add up to 1, so a part keeps its loudness
  // wherever it sits. Centre gives 0.707 a side. Pan must stay within -1 to 1, or a square root
  // goes negative. The send ignores pan.
  const double l = std::sqrt(0.5 * (1.0 - pan));
  const double r = std::sqrt(0.5 * (1.0 + pan));
  for (size_t i = 0; i < part.size(); ++i) {
    left[i] += static_cast<float>(part[i] * l);
    right[i] += static_cast<float>(part[i] * r);
    room[i] += static_cast<float>(part[i] * send);
  }
}

void place(const ToneLayer& layer, int64_t frame, double gain, uint64_t seed, std::vector<float>& out) {
  LayerRenderer::Placement where;
  where.offset = frame;
  where.gain = gain;
  where.seed = seed;
  where.wrap = true;
  LayerRenderer::add(layer, where, out);
}

}  // namespace

// Four beats to a bar, rounded once for the whole loop: 16 bars at 120 bpm last 32 s. Scores with
// equal bars and bpm therefore get exactly equal lengths.
int64_t MusicRenderer::loop_frames(const MusicScore& score) {
  return static_cast<int64_t>(std::llround(score.bars * 4.0 * 60.0 / score.bpm * SignalOps::RATE));
}

std::vector<float> MusicRenderer::render(const MusicScore& score) {
  const auto frames = static_cast<size_t>(loop_frames(score));
  Buses buses{std::vector<float>(frames, 0.0f), std::vector<float>(frames, 0.0f), std::vector<float>(frames, 0.0f)};
  render_pad(score, buses);
  render_bass(score, buses);
  render_lead(score, buses);
  render_arp(score, buses);
  render_drums(score, buses);
  add_room(score, buses);

  std::vector<float> stereo(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    stereo[2 * i] = buses.left[i];
    stereo[2 * i + 1] = buses.right[i];
  }
  // A gentle limiter on the whole mix, then the peak a little under full scale,
  // leaving room for the codec's overshoot.
  SignalOps::normalize(stereo, 0.0);
  // Levelling first makes the drive into the clipper the same for every score, however many parts
  // add up. The clipper can lower the peak, hence the second normalize.
  for (float& s : stereo) s = static_cast<float>(SignalOps::soft_clip(s * 1.25) / 1.25);
  SignalOps::normalize(stereo, score.peak_db);
  return stereo;
}

// Holds a triad through each bar, built from every other scale degree: root, root + 2 and root +
// 4. It fills the two sides itself instead of calling mix(), because they carry different signals:
// the right voice is tuned 0.4 % higher, about 7 cents, which widens the chord.
void MusicRenderer::render_pad(const MusicScore& score, Buses& buses) {
  if (score.pad.gain <= 0.0) return;
  const Grid grid(score);
  const double bar = grid.step_seconds() * STEPS;
  std::vector<float> left(buses.left.size(), 0.0f), right(buses.left.size(), 0.0f);
  for (int b = 0; b < score.bars; ++b) {
    const int root = grid.chord_root(b);
    for (int tone = 0; tone < 3; ++tone) {
      const double hz = midi_hz(grid.note(root + 2 * tone, score.pad.octave));
      const ToneLayer voice = L::wave(score.pad.wave, hz)
                                  .env(score.pad.attack, bar, 0.0)
                                  .lowpass(score.pad.cutoff)
                                  .vibrato(0.3 + 0.1 * tone, 0.002)
                                  .release(0.6)
                                  .gain(score.pad.gain / 3.0);
      // Three seeds per bar, so no two voices on the left share one.
      const uint64_t seed = score.seed * 131 + static_cast<uint64_t>(b * 3 + tone);
      ToneLayer detuned = voice;
      detuned.freq *= 1.004;
      place(voice, grid.frame(b * STEPS), 1.0, seed, left);
      place(detuned, grid.frame(b * STEPS), 1.0, seed + 7, right);
    }
  }
  for (size_t i = 0; i < left.size(); ++i) {
    buses.left[i] += left[i];
    buses.right[i] += right[i];
    buses.send[i] += 0.5f * (left[i] + right[i]) * 0.6f;
  }
}

void MusicRenderer::render_bass(const MusicScore& score, Buses& buses) {
  if (score.bass.gain <= 0.0) return;
  const Grid grid(score);
  std::vector<float> part(buses.left.size(), 0.0f);
  for (int64_t s = 0; s < grid.steps(); ++s) {
    const char c = at(score.bass.pattern, s);
    if (c == '.') continue;
    const int root = grid.chord_root(static_cast<int>(s / STEPS));
    // Intervals are counted in scale degrees, so they follow the key. Under battle()'s chord 5 the
    // root is note 48, "o" is degree 9, note 55, and "+" is note 60.
    const int degree = c == 'o' ? root + 4 : (c == '+' ? root + 7 : root);
    const double hz = midi_hz(grid.note(degree, 2));
    const ToneLayer note = L::wave(score.bass.wave, hz)
                               .env(0.004, grid.step_seconds() * score.bass.length, 0.35)
                               .sustain(0.4)
                               .lowpass(score.bass.cutoff * 2.5, score.bass.cutoff)
                               .release(0.05);
    place(note, grid.frame(s), score.bass.gain, score.seed + static_cast<uint64_t>(s), part);
  }
  mix(part, 0.0, 0.05, buses.left, buses.right, buses.send);
}

void MusicRenderer::render_lead(const MusicScore& score, Buses& buses) {
  if (score.lead.gain <= 0.0) return;
  const Grid grid(score);
  std::vector<float> part(buses.left.size(), 0.0f);
  constexpr int PHRASE_BARS = 4;
  // The parity of the block picks one of two walks, so phrases 0, 2 and 4 share their draws, as do
  // 1, 3 and 5. Masked bars and rests draw nothing: changing the rhythm or the mask shifts the
  // draws of later notes in the phrase.
  for (int block = 0; block * PHRASE_BARS < score.bars; ++block) {
    // The same walk every phrase, bent onto each phrase's chords: the tune
    // comes back recognisably without repeating note for note.
    SeededRng walk(static_cast<int64_t>(score.seed * 977 + static_cast<uint64_t>(block % 2)));
    int degree = 2;
    for (int b = block * PHRASE_BARS; b < std::min(score.bars, (block + 1) * PHRASE_BARS); ++b) {
      if (!bar_on(score.lead.bars, b)) continue;
      const int root = grid.chord_root(b);
      for (int step = 0; step < STEPS; ++step) {
        if (at(score.lead.rhythm, step) == '.') continue;
        // Moves at most two degrees per note and turns back at the ends of the range -2 to 8.
        degree = std::clamp(degree + static_cast<int>(walk.randi_range(-2, 2)), -2, 8);
        if (step % 4 == 0) {
          // strong beats land on a tone of the bar's chord
          const int offset = ((degree - root) % 7 + 7) % 7;
          // Even offsets stay: root, third, fifth and seventh. Offset 1 drops to the root, 3 rises
          // to the fifth and 5 to the seventh. This follows the clamp, so the degree may briefly
          // reach -3 or 9; the next note's clamp brings it back.
          if (offset % 2 == 1) degree += offset == 1 ? -1 : 1;
        }
        const double hz = midi_hz(grid.note(degree, score.lead.octave));
        const ToneLayer note = L::wave(score.lead.wave, hz)
                                   .env(0.01, grid.step_seconds() * score.lead.length, 0.5)
                                   .sustain(0.55)
                                   .fm(score.lead.fm_ratio, score.lead.fm_index, 0.3)
                                   .lowpass(score.lead.cutoff)
                                   .vibrato(5.2, 0.006)
                                   .release(0.12);
        const int64_t s = static_cast<int64_t>(b) * STEPS + step;
        place(note, grid.frame(s), score.lead.gain, score.seed + static_cast<uint64_t>(s), part);
      }
    }
  }
  mix(part, 0.15, 0.45, buses.left, buses.right, buses.send);
}

void MusicRenderer::render_arp(const MusicScore& score, Buses& buses) {
  if (score.arp.gain <= 0.0) return;
  const Grid grid(score);
  std::vector<float> part(buses.left.size(), 0.0f);
  for (int64_t s = 0; s < grid.steps(); ++s) {
    const int bar = static_cast<int>(s / STEPS);
    const char c = at(score.arp.pattern, s % STEPS);
    // Any character outside "0" to "3" is a rest. The pattern restarts with each bar, whereas the
    // bass pattern runs on across bar lines if it is not 16 steps long.
    if (c < '0' || c > '3' || !bar_on(score.arp.bars, bar)) continue;
    const int tone = c - '0';
    const int degree = grid.chord_root(bar) + (tone == 3 ? 7 : 2 * tone);
    const ToneLayer note = L::wave(score.arp.wave, midi_hz(grid.note(degree, score.arp.octave)))
                               .env(0.002, grid.step_seconds() * 0.9, 0.09)
                               .lowpass(score.arp.cutoff, score.arp.cutoff * 0.4)
                               .release(0.05);
    place(note, grid.frame(s), score.arp.gain, score.seed + static_cast<uint64_t>(s), part);
  }
  mix(part, -0.3, 0.35, buses.left, buses.right, buses.send);
}

void MusicRenderer::render_drums(const MusicScore& score, Buses& buses) {
  if (score.drums.gain <= 0.0) return;
  const Grid grid(score);
  const auto& d = score.drums;
  const ToneLayer kick = L::sine(150).env(0.001, 0.25, 0.08).to(46, 0.09);
  const std::vector<ToneLayer> snare = {L::noise().env(0.001, 0.16, 0.05).bandpass(1900, 0.0, 0.8),
                                        L::triangle(195).env(0.001, 0.08, 0.04).to(160).gain(0.5)};
  const ToneLayer hat = L::noise().env(0.0005, 0.04, 0.014).highpass(7500).gain(0.5);
  const ToneLayer open_hat = L::noise().env(0.0005, 0.12, 0.06).highpass(7000).gain(0.5);
  const std::vector<ToneLayer> tom =
      d.timpani ? std::vector<ToneLayer>{L::sine(98).env(0.002, 0.7, 0.3).to(92), 
                                         L::noise().env(0.002, 0.1, 0.05).lowpass(900).gain(0.4)}
                : std::vector<ToneLayer>{L::sine(120).env(0.001, 0.25, 0.1).to(80)};
  const ToneLayer shaker = L::noise().env(0.012, 0.05, 0.02).bandpass(5200, 0.0, 1.0).gain(0.45);

  // Two buffers because the hat and shaker are panned and sent to the room differently from the
  // kick, snare and tom.
  std::vector<float> part(buses.left.size(), 0.0f);
  std::vector<float> tops(buses.left.size(), 0.0f);
  for (int64_t s = 0; s < grid.steps(); ++s) {
    const int bar = static_cast<int>(s / STEPS);
    if (!bar_on(d.bars, bar)) continue;
    const int64_t step = s % STEPS;
    const int64_t frame = grid.frame(s);
    // The step is part of the seed, so successive hits of one noise drum draw different noise.
    const uint64_t seed = score.seed * 31 + static_cast<uint64_t>(s);
    if (const double g = hit_gain(at(d.kick, step)); g > 0.0) place(kick, frame, g, seed, part);
    if (const double g = hit_gain(at(d.snare, step)); g > 0.0) {
      for (const ToneLayer& layer : snare) place(layer, frame, g * 0.8, seed + 1, part);
    }
    // For the hat, "X" picks another sound, the open hat, as well as full gain.
    if (const char c = at(d.hat, step); c != '.') place(c == 'X' ? open_hat : hat, frame, hit_gain(c), seed + 2, tops);
    if (const double g = hit_gain(at(d.tom, step)); g > 0.0) {
      for (const ToneLayer& layer : tom) place(layer, frame, g * 0.8, seed + 3, part);
    }
    if (const double g = hit_gain(at(d.shaker, step)); g > 0.0) place(shaker, frame, g, seed + 4, tops);
  }
  SignalOps::scale(part, d.gain);
  SignalOps::scale(tops, d.gain);
  mix(part, 0.0, 0.12, buses.left, buses.right, buses.send);
  mix(tops, 0.25, 0.08, buses.left, buses.right, buses.send);
}

void MusicRenderer::add_room(const MusicScore& score, Buses& buses) {
  if (score.reverb <= 0.0) return;
  // Both rooms hear the same mono send; the different spread gives them unequal delay lengths, so
  // the tails differ between the sides.
  RoomReverb left_room(0.75, 0.4, 0);
  RoomReverb right_room(0.75, 0.4, 23);
  const size_t frames = buses.send.size();
  // The first pass only fills the rooms with the loop's end, so that the
  // second one starts as the loop would sound coming round again.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < frames; ++i) {
      const double in = buses.send[i];
      const double l = left_room.process(in);
      const double r = right_room.process(in);
      if (pass == 1) {
        buses.left[i] += static_cast<float>(l * score.reverb);
        buses.right[i] += static_cast<float>(r * score.reverb);
      }
    }
  }
}

}  // namespace velkor
