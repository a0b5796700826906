/*
 * Paints the page back to front: the flat panel, the picture when one is available, then the rule
 * and corners, which would be hidden if drawn earlier.
 */
#include "shop/scroll_paper.h"

#include "engine/canvas.h"
#include "kit/asset_loader.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Rect2;
using engine::Vec2;

namespace {

constexpr float RULE_ALPHA = 0.48f;
constexpr double RULE_WIDTH = 1.3;

}  // namespace

ScrollPaper::ScrollPaper(engine::Color ink, std::string_view name) : engine::Panel(std::string(name)), _ink(ink) {}

void ScrollPaper::draw(engine::Canvas& canvas) {
  engine::Panel::draw(canvas);
  const Vec2 inset(PICTURE_INSET, PICTURE_INSET);
  if (const AssetLoader::TexturePtr paper = AssetLoader::scroll_paper()) {
    canvas.draw_texture_rect(paper, Rect2(inset, size() - inset * 2.0));
  }
  const Vec2 rule(RULE_INSET, RULE_INSET);
  // The inset counts on both sides, so a 200 by 100 page gets a 180 by 80 rule.
  canvas.draw_rect(Rect2(rule, size() - rule * 2.0), _ink.with_alpha(RULE_ALPHA), false, RULE_WIDTH, true);
  UiKit::_corners(canvas, size(), _ink);
}

}  // namespace velkor
