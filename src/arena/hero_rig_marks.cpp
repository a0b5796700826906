// The joint rows and belt heights every hero picture is drawn to: these
// numbers are the contract the pictures follow (the figure guides print them
// over the art square), so a picture and its row change together.

#include <algorithm>
#include <array>
#include <utility>

#include "arena/hero_rig.h"

namespace velkor {

// head, back wrist, front wrist, back sole, front sole, prop tip, sidestep weight
const HeroTable<13> HeroRig::MARKS = {{{
    {"ignis", {150, 78, 56, 141, 230, 136, 68, 295, 205, 286, 256, 57, 0.78}},
    {"slyva", {158, 52, 92, 138, 236, 142, 84, 292, 208, 290, 262, 96, 1.12}},
    {"morwen", {147, 62, 62, 150, 226, 128, 72, 294, 200, 288, 244, 48, 0.74}},
    {"kage", {166, 58, 80, 150, 244, 120, 76, 291, 214, 287, 280, 70, 0.66}},
    {"aurea", {151, 70, 96, 160, 226, 150, 92, 293, 204, 290, 238, 120, 1.04}},
    {"volt", {140, 64, 74, 156, 238, 140, 82, 292, 206, 289, 250, 112, 0.86}},
    {"thrag", {146, 56, 68, 164, 232, 118, 70, 294, 202, 291, 252, 44, 1.28}},
    {"bombur", {158, 74, 84, 176, 250, 168, 94, 291, 218, 290, 272, 150, 1.44}},
    {"elowen", {148, 66, 60, 146, 228, 124, 74, 293, 198, 287, 240, 52, 0.7}},
    {"vlad", {162, 48, 88, 150, 246, 130, 96, 292, 216, 289, 60, 196, 1.02}},
    {"rune", {182, 56, 66, 224, 267, 215, 95, 292, 210, 284, 267, 212, 1.62}},
    {"pest", {154, 60, 78, 168, 232, 160, 82, 290, 204, 286, 70, 200, 0.92}},
    {"lyra", {147, 36, 70, 152, 230, 140, 80, 292, 200, 288, 238, 124, 0.68}},
    {"orin", {163, 40, 90, 146, 250, 132, 92, 291, 214, 287, 266, 112, 1.18}},
    {"saira", {136, 39, 76, 150, 238, 146, 84, 290, 206, 286, 252, 134, 0.84}},
    {"bran", {160, 44, 72, 129, 255, 177, 106, 294, 221, 288, 54, 211, 1.49}},
    {"nima", {151, 48, 72, 160, 232, 150, 86, 291, 202, 286, 246, 134, 0.76}},
    {"eid", {134, 45, 68, 156, 226, 146, 78, 292, 198, 288, 240, 130, 0.82}},
    {"solan", {162, 30, 96, 140, 240, 150, 100, 290, 212, 287, 258, 136, 1.36}},
    {"vesna", {154, 30, 82, 120, 246, 118, 88, 290, 208, 286, 270, 98, 0.72}},
    {"nyxar", {151, 30, 70, 148, 230, 138, 80, 291, 200, 287, 246, 118, 0.7}},
    {"selene", {149, 27, 45, 87, 268, 46, 78, 289, 213, 296, 285, 40, 0.72}},
    {"ragnar", {164, 50, 84, 162, 252, 150, 100, 291, 218, 289, 276, 92, 1.4}},
    {"iskra", {158, 46, 86, 154, 248, 144, 96, 290, 214, 288, 274, 84, 1.3}},
}}};

namespace {

// The count is part of the type, so a new row needs a higher number. A number set too high would
// leave entries with an empty name and a belt of 0, which an empty id would then match.
constexpr std::array<std::pair<std::string_view, double>, 17> BELTS = {{
    {"kage", 149}, {"vlad", 157}, {"vesna", 151}, {"solan", 155}, {"nyxar", 150}, {"eid", 153},
    {"selene", 122}, {"ragnar", 137}, {"iskra", 133}, {"lyra", 154}, {"orin", 162}, {"saira", 158},
    {"elowen", 166}, {"bran", 163}, {"nima", 158}, {"rune", 171}, {"aurea", 168},
}};
// Serves the heroes without a row above, ignis and thrag among them.
constexpr double DEFAULT_BELT = 176.0;

}  // namespace

// Scans for an exact id: kage gives 149, while an id missing from the list gives 176. An unknown
// hero therefore gets the same belt as ignis, in line with the fallback row of HeroTable.
double HeroRig::belt(std::string_view hero) {
  const auto it = std::find_if(BELTS.begin(), BELTS.end(), [hero](const auto& e) { return e.first == hero; });
  return it == BELTS.end() ? DEFAULT_BELT : it->second;
}

// Matches the prop tips in MARKS: vlad's tip has x 60, on the side of the back wrist at 88 and far
// from the front wrist at 246. Moving a prop to the other hand in a picture means changing both
// the row and this list.
bool HeroRig::back_hand_prop(std::string_view hero) {
  return hero == "bran" || hero == "pest" || hero == "vlad";
}

// The names are found by position, so they must keep the order of the joint indices. A list that
// is too short still compiles and leaves empty names at its end.
const std::array<std::string_view, FIGURE_JOINT_COUNT> HeroRig::LABELS = {
    "Pelvis", "Chest", "Head", "ArmBack", "WristBack", "ArmFront", "WristFront",
    "ThighBack", "KneeBack", "SoleBack", "ThighFront", "KneeFront", "SoleFront", "Cloth",
    "Prop", "Twin", "ShoulderBack", "ShoulderFront", "WingBack", "WingFront",
};

}  // namespace velkor
