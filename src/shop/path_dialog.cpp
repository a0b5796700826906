/*
 * Builds the branch comparison from scratch on each open() and then only restyles it. open() fixes
 * the state first, because the building, styling and focus steps all read it. From then on a press
 * goes through pick(), which records a pending branch and refreshes the cards, stage and confirm
 * button, and confirm() reports that branch and queues the dialog's removal. The child pointers
 * kept in members are borrowed: the node tree owns the controls. `_closing` is shared by the ways
 * out, so whichever comes first wins.
 */
#include "shop/path_dialog.h"

#include <algorithm>

#include "catalog/game_database.h"
#include "engine/center_container.h"
#include "engine/color_rect.h"
#include "engine/margin_container.h"
#include "engine/panel_container.h"
#include "kit/audio_fx.h"
#include "kit/school_sigil.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::Label;

namespace {

constexpr double CARD_W = 440.0;
constexpr double CARD_H = 590.0;
// Narrower than CARD_W to leave room for the side insets that _branch_card() puts around its text.
constexpr double TEXT_W = 396.0;

Color school_color(std::string_view school) {
  return UiKit::school_tint(school, UiKit::WHITE);
}

// Ownership moves to the parent and the returned pointer is only borrowed. Wrapped labels get a
// fixed minimum width, so that their lines break at a known place instead of collapsing.
Label* add_label(Control& parent, std::string_view text, int px, Color tint, std::string_view name = {},
                 bool wrap = false) {
  auto made = UiKit::label(text, px, tint, engine::HAlign::left, wrap);
  if (!name.empty()) made->set_name(std::string(name));
  if (wrap) made->set_custom_minimum_size({TEXT_W, 0.0});
  return parent.add_child(std::move(made));
}

// The whole card is one button: nothing inside takes the mouse.
void ignore_mouse(engine::Node& node) {
  for (int i = 0; i < node.child_count(); ++i) {
    if (auto* control = dynamic_cast<Control*>(node.child(i))) control->set_mouse_filter(Control::MouseFilter::ignore);
    ignore_mouse(*node.child(i));
  }
}

// Returns an empty name for branch 0, so that path_info() is asked only about a real branch.
std::string branch_name(std::string_view hero, int branch) {
  return branch > 0 ? GameDatabase::path_info(hero, branch).name : std::string();
}

}  // namespace

// The dialog has no content until open() is called. Stopping the mouse over the full rectangle
// keeps clicks from reaching what lies behind.
PathDialog::PathDialog(PathStageArt art) : PathDialogPort("PathDialog"), _art(std::move(art)) {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  set_mouse_filter(MouseFilter::stop);
  set_z_index(Z);
  set_process_input(true);
}

void PathDialog::open(std::string_view hero_id, int level, int branch, bool preview,
                      const std::vector<std::string>& blocked_schools) {
  _hero = std::string(hero_id);
  _level = level;
  // Any value other than 1 or 2 counts as "no branch yet", which keeps the branch - 1 indexing and
  // the comparisons below within range.
  _chosen = branch == 1 || branch == 2 ? branch : 0;
  _pending = 0;
  _preview = preview;
  _blocked = blocked_schools;
  // The one place where the choice is opened. Level 3 with no branch and no preview allows it;
  // level 2, or a branch already taken, leaves a dialog for looking only.
  _can_choose = level >= 3 && !preview && _chosen == 0;
  _closing = false;
  // Allows a second open() on the same dialog: the old controls go before _build() replaces the
  // pointers to them.
  UiKit::clear_children(*this);
  _build();
  _refresh();
  _chain_focus();
  // Takes focus at once if the dialog is already in the tree. The deferred call covers an open()
  // made before it was added, and skips a dialog that has been closed in the meantime.
  if (_back != nullptr && _back->is_inside_tree()) _back->grab_focus();
  call_deferred([this] {
    if (_back != nullptr && !_closing) _back->grab_focus();
  });
}

void PathDialog::_build() {
  auto backdrop = std::make_unique<engine::ColorRect>(BACKDROP);
  backdrop->set_name("Backdrop");
  backdrop->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  backdrop->set_mouse_filter(MouseFilter::stop);
  add_child(std::move(backdrop));
  auto centre = std::make_unique<engine::CenterContainer>("Centre");
  centre->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  centre->set_mouse_filter(MouseFilter::ignore);
  Control* middle = add_child(std::move(centre));
  auto panel = UiKit::panel(UiKit::PANEL, UiKit::GOLD, 18, 24);
  panel->set_name("PathPanel");
  Control* frame = middle->add_child(std::move(panel));
  engine::BoxContainer* body = frame->add_child(UiKit::vbox(12));

  engine::BoxContainer* title = body->add_child(UiKit::hbox(18));
  title->set_name("TitleRow");
  title->add_child(UiKit::display("Ветки развития", 34, UiKit::GOLD_2));
  // The order of the tests matters: a taken branch wins over everything, and a preview below level
  // 3 reads as a preview of the future, not as view-only.
  const std::string status = _chosen > 0                ? "Выбор завершён"
                             : _preview && _level >= 3 ? "Только просмотр"
                             : _level < 3              ? "Предпросмотр"
                                                       : "Бесплатно   ·   Один раз за матч";
  add_label(*title, status, 18, UiKit::GOLD, "PathStatus");
  title->add_child(UiKit::hsep_spacer());
  clock = add_label(*title, "", 18, UiKit::GREEN, "Clock");
  auto back = UiKit::quiet_button("Назад", SOFT, 42, 17);
  back->set_name("Back");
  _back = title->add_child(std::move(back));
  _back->pressed.connect(*this, [this] { close(); });

  engine::BoxContainer* row = body->add_child(UiKit::hbox(18));
  row->set_name("BranchRow");
  row->add_child(_hero_column());
  for (int branch = 1; branch <= 2; ++branch) {
    Button* card = row->add_child(_branch_card(branch));
    _cards[static_cast<std::size_t>(branch - 1)] = card;
  }

  add_label(*body, "Примеры приведены без бонусов карт и реликвий.", 15, SOFT, "PathExamples");
  // Follows the same cases as the status. The third one is reached only at level 3 or more with no
  // branch taken, which here means a preview.
  std::string note;
  if (_can_choose) {
    note = "После подтверждения изменить выбор нельзя.";
  } else if (_chosen > 0) {
    note = "Ветка «" + branch_name(_hero, _chosen) + "» закреплена за героем до конца матча.";
  } else if (_level >= 3) {
    note = "Выбор временно недоступен. Ветки можно сравнить.";
  } else {
    note = "На уровне 3 бесплатно выберите одну ветку до конца матча.";
  }
  add_label(*body, note, 17, UiKit::GOLD_2, "PathNote");
  add_label(*body, "Ветка действует и при закрытой школе. Карта ★★★ даёт по очку двум школам.", 15, SOFT,
            "PathRule");
  // Cleared first because the button exists only while the choice is open. After a reopen without
  // a choice, a stale pointer would otherwise be used by _refresh() and _chain_focus().
  _confirm = nullptr;
  if (_can_choose) {
    auto made = UiKit::wood_button("Выберите ветку", 64, 22);
    made->set_name("BranchConfirm");
    // Stays disabled until _refresh() sees a picked branch.
    made->set_disabled(true);
    _confirm = body->add_child(std::move(made));
    _confirm->pressed.connect(*this, [this] { this->confirm(); });
  }
}

std::unique_ptr<Control> PathDialog::_hero_column() {
  auto column = UiKit::vbox(6);
  column->set_name("HeroColumn");
  column->set_custom_minimum_size({380.0, 0.0});
  column->add_child(UiKit::display(GameDatabase::hero(_hero).name, 28, UiKit::GOLD_2))->set_name("HeroName");
  const std::string combat = GameDatabase::hero_combat(_hero) == "melee" ? "Ближний бой" : "Дальний бой";
  add_label(*column, combat + "   ·   Ур. " + std::to_string(_level), 16, SOFT, "HeroCombat");
  auto stage = std::make_unique<PathStage>(_art);
  stage->set_hero(_hero);
  _stage = column->add_child(std::move(stage));
  add_label(*column, GameDatabase::familiar(_hero).name, 19, UiKit::GREEN, "CompanionName");
  add_label(*column, "Спутник дальнего боя", 15, SOFT);
  column->add_child(UiKit::rule(UiKit::GREEN, 1));
  // These level 4 figures, 115 health and 16 attack, are the starting values of the companion
  // examples in _branch_card(). Both are plain text, so they must be changed together.
  add_label(*column, "Ур. 2     78 здоровья   ·   11 атаки", 16, SOFT, "CompanionLevel2");
  add_label(*column, "Ур. 4   115 здоровья   ·   16 атаки", 16, SOFT, "CompanionLevel4");
  return column;
}

std::unique_ptr<Button> PathDialog::_branch_card(int branch) {
  const HeroPath path = GameDatabase::path_info(_hero, branch);
  const std::string& school = path.school;
  const Color hue = school_color(school);
  auto card = std::make_unique<Button>("", "Branch" + std::to_string(branch));
  card->set_custom_minimum_size({CARD_W, CARD_H});
  auto inset = UiKit::margin(UiKit::vbox(8), 20, 18, 20, 16);
  inset->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  // The box was moved into the margin container, so it is fetched back as its first child. The
  // pointer stays valid when the container itself is moved into the card, since only ownership
  // changes.
  auto* body = dynamic_cast<engine::BoxContainer*>(inset->child(0));
  card->add_child(std::move(inset));

  engine::BoxContainer* heading = body->add_child(UiKit::hbox(12));
  auto sigil = std::make_unique<SchoolSigil>();
  sigil->configure(school, 44, true);
  sigil->set_custom_minimum_size({44.0, 44.0});
  heading->add_child(std::move(sigil));
  engine::BoxContainer* names = heading->add_child(UiKit::vbox(2));
  names->add_child(UiKit::display(path.name, 24, UiKit::GOLD_2))->set_name("BranchName");
  add_label(*names, "Школа   ·   " + GameDatabase::school_name(school), 16, UiKit::lightened(hue, 0.24), "School");

  // Affects only this line of text and its colour. pick() does not look at it, so a branch whose
  // school is closed in the shop can still be chosen.
  const bool blocked = std::find(_blocked.begin(), _blocked.end(), school) != _blocked.end();
  add_label(*body, blocked ? "В магазине нет карт школы" : "Карты доступны в магазине", 15,
            blocked ? WARNING : SOFT, "Availability");

  add_label(*body, _can_choose ? "Сразу   ·   Герой" : "Уровень 3   ·   Герой", 14, UiKit::GOLD, "HeroSection")
      ->set_uppercase(true);
  // Three schools have a short text written here; the others show the effect stored with the path.
  const std::string effect = school == "shadow" ? "Критические удары"
                             : school == "ice"  ? "Щит на 9% здоровья"
                             : school == "necro" ? "+25% к атаке и HP призывов"
                                                 : path.effect;
  add_label(*body, effect, 18, UiKit::GOLD_2, "Effect", true);
  add_label(*body, _example(_hero, branch), 17, UiKit::lightened(hue, 0.38), "Example");
  add_label(*body, _mechanic(school), 15, SOFT, "Mechanic", true);

  // An open choice implies level 3, so the hero part above applies at once, but the companion part
  // needs level 5. Choosing at level 4 therefore shows "Сразу" for the hero and "Уровень 5" for
  // the companion.
  add_label(*body, _can_choose && _level >= 5 ? "Сразу   ·   Спутник с ур. 5" : "Уровень 5   ·   Спутник", 14, UiKit::GOLD,
            "CompanionSection")
      ->set_uppercase(true);
  add_label(*body, branch == 1 ? "+40% к атаке" : "+60% к здоровью", 18, UiKit::GOLD_2, "Bond");
  const bool necro = school == "necro";
  // Branch 1 multiplies attack by 1.4 (16 to 22.4) and branch 2 health by 1.6 (115 to 184). For
  // necro the school's +25 % comes first: 16 * 1.25 = 20, then 28; 115 * 1.25 = 143.75, then 230.
  const std::string change = branch == 1 ? (necro ? "Атака   20 → 28" : "Атака   16 → 22,4")
                                         : (necro ? "Здоровье   143,75 → 230" : "Здоровье   115 → 184");
  add_label(*body, change, 17, UiKit::lightened(hue, 0.38), "BondChange");
  body->add_child(UiKit::vsep_spacer());
  auto box = UiKit::panel(UiKit::PANEL, Color::transparent(), 10, 8);
  box->set_name("FooterBox");
  auto footer = UiKit::label("", 18, UiKit::GOLD_2, engine::HAlign::center);
  footer->set_name("Footer");
  _footers[static_cast<std::size_t>(branch - 1)] = box->add_child(std::move(footer));
  _footer_boxes[static_cast<std::size_t>(branch - 1)] = body->add_child(std::move(box));
  // Must follow the last add_child(), or a label added later could take presses meant for the
  // card.
  ignore_mouse(*card);
  ShopTouch::bind(*card, [this, branch] { pick(branch); });
  return card;
}

// Does not require _can_choose, so branches can be tried on in a preview or below level 3; only a
// branch already taken blocks it. The stage strikes after _refresh(), when it has already been
// given the new school.
void PathDialog::pick(int branch) {
  if (_chosen > 0 || _closing || (branch != 1 && branch != 2)) return;
  _pending = branch;
  AudioFX::play_ui_click();
  _refresh();
  if (_stage != nullptr) _stage->strike();
}

// The flags change before the signal goes out, so a handler that calls confirm() or close() again
// returns at once and `picked` is not repeated. Removal is queued after the emit, so `this` is
// still in use while handlers run.
void PathDialog::confirm() {
  if (!_can_choose || _pending == 0 || _closing) return;
  _closing = true;
  _can_choose = false;
  if (_confirm != nullptr) _confirm->set_disabled(true);
  picked.emit(_pending);
  queue_free();
}

// Emits nothing, so a pending branch is simply dropped.
void PathDialog::close() {
  if (_closing) return;
  _closing = true;
  queue_free();
}

void PathDialog::input(engine::InputEvent& event) {
  if (event.kind != engine::InputEvent::Kind::key || !event.pressed || event.keycode != engine::Key::escape) return;
  // A hidden dialog, or one already on its way out, leaves the key unaccepted for others.
  if (!is_visible_in_tree() || is_queued_for_deletion()) return;
  event.accept();
  close();
}

void PathDialog::_refresh() {
  // At most one of the two values behind current() is nonzero: open() resets the pending branch
  // and pick() refuses once one is taken. The maximum therefore never weighs two branches against
  // each other.
  const int now = current();
  if (_stage != nullptr) {
    const std::string school = now > 0 ? GameDatabase::path_info(_hero, now).school : std::string();
    // A branch being tried on is sent to the stage on every refresh, a taken one only when the
    // school differs. The flag is true only for a taken branch; the now > 0 test is needed because
    // "none" equals "none" when both are 0.
    if (school != _stage->school() || now != _chosen) _stage->set_school(school, now == _chosen && now > 0);
  }
  for (int branch = 1; branch <= 2; ++branch) {
    Button* card = _cards[static_cast<std::size_t>(branch - 1)];
    if (card == nullptr) continue;
    const Color hue = school_color(GameDatabase::path_info(_hero, branch).school);
    const bool is_current = branch == now;
    const auto normal = is_current ? UiKit::style(UiKit::mixed(UiKit::PANEL, hue, 0.16), UiKit::GREEN, 18, 3, 0)
                                   : UiKit::style(UiKit::mixed(UiKit::PANEL, hue, 0.052), UiKit::soft_color(hue, 0.48), 18, 1, 0);
    // Once a branch is taken, hover reuses the normal style, so the cards no longer look
    // pressable. The focus mode below is switched off on the same condition, and _chain_focus()
    // leaves the cards out to match.
    const auto hover = _chosen == 0 ? UiKit::style(UiKit::lightened(UiKit::mixed(UiKit::PANEL, hue, is_current ? 0.16 : 0.052), 0.06),
                                                   is_current ? UiKit::GREEN : UiKit::soft_color(hue, 0.7), 18, 2, 0)
                                    : normal;
    card->set_style_box_override("normal", normal);
    card->set_style_box_override("pressed", normal);
    card->set_style_box_override("hover", hover);
    card->set_style_box_override("focus", UiKit::style(Color::transparent(), UiKit::GOLD, 18, 2, 0));
    card->set_focus_mode(_chosen == 0 ? FocusMode::all : FocusMode::none);
    card->set_modulate(Color(1, 1, 1, _chosen > 0 && !is_current ? static_cast<float>(FADED) : 1.0f));
    std::string text;
    if (_can_choose) {
      text = is_current ? "Выбрано" : "Выбрать «" + GameDatabase::path_info(_hero, branch).name + "»";
    } else if (_chosen > 0) {
      text = is_current ? "Действующая ветка" : "Выбор закрыт";
    } else {
      text = is_current ? "Предпросмотр" : "Примерить";
    }
    Label* footer = _footers[static_cast<std::size_t>(branch - 1)];
    footer->set_text(text);
    footer->set_font_color(is_current ? UiKit::GREEN : UiKit::GOLD_2);
    _footer_boxes[static_cast<std::size_t>(branch - 1)]->set_style_box_override(
        "panel", is_current ? UiKit::style(UiKit::soft_color(UiKit::GREEN, 0.16), UiKit::soft_color(UiKit::GREEN, 0.5), 10, 1, 8)
                            : UiKit::style(UiKit::soft_color(hue, 0.18), UiKit::soft_color(hue, 0.4), 10, 1, 8));
  }
  // Picking the other card later only changes the name on the button, which stays enabled until
  // confirm().
  if (_confirm != nullptr && _can_choose && now > 0) {
    _confirm->set_text("Подтвердить «" + branch_name(_hero, now) + "»");
    _confirm->set_disabled(false);
  }
}

// Links the usable controls into a closed ring so that keyboard focus cannot wander out of the
// dialog. Running it once per open() is enough, as neither the taken branch nor the presence of
// the confirm button changes until the next one.
void PathDialog::_chain_focus() {
  std::vector<Control*> ring;
  if (_back != nullptr) ring.push_back(_back);
  if (_chosen == 0) {
    for (Button* card : _cards) {
      if (card != nullptr) ring.push_back(card);
    }
  }
  if (_confirm != nullptr) ring.push_back(_confirm);
  const std::size_t n = ring.size();
  for (std::size_t i = 0; i < n; ++i) {
    Control* next = ring[(i + 1) % n];
    // Adding n before subtracting keeps the unsigned index from wrapping: for i = 0 and n = 4 it
    // gives 3. With a branch taken, "Назад" is alone in the ring and becomes its own neighbour on
    // all sides.
    Control* previous = ring[(i + n - 1) % n];
    ring[i]->set_focus_next(next);
    ring[i]->set_focus_previous(previous);
    ring[i]->set_focus_neighbor(engine::Side::right, next);
    ring[i]->set_focus_neighbor(engine::Side::bottom, next);
    ring[i]->set_focus_neighbor(engine::Side::left, previous);
    ring[i]->set_focus_neighbor(engine::Side::top, previous);
  }
}

}  // namespace velkor
