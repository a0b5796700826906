/*
 * Builds the small widgets that show seal facts: a round of shared picture settings, an outcome
 * row and a highlight row. Both rows start from one centred box, take a picture first and a label
 * second, and are handed to the caller, who owns them until they join a tree. Long highlight text
 * is shrunk to a width limit before it is added.
 */
#include "screens/seal_fact_rows.h"

#include "catalog/game_database.h"
#include "engine/font.h"
#include "engine/label.h"
#include "engine/text_layout.h"
#include "facts/seal_facts.h"
#include "kit/asset_loader.h"
#include "kit/forge_art.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {

std::unique_ptr<engine::BoxContainer> centred_row(std::string_view name, int separation) {
  auto row = UiKit::hbox(separation);
  row->set_name(std::string(name));
  row->set_alignment(engine::BoxContainer::Alignment::center);
  return row;
}

// The largest size from `px` down to the floor at which the text fits `width`.
int fitted_size(const engine::Label& label, std::string_view text, int px, double width, int floor) {
  // Measuring needs the label's own font, so the label must exist before its size can be chosen;
  // with no font the asked size stands.
  const std::shared_ptr<const engine::Font> font = label.theme_font();
  if (!font) return px;
  return engine::TextLayout::fit_size(*font, text, px, floor, width);
}

}  // namespace

std::unique_ptr<engine::TextureRect> SealFactRows::icon(std::string_view id, int diameter) {
  auto picture = std::make_unique<engine::TextureRect>();
  picture->set_texture(ForgeArt::texture(id));
  // The texture's own size is ignored, so large art cannot push the row wider than the square set
  // below.
  picture->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
  picture->set_stretch(engine::TextureRect::Stretch::keep_aspect_covered);
  picture->set_custom_minimum_size({static_cast<double>(diameter), static_cast<double>(diameter)});
  picture->set_v_size_flags(engine::SizeFlags::shrink_center);
  picture->set_mouse_filter(engine::Control::MouseFilter::ignore);
  return picture;
}

std::unique_ptr<engine::BoxContainer> SealFactRows::outcome(const Value& side) {
  auto row = centred_row("SealOutcome", 10);
  row->set_mouse_filter(engine::Control::MouseFilter::ignore);
  row->add_child(icon(get_string(side, "seal", ""), 42));
  // A side without the flag counts as one whose seal did not act, and its line is muted.
  const engine::Color tone = get_bool(side, "seal_triggered", false) ? UiKit::GREEN : UiKit::MUTED;
  row->add_child(UiKit::label(SealFacts::value_line(side), 24, tone));
  return row;
}

std::unique_ptr<engine::BoxContainer> SealFactRows::feature(const HighlightFact& fact, int px) {
  auto row = centred_row("BattleHighlight", 9);
  row->set_mouse_filter(engine::Control::MouseFilter::pass);
  if (fact.detail) row->set_tooltip_text(*fact.detail);

  auto emblem = std::make_unique<engine::TextureRect>();
  // An unknown school key falls back to a real icon, so the row keeps its emblem.
  emblem->set_texture(AssetLoader::school_icon(GameDatabase::has_school(fact.icon) ? fact.icon : "tactics"));
  emblem->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
  // Unlike the seal picture, which fills its square and may be cropped, the emblem is shown whole.
  emblem->set_stretch(engine::TextureRect::Stretch::keep_aspect_centered);
  emblem->set_custom_minimum_size({38, 38});
  emblem->set_v_size_flags(engine::SizeFlags::shrink_center);
  emblem->set_mouse_filter(engine::Control::MouseFilter::pass);
  row->add_child(std::move(emblem));

  auto text = UiKit::label(fact.text, px, UiKit::GOLD_2);
  // At the default 22 points, six steps at most lead down to 16; text still too wide there keeps
  // 16.
  text->set_font_size(fitted_size(*text, fact.text, px, HIGHLIGHT_WIDTH, HIGHLIGHT_FLOOR));
  text->set_mouse_filter(engine::Control::MouseFilter::pass);
  row->add_child(std::move(text));
  return row;
}

}  // namespace velkor
