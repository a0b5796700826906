/*
 * Holds a fixed table of nine ambience loops, one for the menu and eight for the arena stages, and
 * hands them out whole or by name. The table is built on the first request and never changes
 * afterwards, so both lookups share one copy and the addresses they give stay good until the
 * program ends. An entry is only a description: beds, drones and scattered events with their
 * levels and one seed, which AmbienceRenderer turns into samples. Whatever an entry leaves out
 * falls back to the defaults in AmbienceRecipe, which here always includes the loop length and the
 * peak level.
 */
#include "ambience_book.h"

#include "layer_builder.h"

namespace velkor {

namespace {

using L = LayerBuilder;
using F = FilterKind;

// Entries use C++20 designated initialisers, so fields must keep the order in which AmbienceRecipe
// declares them; swapping beds and drones does not compile. None sets seconds or peak_db, so every
// loop lasts 24 s and is levelled to -8 dB, and a new default there changes all nine. The renderer
// counts up from the seed, one step per bed and per scatter: air_1 starts at 9200 and uses 9201 to
// 9204. The gaps of about a hundred keep two loops from drawing the same noise.
std::vector<AmbienceRecipe> build() {
  std::vector<AmbienceRecipe> out;
  // The first bed has depth 0.5 and sweep 0.3, so at its quietest it plays at half level with the
  // cutoff down from 520 to 442 Hz. Its three swells take 8 s each and the second bed's two take
  // 12 s, so the pair lines up again only at the loop's start. With pitch_spread 0.0 the six
  // events share one pitch, and gain_spread 0.6 lets each drop to as little as 0.4 of its gain.
  out.push_back({.name = "air_menu", .seed = 9001,
                 .beds = {{.cutoff = 520, .gain = 0.7, .swells = 3, .depth = 0.5, .sweep = 0.3},
                          {.filter = F::bandpass, .cutoff = 1800, .q = 0.6, .gain = 0.12, .swells = 2, .depth = 0.7}},
                 .drones = {{.freq = 110, .gain = 0.12, .swells = 2}, {.freq = 165, .gain = 0.07, .swells = 3}},
                 .events = {{.event = L::sine(1318.5).env(0.002, 1.2, 0.6).fm(2.0, 1.2, 0.4).gain(0.35), .count = 6,
                             .pitch_spread = 0.0, .gain_spread = 0.6}},
                 .reverb = 0.5});
  // 0: the tidal cliff: surf, wind and glints on the water
  out.push_back({.name = "air_0", .seed = 9100,
                 .beds = {{.cutoff = 650, .gain = 1.0, .swells = 5, .depth = 0.85, .sweep = 0.7},
                          {.filter = F::bandpass, .cutoff = 1500, .q = 0.7, .gain = 0.3, .swells = 2, .depth = 0.6}},
                 .events = {{.event = L::sine(2600).env(0.002, 0.15, 0.06).fm(2.5, 1.0).gain(0.3), .count = 12,
                             .pitch_spread = 0.25}},
                 .reverb = 0.3});
  // 1: the foundry at dawn: a furnace's rumble, its roar, sparks and far anvils
  out.push_back({.name = "air_1", .seed = 9200,
                 .beds = {{.cutoff = 170, .gain = 1.0, .swells = 3, .depth = 0.4},
                          {.filter = F::bandpass, .cutoff = 600, .q = 0.8, .gain = 0.4, .swells = 4, .depth = 0.5,
                           .sweep = 0.3}},
                 .drones = {{.wave = Wave::saw, .freq = 55, .gain = 0.12, .cutoff = 220, .swells = 2}},
                 .events = {{.event = L::crackle(400).env(0.002, 0.12, 0.05).highpass(2500).gain(0.6), .count = 30,
                             .pitch_spread = 0.0},
                            {.event = L::sine(1200).env(0.0005, 0.5, 0.15).fm(1.414, 5.0, 0.05).gain(0.3), .count = 7,
                             .pitch_spread = 0.1, .gain_spread = 0.7}},
                 .reverb = 0.35});
  // 2: the garden of mirror ice: thin air, a chill wind and glass tinkling
  out.push_back({.name = "air_2", .seed = 9300,
                 .beds = {{.filter = F::highpass, .cutoff = 5000, .gain = 0.18, .swells = 2, .depth = 0.5},
                          {.filter = F::bandpass, .cutoff = 900, .q = 0.9, .gain = 0.45, .swells = 3, .depth = 0.7,
                           .sweep = 0.4}},
                 .drones = {{.freq = 880, .gain = 0.04, .swells = 3}, {.freq = 884, .gain = 0.04, .swells = 2}},
                 .events = {{.event = L::sine(3400).env(0.001, 0.35, 0.14).fm(3.3, 1.6, 0.1).gain(0.4), .count = 20,
                             .pitch_spread = 0.25}},
                 .reverb = 0.5});
  // 3: the star archive: a deep hum, air between the shelves, twinkles, pages
  out.push_back({.name = "air_3", .seed = 9400,
                 .beds = {{.filter = F::bandpass, .cutoff = 2500, .q = 0.5, .gain = 0.2, .swells = 2, .depth = 0.6}},
                 .drones = {{.freq = 73.4, .gain = 0.12, .swells = 1},
                            {.freq = 110, .gain = 0.12, .swells = 2},
                            {.wave = Wave::triangle, .freq = 220, .gain = 0.05, .cutoff = 900, .swells = 3}},
                 .events = {{.event = L::sine(2400).env(0.002, 0.6, 0.3).fm(2.0, 1.5, 0.2).gain(0.4), .count = 16,
                             .pitch_spread = 0.3},
                            {.event = L::noise().env(0.03, 0.18).bandpass(2200, 3200, 1.0).release(0.05), .count = 5,
                             .pitch_spread = 0.1, .gain_spread = 0.4}},
                 .reverb = 0.55});
  // 4: the firefly grove: night air, leaves, crickets and soft glows
  out.push_back({.name = "air_4", .seed = 9500,
                 .beds = {{.cutoff = 400, .gain = 0.45, .swells = 2, .depth = 0.4},
                          {.filter = F::bandpass, .cutoff = 2500, .q = 0.6, .gain = 0.22, .swells = 4, .depth = 0.8}},
                 .events = {{.event = L::sine(4300).env(0.004, 0.05, 0.0).tremolo(45, 0.9).release(0.02)
                                          .repeat(3, 0.09, 1.0, 0.9).gain(0.35),
                             .count = 18, .pitch_spread = 0.05},
                            {.event = L::sine(660).env(0.3, 0.6, 0.0).release(0.5).gain(0.4), .count = 5, .pitch_spread = 0.2,
                             .gain_spread = 0.6}},
                 .reverb = 0.35});
  // 5: the dunes of singing glass: wind over sand and a glassy choir
  out.push_back({.name = "air_5", .seed = 9600,
                 .beds = {{.filter = F::bandpass, .cutoff = 1200, .q = 1.5, .gain = 0.7, .swells = 3, .depth = 0.7,
                           .sweep = 0.5},
                          {.filter = F::highpass, .cutoff = 4000, .gain = 0.15, .swells = 5, .depth = 0.8}},
                 .drones = {{.freq = 660, .gain = 0.1, .swells = 3},
                            {.freq = 990, .gain = 0.075, .swells = 2},
                            {.freq = 1320, .gain = 0.05, .swells = 5}},
                 .reverb = 0.45});
  // 6: the misty shipyards: rain, lapping water, creaking wood, a far horn
  out.push_back({.name = "air_6", .seed = 9700,
                 .beds = {{.filter = F::highpass, .cutoff = 3000, .gain = 0.3, .swells = 2, .depth = 0.3},
                          {.cutoff = 420, .gain = 0.7, .swells = 7, .depth = 0.8, .sweep = 0.4}},
                 .events = {{.event = L::sine(2400).env(0.001, 0.025, 0.01).to(3200).gain(0.25), .count = 60,
                             .pitch_spread = 0.3},
                            {.event = L::saw(95).env(0.05, 0.5).jitter(0.06, 12).bandpass(600, 0.0, 3.0).release(0.1).gain(0.5),
                             .count = 6, .pitch_spread = 0.2},
                            {.event = L::saw(73.4).env(0.4, 1.8).lowpass(320).release(0.8).gain(0.3), .count = 2,
                             .pitch_spread = 0.0, .gain_spread = 0.2}},
                 .reverb = 0.45});
  // 7: the theatre of the last moon: a hall's air, a murmuring crowd, low strings
  out.push_back({.name = "air_7", .seed = 9800,
                 .beds = {{.cutoff = 800, .gain = 0.5, .swells = 2, .depth = 0.3},
                          {.filter = F::bandpass, .cutoff = 420, .q = 1.2, .gain = 0.35, .swells = 5, .depth = 0.5,
                           .sweep = 0.3}},
                 .drones = {{.wave = Wave::saw, .freq = 98, .gain = 0.08, .cutoff = 600, .swells = 2},
                            {.wave = Wave::triangle, .freq = 146.8, .gain = 0.07, .cutoff = 800, .swells = 3}},
                 .events = {{.event = L::sine(92).env(0.002, 0.8, 0.3).to(86).gain(0.5), .count = 5, .pitch_spread = 0.0,
                             .gain_spread = 0.5}},
                 .reverb = 0.55});
  return out;
}

}  // namespace

const std::vector<AmbienceRecipe>& AmbienceBook::recipes() {
  // A function-local static is initialised exactly once, on the first call, even when several
  // threads arrive together. The vector is const, so its elements never move; find relies on that
  // when it returns an address.
  static const std::vector<AmbienceRecipe> table = build();
  return table;
}

// Compares whole names, case included: "air_0" is found, "0" and "Air_0" are not.
const AmbienceRecipe* AmbienceBook::find(std::string_view name) {
  // The loop variable must stay a reference, since a copy would leave the returned pointer
  // dangling.
  for (const AmbienceRecipe& recipe : recipes()) {
    if (recipe.name == name) return &recipe;
  }
  // An unknown name gives null, so the caller has to test the result before using it.
  return nullptr;
}

}  // namespace velkor
