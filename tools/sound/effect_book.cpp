/*
 * Defines the game's short sound effects as data and looks them up by key. Four methods append
 * their groups to one list, which is built on the first request and then kept unchanged for the
 * rest of the program. Each recipe stacks a few layers, typically a pitched body with a noise or
 * crackle transient, and adds settings for the sound as a whole. Layers that belong together are
 * tied only by matching numbers, such as equal start offsets or pitches in a fixed ratio, so a
 * change to one usually calls for the same change in its partners.
 */
#include "effect_book.h"

#include "layer_builder.h"

namespace velkor {

namespace {
using L = LayerBuilder;
}  // namespace

const std::vector<SoundRecipe>& EffectBook::recipes() {
  // The lambda fills a local vector and the static takes the result, so the table is complete
  // before it can be seen, and it is const from then on. Initialisation runs once, even with
  // several threads calling. The order of the four calls is the order of the table.
  static const std::vector<SoundRecipe> table = [] {
    std::vector<SoundRecipe> out;
    add_interface(out);
    add_battle(out);
    add_schools(out);
    add_heroes(out);
    return out;
  }();
  return table;
}

// Scans from the front and returns the first match. Keys must therefore be unique across all four
// groups: a second "hit" added by a later group would never be found.
const SoundRecipe* EffectBook::find(std::string_view key) {
  // Bound by reference, because the address of the table's own element is returned and outlives
  // the call.
  for (const SoundRecipe& recipe : recipes()) {
    if (recipe.key == key) return &recipe;
  }
  // Null tells the caller that no recipe has this key; the comparison is exact, so "freeze" and
  // "frozen" are two different sounds.
  return nullptr;
}

// Interface sounds: short and soft, each recognisable at a glance.
void EffectBook::add_interface(std::vector<SoundRecipe>& out) {
  // Fields must follow the declaration order of SoundRecipe, as C++20 requires of designated
  // initialisers; a field left out, such as reverb here, takes its default. The body drops from
  // 1750 to 1400 Hz, while the noise above 4500 Hz supplies the tick.
  out.push_back({.key = "ui_click",
                 .layers = {L::sine(1750).env(0.0005, 0.025, 0.01).release(0.01).to(1400),
                            L::noise().env(0.0005, 0.006, 0.003).highpass(4500).gain(0.25)},
                 .peak_db = -7});
  // Rises where the click falls. Its peak of -14 dB is the lowest in this method, 7 dB under the
  // click, or a little under half its amplitude.
  out.push_back({.key = "hover",
                 .layers = {L::sine(2500).env(0.004, 0.035, 0.015).to(2900).release(0.02).gain(0.6)},
                 .peak_db = -14});
  // The second tone lies a fifth above the first, 3136 against 2093 Hz, and enters 0.025 s later,
  // so it is heard as a sparkle on the first and not as a separate note.
  out.push_back({.key = "purchase",
                 .layers = {L::sine(2093).env(0.001, 0.16, 0.06).fm(3.5, 2.2, 0.04).repeat(3, 0.055, 1.19, 0.85),
                            L::sine(3136).env(0.001, 0.12, 0.05).fm(2.0, 1.0, 0.05).at(0.025).gain(0.4),
                            L::noise().env(0.001, 0.02, 0.008).highpass(6000).gain(0.15)},
                 .reverb = 0.18, .room = 0.25, .peak_db = -5});
  // The two tones repeat at different spacings, 0.047 and 0.061 s, and step in opposite
  // directions, 1.12 up and 0.94 down, so they interleave and do not run in lockstep. The noise
  // uses the same 5 and 0.047 as the first tone to put a tick on its strikes; change both
  // together.
  out.push_back({.key = "coin_jingle",
                 .layers = {L::sine(2349).env(0.001, 0.14, 0.05).fm(3.5, 2.4, 0.04).repeat(5, 0.047, 1.12, 0.88),
                            L::sine(2794).env(0.001, 0.12, 0.045).fm(3.1, 1.8, 0.04).at(0.02).repeat(4, 0.061, 0.94, 0.85)
                                .gain(0.7),
                            L::noise().env(0.001, 0.015, 0.006).highpass(7000).repeat(5, 0.047).gain(0.12)},
                 .reverb = 0.15, .room = 0.25, .peak_db = -5});
  // The noise band climbs from 700 to 4200 Hz, a factor of six, and the short tone holds back
  // until 0.2 s to mark the end of the rise.
  out.push_back({.key = "refresh",
                 .layers = {L::noise().env(0.09, 0.2, 0.0).release(0.06).bandpass(700, 4200, 1.4),
                            L::sine(1320).env(0.001, 0.05, 0.02).at(0.2).gain(0.35)},
                 .peak_db = -7});
  // Both squares fall by the same ratio, 440 to 196 and 330 to 147 Hz, so the fourth between them
  // (4 to 3) holds from start to end. Changing a single value would bend the interval during the
  // glide.
  out.push_back({.key = "deny",
                 .layers = {L::square(440).env(0.003, 0.22, 0.2).to(196).lowpass(1400, 500).release(0.05),
                            L::square(330).env(0.003, 0.2, 0.2).to(147).lowpass(1000, 400).at(0.01).gain(0.5)},
                 .peak_db = -7});
  // A rising C major chord, C5, E5, G5 and C6, with a note every 0.08 s. The top note has the
  // longest envelope and the strongest modulation, so the run ends on it.
  out.push_back({.key = "level",
                 .layers = {L::sine(523.25).env(0.002, 0.5, 0.35).fm(2.0, 1.4, 0.2),
                            L::sine(659.25).env(0.002, 0.5, 0.35).fm(2.0, 1.4, 0.2).at(0.08),
                            L::sine(783.99).env(0.002, 0.55, 0.35).fm(2.0, 1.4, 0.2).at(0.16),
                            L::sine(1046.5).env(0.002, 0.7, 0.4).fm(2.0, 1.8, 0.25).at(0.24)},
                 .reverb = 0.3, .room = 0.45, .peak_db = -5});
  // Two saws a fifth apart brighten as their lowpass opens from 300 to 6000 Hz. The chime at 0.36
  // s is 1568 Hz, two octaves above the 392 Hz saw; retuning the saws means retuning it too.
  out.push_back({.key = "merge",
                 .layers = {L::saw(392).env(0.3, 0.42, 0.0).lowpass(300, 6000).release(0.2).gain(0.5),
                            L::saw(587.3).env(0.3, 0.42, 0.0).lowpass(300, 6000).release(0.2).gain(0.35),
                            L::sine(1568).env(0.001, 0.1, 0.05).at(0.36).repeat(4, 0.045, 1.12, 0.85).gain(0.6)},
                 .reverb = 0.35, .room = 0.5, .peak_db = -5});
  // A modulation ratio of 1.414 is far from a whole number, which gives inharmonic, bell-like
  // partials. The second layer, a fifth higher, is left unmodulated and so stays a clear pitch.
  out.push_back({.key = "relic",
                 .layers = {L::sine(880).env(0.004, 0.6, 0.3).fm(1.414, 3.0, 0.25).tremolo(7, 0.3),
                            L::sine(1318.5).env(0.05, 0.5, 0.3).vibrato(5.5, 0.006).gain(0.5)},
                 .reverb = 0.45, .room = 0.6, .peak_db = -5});
  // The tone climbs from 2400 to 3600 Hz, a fifth, under a crackle kept above 3200 Hz.
  out.push_back({.key = "freeze",
                 .layers = {L::crackle(320).env(0.005, 0.28, 0.12).highpass(3200),
                            L::sine(2400).env(0.002, 0.35, 0.18).to(3600, 0.1).fm(4.1, 1.5, 0.1).gain(0.5)},
                 .reverb = 0.25, .room = 0.4, .peak_db = -6});
  // Three notes 0.11 s apart, G4, C5 and G5. The low drop from 150 to 55 Hz shares the offset 0.22
  // with the last note, to give it weight.
  out.push_back({.key = "start",
                 .layers = {L::saw(392).env(0.005, 0.1, 0.0).lowpass(2500).release(0.03).gain(0.5),
                            L::saw(523.25).env(0.005, 0.1, 0.0).lowpass(2500).release(0.03).at(0.11).gain(0.5),
                            L::saw(783.99).env(0.005, 0.45, 0.3).lowpass(3200, 1200).release(0.2).at(0.22).gain(0.55),
                            L::sine(150).env(0.001, 0.2, 0.08).to(55).at(0.22)},
                 .reverb = 0.3, .room = 0.5, .peak_db = -4});
  // C5, E5 and G5 come 0.14 s apart, then four layers land together at 0.42 s: the held C6, an E
  // below it, a C7 shimmer and a low thump. A new tempo has to move all four offsets as well as
  // the first notes.
  out.push_back({.key = "victory",
                 .layers = {L::saw(523.25).env(0.005, 0.13).lowpass(3000).release(0.03).gain(0.45),
                            L::saw(659.25).env(0.005, 0.13).lowpass(3000).release(0.03).at(0.14).gain(0.45),
                            L::saw(783.99).env(0.005, 0.13).lowpass(3000).release(0.03).at(0.28).gain(0.45),
                            L::saw(1046.5).env(0.01, 0.9, 0.8).lowpass(3600, 1500).release(0.4).at(0.42).gain(0.5),
                            L::saw(659.25).env(0.02, 0.9, 0.8).lowpass(2400, 1200).release(0.4).at(0.42).gain(0.35),
                            L::sine(2093).env(0.001, 0.8, 0.5).fm(2.0, 1.5, 0.3).at(0.42).gain(0.3),
                            L::sine(160).env(0.001, 0.3, 0.12).to(50).at(0.42)},
                 .reverb = 0.4, .room = 0.6, .peak_db = -3});
  // The counterpart of the victory call: G4, E flat 4 and C4 descend in C minor at 0.3 s steps,
  // more than twice as slow. The last two saws start together at 0.6 s, an octave apart.
  out.push_back({.key = "defeat",
                 .layers = {L::triangle(392).env(0.01, 0.3, 0.3).release(0.1).gain(0.6),
                            L::triangle(311.1).env(0.01, 0.3, 0.3).release(0.1).at(0.3).gain(0.6),
                            L::saw(261.6).env(0.02, 1.1, 0.8).lowpass(1400, 300).release(0.4).at(0.6).gain(0.55),
                            L::saw(130.8).env(0.05, 1.1, 0.9).lowpass(700, 200).release(0.4).at(0.6).gain(0.5)},
                 .reverb = 0.4, .room = 0.6, .peak_db = -3});
  // E5 and then B5, a fifth up, with a quiet trembling layer an octave above the second note.
  out.push_back({.key = "combo_ready",
                 .layers = {L::sine(659.25).env(0.002, 0.3, 0.15).fm(2.0, 2.0, 0.1),
                            L::sine(987.8).env(0.002, 0.45, 0.2).fm(2.0, 2.0, 0.12).at(0.09),
                            L::sine(1975.5).env(0.04, 0.3, 0.2).tremolo(14, 0.5).at(0.1).gain(0.25)},
                 .reverb = 0.3, .room = 0.45, .peak_db = -5});
  // Glides up a fifth, 880 to 1320 Hz; the lowpass at 2600 Hz takes the edge off the square's
  // upper harmonics.
  out.push_back({.key = "combo_switch",
                 .layers = {L::square(880).env(0.002, 0.05, 0.03).to(1320).lowpass(2600).release(0.02).gain(0.6),
                            L::noise().env(0.0005, 0.008, 0.004).highpass(5000).gain(0.3)},
                 .peak_db = -7});
  // A single saw gliding from 210 to 250 Hz through a band at 950 Hz, which stresses its upper
  // harmonics over the fundamental and makes it voice-like.
  out.push_back({.key = "quip",
                 .layers = {L::saw(210).env(0.01, 0.09, 0.0).to(250).vibrato(7, 0.03).bandpass(950, 0.0, 2.2)
                                .release(0.04).repeat(2, 0.13, 1.15, 0.9)},
                 .peak_db = -8});
  // The knock, 180 to 70 Hz with dull noise, comes first; the 0.03 s delay keeps the chime from
  // blurring its attack.
  out.push_back({.key = "seal",
                 .layers = {L::sine(180).env(0.001, 0.16, 0.06).to(70),
                            L::noise().env(0.001, 0.04, 0.02).lowpass(1600).gain(0.6),
                            L::sine(1046.5).env(0.002, 0.4, 0.25).fm(2.0, 1.2, 0.2).at(0.03).gain(0.3)},
                 .reverb = 0.2, .room = 0.4, .peak_db = -5});
}

// Battle accents, critical, light, contact and the further battle keys.
void EffectBook::add_battle(std::vector<SoundRecipe>& out) {
  // Saws at 220 and 329.6 Hz form a fifth over a sine that drops from 110 to 55 Hz, an octave. The
  // lowpass closes from 3200 to 600 Hz, so the sound starts bright and darkens.
  out.push_back({.key = "combo_proc",
                 .layers = {L::saw(220).env(0.003, 0.35, 0.2).lowpass(3200, 600).release(0.1),
                            L::saw(329.6).env(0.003, 0.35, 0.2).lowpass(3200, 600).release(0.1).gain(0.7),
                            L::noise().env(0.001, 0.08, 0.04).lowpass(5000, 800).gain(0.6),
                            L::sine(110).env(0.001, 0.25, 0.1).to(55)},
                 .reverb = 0.3, .room = 0.5, .drive = 0.2, .peak_db = -3});
  // The glitter starts at 2349.3 Hz, an octave above the main tone, and waits 0.05 s so that the
  // main attack is heard first.
  out.push_back({.key = "relic_proc",
                 .layers = {L::sine(1174.7).env(0.002, 0.5, 0.25).fm(2.0, 2.5, 0.15),
                            L::sine(2349.3).env(0.001, 0.08, 0.04).at(0.05).repeat(4, 0.05, 1.06, 0.8).gain(0.4)},
                 .reverb = 0.35, .room = 0.5, .peak_db = -4});
  // Sines at 880 and 884 Hz beat four times a second. The second has gain 0.8, so the troughs sink
  // to 0.2 and never cancel fully. Moving one pitch changes the speed of the beat.
  out.push_back({.key = "tuning_proc",
                 .layers = {L::sine(880).env(0.002, 0.7, 0.45), L::sine(884).env(0.002, 0.7, 0.45).gain(0.8),
                            L::noise().env(0.0005, 0.01, 0.004).bandpass(3000, 0.0, 2.0).gain(0.5)},
                 .reverb = 0.2, .room = 0.4, .peak_db = -5});
  // All three layers sink together: the saw from 180 to 55 Hz, the noise cutoff from 500 to 120 Hz
  // and the sine from 90 to 38 Hz.
  out.push_back({.key = "death",
                 .layers = {L::saw(180).env(0.01, 0.8, 0.6).to(55).lowpass(900, 150).release(0.3),
                            L::noise().env(0.05, 0.6, 0.3).lowpass(500, 120).release(0.3).gain(0.8),
                            L::sine(90).env(0.002, 0.5, 0.3).to(38)},
                 .reverb = 0.45, .room = 0.7, .peak_db = -3});
  // Shares the highest peak of this method, -2 dB, with the critical hit. The quiet saw opens its
  // lowpass from 200 to 2400 Hz while the noise closes, so brightness passes from the blast to the
  // tail.
  out.push_back({.key = "ult",
                 .layers = {L::sine(95).env(0.002, 0.9, 0.4).to(38),
                            L::noise().env(0.003, 0.5, 0.25).lowpass(5000, 280).gain(0.9),
                            L::sine(440).env(0.002, 0.9, 0.5).fm(1.5, 5.0, 0.3).gain(0.5),
                            L::saw(110).env(0.2, 0.6, 0.0).lowpass(200, 2400).release(0.4).gain(0.3)},
                 .reverb = 0.5, .room = 0.8, .drive = 0.3, .peak_db = -2});
  // Splinters above 2200 Hz, an inharmonic ring and a low drop each keep to their own register, so
  // none hides another.
  out.push_back({.key = "break",
                 .layers = {L::crackle(900).env(0.001, 0.3, 0.12).highpass(2200),
                            L::sine(1840).env(0.001, 0.4, 0.15).fm(3.7, 3.0, 0.1).gain(0.5),
                            L::sine(150).env(0.001, 0.18, 0.07).to(60)},
                 .reverb = 0.25, .room = 0.45, .peak_db = -3});
  out.push_back({.key = "cloth",
                 .layers = {L::noise().env(0.025, 0.1, 0.05).bandpass(1300, 2100, 0.8).release(0.04)},
                 .takes = 3, .variation = 0.12, .peak_db = -10});
  // The band sinks from 620 to 420 Hz, as in breathing out. At -11 dB it has the lowest peak in
  // this method.
  out.push_back({.key = "breath",
                 .layers = {L::noise().env(0.14, 0.3, 0.0).bandpass(620, 420, 1.1).release(0.22)},
                 .takes = 2, .variation = 0.08, .peak_db = -11});
  out.push_back({.key = "burn",
                 .layers = {L::crackle(130).env(0.02, 0.45, 0.0).lowpass(5500).release(0.1),
                            L::noise().env(0.08, 0.4, 0.0).lowpass(650).release(0.12).gain(0.4)},
                 .takes = 2, .variation = 0.06, .peak_db = -9});
  // Each blip rises from 300 to 720 Hz, which is what makes it sound like a bubble; a falling
  // glide would read as a drip or a thud.
  out.push_back({.key = "poison",
                 .layers = {L::sine(300).env(0.004, 0.045, 0.02).to(720).repeat(4, 0.075, 1.14, 0.85),
                            L::noise().env(0.05, 0.3, 0.0).lowpass(400).release(0.1).gain(0.25)},
                 .takes = 2, .variation = 0.1, .peak_db = -9});
  // G5, D6 and G6, with first envelope values of 0.09, 0.12 and 0.15 s, so the chord opens from
  // the bottom up. The vibratos at 5 and 5.5 Hz drift apart, which keeps the two lower tones from
  // fusing.
  out.push_back({.key = "heal",
                 .layers = {L::sine(783.99).env(0.09, 0.35, 0.3).vibrato(5, 0.008).release(0.2),
                            L::sine(1174.7).env(0.12, 0.35, 0.3).vibrato(5.5, 0.008).release(0.2).gain(0.6),
                            L::sine(1568).env(0.15, 0.25, 0.2).tremolo(11, 0.6).release(0.2).gain(0.25)},
                 .reverb = 0.4, .room = 0.5, .peak_db = -8});
  // Sets every field used in this table, so it shows their required order: takes, variation,
  // reverb, room, drive, peak_db.
  out.push_back({.key = "crit",
                 .layers = {L::noise().env(0.001, 0.08, 0.035).lowpass(6500, 1200).gain(0.9),
                            L::sine(230).env(0.001, 0.2, 0.07).to(62),
                            L::sine(610).env(0.001, 0.3, 0.12).fm(1.41, 4.0, 0.05).gain(0.45)},
                 .takes = 4, .variation = 0.08, .reverb = 0.15, .room = 0.35, .drive = 0.4, .peak_db = -2});
  // Ring modulation of 1340 Hz by 353 Hz gives 987 and 1693 Hz, neither a multiple of the 520 Hz
  // body, hence the clang.
  out.push_back({.key = "metal",
                 .layers = {L::sine(520).env(0.0005, 0.5, 0.16).fm(1.414, 6.0, 0.07),
                            L::sine(1340).env(0.0005, 0.35, 0.1).ring(353).gain(0.4),
                            L::noise().env(0.0005, 0.01, 0.004).highpass(5000).gain(0.4)},
                 .takes = 4, .variation = 0.1, .reverb = 0.15, .room = 0.35, .peak_db = -4});
  // The band falls from 2600 to 700 Hz, while the dash rises from 800 to 3200 Hz; the direction
  // tells the two whooshes apart.
  out.push_back({.key = "dodge",
                 .layers = {L::noise().env(0.03, 0.12, 0.0).bandpass(2600, 700, 1.6).release(0.05)},
                 .takes = 3, .variation = 0.15, .peak_db = -7});
  out.push_back({.key = "stun",
                 .layers = {L::triangle(1250).env(0.003, 0.08, 0.04).vibrato(9, 0.08).repeat(3, 0.095, 1.2, 0.8),
                            L::sine(150).env(0.001, 0.12, 0.05).to(70)},
                 .reverb = 0.2, .room = 0.4, .peak_db = -5});
  out.push_back({.key = "frozen",
                 .layers = {L::crackle(600).env(0.001, 0.22, 0.1).highpass(3500),
                            L::sine(2200).env(0.001, 0.45, 0.2).fm(3.3, 2.0, 0.15).gain(0.5),
                            L::sine(170).env(0.001, 0.12, 0.05).to(80).gain(0.6)},
                 .reverb = 0.3, .room = 0.4, .peak_db = -4});
  // The low thump sits at 0.15 s, so the rush is heard before the arrival.
  out.push_back({.key = "dash",
                 .layers = {L::noise().env(0.02, 0.17, 0.0).bandpass(800, 3200, 1.2).release(0.04),
                            L::sine(120).env(0.001, 0.07, 0.03).to(70).at(0.15).gain(0.6)},
                 .peak_db = -5});
  out.push_back({.key = "bash",
                 .layers = {L::sine(140).env(0.001, 0.18, 0.07).to(52),
                            L::noise().env(0.001, 0.05, 0.025).lowpass(950).gain(0.8)},
                 .takes = 2, .variation = 0.08, .drive = 0.3, .peak_db = -3});
  // The string sounds at once and the noise follows 0.02 s later, so the release comes before the
  // arrow's flight.
  out.push_back({.key = "bow",
                 .layers = {L::triangle(190).env(0.001, 0.14, 0.06).to(175).lowpass(2500),
                            L::noise().env(0.02, 0.2, 0.0).bandpass(3100, 1500, 1.3).release(0.05).at(0.02).gain(0.6)},
                 .takes = 2, .variation = 0.06, .peak_db = -5});
  // Ring modulation of 110 Hz by 37 Hz gives 73 and 147 Hz, a hollow pair with no simple ratio.
  out.push_back({.key = "void",
                 .layers = {L::sine(110).env(0.03, 0.4, 0.0).ring(37).release(0.15),
                            L::noise().env(0.05, 0.35, 0.0).bandpass(220, 820, 4.0).release(0.15).gain(0.7)},
                 .reverb = 0.4, .room = 0.6, .peak_db = -5});
  out.push_back({.key = "glass",
                 .layers = {L::crackle(1500).env(0.001, 0.26, 0.09).highpass(4200),
                            L::sine(2750).env(0.001, 0.3, 0.12).fm(2.9, 2.0, 0.1).gain(0.4),
                            L::sine(3650).env(0.001, 0.25, 0.1).fm(3.3, 1.5, 0.1).at(0.03).gain(0.3)},
                 .takes = 2, .variation = 0.08, .reverb = 0.2, .room = 0.35, .peak_db = -5});
  // The four footstep recipes share takes = 4 and leave reverb unset. They peak at -9 or -10 dB,
  // well under the blows, so a change of level here should be matched in the other three.
  out.push_back({.key = "step_stone",
                 .layers = {L::noise().env(0.001, 0.05, 0.018).lowpass(1800).gain(0.8),
                            L::sine(125).env(0.001, 0.05, 0.02).to(80)},
                 .takes = 4, .variation = 0.12, .peak_db = -9});
  out.push_back({.key = "step_wood",
                 .layers = {L::sine(320).env(0.001, 0.06, 0.025).to(250),
                            L::noise().env(0.001, 0.03, 0.012).bandpass(900, 0.0, 2.0).gain(0.6)},
                 .takes = 4, .variation = 0.12, .peak_db = -9});
  out.push_back({.key = "step_sand",
                 .layers = {L::noise().env(0.012, 0.08, 0.03).lowpass(3500).release(0.03),
                            L::crackle(400).env(0.005, 0.08, 0.03).highpass(2500).gain(0.4)},
                 .takes = 4, .variation = 0.15, .peak_db = -10});
  // Brittle crackle above 5000 Hz marks the surface, while noise below 1500 Hz keeps some weight
  // in the step.
  out.push_back({.key = "step_ice",
                 .layers = {L::crackle(500).env(0.001, 0.06, 0.025).highpass(5000),
                            L::sine(1800).env(0.001, 0.05, 0.02).gain(0.25),
                            L::noise().env(0.001, 0.03, 0.012).lowpass(1500).gain(0.4)},
                 .takes = 4, .variation = 0.12, .peak_db = -10});
  // A lighter relative of the critical hit: a similar drop and noise burst, but less drive and a
  // peak 2 dB lower.
  out.push_back({.key = "hit",
                 .layers = {L::sine(185).env(0.001, 0.12, 0.045).to(60),
                            L::noise().env(0.001, 0.07, 0.025).lowpass(3200, 800).gain(0.8)},
                 .takes = 4, .variation = 0.1, .drive = 0.25, .peak_db = -4});
  out.push_back({.key = "crackle",
                 .layers = {L::crackle(260).env(0.01, 0.32, 0.0).bandpass(3000, 0.0, 0.8).release(0.08)},
                 .takes = 2, .variation = 0.08, .peak_db = -7});
  // The saw's lowpass opens from 300 to 3200 Hz while the sine climbs a fifth, 660 to 990 Hz, so
  // brightness and pitch build together.
  out.push_back({.key = "cast",
                 .layers = {L::saw(330).env(0.1, 0.25, 0.0).lowpass(300, 3200).release(0.12).gain(0.5),
                            L::sine(660).env(0.08, 0.3, 0.0).to(990).vibrato(6, 0.01).release(0.12).gain(0.5)},
                 .reverb = 0.3, .room = 0.5, .peak_db = -5});
  // The same 660 and 990 Hz as the cast, but sounded together and held, so it reads as a steady
  // fifth.
  out.push_back({.key = "shield",
                 .layers = {L::sine(660).env(0.04, 0.35, 0.25).fm(2.0, 2.0, 0.2),
                            L::sine(990).env(0.05, 0.3, 0.2).tremolo(18, 0.5).gain(0.4)},
                 .reverb = 0.3, .room = 0.45, .peak_db = -5});
  // The tone rises an octave, 220 to 440 Hz, beneath a noise band that climbs from 200 to 2200 Hz.
  out.push_back({.key = "summon",
                 .layers = {L::noise().env(0.3, 0.55, 0.0).bandpass(200, 2200, 1.5).release(0.2),
                            L::sine(220).env(0.2, 0.6, 0.0).to(440).fm(1.5, 1.5).release(0.25).gain(0.5)},
                 .reverb = 0.5, .room = 0.6, .peak_db = -4});
}

}  // namespace velkor
