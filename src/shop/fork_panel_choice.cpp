/*
 * Builds the views that buy the second star and the third, and keeps the picked fork and its marks
 * in step. Both read the same growth table, where column 0 is one star, column 1 two stars, and
 * columns 2 and 3 the two forks. A tap on a cell goes through _pick to _apply_pick, which repaints
 * the cells and the confirm button; payment is a separate press that emits improve with the card
 * id and the fork number. _cells, _pay and _confirm hold borrowed pointers into the view, so they
 * are valid only while that view stands.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "catalog/fork_paths.h"
#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "shop/forge_skin.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "shop/fork_panel.h"
#include "shop/sheet_sources.h"
#include "shop/sheet_text.h"

namespace velkor {

namespace {

constexpr engine::Color PICKED_FILL = engine::Color::hex(0x1c5a4cff);
constexpr engine::Color IDLE_FILL = engine::Color::hex(0x172a42ff);
constexpr engine::Color IDLE_BORDER = engine::Color::hex(0x5d7189ff);

// Fork 1 is mint and every other number sky.
engine::Color fork_color(int branch) {
  return branch == 1 ? ForkPanel::MINT : UiKit::FORK_SKY;
}

}  // namespace

// Buttons made here are also listed in _pay, through which code can reach the pay controls of the
// view together, as the handler in _single does.
engine::Button& ForkPanel::_pay_button(engine::Control& parent, std::string text) {
  auto made = UiKit::button(text, MINT, 64, 22, true);
  made->set_name("ForkPay");
  made->set_clip_text(true);
  made->set_custom_minimum_size({330, 64});
  ForgeSkin::dress(*made);
  auto* button = parent.add_child(std::move(made));
  _pay.push_back(button);
  return *button;
}

void ForkPanel::_single(engine::Control& parent, const GrowthTable& table) {
  const Participant& p = _seat();
  // The view shows one figure: the first row that the second star changes. If no row changes, the
  // first row is shown with equal values, and an empty table shows no figure.
  const GrowthRow* featured = table.rows.empty() ? nullptr : &table.rows.front();
  for (const auto& row : table.rows) {
    if (row.values[0] != row.values[1]) {
      featured = &row;
      break;
    }
  }
  auto* line = parent.add_child(UiKit::hbox(12));
  SheetText::add(*line, "★★", 24, UiKit::FORK_GOLD);
  if (featured != nullptr) {
    SheetText::add(*line, featured->label, 20, UiKit::FORK_LIGHT);
    SheetText::add(*line, featured->values[0] + "   →   " + featured->values[1], 24, MINT, true, "ForkFeatured");
  }
  _add_status(*line);

  const auto quote = GameSession::second_star_quote(p, skill_id);
  // A quote can exist without a discount, so the crossed price pair needs saved above zero. The
  // same flag picks the hint below.
  const bool saving = quote && quote->saved > 0;
  auto* pay_row = parent.add_child(UiKit::hbox(12));
  pay_row->add_child(UiKit::hsep_spacer());
  const std::string price = GameSession::coins(GameSession::skill_price(p, skill_id));
  const std::string text = saving ? "Улучшить   ·   " + GameSession::coins(quote->regular) + " → " +
                                        GameSession::coins(quote->cost) + " монет"
                                  : "Улучшить за " + price + " монет";
  engine::Button& pay = _pay_button(*pay_row, text);
  _inspect(pay, 0, "Улучшение  ★★");
  // The buttons are disabled before the emit, so a second press cannot order the star twice. The
  // emit stays last because the shop may answer it with a sync that rebuilds this view and removes
  // pay.
  ShopTouch::bind(pay, [this, &pay] {
    if (pay.is_disabled()) return;
    _error.clear();
    for (auto* button : _pay) button->set_disabled(true);
    improve.emit(skill_id + ":0");
  });

  std::string hint;
  engine::Color hint_color = UiKit::FORK_MUTED;
  if (saving) {
    hint = "Скидка за замену действует до начала боя. Следующая звезда — по обычной цене.";
    hint_color = MINT;
  } else {
    hint = "На третьей звезде выберите путь «" + ForkPaths::option(skill_id, 1).name + "» или «" +
           ForkPaths::option(skill_id, 2).name + "».";
  }
  SheetText::add(parent, hint, 18, hint_color, false, "ForkHint");
  set_custom_minimum_size({WIDTH, 0});
}

// Gives the one line under a fork cell, taking the strongest news that applies: a goal completed,
// a recipe opened, a school bonus reached, a bonus one point away, or nothing left to reach. A
// fork without a school gets the reforge note instead. _choice picks the colour from this wording,
// so changing a phrase here can change its colour there.
std::string ForkPanel::_school_reward(int branch, std::string_view school) const {
  if (school.empty()) return "Путь можно изменить перековкой";
  const Participant& p = _seat();
  // The count after the step, since the fork adds one point of its school.
  const int n = GameSession::school_counts(p).of(school) + 1;
  // The step is tried on a copy of the build, with this card at three stars on the given fork, so
  // the run itself is untouched.
  std::vector<BuildEntry> future = p.build;
  for (auto& entry : future) {
    if (entry.id != skill_id) continue;
    entry.star = 3;
    entry.branch = branch;
    entry.echo = std::string(school);
  }
  const SheetSources* sources = SheetSources::get();
  if (sources != nullptr) {
    const GoalClose goal = sources->closes_goal(*_game, target_recipe, future);
    if (!goal.empty()) return "✦ Откроется «" + goal.title + "»   ·   " + goal.step;
  }
  // A recipe counts as opened when the future build offers it and the present one does not; the
  // first such recipe is named and the rest are passed over.
  const auto before = GameDatabase::available_recipes(std::span<const BuildEntry>(p.build));
  for (const auto& id : GameDatabase::available_recipes(std::span<const BuildEntry>(future))) {
    if (std::find(before.begin(), before.end(), id) == before.end()) {
      return "Откроется «" + GameDatabase::recipe_info(id).name + "»";
    }
  }
  // With 2 points now, n is 3: the bonus text for 3 is asked first, and the text for 4 is used
  // only if that one is empty. From n = 6 on, an empty text means that all bonuses are open.
  const std::string bonus = sources != nullptr ? sources->school_bonus(school, n) : std::string();
  if (!bonus.empty()) return "Бонус школы   ·   " + bonus;
  if (n < 6) {
    return "Ещё 1 очко до бонуса   ·   " + (sources != nullptr ? sources->school_bonus(school, n + 1) : "");
  }
  return "Все бонусы школы открыты";
}

// Lays out two cells, a hint under each and one confirm button. _cells must be empty on entry,
// since _apply_pick reads a cell's index as its fork number less one.
void ForkPanel::_choice(engine::Control& parent, const GrowthTable& table) {
  const Participant& p = _seat();
  const std::string price = GameSession::coins(GameSession::skill_price(p, skill_id));
  auto* head_row = parent.add_child(UiKit::hbox(12));
  SheetText::add(*head_row, "★★★", 24, UiKit::FORK_GOLD);
  std::string head;
  // A star just paid for wins over the other two headings, even when the next one is payable too.
  if (_paid) {
    head = "Готово  ★★    ·    Далее  ★★★  за " + price;
  } else if (_can_pay) {
    head = "Выберите один путь за " + price + " монет";
  } else {
    head = "Следующая звезда за " + price + " монет";
  }
  _head = &SheetText::add(*head_row, head, 24, _paid ? MINT : UiKit::FORK_LIGHT, true, "ForkHead");
  _add_status(*head_row);

  // Holds pointers into table.rows, used only within this call, so the table must not change
  // meanwhile.
  std::array<std::vector<const GrowthRow*>, 2> changed;
  for (int b = 1; b <= 2; ++b) {
    for (const auto& row : table.rows) {
      // Forks are compared with the two-star column: for fork 2, values[1] against values[3]. Rows
      // that the fork leaves alone are dropped.
      if (row.values[1] != row.values[static_cast<std::size_t>(b) + 1]) {
        changed[static_cast<std::size_t>(b) - 1].push_back(&row);
      }
    }
  }
  // Both cells take the height of the longer list, so they stay level. The floor of 1 keeps room
  // for the sentence shown when a fork changes no figure.
  const std::size_t longest = std::max<std::size_t>({changed[0].size(), changed[1].size(), 1});
  const double cell_height = 150.0 + std::min(51.0, 51.0) * static_cast<double>(longest);

  auto* cells = parent.add_child(UiKit::hbox(16));
  auto* hints = parent.add_child(UiKit::hbox(16));
  for (int b = 1; b <= 2; ++b) {
    const ForkOption fork = ForkPaths::option(skill_id, b);
    const engine::Color color = fork_color(b);
    auto made = std::make_unique<engine::Button>();
    made->set_name(b == 1 ? "ForkCell1" : "ForkCell2");
    made->set_h_size_flags(engine::SizeFlags::expand_fill);
    made->set_custom_minimum_size({0, cell_height});
    // _source_line, when set, replaces the description of fork 1 alone.
    const std::string desc = b == 1 && !_source_line.empty() ? _source_line : fork.desc;
    made->set_accessible_name(fork.name + ". " + desc);
    auto* cell = cells->add_child(std::move(made));
    _cells.push_back(cell);
    auto* body = cell->add_child(UiKit::vbox(4));
    body->set_anchors_and_offsets_preset(engine::Control::LayoutPreset::full_rect, 14);
    // The body covers almost the whole cell, so it must let the pointer through or the button
    // beneath would miss its presses.
    body->set_mouse_filter(engine::Control::MouseFilter::ignore);
    auto* top = body->add_child(UiKit::hbox(8));
    top->set_mouse_filter(engine::Control::MouseFilter::ignore);
    engine::Label& check = SheetText::add(*top, "✓", 22, MINT, false, "ForkCheck");
    check.set_h_size_flags(engine::SizeFlags::shrink_begin);
    check.set_custom_minimum_size({22, 0});
    check.hide();
    SheetText::add(*top, fork.name, 24, UiKit::FORK_LIGHT, true);
    const std::string school = _game->path_school(skill_id, b);
    if (!school.empty()) {
      const int count = GameSession::school_counts(p).of(school);
      SheetText::add(*top,
                     GameDatabase::school_name(school) + "   " + std::to_string(count) + " → " +
                         std::to_string(count + 1),
                     18, UiKit::school_light_tint(school, UiKit::FORK_LIGHT), false, "ForkSchoolCount");
    }
    SheetText::add(*body, desc, 17, UiKit::FORK_MUTED);
    body->add_child(UiKit::rule(UiKit::soft_color(color, 0.4), 1));
    const auto& rows = changed[static_cast<std::size_t>(b) - 1];
    if (rows.empty()) SheetText::add(*body, "Сейчас показатели не изменятся", 18, UiKit::FORK_GOLD);
    bool first = true;
    for (const GrowthRow* row : rows) {
      auto* line = body->add_child(UiKit::hbox(8));
      line->set_mouse_filter(engine::Control::MouseFilter::ignore);
      SheetText::add(*line, row->label, first ? 20 : 18, UiKit::FORK_LIGHT);
      SheetText::add(*line, row->values[1] + "   →   " + row->values[static_cast<std::size_t>(b) + 1], first ? 22 : 18,
                 color);
      first = false;
    }
    std::function<void()> forecast = _inspect(*cell, b, fork.name, true);
    // In touch mode _inspect connects no pointer or focus signals for a cell, so the tap itself
    // has to show the forecast. With a pointer, hovering has already done so.
    ShopTouch::bind(*cell, [this, b, forecast] {
      _pick(b);
      if (ShopTouch::active()) forecast();
    });

    const std::string hint = _school_reward(b, school);
    engine::Color hint_color = UiKit::FORK_MUTED;
    // The colour is read from the text: the star mark means a goal, the other fragments an opened
    // recipe or bonus. The line about a bonus one point away writes the word in lower case, so
    // that prefix alone leaves it muted.
    if (hint.starts_with("✦")) {
      hint_color = MINT;
    } else if (hint.find("откры") != std::string::npos || hint.find("Откры") != std::string::npos ||
               hint.find("Бонус") != std::string::npos) {
      hint_color = color;
    }
    SheetText::add(*hints, hint, 17, hint_color, false, b == 1 ? "ForkHint1" : "ForkHint2");
  }

  auto* confirm_row = parent.add_child(UiKit::hbox(12));
  confirm_row->add_child(UiKit::hsep_spacer());
  engine::Button& confirm = _pay_button(*confirm_row, "Выберите путь");
  confirm.set_name("ForkConfirm");
  _confirm = &confirm;
  ShopTouch::bind(confirm, [this] {
    // Without a picked fork nothing is sent; otherwise the command would end in 0, which means the
    // second star.
    if (_confirm == nullptr || _confirm->is_disabled() || _picked == 0) return;
    _confirm->set_disabled(true);
    _error.clear();
    improve.emit(skill_id + ":" + std::to_string(_picked));
  });
  // Runs last because it needs both cells and _confirm. It also marks a fork that was already
  // picked before this build.
  _apply_pick();
}

// While locked, another fork cannot be picked, but a tap on the current one still goes through and
// repaints. A real change also cuts short a reward line that is still running.
void ForkPanel::_pick(int branch) {
  if (_locked && branch != _picked) return;
  if (branch != _picked && _reward_until > 0) _reward_until = 1;  // ends at the next frame
  _picked = branch;
  _apply_pick();
  _refresh_buttons();
}

// Derives every mark from _picked, so it may be called at any time and repeated without harm. With
// _picked at 0 no cell is marked.
void ForkPanel::_apply_pick() {
  for (std::size_t i = 0; i < _cells.size(); ++i) {
    engine::Button* cell = _cells[i];
    const bool picked = static_cast<int>(i) + 1 == _picked;
    if (auto* check = cell->find_child_as<engine::Label>("ForkCheck")) check->set_visible(picked);
    auto normal = picked ? UiKit::style(PICKED_FILL, UiKit::FORK_GOLD, 14, 3)
                         : UiKit::style(IDLE_FILL, IDLE_BORDER, 14, 1);
    cell->set_style_box_override("normal", normal);
    cell->set_style_box_override("pressed", normal);
    // Hovering changes the border colour but keeps the fill and border width, so a picked cell
    // still looks picked under the pointer.
    cell->set_style_box_override("hover", UiKit::style(picked ? PICKED_FILL : IDLE_FILL, MINT, 14, picked ? 3 : 1));
  }
  if (_confirm != nullptr) {
    // The price is asked anew at each pick and so follows the seat's current state.
    _confirm->set_text(_picked == 0 ? "Выберите путь"
                                    : "Выбрать   ·   " +
                                          GameSession::coins(GameSession::skill_price(_seat(), skill_id)));
  }
}

}  // namespace velkor
