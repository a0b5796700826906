// The casters' cloth repairs, fitted to the pictures: fills of flat cloth
// and copies of nearby cloth (moved, or mirrored from the other side of the
// body) laid behind the torso where the moving arms leave it open; and the
// overlays laid over the arms to hide where they meet the body.

#include "arena/hand_pose.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Vec2;
using Repair = HandPose::Repair;

// Leaves the patch key empty, which is how _repair tells a fill from a copy. The opaque alpha is
// appended to the colour: 0x432946 becomes 0x432946ff. The span only views the points, so the
// tables below must outlive it.
constexpr Repair fill(std::span<const double> points, unsigned rgb) {
  return Repair{{}, points, Color::hex((rgb << 8) | 0xffu), {}, {}, 0.0, {1, 1}};
}
// Moves cloth so that pivot lands on dest; a negative x in scale mirrors it. Points and colour
// stay empty because _repair does not read them for a named patch.
constexpr Repair patch(std::string_view key, Vec2 pivot, Vec2 dest, double angle = 0.0, Vec2 scale = {1, 1}) {
  return Repair{key, {}, Color(), pivot, dest, angle, scale};
}

// Outlines are x and y pairs walked in order around the shape, five points here. _seam ignores
// anything past 16 points, or 32 numbers.
constexpr double AUREA_CLOTH[] = {96, 112, 124, 108, 130, 150, 104, 170, 86, 150};
constexpr double VOLT_CHEST[] = {176, 98, 204, 92, 226, 112, 222, 138, 192, 136};
constexpr double VOLT_BELT[] = {96, 168, 140, 166, 142, 186, 98, 188};
constexpr double VOLT_BACK[] = {88, 108, 112, 104, 116, 150, 90, 156};
constexpr double ORIN_CLOTH[] = {100, 100, 130, 100, 132, 150, 96, 156, 88, 128};
constexpr double SOLAN_CLOAK[] = {73, 110, 101, 94, 117, 127, 116, 169, 88, 181, 64, 174};
constexpr double SOLAN_CHEST[] = {181, 79, 207, 69, 219, 75, 208, 109, 203, 149, 187, 154};
constexpr double RUNE_FRONT[] = {206, 104, 240, 108, 254, 150, 236, 170, 210, 150};
constexpr double RUNE_BACK[] = {100, 110, 132, 112, 134, 150, 104, 160};
constexpr double BRAN_FRONT[] = {92, 92, 124, 94, 126, 140, 96, 150, 80, 120};
constexpr double BRAN_BACK[] = {190, 98, 222, 102, 232, 150, 210, 178, 192, 150};
constexpr double BOMBUR_CLOTH[] = {24, 110, 50, 106, 70, 150, 60, 176, 30, 160};

constexpr Repair NYXAR[] = {patch("+shadow", {150, 128}, {168, 120}, 0.06, {1.5, 1.04})};
constexpr Repair NIMA[] = {patch("+sprig", {140, 96}, {176, 100}, -0.12, {1.1, 1.2})};
constexpr Repair SAIRA[] = {patch("+trim", {150, 150}, {178, 130}, 0.18, {1.2, 1})};
constexpr Repair LYRA[] = {patch("+accent", {150, 120}, {176, 106}, -0.1, {1.3, 1.2}),
                           patch("+sash", {150, 160}, {170, 140}, 0.22, {1.1, 1.4})};
constexpr Repair AUREA[] = {fill(AUREA_CLOTH, 0x432946)};
// The knee moves from x 206 to 94, both 56 away from x 150, so its mirrored copy lands at the
// matching place on the other side. The belt crosses the same way, from 118 to 182, and is widened
// by 1.1.
constexpr Repair VOLT[] = {fill(VOLT_CHEST, 0x213445), patch("+knee", {206, 236}, {94, 236}, 0.04, {-1, 1}),
                           fill(VOLT_BELT, 0x6b2835), patch("+belt", {118, 176}, {182, 172}, 0.0, {-1.1, 1}),
                           fill(VOLT_BACK, 0x344769)};
constexpr Repair ORIN[] = {fill(ORIN_CLOTH, 0x0f172d),
                           patch("+armor", {186, 128}, {112, 124}, -0.05, {-1, 1.1}),
                           patch("+knee", {110, 238}, {190, 236}, 0.03, {-1, 1}),
                           patch("+skirt", {190, 196}, {110, 192}, 0.0, {-1.05, 1}),
                           patch("+edge", {176, 174}, {122, 170}, 0.1, {-1, 1}),
                           patch("+cord", {184, 152}, {116, 148}, -0.08, {-1, 1})};
// The cloak fill goes down before the copies and the chest fill after them, so moving the last
// step to the front would change what it covers.
constexpr Repair SOLAN[] = {fill(SOLAN_CLOAK, 0x8f4826),
                            patch("+cape", {61, 155}, {84, 150}, 0.02, {1.38, 1.08}),
                            patch("+velvet", {114, 119}, {94, 119}, -0.18, {1.34, 1}),
                            patch("+panel", {94, 185}, {91, 180}, 0.17, {1.65, 2.3}),
                            patch("+fold", {66, 196}, {202, 159}, 0.02, {-1, 1}),
                            fill(SOLAN_CHEST, 0x64351e)};
constexpr Repair RUNE[] = {fill(RUNE_FRONT, 0x292824), patch("+knee", {96, 250}, {206, 246}, 0.02, {-1, 1}),
                           fill(RUNE_BACK, 0x444239), patch("+shoulder", {222, 116}, {116, 116}, -0.1, {-1, 1})};
constexpr Repair BRAN[] = {fill(BRAN_FRONT, 0x382523),
                           fill(BRAN_BACK, 0x512d1d),
                           patch("+biceps", {200, 118}, {212, 128}, 0.14, {1.2, 1.3}),
                           patch("+waist", {176, 166}, {124, 166}, 0.0, {-1, 1}),
                           patch("+chest", {186, 124}, {114, 124}, 0.05, {-1, 1}),
                           patch("+trim", {190, 150}, {110, 150}, -0.04, {-1, 1}),
                           patch("+knee", {108, 246}, {192, 244}, 0.0, {-1, 1})};
// "+bracer" is used twice from the same pivot: mirrored to (60, 160), then unmirrored at 0.9 of
// its size to (240, 142).
constexpr Repair BOMBUR[] = {fill(BOMBUR_CLOTH, 0x522f1a),
                             patch("+apron", {150, 210}, {120, 200}, 0.1, {1.4, 1.2}),
                             patch("+sleeve", {230, 130}, {52, 132}, 0.05, {-1.2, 1.3}),
                             patch("+bracer", {250, 150}, {60, 160}, -0.12, {-1, 1}),
                             patch("+cuff", {64, 160}, {66, 150}, 0.08, {1.1, 1}),
                             patch("+bracer", {250, 150}, {240, 142}, 0.2, {0.9, 0.9}),
                             patch("+strap", {120, 130}, {60, 140}, 1.01, {1, 1.6}),
                             patch("+waist", {150, 178}, {60, 184}, -0.1, {0.8, 1}),
                             patch("+leather", {160, 170}, {70, 128}, 0.12, {1.3, 1.8})};

}  // namespace

// _repair reads on after a match, so a second row for a hero would add to the first. A hero
// without a row gets no repairs.
const std::array<HandPose::Repairs, 11> HandPose::REPAIRS = {{
    {"nyxar", NYXAR},
    {"nima", NIMA},
    {"saira", SAIRA},
    {"lyra", LYRA},
    {"aurea", AUREA},
    {"volt", VOLT},
    {"orin", ORIN},
    {"solan", SOLAN},
    {"rune", RUNE},
    {"bran", BRAN},
    {"bombur", BOMBUR},
}};

// Two slots per hero, of which an empty one is skipped. Rune fills both and gets the shoulder
// before the rim.
const std::array<HandPose::Overlays, 5> HandPose::OVERLAYS = {{
    {"nyxar", {"+rim", {}}},
    {"orin", {"+rim", {}}},
    {"bran", {"+shoulder", {}}},
    {"rune", {"+shoulder", "+rim"}},
    {"volt", {"+cuff", {}}},
}};

}  // namespace velkor
