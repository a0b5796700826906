/*
 * Builds the two views of a three-star card: tempering the present path, and reforging to the
 * other one. Each asks the session for its state, copies the availability into _can_pay and the
 * remaining coins or the refusal into _message, then adds the status line and a pay button. The
 * mode button in either view calls _switch to go to the other. Payment leaves as a signal, temper
 * with a ticket or reforge with the card id and target fork, and the run is not changed here.
 */
#include <string>

#include "catalog/fork_paths.h"
#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/panel_container.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "shop/fork_panel.h"
#include "shop/market_choices.h"
#include "shop/sheet_sources.h"
#include "shop/sheet_text.h"

namespace velkor {

namespace {

engine::Color light_of(std::string_view school) {
  return UiKit::school_light_tint(school, UiKit::FORK_LIGHT);
}

// Puts glue between parts, as in "a, b" for two parts and ", ". An empty list gives an empty
// string, and empty parts at the front add no glue.
std::string joined(const std::vector<std::string>& parts, std::string_view glue) {
  std::string out;
  for (const auto& part : parts) {
    if (!out.empty()) out += glue;
    out += part;
  }
  return out;
}

}  // namespace

// Shows the next rank of the current path. The price, ticket and availability all come from one
// temper_state call, so they agree with each other.
void ForkPanel::_sharpen(engine::Control& parent) {
  const Participant& p = _seat();
  const BuildEntry* entry = _entry();
  const TemperState state = _game->temper_state(skill_id);
  std::optional<TemperGain> gain;
  if (const SheetSources* sources = SheetSources::get(); sources != nullptr && entry != nullptr) {
    gain = sources->temper_gain(p, _game->active_schools, *entry);
  }
  // Without sources, an entry or a computed gain, a default TemperGain stands in, so the view and
  // its pay button are still built.
  const TemperGain shown = gain.value_or(TemperGain{});

  auto plate = UiKit::panel(UiKit::PANEL, MINT, 14, 14);
  plate->set_name("ForkTemper");
  auto* box = parent.add_child(std::move(plate))->add_child(UiKit::vbox(8));
  auto* path = box->add_child(UiKit::hbox(8));
  SheetText::add(*path, "Путь   ·   " + ForkPaths::option(skill_id, _branch).name, 24, UiKit::FORK_GOLD,
                 true);
  if (entry != nullptr && !entry->echo.empty()) {
    SheetText::add(*path, "+ " + GameDatabase::school_name(entry->echo), 18, light_of(entry->echo));
  }
  box->add_child(UiKit::rule(UiKit::LINE, 1));
  auto* gain_row = box->add_child(UiKit::hbox(12));
  // At rank 2 this reads +2 → +3; the rank shown as current is the one already owned.
  SheetText::add(*gain_row, "Заточка   +" + std::to_string(_rank) + " → +" + std::to_string(_rank + 1), 24, MINT, true);
  SheetText::add(*gain_row, shown.label, 20, UiKit::FORK_LIGHT);
  SheetText::add(*gain_row, shown.numbers, 30, UiKit::FORK_GOLD, true, "ForkTemperNumbers");
  auto* last = box->add_child(UiKit::hbox(12));
  SheetText::add(*last, "Прибавка за ранг   +" + shown.step, 17, UiKit::FORK_MUTED);
  // The most specific note wins: the waves after tempering, then the effect within the build, and
  // the plain base value when the gain has neither.
  std::string bonus = "Базовое значение навыка";
  if (shown.next_waves) {
    bonus = "После заточки   ·   " + *shown.next_waves;
  } else if (!shown.effect.empty()) {
    bonus = "С учётом сборки   ·   " + shown.effect;
  }
  SheetText::add(*last, bonus, 17, UiKit::FORK_SKY, false, "ForkTemperBonus");

  _can_pay = state.available;
  // With 20 gold and a cost of 6 the line says that 14 remain. When the step is refused it gives
  // the price and the session's reason instead.
  _message = _can_pay ? "Останется " + GameSession::coins(p.gold - state.cost) + " монет"
                      : "Цена " + GameSession::coins(state.cost) + "   ·   " + state.reason;
  auto* row = parent.add_child(UiKit::hbox(16));
  _add_status(*row);
  auto* actions = row->add_child(UiKit::vbox(8));
  engine::Button& pay = _pay_button(*actions, "Усилить   ·   " + GameSession::coins(state.cost));
  pay.set_name("ForkTemperPay");
  _inspect(pay, 0, "Заточка  +" + std::to_string(_rank + 1));
  // The ticket of the shown rank: the shop checks it again, so a price seen
  // on screen is the price paid, and absorbs a second quick press.
  ShopTouch::bind(pay, [this, &pay, ticket = state.value] {
    // The button is not disabled here, unlike in the other pay handlers; a repeated press sends
    // the same ticket, since it was copied when the view was built.
    if (pay.is_disabled()) return;
    _error.clear();
    _refresh_status();
    temper.emit(ticket);
  });
  auto mode = UiKit::quiet_button("Сравнить пути   ›", UiKit::FORK_SKY, 40, 18);
  mode->set_name("ForkMode");
  _mode = actions->add_child(std::move(mode));
  ShopTouch::bind(*_mode, [this] { _switch(); });
  SheetText::add(*actions, "Смена пути сохранит ранг. Замена карты обнулит его.", 17, UiKit::FORK_MUTED);
}

// Compares the current path with the other one, side by side, and offers the change. The target
// fork comes from reforge_state rather than being worked out from _branch.
void ForkPanel::_finished(engine::Control& parent) {
  const Participant& p = _seat();
  const ReforgeState state = _game->reforge_state(skill_id);
  // A card without a path, or a target other than 1 or 2, has nothing to change to. The view is
  // then one centred line with no status line, pay or mode button, and _can_pay and _message are
  // reset so that they do not keep values from an earlier view.
  if (_branch == 0 || (state.branch != 1 && state.branch != 2)) {
    _can_pay = false;
    _message.clear();
    SheetText::add(parent, "Навык улучшен до максимума", 28, MINT, true, "ForkMaxed")
        .set_h_align(engine::HAlign::center);
    return;
  }
  const BuildEntry* entry = _entry();
  const int target = static_cast<int>(state.branch);
  auto* plates = parent.add_child(UiKit::hbox(16));
  // Side 0 is the path held now, side 1 the target. The school of the first comes from the build
  // entry, that of the second from the reforge state.
  for (int side = 0; side < 2; ++side) {
    const int fork = side == 0 ? _branch : target;
    const engine::Color color = side == 0 ? MINT : UiKit::FORK_SKY;
    const std::string echo = side == 0 ? (entry != nullptr ? entry->echo : std::string()) : state.echo;
    auto plate = UiKit::panel(UiKit::PANEL, color, 14, 14);
    plate->set_name(side == 0 ? "ForkCurrent" : "ForkOther");
    plate->set_h_size_flags(engine::SizeFlags::expand_fill);
    auto* box = plates->add_child(std::move(plate))->add_child(UiKit::vbox(6));
    auto* tag = box->add_child(UiKit::hbox(8));
    SheetText::add(*tag, side == 0 ? "Выбран путь" : "После перековки", 17, color);
    if (!echo.empty()) SheetText::add(*tag, "+ " + GameDatabase::school_name(echo), 17, light_of(echo));
    const ForkOption option = ForkPaths::option(skill_id, fork);
    SheetText::add(*box, option.name, 24, UiKit::FORK_LIGHT, true);
    // The special description belongs to fork 1, so it appears on whichever side that fork stands.
    SheetText::add(*box, fork == 1 && !_source_line.empty() ? _source_line : option.desc, 17,
                   UiKit::FORK_MUTED);
  }

  // A copy of the entry with only path and school replaced, so star and temper stay equal and the
  // comparison shows what the path change alone does to the schools.
  BuildEntry alternative = entry != nullptr ? *entry : BuildEntry{};
  alternative.branch = target;
  alternative.echo = state.echo;
  const ReplacementDelta delta = MarketChoices::changes(p, skill_id, alternative);
  SheetText::add(parent,
                 delta.deltas.empty() ? std::string("Очки школ сохранятся") : joined(delta.deltas, "   ·   "),
                 18, UiKit::FORK_GOLD, false, "ForkSchools");
  const std::string effects = MarketChoices::effects(delta);
  // An empty text means that no bonus is affected, and the line says so. Red is used as soon as
  // the change loses something, even if it gains elsewhere.
  SheetText::add(parent,
                 effects.empty() ? std::string("Бонусы школ и активное сочетание сохранятся") : effects, 18,
                 delta.losses.empty() ? UiKit::FORK_MUTED : UiKit::FORK_RED, false, "ForkEffects");

  _can_pay = state.available;
  // A refusal shows the reason without the price, which the button below already carries.
  _message = _can_pay ? "Останется " + GameSession::coins(p.gold - state.cost) + " монет" : state.reason;
  auto* row = parent.add_child(UiKit::hbox(16));
  _add_status(*row);
  auto* actions = row->add_child(UiKit::vbox(8));
  auto made = UiKit::button("Перековать за " + GameSession::coins(state.cost) + " монет", UiKit::FORK_SKY, 64,
                            22, true);
  made->set_name("ForkReforge");
  made->set_color_override("font_disabled_color", UiKit::FORK_MUTED);
  auto* pay = actions->add_child(std::move(made));
  // This button is not made by _pay_button, so it has to be added to _pay by hand to be treated
  // like the other pay controls.
  _pay.push_back(pay);
  _inspect(*pay, target, "После перековки");
  // Disabling comes before the emit, so one view sends at most one reforge per enabled press.
  // target was checked to be 1 or 2 above, so the command names a real fork.
  ShopTouch::bind(*pay, [this, pay, target] {
    if (pay->is_disabled()) return;
    pay->set_disabled(true);
    _error.clear();
    reforge.emit(skill_id + ":" + std::to_string(target));
  });
  auto mode = UiKit::quiet_button("‹   К заточке", MINT, 40, 18);
  // Both views give their mode button the same name and store it in _mode, so a lookup works in
  // either.
  mode->set_name("ForkMode");
  _mode = actions->add_child(std::move(mode));
  ShopTouch::bind(*_mode, [this] { _switch(); });
  SheetText::add(*actions, "Смена пути раз в раунд. Сохранятся ★★★ и заточка +" + std::to_string(_rank) + ".",
                 17, UiKit::FORK_MUTED);
}

}  // namespace velkor
