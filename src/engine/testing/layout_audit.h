#pragma once

#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/rect2.h"
#include "engine/transform2d.h"

namespace velkor::engine {
class Image;
class Node;
}  // namespace velkor::engine

namespace velkor::engine::testing {

// What a player would call a layout fault, found on a laid-out tree: the
// texts of visible labels and buttons are measured with their own fonts and
// compared with their boxes, with the screen, with each other and, given a
// rendered frame, with what is drawn under them.
//   LayoutAudit audit;  const auto faults = audit.run(tree.root(), &frame);
//   EXPECT_TRUE(faults.empty()) << LayoutAudit::describe(faults);
//
// Kinds of fault:
// - "overflow": a text wider or taller than its box (a label that cuts with
//   "…" or clips its text is never reported; a fitted one is, at its floor);
// - "broken_word": a wrapped line ends inside a word although the word alone
//   fits the box;
// - "off_screen": a text's box reaches outside the screen;
// - "clipped": a text is cut by an ancestor that clips its children (scrolled
//   content excepted: scrolling cuts on purpose);
// - "overlap": two texts' ink rectangles cross;
// - "contrast": below the minimum ratio against the pixels around the text
//   (texts with a letter or digit; a lone ornament may be faint).
class LayoutAudit {
 public:
  struct Fault {
    std::string kind;
    std::string path;   // node names from the root, "/"-separated
    std::string text;   // the text concerned (cut to 60 bytes)
    Rect2 rect;         // the text's box (or ink) on the canvas
    Rect2 other;        // the rectangle it meets: the screen, a clip, the other text
    std::string detail; // the other text's path, or a measure
  };
  struct Options {
    Rect2 screen = Rect2(0.0, 0.0, 1920.0, 1080.0);
    double tolerance = 1.0;        // pixels a text may overrun before it counts
    double overlap_tolerance = 2.0;  // pixels two ink rectangles may share each way
    double min_contrast = 3.0;
    // Canvas to frame pixels: the letterbox of the window the frame was
    // painted for (Display::letterbox), so that a smaller window's picture
    // is read where each text landed in it.
    Transform2D to_frame;
  };

  LayoutAudit() = default;
  explicit LayoutAudit(Options options) : _options(options) {}

  // Every fault under `root`. Texts under a later plate at least half opaque
  // (a dialog, a dialog's shade) are passed over as backdrop; texts partly
  // under such a plate on a higher layer or z (a hover note), or under its
  // shadow, are measured against their box and the screen only. Given a frame of
  // the same tree (as SdlRenderBackend::render paints it for a window, read
  // through `to_frame`), texts
  // that the frame does not show (covered by a later picture) are passed over
  // too and the contrast is checked.
  std::vector<Fault> run(const Node& root, const Image* frame = nullptr) const;

  // How many visible texts run() looks at under `root`: a screen whose texts
  // are all drawn by hand shows none, and then the audit proves nothing.
  static int text_count(const Node& root);
  // One line per fault: kind, path, rectangles, text.
  static std::string describe(const std::vector<Fault>& faults);
  // WCAG's contrast ratio of two colours' relative luminances, 1 to 21.
  static double contrast_ratio(double luminance_a, double luminance_b);
  // The same ratio of two colours, alpha ignored.
  static double contrast(Color a, Color b);

 private:
  Options _options;
};

}  // namespace velkor::engine::testing
