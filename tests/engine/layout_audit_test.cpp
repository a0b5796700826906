/*
 * Builds small scenes and checks which faults LayoutAudit reports for them, and which it leaves
 * alone. The faults met here are overflow, off_screen, overlap, clipped and contrast, compared as
 * a kind and a node path. Most come from the tree's geometry alone; contrast needs a frame as
 * well, and a frame can also rule out an overlap. Those frames are painted by hand to agree with
 * the labels, so the node colours and the pixels must be changed together.
 */
#include "engine/testing/layout_audit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/color_rect.h"
#include "engine/display.h"
#include "engine/draw_layer.h"
#include "engine/gui_fixture.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/scroll_container.h"

namespace velkor::engine {
namespace {

using testing::LayoutAudit;

// The fake font at 16 px: 8 px per letter, 4 per space, lines 16 px tall.
class LayoutAuditTest : public GuiFixture {
 public:  // the case table's builders reach these
  using GuiFixture::place;
  // The text is set after the rectangle. A plain label is at least as large as its text, so cases
  // that turn on wrapping, fitting or an ellipsis set the size again afterwards.
  Label* label(Node& parent, std::string name, std::string text, Rect2 rect) {
    auto* l = place<Label>(parent, std::move(name), rect);
    l->set_text(std::move(text));
    return l;
  }
  // "kind path" of every fault under `root` (paths start at its name).
  std::vector<std::string> kinds(const Node& root, const Image* frame = nullptr) {
    // The audit looks at rectangles, so they must be up to date before it runs.
    layout();
    std::vector<std::string> out;
    for (const LayoutAudit::Fault& f : LayoutAudit().run(root, frame)) out.push_back(f.kind + " " + f.path);
    return out;
  }
  // Audits from the app's root, whose own name then starts each path; hence the app.root().name()
  // in the expectations.
  std::vector<std::string> kinds(const Image* frame = nullptr) { return kinds(app.root(), frame); }
};

// One scene: the builder fills an empty parent named "root", so the expected paths are the same
// whatever holds that parent.
struct Case {
  const char* name;
  std::function<void(LayoutAuditTest&, Node&)> build;
  std::vector<std::string> faults;
};

TEST_F(LayoutAuditTest, FindsWhatAPlayerWouldCallAFault) {
  const std::vector<Case> cases = {
      {"a text that fits its box", [](LayoutAuditTest& t, Node& root) { t.label(root, "Fits", "Бой", {10, 10, 40, 20}); },
       {}},
      {"a fitted text still too wide at its floor",
       [](LayoutAuditTest& t, Node& root) {
         // "Бой" is 24 px wide in a 20 px box, and a floor of 16 equals the font size, which
         // leaves the fitting no room to shrink.
         auto* l = t.label(root, "Wide", "Бой", {10, 10, 20, 20});
         l->set_fit_to_width(true, 16);
         l->set_size({20, 20});
       },
       {"overflow root/Wide"}},
      {"an ellipsis cuts on purpose",
       [](LayoutAuditTest& t, Node& root) {
         auto* l = t.label(root, "Cut", "Длинное имя героя", {10, 10, 40, 20});
         l->set_ellipsis(true);
         l->set_size({40, 20});
       },
       {}},
      {"a text past the screen's edge",
       [](LayoutAuditTest& t, Node& root) { t.label(root, "Edge", "Победа", {1900, 10, 48, 20}); },
       {"off_screen root/Edge"}},
      {"a text under an anchor of no size is still looked at",
       [](LayoutAuditTest& t, Node& root) {
         // The text's right edge is at 1900 + 48 = 1948, past 1920. The parent's empty rectangle
         // must not stop the walk from reaching it.
         auto* anchor = t.place<Control>(root, "Anchor", {1900, 10, 0, 0});
         t.label(*anchor, "Edge", "Победа", {0, 0, 48, 20});
       },
       {"off_screen root/Anchor/Edge"}},
      {"two texts on one another",
       [](LayoutAuditTest& t, Node& root) {
         // The two share x 110 to 132 and y 104 to 116. A pair gives one fault, under the text
         // that comes first.
         t.label(root, "First", "+35%", {100, 100, 32, 16});
         t.label(root, "Second", "+5%", {110, 104, 24, 16});
       },
       {"overlap root/First"}},
      {"a text cut by a clipping panel",
       [](LayoutAuditTest& t, Node& root) {
         auto* box = t.place<Control>(root, "Box", {100, 100, 30, 30});
         box->set_clip_children(true);
         t.label(*box, "Inside", "Характеристики", {0, 0, 112, 16});
       },
       {"clipped root/Box/Inside"}},
      {"scrolled content is cut on purpose",
       [](LayoutAuditTest& t, Node& root) {
         // The same 112 px text as in the clipping panel, in a box again too narrow, but here the
         // player can scroll to the rest.
         auto* scroll = t.place<ScrollContainer>(root, "Scroll", {100, 100, 60, 30});
         t.label(*scroll, "Row", "Характеристики", {0, 0, 112, 16});
       },
       {}},
      {"a text scrolled out of sight overlaps nothing",
       [](LayoutAuditTest& t, Node& root) {
         auto* scroll = t.place<ScrollContainer>(root, "Scroll", {100, 100, 200, 30});
         auto* content = t.place<Control>(*scroll, "Content", {0, 0, 200, 200});
         // Its rectangle lands at (100, 220), right on "Below", but the scroll area ends at y 130,
         // so nothing of it is visible there.
         t.label(*content, "Hidden", "Никсар", {0, 120, 48, 16});
         t.label(root, "Below", "Школы", {100, 220, 40, 16});
       },
       {}},
      {"a text under an opaque dialog drawn later is unseen",
       [](LayoutAuditTest& t, Node& root) {
         // The dialog spans (80, 80) to (480, 280) and covers this text completely, so its
         // crossing with "Over" at (100, 104) does not count.
         t.label(root, "Under", "Багровая клятва", {100, 100, 120, 16});
         auto* dialog = t.place<ColorRect>(root, "Dialog", {80, 80, 400, 200});
         dialog->set_color(Color::hex(0x1a1410ff));
         t.label(*dialog, "Over", "Кому помочь", {20, 24, 88, 16});
       },
       {}},
      {"a faint tint over a text does not hide it",
       [](LayoutAuditTest& t, Node& root) {
         t.label(root, "Under", "Арена восьми", {100, 100, 96, 16});
         // An alpha of 0.35 leaves the text beneath in play, while the 0.81 shade two cases
         // further on takes it out, so the cutoff lies between them.
         auto* tint = t.place<ColorRect>(root, "Tint", {0, 0, 1920, 1080});
         tint->set_color(Color(0.01, 0.02, 0.05, 0.35));
         t.label(root, "Over", "Отмена", {110, 104, 48, 16});
       },
       {"overlap root/Under"}},
      {"a text under a dialog's shade is backdrop",
       [](LayoutAuditTest& t, Node& root) {
         t.label(root, "Under", "Багровая клятва", {100, 100, 120, 16});
         auto* shade = t.place<ColorRect>(root, "Shade", {0, 0, 1920, 1080});
         shade->set_color(Color::hex(0x03081080).with_alpha(0.81f));
         t.label(root, "Over", "Кому", {104, 100, 32, 16});
       },
       {}},
      {"a text under the plate of a higher drawing layer is unseen",
       [](LayoutAuditTest& t, Node& root) {
         // The popup comes before "Under" in the tree but draws after it because of its layer, so
         // the audit has to follow drawing order and not tree order.
         auto* popup = root.add_child(std::make_unique<DrawLayer>(2));
         auto* plate = t.place<ColorRect>(*popup, "Plate", {80, 80, 400, 200});
         plate->set_color(Color::hex(0x1a1410ff));
         t.label(root, "Under", "Багровая клятва", {100, 100, 120, 16});
         t.label(*plate, "Over", "Кому помочь", {20, 24, 88, 16});
       },
       {}},
      {"a word broken although it fits alone",
       [](LayoutAuditTest& t, Node& root) {
         auto* l = t.label(root, "Wrapped", "Статический заряд", {10, 10, 90, 40});
         l->set_autowrap(true);
         l->set_size({90, 40});
       },
       {}},  // breaks at the space: "Статический" (88 px) fits 90 alone
  };
  for (const Case& c : cases) {
    auto* root = place<Control>(app.root(), "root", {0, 0, 1920, 1080});
    c.build(*this, *root);
    const std::vector<std::string> found = kinds(*root);
    const std::vector<std::string>& expected = c.faults;
    EXPECT_EQ(found, expected) << c.name;
    // The scene goes away before the next one is built; texts left over would share the same
    // places.
    root->queue_free();
    driver.step();
  }
}

TEST_F(LayoutAuditTest, ABrokenWordIsReportedOnlyWhenTheWordAloneWouldFit) {
  // A box as wide as the word: the label must break inside it, which is no fault.
  auto* narrow = label(app.root(), "Narrow", "Статический", {10, 10, 40, 60});
  narrow->set_autowrap(true);
  narrow->set_size({40, 60});
  layout();
  // Without a real break the empty result below would prove nothing. Five letters fit on a 40 px
  // line, so the eleven-letter word takes three lines, 54.4 px, within the 60 px height.
  ASSERT_GT(narrow->line_count(), 1);
  EXPECT_TRUE(kinds().empty());
}

// A frame of one colour with a few "glyph" pixels of another inside `box`.
Image frame_with_glyphs(Color ground, Rect2 box, Color ink) {
  Image frame(1920, 1080, ground);
  // One short row of ink well inside the box, so the pixels around the text show only the ground.
  for (int x = 0; x < 6; ++x) frame.set_pixel(static_cast<int>(box.left()) + 2 + x, static_cast<int>(box.top()) + 6, ink);
  return frame;
}

// Parchment inks: brown ground, dark and light words.
constexpr Color BROWN = Color::hex(0x5a4028ff);
constexpr Color DARK_INK = Color::hex(0x3a2410ff);
constexpr Color LIGHT_INK = Color::hex(0xf4e6c8ff);

TEST_F(LayoutAuditTest, ContrastIsMeasuredAgainstThePixelsAroundTheText) {
  const Rect2 box(100, 100, 40, 16);
  const Color brown = BROWN;
  const Color dark = DARK_INK;
  const Color light = LIGHT_INK;
  auto* text = label(app.root(), "Dark", "Шансы", box);
  text->set_font_color(dark);
  Image frame = frame_with_glyphs(brown, box, dark);
  // By the usual sRGB luminance the dark ink on this brown reaches only about 1.5 to 1, while the
  // light ink below reaches about 7.7 to 1.
  EXPECT_EQ(kinds(&frame), std::vector<std::string>{"contrast " + app.root().name() + "/Dark"});
  text->set_font_color(light);
  frame = frame_with_glyphs(brown, box, light);
  EXPECT_TRUE(kinds(&frame).empty()) << "light text on brown reads";
  text->set_font_color(dark);
  // Ink and ground are the same failing pair as in the first check; only the outline set on the
  // label changes the verdict.
  text->set_outline(2, light);
  frame = frame_with_glyphs(brown, box, dark);
  EXPECT_TRUE(kinds(&frame).empty()) << "an outline gives the text its own ground";
}

// A smaller window shows the canvas letterboxed: its frame is read where the
// text landed in it, with the ring around the text measured in canvas pixels.
TEST_F(LayoutAuditTest, ASmallerWindowsFrameIsReadThroughItsLetterbox) {
  const Rect2 box(300, 300, 40, 16);
  auto* text = label(app.root(), "Caption", "Шансы", box);
  LayoutAudit::Options options;
  // 1280x720 has the canvas's shape, so the mapping is a plain scale by 2/3: the box at (300, 300)
  // lands at (200, 200), about 27 by 11 pixels.
  options.to_frame = Display::letterbox(Vec2(1280, 720));
  const Rect2 landed = options.to_frame.xform(box);
  // The small window's frame: a light plate where the text landed, brown
  // elsewhere (where the canvas's own coordinates would read it).
  auto frame_for = [&](Color ink) {
    Image frame(1280, 720, BROWN);
    // The plate reaches about 4 frame pixels past the text, 6 in canvas pixels, so that the ring
    // around it also falls on the plate.
    for (int y = static_cast<int>(landed.top()) - 4; y < static_cast<int>(landed.bottom()) + 4; ++y) {
      for (int x = static_cast<int>(landed.left()) - 4; x < static_cast<int>(landed.right()) + 4; ++x) {
        frame.set_pixel(x, y, LIGHT_INK);
      }
    }
    for (int x = 0; x < 6; ++x) frame.set_pixel(static_cast<int>(landed.left()) + 2 + x, static_cast<int>(landed.top()) + 4, ink);
    return frame;
  };
  // Stands in for kinds(), which runs the audit with default options and would read the frame
  // without the mapping.
  auto faults = [&](const Image& frame) {
    layout();
    std::vector<std::string> out;
    for (const LayoutAudit::Fault& f : LayoutAudit(options).run(app.root(), &frame)) out.push_back(f.kind);
    return out;
  };
  text->set_font_color(DARK_INK);
  EXPECT_TRUE(faults(frame_for(DARK_INK)).empty()) << "dark on the light plate it landed on reads";
  text->set_font_color(Color::hex(0xb0a890ff));
  // The pale ink is about 1.9 to 1 against the plate but about 4 to 1 against the brown, so
  // reading the wrong spot would give a different measurement.
  EXPECT_EQ(faults(frame_for(Color::hex(0xb0a890ff))), std::vector<std::string>{"contrast"})
      << "pale on the pale plate does not, whatever lies at its canvas position";
}

// A text partly under a floating plate (a hover note on a higher z) is the
// plate's there: not read for contrast; a plate of the text's own level still
// leaves it read.
TEST_F(LayoutAuditTest, ATextPartlyUnderAFloatingPlateIsNotReadForContrast) {
  const Rect2 box(100, 100, 40, 16);
  const Color light = LIGHT_INK;
  const Color pale = Color::hex(0xa89c84ff);
  auto* text = label(app.root(), "Row", "Огонь", box);
  text->set_font_color(light);
  EXPECT_TRUE(kinds().empty());
  // Covers the text from y 104 down, 12 of its 16 rows, and is drawn over it because it was added
  // later.
  auto* note = place<ColorRect>(app.root(), "Note", {80, 104, 200, 80});
  note->set_color(pale);
  Image frame = frame_with_glyphs(Color::hex(0x1a1420ff), box, light);
  for (int y = 104; y < 184; ++y) {
    for (int x = 80; x < 280; ++x) frame.set_pixel(x, y, pale);
  }
  // The plate's pixels have just replaced the glyph row at y 106, so ink is put back on the
  // plate's first row for the audit to find.
  for (int x = 0; x < 6; ++x) frame.set_pixel(102 + x, 104, light);
  EXPECT_EQ(kinds(&frame), std::vector<std::string>{"contrast " + app.root().name() + "/Row"})
      << "a plate of the text's own level";
  // The frame stays the same, so the z index alone decides whether the text is read.
  note->set_z_index(5);
  EXPECT_TRUE(kinds(&frame).empty()) << "a floating plate";
}

TEST_F(LayoutAuditTest, ATextThatTheFrameDoesNotShowOverlapsNothing) {
  const Color white = Color::white();
  auto* under = label(app.root(), "Under", "+35%", {100, 100, 32, 16});
  auto* over = label(app.root(), "Over", "+5%", {104, 100, 24, 16});
  under->set_font_color(Color::hex(0xffcc66ff));
  over->set_font_color(white);
  Image both = frame_with_glyphs(Color::black(), {100, 100, 32, 16}, Color::hex(0xffcc66ff));
  // The second ink goes on other pixels than the first, so both font colours can be found in the
  // frame.
  for (int x = 0; x < 6; ++x) both.set_pixel(110 + x, 110, white);
  EXPECT_EQ(kinds(&both), std::vector<std::string>{"overlap " + app.root().name() + "/Under"});
  // The rectangles still cross, but the colour of "Under" appears nowhere in this frame, so it
  // counts as covered.
  const Image only_over = frame_with_glyphs(Color::black(), {104, 100, 24, 16}, white);
  EXPECT_TRUE(kinds(&only_over).empty()) << "a covered text is not a player's fault";
}

TEST_F(LayoutAuditTest, ATextThatReachesUnderADialogMeetsOnlyTheDialogsBacking) {
  auto* heading = label(app.root(), "Heading", "VELKOR", {100, 100, 48, 16});
  auto* dialog = place<ColorRect>(app.root(), "Dialog", {120, 90, 200, 60});
  dialog->set_color(Color::black());
  // The title starts at x 128. The heading runs to 148 but shows only up to the dialog's edge at
  // 120, so the two do not meet until the backing turns see-through.
  label(*dialog, "Title", "Звук", {8, 10, 32, 16});
  EXPECT_TRUE(kinds().empty()) << "the dialog hides the heading's end";
  dialog->set_color(Color::black().with_alpha(0.3f));
  EXPECT_EQ(kinds(), std::vector<std::string>{"overlap " + app.root().name() + "/Heading"})
      << "a see-through backing hides nothing";
  (void)heading;
}

TEST_F(LayoutAuditTest, APopupLayerUnderABareHolderIsAudited) {
  auto* holder = place<Control>(app.root(), "Holder", {0, 0, 0, 0});
  auto* popup = holder->add_child(std::make_unique<DrawLayer>(2));
  auto* plate = place<ColorRect>(*popup, "Plate", {80, 80, 400, 200});
  label(*plate, "Wide", "Слишком длинная строка", {20, 60, 40, 16});
  layout();
  driver.step();
  // The count must get past the holder's empty rectangle and into the layer beneath it; hiding
  // that layer takes its text out again.
  EXPECT_EQ(LayoutAudit::text_count(app.root()), 1);
  popup->set_visible(false);
  EXPECT_EQ(LayoutAudit::text_count(app.root()), 0);
}

TEST_F(LayoutAuditTest, ButtonTextsCountAndHiddenOnesDoNot) {
  auto* button = place<Button>(app.root(), "Buy", {100, 100, 80, 30});
  button->set_text("Улучшить");  // 64 px
  auto* hidden = label(app.root(), "Hidden", "Улучшить", {110, 105, 64, 16});
  hidden->hide();
  EXPECT_TRUE(kinds().empty());
  hidden->show();
  // The button's caption is audited like a label's text, and the button gets the fault because it
  // comes before the label in the tree.
  EXPECT_EQ(kinds(), std::vector<std::string>{"overlap " + app.root().name() + "/Buy"});
}

TEST(LayoutAuditContrast, MatchesTheUsualRatios) {
  // The ratio is (lighter + 0.05) / (darker + 0.05): 1.05 / 0.05 = 21 for white on black, and 1
  // for equal luminances.
  EXPECT_NEAR(LayoutAudit::contrast_ratio(1.0, 0.0), 21.0, 1e-9);
  EXPECT_NEAR(LayoutAudit::contrast_ratio(0.5, 0.5), 1.0, 1e-9);
}

}  // namespace
}  // namespace velkor::engine
