/*
 * Turns one source of a side into a breakdown row and settles its colours. The school mark's
 * fallback and the bar share the source's own colour from color_of, while the number takes the
 * fixed tint of the measure. The text of the share comes from DpsPanel, so the caller must pass
 * the same total for every row of a list.
 */
#include "screens/dps_source_row.h"

#include "catalog/game_database.h"
#include "facts/result_facts.h"
#include "kit/asset_loader.h"
#include "kit/ui_kit.h"
#include "screens/dps_panel.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Control;
using engine::Vec2;

constexpr double ICON = 23.0;

std::unique_ptr<Control> school_mark(const Value& source, Color ink) {
  if (auto icon = AssetLoader::school_icon(get_string(source, "school", ""))) {
    auto picture = std::make_unique<engine::TextureRect>(icon);
    picture->set_stretch(engine::TextureRect::Stretch::keep_aspect_centered);
    picture->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
    // The texture's own size is ignored, so this minimum is what gives the icon its room; the
    // fallback bar below has the same height.
    picture->set_custom_minimum_size({ICON, ICON});
    picture->set_mouse_filter(Control::MouseFilter::ignore);
    return picture;
  }
  auto bar = std::make_unique<engine::ColorRect>(ink);
  bar->set_custom_minimum_size({4.0, ICON});
  bar->set_h_size_flags(engine::SizeFlags::shrink_center);
  bar->set_mouse_filter(Control::MouseFilter::ignore);
  return bar;
}

}  // namespace

Color DpsSourceRow::color_of(const Value& source, int metric) {
  // A colour that does not parse gives way to the school's tint, and a source without a school is
  // looked up as "velkor".
  std::optional<Color> own = Color::from_html(get_string(source, "color", ""));
  if (!own) {
    std::string school = get_string(source, "school", "");
    if (school.empty()) school = "velkor";
    own = UiKit::school_tint(school, Color::white());
  }
  if (metric == 1) return UiKit::mixed(*own, UiKit::GREEN, 0.42);
  if (metric == 2) return UiKit::mixed(*own, UiKit::BLUE, 0.65);
  return *own;
}

std::unique_ptr<engine::BoxContainer> DpsSourceRow::make(const Value& source, int metric, double value,
                                                        double total) {
  const Color ink = color_of(source, metric);
  // Indexed by `metric` without a check, so callers must keep it within 0..2.
  static constexpr std::array<Color, 3> VALUE_TINT = {UiKit::GOLD, UiKit::GREEN, UiKit::BLUE};
  auto row = UiKit::vbox(3);
  row->set_name("SourceRow");
  auto line = UiKit::hbox(8);
  line->add_child(school_mark(source, ink));
  const std::string name = get_string(source, "name", "?");
  auto title = UiKit::label(name, 15);
  title->set_h_size_flags(engine::SizeFlags::expand_fill);
  title->set_clip_text(true);
  title->set_ellipsis(true);
  title->set_tooltip_text(name);
  title->set_mouse_filter(Control::MouseFilter::pass);
  line->add_child(std::move(title));
  line->add_child(UiKit::label(ResultFacts::amount(value), 15, VALUE_TINT[static_cast<std::size_t>(metric)],
                               engine::HAlign::right));
  auto part = UiKit::label(DpsPanel::share(value, total), 14, UiKit::MUTED, engine::HAlign::right);
  // A fixed minimum width lines the shares up from row to row, whether they read "5%" or "100%".
  part->set_custom_minimum_size({46.0, 0.0});
  line->add_child(std::move(part));
  row->add_child(std::move(line));
  auto bar = UiKit::progress(value, total > 0.0 ? total : 1.0, 4, ink, Color(0.0f, 0.0f, 0.0f, 0.36f));
  bar->set_visible(total > 0.0);
  row->add_child(std::move(bar));
  return row;
}

}  // namespace velkor
