/*
 * Builds the panel on which the player picks a skill to give up for a new card, and works out what
 * each swap would change. mount must run first: it stores the game and the callbacks, builds the
 * widgets with one record per owned skill, and ends with nothing chosen. A press on a tile goes
 * through choose, which pins the selection; hover and focus go through peek, which previews while
 * nothing is pinned. Both end in _display, which fills the text lines. The swap itself is left to
 * the confirm callback.
 */
#include "shop/replacement_choices.h"

#include <algorithm>
#include <utility>

#include "catalog/fork_paths.h"
#include "catalog/game_database.h"
#include "engine/grid_container.h"
#include "kit/shop_touch.h"
#include "kit/skill_painting.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "shop/market_choices.h"
#include "shop/ports/skill_guide_port.h"
#include "shop/sheet_sources.h"
#include "shop/sheet_text.h"
#include "shop/shop_services.h"

namespace velkor {

namespace {

// Empty parts are dropped together with their separator, so callers may pass optional texts
// unchecked: A, an empty part and B give A, one separator and B.
std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

// An empty list would give a bare pair of quotes, so the callers test the list first.
std::string quoted(const std::vector<std::string>& names) {
  return "«" + joined(names, "», «") + "»";
}

bool owns_relic(const Participant& p, std::string_view relic) {
  return std::find(p.relics.begin(), p.relics.end(), relic) != p.relics.end();
}

const BuildEntry* entry_of(const Participant& p, std::string_view id) {
  for (const BuildEntry& entry : p.build) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

// The panel's fitted lines shrink down to 16 px.
engine::Label& line(engine::Control& parent, std::string_view text, int px, engine::Color color,
                    bool heading = false) {
  return SheetText::add(parent, text, px, color, heading, "", SheetText::PAGE_FLOOR);
}

std::string coins(int64_t value) {
  return GameSession::coins(value);
}

constexpr double BANNER_ART_H = 118.0;

constexpr engine::Vec2 WIDE_TILE{230, 236};
constexpr engine::Vec2 NARROW_TILE{300, 90};

BuildEntry one_star(std::string_view id) {
  BuildEntry entry;
  entry.id = std::string(id);
  return entry;
}

}  // namespace

std::string ReplacementChoices::stars(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "★";
  return text;
}

ReplacementChoices::ReplacementChoices() : BoxContainer(Orientation::vertical, "ReplacementPanel") {}

std::string ReplacementChoices::metrics(const Participant& p, std::span<const std::string> schools,
                                        std::string_view id) {
  const SheetSources* sources = SheetSources::get();
  if (sources == nullptr) return "";
  const GrowthTable table = sources->describe(p, schools, id);
  // An index outside 0 to 3 is clamped to the nearest column, and a table whose star is 0 uses the
  // first column. Each row must hold a value for the chosen column.
  const std::size_t column = table.star > 0 ? static_cast<std::size_t>(std::clamp(table.index, 0, 3)) : 0;
  std::vector<std::string> parts;
  for (const GrowthRow& row : table.rows) parts.push_back(row.label + " " + row.values[column]);
  return joined(parts, SEPARATOR);
}

ReplacementChoices::Record ReplacementChoices::record(const Participant& p, std::string_view old_id,
                                                      std::string_view incoming) {
  Record data;
  const BuildEntry* owned = entry_of(p, old_id);
  if (owned == nullptr) return data;
  // entry_of points into the build itself, so the offset from its start is the slot number.
  // _display later uses it to find the entry again.
  data.at = static_cast<int>(owned - p.build.data());
  const ReplacementDelta delta = MarketChoices::changes(p, old_id, one_star(incoming));
  if (!delta.losses.empty()) data.loss.push_back(quoted(delta.losses));
  if (!delta.gains.empty()) data.gain.push_back(quoted(delta.gains));
  if (!delta.current.empty()) data.gain.push_back("В бою «" + delta.current + "»");
  data.delta = joined(delta.deltas, SEPARATOR);

  // Works on a copy with the new card in the same slot, so the relic checks can compare the build
  // before and after while p stays untouched.
  std::vector<BuildEntry> after = p.build;
  after[static_cast<std::size_t>(data.at)] = one_star(incoming);
  if (owns_relic(p, "clover")) {
    // The loss counts when the swap itself breaks the bonus: 3 active schools falling to 2 raise
    // the warning, while a build already at 2 does not.
    data.clover_loss = GameDatabase::active_school_count(std::span<const BuildEntry>(p.build)) == 3 &&
                       GameDatabase::active_school_count(std::span<const BuildEntry>(after)) < 3;
  }
  if (owns_relic(p, "paired_grimoire")) {
    // Any pair left after the swap will do, even one of another school; the warning needs the list
    // to go from filled to empty.
    data.pair_loss = !GameDatabase::grimoire_pairs(std::span<const BuildEntry>(p.build)).empty() &&
                     GameDatabase::grimoire_pairs(std::span<const BuildEntry>(after)).empty();
  }
  // A path is named from three stars up; a missing branch is read as option 0.
  const std::string fork =
      owned->star >= 3 ? ForkPaths::option(owned->id, owned->branch.value_or(0)).name : "";
  // Relic losses are pushed first. The accessible text below reads warnings.front() and relies on
  // this order; with both losses it mentions the clover.
  if (data.clover_loss) data.warnings.push_back("Трилистник перестанет лечить   ·   активных школ 2/3");
  if (data.pair_loss) data.warnings.push_back("Гримуар останется без пары");
  if (owned->star >= 2) data.warnings.push_back(stars(owned->star) + " → ★");
  if (!fork.empty()) data.warnings.push_back("Уйдёт путь «" + fork + "»");
  if (owned->temper > 0) data.warnings.push_back("Сгорит заточка +" + std::to_string(owned->temper));
  if (p.first_move == old_id) data.warnings.push_back("Первый ход → Авто");
  if (!p.first_ritual.empty()) {
    const std::vector<std::string> rituals = GameSession::ritual_ids(p);
    // With exactly two rituals, replacing either one by a skill not triggered by mana leaves a
    // single ritual, so the reset is announced even when the chosen first ritual is the one that
    // stays. If the incoming skill is also triggered by mana, the warning appears just when the
    // chosen ritual itself is removed.
    const bool one_of_two = rituals.size() == 2 &&
                            std::find(rituals.begin(), rituals.end(), old_id) != rituals.end() &&
                            GameDatabase::skill(incoming).trigger != "mana";
    if (p.first_ritual == old_id || one_of_two) data.warnings.push_back("Первый ритуал → Авто");
  }

  const SkillRecord& skill = GameDatabase::skill(old_id);
  data.status = stars(owned->star);
  if (owned->temper > 0) data.status += "   +" + std::to_string(owned->temper);
  data.status += "    " + (fork.empty() ? GameDatabase::school_name(skill.school) : fork);
  data.accessible = "Сравнить. " + skill.name + ". " + data.status + ". " + data.delta;
  const std::string effects = MarketChoices::effects(delta);
  if (!effects.empty()) data.accessible += ". " + effects;
  if ((data.clover_loss || data.pair_loss) && !data.warnings.empty())
    data.accessible += ". " + data.warnings.front();
  return data;
}

std::pair<std::string, std::string> ReplacementChoices::price_lines(const Participant& p,
                                                                    std::string_view incoming, int64_t cost,
                                                                    const BuildEntry* replaced) {
  // Null means that no skill is picked yet, so the line covers the swap alone: 500 gold and a cost
  // of 300 leave 200.
  if (replaced == nullptr) {
    return {"Новая карта   ★", "После замены останется " + coins(p.gold - cost) + " монет"};
  }
  const SecondStarQuote quote =
      GameSession::second_star_quote(p, incoming, replaced->star).value_or(SecondStarQuote{});
  std::string first = quote.saved > 0
                          ? "★★ отдельно до боя   ·   " + coins(quote.regular) + " → " + coins(quote.cost)
                          : "Потом до ★★   ·   " + coins(quote.cost) + " монет";
  // The second line adds the later upgrade to the swap: with 400 gold, a cost of 300 and an
  // upgrade at 150 the total is 450, and the line says that 50 are missing. Having exactly the
  // total counts as enough and leaves 0.
  const int64_t total = cost + quote.cost;
  std::string second = "Замена + ★★   " + coins(total) + "   ·   ";
  second += p.gold >= total ? "останется " + coins(p.gold - total) : "не хватает " + coins(total - p.gold);
  return {std::move(first), std::move(second)};
}

std::string ReplacementChoices::stat_summary(std::span<const ReplacementForecast::Row> rows) {
  std::vector<const ReplacementForecast::Row*> worse;
  std::vector<const ReplacementForecast::Row*> better;
  for (const auto& row : rows) (row.worse ? worse : better).push_back(&row);
  std::vector<const ReplacementForecast::Row*> order;
  // One loss and one gain lead, so both directions are visible within the limit of four. Losses A,
  // B, C and gains X, Y give A, X, B, C, and Y is dropped.
  if (!worse.empty()) order.push_back(worse.front());
  if (!better.empty()) order.push_back(better.front());
  if (worse.size() > 1) order.insert(order.end(), worse.begin() + 1, worse.end());
  if (better.size() > 1) order.insert(order.end(), better.begin() + 1, better.end());
  std::vector<std::string> parts;
  for (std::size_t i = 0; i < order.size() && i < 4; ++i)
    parts.push_back(order[i]->label + "  " + order[i]->value);
  return joined(parts, "     ·     ");
}

const Participant& ReplacementChoices::_player() const {
  // Usable after mount, which sets _game. The panel keeps a plain pointer, so the session must
  // outlive its use here.
  return _game->get_player();
}

void ReplacementChoices::mount(GameSession& game, std::string id, int64_t cost,
                               std::function<void(const std::string&)> confirm, std::function<void()> detail,
                               std::function<void(const std::string&)> inspect) {
  _game = &game;
  _incoming = std::move(id);
  _cost = cost;
  _confirm = std::move(confirm);
  _detail = std::move(detail);
  _inspect = std::move(inspect);
  // mount can run again for another card: the old widgets go, and the lists that point at them are
  // emptied before new ones are built.
  UiKit::clear_children(*this);
  tiles.clear();
  _markers.clear();
  _tile_looks.clear();
  _data.clear();
  const Participant& p = _player();
  const SkillRecord& incoming = GameDatabase::skill(_incoming);

  // The banner: a jade-edged plate with the incoming card's painting in an arch.
  auto plate = UiKit::panel(UiKit::soft_color(JADE, 0.06), JADE.with_alpha(0.7f), 16, 20);
  plate->set_name("IncomingCard");
  UiKit::trim(*plate, JADE);
  auto* banner = add_child(std::move(plate))->add_child(UiKit::hbox(18));
  auto painting = std::make_unique<SkillPainting>();
  painting->in_arch = true;
  painting->configure(incoming);
  painting->set_name("IncomingPainting");
  painting->set_custom_minimum_size(engine::Vec2(BANNER_ART_H * SkillPainting::SCENE.x / SkillPainting::SCENE.y,
                                                 BANNER_ART_H));
  banner->add_child(std::move(painting));
  auto* titles = banner->add_child(UiKit::vbox(4));
  titles->set_h_size_flags(engine::SizeFlags::expand_fill);
  line(*titles, incoming.name + "   ★    ·    " + GameDatabase::school_name(incoming.school), 24,
       UiKit::GOLD_2, true);
  line(*titles, metrics(p, game.active_schools, _incoming), 17, JADE);
  auto* wallet = banner->add_child(UiKit::vbox(4));
  wallet->add_child(UiKit::label("Цена   " + coins(cost) + " монет", 18, UiKit::GOLD_2));
  wallet->add_child(
      UiKit::label("Баланс   " + coins(p.gold) + " → " + coins(p.gold - cost), 16, UiKit::TEXT));
  auto* about = wallet->add_child(UiKit::quiet_button("О карте   ›", UiKit::BLUE));
  ShopTouch::bind(*about, [this] {
    if (_detail) _detail();
  });

  auto* row = add_child(UiKit::hbox(16));
  line(*row, "Какой навык убрать?", 22, UiKit::GOLD_2, true);
  row->add_child(UiKit::label("Ур. " + std::to_string(p.level) + "     ·     " +
                                  std::to_string(p.build.size()) + " из " +
                                  std::to_string(GameSession::max_slots(p)) + " мест",
                              16, UiKit::MUTED));
  _build_tiles(*this);

  auto* summary = add_child(UiKit::vbox(4));
  loss_line = &line(*summary, "", 19, ROSE);
  gain_line = &line(*summary, "", 19, JADE);
  terms_line = &line(*summary, "", 17, UiKit::TEXT);
  warning_line = &line(*summary, "", 17, UiKit::GOLD_2);

  auto* bar = add_child(UiKit::hbox(12));
  reset_button = bar->add_child(UiKit::quiet_button("Сбросить", UiKit::BLUE));
  ShopTouch::bind(*reset_button, [this] { choose(""); });
  inspect_button = bar->add_child(UiKit::quiet_button("Все изменения  ›", UiKit::BLUE));
  ShopTouch::bind(*inspect_button, [this] {
    if (!_selected.empty() && _inspect) _inspect(_selected);
  });
  auto* prices = bar->add_child(UiKit::vbox(2));
  prices->set_h_size_flags(engine::SizeFlags::expand_fill);
  price_top = &line(*prices, "", 17, JADE);
  price_bottom = &line(*prices, "", 17, UiKit::GOLD_2);
  price_top->set_h_align(engine::HAlign::center);
  price_bottom->set_h_align(engine::HAlign::center);
  confirm_button = bar->add_child(UiKit::button("Заменить за " + coins(cost), UiKit::GREEN, 56, 19, true));
  ShopTouch::bind(*confirm_button, [this] { press_confirm(); });
  // Must come last: it writes into the tiles, labels and buttons made above and puts them in the
  // state with nothing chosen.
  choose("");
}

void ReplacementChoices::_build_tiles(engine::Control& parent) {
  const Participant& p = _player();
  const int count = static_cast<int>(p.build.size());
  const bool wide = count <= 5;
  // At least one column is requested, so an empty build does not ask for a grid of zero columns.
  auto holder = std::make_unique<engine::GridContainer>(std::max(1, columns(count)), "ReplacementTiles");
  grid = parent.add_child(std::move(holder));
  for (const BuildEntry& entry : p.build) {
    Record data = record(p, entry.id, _incoming);
    const SkillRecord& skill = GameDatabase::skill(entry.id);
    const engine::Color light =
        UiKit::school_light_tint(skill.school, UiKit::TEXT);
    auto* tile = grid->add_child(UiKit::button("", light, wide ? WIDE_TILE.y : NARROW_TILE.y, 16));
    tile->set_name("Tile_" + entry.id);
    tile->set_accessible_name(data.accessible);
    tile->set_custom_minimum_size(wide ? WIDE_TILE : NARROW_TILE);
    if (!wide) tile->set_h_size_flags(engine::SizeFlags::expand_fill);
    // Wide tiles: the painting above centred texts; narrow ones: a small painting at the left.
    std::unique_ptr<engine::BoxContainer> holder = wide ? UiKit::vbox(4) : UiKit::hbox(10);
    holder->set_anchors_and_offsets_preset(engine::Control::LayoutPreset::full_rect, 8);
    // The box covers the tile, so it must let the pointer through for the tile to receive presses.
    holder->set_mouse_filter(engine::Control::MouseFilter::ignore);
    auto* inside = tile->add_child(std::move(holder));
    auto painting = std::make_unique<SkillPainting>();
    painting->configure(skill);
    painting->set_name("Painting_" + entry.id);
    painting->set_custom_minimum_size(wide ? engine::Vec2(0, 120) : engine::Vec2(96, 66));
    if (wide) painting->set_h_size_flags(engine::SizeFlags::expand_fill);
    inside->add_child(std::move(painting));
    auto* texts = inside->add_child(UiKit::vbox(2));
    texts->set_h_size_flags(engine::SizeFlags::expand_fill);
    texts->set_mouse_filter(engine::Control::MouseFilter::ignore);
    const engine::HAlign align = wide ? engine::HAlign::center : engine::HAlign::left;
    line(*texts, skill.name, 18, UiKit::GOLD_2).set_h_align(align);
    line(*texts, data.status, 15, light).set_h_align(align);
    _markers[entry.id] = &line(*texts, "", 15, UiKit::MUTED);
    _markers[entry.id]->set_h_align(align);
    // The handlers copy the id, because entry is a reference into the build and may not last as
    // long as the tile.
    const std::string id = entry.id;
    ShopTouch::bind(*tile, [this, id] { choose(id); });
    // Previews on hover and focus are connected outside touch mode; with touch, a press on the
    // tile is the way to see its changes.
    if (!ShopTouch::active()) {
      tile->mouse_entered.connect([this, id] { peek(id); });
      tile->mouse_exited.connect([this] { peek(""); });
      tile->focus_entered.connect([this, id] { peek(id); });
      tile->focus_exited.connect([this] { peek(""); });
    }
    tiles.push_back(tile);
    _tile_looks[entry.id] = {tile, light};
    _data.emplace(entry.id, std::move(data));
  }
}

void ReplacementChoices::choose(const std::string& id) {
  // An unknown id clears the choice, and the reset button uses this by passing an empty one.
  // Pressing the chosen tile again leaves it chosen.
  _selected = _data.contains(id) ? id : "";
  const Participant& p = _player();
  for (const auto& [card, marker] : _markers) {
    const bool chosen = card == _selected;
    marker->set_text(chosen ? "✓  Выбран" : (p.first_move == card ? "Первый ход" : "Выбрать"));
    marker->set_font_color(chosen ? UiKit::GOLD_2 : UiKit::MUTED);
  }
  for (const auto& [card, look] : _tile_looks) _restyle(*look.first, look.second, card == _selected);
  const bool any = !_selected.empty();
  confirm_button->set_disabled(!any);
  reset_button->set_disabled(!any);
  inspect_button->set_disabled(!any);
  _display(_selected);
}

void ReplacementChoices::_restyle(engine::Button& tile, engine::Color light, bool chosen) {
  const engine::Color shade = light.lerp(engine::Color(0.0f, 0.0f, 0.0f, 1.0f), 0.86);
  const auto normal = chosen ? UiKit::style(CHOSEN_FILL, UiKit::GOLD_2, 12, 3)
                             : UiKit::style(shade, light.with_alpha(0.55f), 12, 1);
  // The chosen tile uses the same box for hover, so moving the pointer over it changes nothing.
  const auto hover = chosen ? normal : UiKit::style(shade, light, 12, 2);
  for (std::string_view look : {"normal", "pressed", "disabled"}) tile.set_style_box_override(look, normal);
  for (std::string_view look : {"hover", "hover_pressed"}) tile.set_style_box_override(look, hover);
}

void ReplacementChoices::peek(const std::string& id) {
  // A pinned choice blocks previews, so moving the pointer across other tiles does not change the
  // texts being read.
  if (_selected.empty()) _display(id);
}

void ReplacementChoices::press_confirm() {
  // Besides the selection and the button's own state, the panel must be in the tree and visible,
  // so a call that reaches a hidden panel confirms nothing.
  if (_selected.empty() || confirm_button == nullptr || confirm_button->is_disabled() || !is_inside_tree() ||
      !is_visible_in_tree()) {
    return;
  }
  // Disabled before the callback runs, so a second press cannot confirm the same swap again;
  // choose with a known id enables it.
  confirm_button->set_disabled(true);
  if (_confirm) _confirm(_selected);
}

void ReplacementChoices::_display(const std::string& id) {
  const Participant& p = _player();
  const auto found = _data.find(id);
  // The index was recorded by mount, so the build must keep its order until the panel is mounted
  // again.
  const BuildEntry* replaced =
      found == _data.end() ? nullptr : &p.build[static_cast<std::size_t>(found->second.at)];
  const auto [top, bottom] = price_lines(p, _incoming, _cost, replaced);
  price_top->set_text(top);
  price_bottom->set_text(bottom);
  if (found == _data.end()) {
    loss_line->set_text("Выберите свой навык, чтобы увидеть потери.");
    gain_line->set_text("Новая карта займёт его место. Уровень героя сохранится.");
    // Asks with a two-star skill as the sample, to learn whether the discount is on offer at the
    // moment.
    const auto quote = GameSession::second_star_quote(p, _incoming, 2);
    terms_line->set_text(
        quote && quote->saved > 0
            ? "При замене ★★ или ★★★ улучшение новой карты дешевле на 50 до боя. Минимум — 50 монет."
            : "Можно сравнить несколько вариантов подряд.");
    warning_line->set_text("Без возврата монет. Оплата только кнопкой «Заменить».");
    warning_line->set_font_color(UiKit::GOLD_2);
    return;
  }
  Record& data = found->second;
  // The forecast is worked out when a skill is first displayed and then kept in its record. An
  // empty result is kept too, so hovering back and forth does not repeat the work.
  if (!data.stats) {
    const ReplacementForecast* forecast = ReplacementForecast::get();
    data.stats = forecast == nullptr
                     ? std::string()
                     : stat_summary(forecast->rows(p, _game->active_schools, _incoming, data.at));
  }
  std::vector<std::string> loss{GameDatabase::skill(id).name + std::string(SEPARATOR) +
                                metrics(p, _game->active_schools, id)};
  loss.insert(loss.end(), data.loss.begin(), data.loss.end());
  loss_line->set_text("−   Потеряете      " + joined(loss, "    ·    "));
  std::string effect;
  // The guide is optional; without it the gain line names the card with no effect text.
  if (const auto& guide = ShopServices::get().skill_guide) effect = guide->summary(_incoming).effect;
  std::vector<std::string> gain{GameDatabase::skill(_incoming).name + std::string(SEPARATOR) + effect};
  gain.insert(gain.end(), data.gain.begin(), data.gain.end());
  gain_line->set_text("+   Получите       " + joined(gain, "    ·    "));
  terms_line->set_text(data.stats->empty() ? "Постоянные характеристики героя не изменятся" : *data.stats);
  std::vector<std::string> warnings = data.warnings;
  // The delta goes into the copy, not into the record, or each display would add it once more.
  // joined drops it when empty, so the fallback sentence appears when there is neither a warning
  // nor a delta.
  warnings.push_back(data.delta);
  const std::string warning = joined(warnings, "     ·     ");
  warning_line->set_text(warning.empty() ? "Бонусы школ сохранятся. Возврата монет нет." : warning);
  // Red is kept for the loss of a relic's effect; other warnings stay gold. The colour is set on
  // both paths of this method, because the same label is reused for the next skill.
  warning_line->set_font_color(data.clover_loss || data.pair_loss ? UiKit::RED : UiKit::GOLD_2);
}

}  // namespace velkor
