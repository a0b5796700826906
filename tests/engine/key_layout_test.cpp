#include "engine/key_layout.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace velkor::engine {
namespace {

// SDL's built-in keymap is the US one; with no keyboard layout loaded (the
// dummy video driver) it answers it for every scancode.
class KeyLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

TEST_F(KeyLayoutTest, TheTableAgreesWithSdlsUsKeymap) {
  int known = 0;
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    const Key ours = KeyLayout::us_key(scancode);
    if (ours == Key::unknown) continue;
    ++known;
    EXPECT_EQ(static_cast<SDL_Keycode>(ours), SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode)))
        << SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
  }
  EXPECT_GE(known, 100);
}

TEST_F(KeyLayoutTest, PhysicalKeysIgnoreTheLayout) {
  struct Case {
    int scancode;
    Key keycode;  // what a Russian or French layout gives
    Key physical;
  };
  const Case cases[] = {
      {SDL_SCANCODE_Q, static_cast<Key>(0x439), Key::q},          // й
      {SDL_SCANCODE_1, static_cast<Key>(0x26), Key::digit_1},     // & on AZERTY
      {SDL_SCANCODE_GRAVE, static_cast<Key>(0x451), Key::grave},  // ё
      {SDL_SCANCODE_UNKNOWN, Key::escape, Key::escape},           // no scancode: the key code
      {SDL_SCANCODE_NONUSBACKSLASH, static_cast<Key>('<'), static_cast<Key>('<')},  // no US key there
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeyLayout::physical_key(c.scancode, c.keycode), c.physical) << c.scancode;
}

}  // namespace
}  // namespace velkor::engine
