/*
 * Finds the key a US board has at a scancode by binary search in a constant table, with the
 * event's own key code as the fallback for positions the table lacks. No state is kept between
 * calls. The search relies on the rows staying in ascending usage order, so a new row must go in
 * at its sorted place; one appended out of order could be missed or hide others.
 */
#include "engine/key_layout.h"

#include <algorithm>
#include <array>
#include <utility>

namespace velkor::engine {

namespace {

// Scancode (USB HID usage) -> the key a US layout puts there, sorted by
// usage. Keys US boards lack (the ISO keys at usages 50 and 100) are absent.
// clang-format off
constexpr auto US_KEYS = std::to_array<std::pair<int, Key>>({
    {4, Key::a}, {5, Key::b}, {6, Key::c}, {7, Key::d}, {8, Key::e}, {9, Key::f},
    {10, Key::g}, {11, Key::h}, {12, Key::i}, {13, Key::j}, {14, Key::k}, {15, Key::l},
    {16, Key::m}, {17, Key::n}, {18, Key::o}, {19, Key::p}, {20, Key::q}, {21, Key::r},
    {22, Key::s}, {23, Key::t}, {24, Key::u}, {25, Key::v}, {26, Key::w}, {27, Key::x},
    {28, Key::y}, {29, Key::z}, {30, Key::digit_1}, {31, Key::digit_2}, {32, Key::digit_3}, {33, Key::digit_4},
    {34, Key::digit_5}, {35, Key::digit_6}, {36, Key::digit_7}, {37, Key::digit_8}, {38, Key::digit_9}, {39, Key::digit_0},
    {40, Key::enter}, {41, Key::escape}, {42, Key::backspace}, {43, Key::tab}, {44, Key::space}, {45, Key::minus},
    {46, Key::equals}, {47, Key::bracket_left}, {48, Key::bracket_right}, {49, Key::backslash}, {51, Key::semicolon}, {52, Key::apostrophe},
    {53, Key::grave}, {54, Key::comma}, {55, Key::period}, {56, Key::slash}, {57, Key::caps_lock}, {58, Key::f1},
    {59, Key::f2}, {60, Key::f3}, {61, Key::f4}, {62, Key::f5}, {63, Key::f6}, {64, Key::f7},
    {65, Key::f8}, {66, Key::f9}, {67, Key::f10}, {68, Key::f11}, {69, Key::f12}, {70, Key::print_screen},
    {71, Key::scroll_lock}, {72, Key::pause}, {73, Key::insert}, {74, Key::home}, {75, Key::page_up}, {76, Key::delete_},
    {77, Key::end}, {78, Key::page_down}, {79, Key::right}, {80, Key::left}, {81, Key::down}, {82, Key::up},
    {83, Key::num_lock}, {84, Key::kp_divide}, {85, Key::kp_multiply}, {86, Key::kp_minus}, {87, Key::kp_plus}, {88, Key::kp_enter},
    {89, Key::kp_1}, {90, Key::kp_2}, {91, Key::kp_3}, {92, Key::kp_4}, {93, Key::kp_5}, {94, Key::kp_6},
    {95, Key::kp_7}, {96, Key::kp_8}, {97, Key::kp_9}, {98, Key::kp_0}, {99, Key::kp_period}, {101, Key::application},
    {118, Key::menu}, {224, Key::ctrl_left}, {225, Key::shift_left}, {226, Key::alt_left}, {227, Key::meta_left}, {228, Key::ctrl_right},
    {229, Key::shift_right}, {230, Key::alt_right}, {231, Key::meta_right}, {270, Key::back},
});
// clang-format on

}  // namespace

Key KeyLayout::us_key(int scancode) {
  const auto it =
      std::lower_bound(US_KEYS.begin(), US_KEYS.end(), scancode,
                       [](const std::pair<int, Key>& entry, int code) { return entry.first < code; });
  // The search stops at the first row not below the scancode, which is a hit only when the two are
  // equal. Scancode 50 stops at row 51 and gives Key::unknown; 300 runs past the last row, 270, so
  // the end test has to come before the iterator is read.
  return it != US_KEYS.end() && it->first == scancode ? it->second : Key::unknown;
}

// For usage 20 the result is Key::q even if the layout gives U+0439 there; usage 100 has no row,
// so the keycode comes back unchanged.
Key KeyLayout::physical_key(int scancode, Key keycode) {
  const Key us = us_key(scancode);
  return us == Key::unknown ? keycode : us;
}

}  // namespace velkor::engine
