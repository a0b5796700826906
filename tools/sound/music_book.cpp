/*
 * Holds the music tracks as data: four scores written out by hand and a fifth derived from the
 * battle one, gathered in a table that is built on first use and constant from then on. Lookups
 * hand out pointers into that table, so callers need not copy or free a score. A field that a
 * score leaves out keeps its default, and a part left at gain 0 is not played.
 */
#include "music_book.h"

namespace velkor {

namespace {

// Semitones above the tonic for the seven scale degrees. Chords and tunes are written in degrees,
// so the scale sets their colour: on degree 4, HARMONIC_MINOR stacks 7, 11 and 14, a major triad,
// where MINOR gives 7, 10 and 14, a minor one.
constexpr std::array<int, 7> MINOR = {0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> DORIAN = {0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> MIXOLYDIAN = {0, 2, 4, 5, 7, 9, 10};
constexpr std::array<int, 7> HARMONIC_MINOR = {0, 2, 3, 5, 7, 8, 11};

// Chords and masks both wrap: the eight chords go round twice in 16 bars, and the lead's mask
// "....xxxx" rests it in bars 0 to 3 and 8 to 11.
MusicScore menu() {
  MusicScore s{.mode = "menu", .bpm = 76, .bars = 16, .seed = 1101, .tonic = 50, .scale = DORIAN,
               .chords = {0, 5, 3, 4, 0, 5, 6, 4}};
  s.pad = {.gain = 0.55, .wave = Wave::saw, .cutoff = 900, .octave = 3, .attack = 1.2};
  s.bass = {.gain = 0.35, .wave = Wave::triangle, .cutoff = 500, .pattern = "x.......o.......", .length = 7};
  s.lead = {.gain = 0.3, .wave = Wave::sine, .fm_ratio = 2.0, .fm_index = 1.6, .cutoff = 4000, .octave = 5,
            .rhythm = "x.....x.....x...", .bars = "....xxxx", .length = 5};
  s.arp = {.gain = 0.18, .wave = Wave::triangle, .cutoff = 2200, .octave = 4, .pattern = "0.1.2.3.2.1.0.1.",
           .bars = "..xxxxxx"};
  s.drums = {.gain = 0.25, .kick = "x...............", .hat = "........o.......", .bars = "..xx"};
  s.reverb = 0.5;
  return s;
}

MusicScore shop() {
  MusicScore s{.mode = "shop", .bpm = 100, .bars = 16, .seed = 2203, .tonic = 55, .scale = MIXOLYDIAN,
               .chords = {0, 3, 6, 0, 0, 3, 4, 4}};
  s.pad = {.gain = 0.28, .wave = Wave::triangle, .cutoff = 1400, .octave = 4, .attack = 0.3};
  s.bass = {.gain = 0.5, .wave = Wave::triangle, .cutoff = 700, .pattern = "x...o...x...o.+.", .length = 2.5};
  s.lead = {.gain = 0.32, .wave = Wave::triangle, .cutoff = 3500, .octave = 5, .rhythm = "x.x...x.x.x.x...",
            .bars = "xxxx..xx", .length = 1.5};
  s.arp = {.gain = 0.22, .wave = Wave::saw, .cutoff = 1800, .octave = 4, .pattern = "..0.12..0.12..21"};
  s.drums = {.gain = 0.4, .kick = "x.......x.......", .snare = "....o.......o...", .shaker = "x.o.x.o.x.o.x.oo"};
  s.reverb = 0.3;
  return s;
}

// Lists a chord for each of its 24 bars. The lead's mask leaves it bars 4 to 7, 12 to 15 and 20 to
// 23.
MusicScore battle() {
  MusicScore s{.mode = "battle", .bpm = 132, .bars = 24, .seed = 3307, .tonic = 52, .scale = MINOR,
               .chords = {0, 0, 5, 5, 3, 3, 4, 4, 0, 0, 5, 5, 6, 6, 4, 4, 0, 5, 3, 4, 0, 5, 6, 4}};
  s.pad = {.gain = 0.3, .wave = Wave::saw, .cutoff = 1600, .octave = 4, .attack = 0.05};
  s.bass = {.gain = 0.6, .wave = Wave::saw, .cutoff = 800, .pattern = "x.xx.xx.x.xx.x+x", .length = 1.2};
  s.lead = {.gain = 0.3, .wave = Wave::square, .cutoff = 2600, .octave = 5, .rhythm = "x..x..x.x...x.x.",
            .bars = "....xxxx", .length = 2.2};
  s.arp = {.gain = 0.15, .wave = Wave::saw, .cutoff = 3000, .octave = 5, .pattern = "0120012001200121"};
  s.drums = {.gain = 0.55, .kick = "X.....x.X.....x.", .snare = "....X.......X..o", .hat = "x.o.x.o.x.o.x.ox",
             .tom = "..............xo", .bars = "xxxxxxxx"};
  s.reverb = 0.25;
  return s;
}

MusicScore final_battle() {
  MusicScore s{.mode = "final", .bpm = 116, .bars = 20, .seed = 4409, .tonic = 50, .scale = HARMONIC_MINOR,
               .chords = {0, 5, 3, 4, 0, 5, 1, 4, 5, 3, 0, 4, 0, 5, 3, 4, 5, 6, 4, 4}};
  s.pad = {.gain = 0.45, .wave = Wave::saw, .cutoff = 2000, .octave = 3, .attack = 0.5};
  s.bass = {.gain = 0.55, .wave = Wave::saw, .cutoff = 650, .pattern = "x.....x.x.....x.", .length = 3};
  s.lead = {.gain = 0.34, .wave = Wave::saw, .cutoff = 2400, .octave = 5, .rhythm = "x.....x.x...x...",
            .bars = "..xxxxxx", .length = 4};
  s.arp = {.gain = 0.12, .wave = Wave::square, .cutoff = 2200, .octave = 5, .pattern = "0.1.2.1.0.1.2.3.",
           .bars = "xxxx...."};
  s.drums = {.gain = 0.55, .kick = "X.......X.x.....", .snare = "........X.......", .hat = "x...x...x...x...",
             .tom = "X.....x.X...x.x.", .timpani = true};
  s.reverb = 0.45;
  return s;
}

}  // namespace

// Tempo and bars must stay as copied, since they alone fix the loop's length. Resetting a part to
// {} puts its gain at 0, which the renderer skips. The new drums also fall back to the default bar
// mask, so they play in every bar whatever the battle's mask says.
MusicScore MusicBook::pulse_of(const MusicScore& battle) {
  MusicScore s = battle;
  s.mode = "pulse";
  s.seed = battle.seed + 1;
  s.pad = {};
  s.lead = {};
  s.arp = {};
  s.bass = {.gain = 0.55, .wave = Wave::sine, .cutoff = 300, .pattern = "x.x.x.x.x.x.x.x.", .length = 1.0};
  s.drums = {.gain = 0.7, .kick = "X...X...X...X...", .snare = "....x.......x.x.", .hat = "xoxoxoxoxoxoxoXo",
             .tom = "x.....x.......x.", .shaker = "..o...o...o...o."};
  s.reverb = 0.12;
  return s;
}

const std::vector<MusicScore>& MusicBook::scores() {
  static const std::vector<MusicScore> table = [] {
    std::vector<MusicScore> out = {menu(), shop(), battle(), final_battle()};
    // Index 2 must stay the battle score: a track inserted before it would make the pulse follow
    // another tempo.
    out.push_back(pulse_of(out[2]));
    return out;
  }();
  return table;
}

// The match is exact, case included, and an unknown mode gives nullptr.
const MusicScore* MusicBook::find(std::string_view mode) {
  for (const MusicScore& score : scores()) {
    if (score.mode == mode) return &score;
  }
  return nullptr;
}

}  // namespace velkor
