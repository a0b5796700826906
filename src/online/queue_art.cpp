/*
 * Stacks the lobby picture from back to front: glass frame, arena picture, fade, texts, then the
 * codex button. setup() rebuilds the whole stack and keeps raw pointers to the parts that change
 * later. update_phase() works through those pointers, changing only wording, the button's
 * visibility and one anchor, so a phase change needs no rebuild.
 */
#include "online/queue_art.h"

#include <array>
#include <string>

#include "engine/box_container.h"
#include "engine/canvas.h"
#include "engine/button.h"
#include "engine/color_rect.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/texture_rect.h"
#include "kit/asset_loader.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Control;
using engine::Vec2;

namespace {

// Top anchors of the text block as fractions of the height: at 600 high the texts start at 372
// when idle and at 444 when queued.
constexpr double TEXT_TOP_IDLE = 0.62;
constexpr double TEXT_TOP_QUEUED = 0.74;
constexpr engine::Color FADE_TO = engine::Color::hex(0x081326ff);

// A vertical fade over the lower part of the picture, so the texts stay legible.
class LowerFade : public Control {
 public:
  LowerFade() : Control("LowerFade") { set_mouse_filter(MouseFilter::ignore); }
  void draw(engine::Canvas& canvas) override {
    const Vec2 s = size();
    // At 600 high the fade starts at y = 252 and reaches full strength at the bottom edge.
    const double from = s.y * 0.42;
    // Same colour with zero alpha, so only the opacity changes down the gradient and no other tint
    // shows through.
    engine::Color clear = FADE_TO;
    clear.a = 0.0;
    // Points run clockwise from the top left and pair with `colours` by index; reordering one
    // array alone would tilt the fade.
    const std::array<Vec2, 4> points = {Vec2(0, from), Vec2(s.x, from), Vec2(s.x, s.y), Vec2(0, s.y)};
    const std::array<engine::Color, 4> colours = {clear, clear, FADE_TO, FADE_TO};
    canvas.draw_polygon(points, colours);
  }
};

}  // namespace

QueueArt::QueueArt() : Control("QueueIllustration") {
  set_clip_children(true);
  set_mouse_filter(MouseFilter::ignore);
}

void QueueArt::setup(bool teams, bool touch) {
  _teams = teams;
  // A repeated setup() starts from nothing; the stored pointers are all reassigned below before
  // update_phase() reads them.
  UiKit::clear_children(*this);
  auto frame = UiKit::glass_panel(UiKit::GOLD, 0);
  frame->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  frame->set_mouse_filter(MouseFilter::ignore);
  add_child(std::move(frame));

  const std::array<std::string, 1> source = {std::string(teams ? TEAM_PICTURE : DUEL_PICTURE)};
  auto picture = std::make_unique<engine::TextureRect>(AssetLoader::_load_first(source), "QueuePicture");
  // The fade takes the same 6.0, so it covers exactly the picture's rectangle.
  picture->set_anchors_and_offsets_preset(LayoutPreset::full_rect, 6.0);
  picture->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
  picture->set_stretch(engine::TextureRect::Stretch::keep_aspect_covered);
  picture->set_mouse_filter(MouseFilter::ignore);
  add_child(std::move(picture));

  auto fade = std::make_unique<LowerFade>();
  fade->set_anchors_and_offsets_preset(LayoutPreset::full_rect, 6.0);
  add_child(std::move(fade));

  auto texts = UiKit::vbox(10);
  texts->set_name("QueueTexts");
  texts->set_mouse_filter(MouseFilter::ignore);
  texts->set_anchors(0.0, TEXT_TOP_IDLE, 1.0, 1.0);
  texts->set_offsets(40, 0, -40, -20);
  auto heading = UiKit::display("", 44, UiKit::GOLD_2, engine::HAlign::center);
  heading->set_name("QueueHeading");
  heading->set_mouse_filter(MouseFilter::ignore);
  _heading = texts->add_child(std::move(heading));
  auto caption = UiKit::label("", touch ? 26 : 20, UiKit::MUTED, engine::HAlign::center, true);
  caption->set_name("QueueCaption");
  caption->set_mouse_filter(MouseFilter::ignore);
  _caption = texts->add_child(std::move(caption));
  _texts = add_child(std::move(texts));

  auto guide = UiKit::button("Справочник героев", UiKit::GOLD, touch ? 72 : 56, touch ? 22 : 18);
  guide->set_name("BrowseHeroes");
  guide->set_anchors(0.5, 1.0, 0.5, 1.0);
  // Offsets from the bottom centre: 340 wide, 76 high for touch or 60 otherwise, ending 28 above
  // the edge.
  guide->set_offsets(-170, touch ? -104 : -88, 170, -28);
  guide->pressed.connect(*this, [this] { browse.emit(); });
  _guide = add_child(std::move(guide));
  update_phase(false);
}

void QueueArt::update_phase(bool queued, bool confirming) {
  // Before setup() there are no parts to change, so the call does nothing.
  if (_heading == nullptr) return;
  _guide->set_visible(!queued);
  // The texts take the room the button leaves while queued.
  _texts->set_anchor(engine::Side::top, queued ? TEXT_TOP_QUEUED : TEXT_TOP_IDLE);
  if (queued) {
    _heading->set_text(confirming ? "Состав собран" : "Ищем игроков");
  } else {
    _heading->set_text(_teams ? "Командная арена" : "Арена восьми");
  }
  // The team caption is the same in each phase; `confirming` matters only to the other mode's
  // caption.
  if (_teams) {
    _caption->set_text("После жеребьёвки выбирайте героев по очереди");
  } else {
    _caption->set_text(confirming ? "После подтверждения выберите героя" : "Когда стол соберётся, выберите героя");
  }
}

}  // namespace velkor
