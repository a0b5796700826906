// The guide's life: construction, opening, the yes/no dialog, the clock, the
// cancel rules and the members the pages share.
#include "guide/guide.h"

#include <algorithm>

#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/input_event.h"
#include "engine/label.h"
#include "guide/shop_advice.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/plans_file.h"

namespace velkor {

using engine::Button;
using engine::Control;

namespace {
constexpr engine::Vec2 DIALOG_SIZE{760, 400};
constexpr std::string_view CLOCK_PREFIX = "До боя   ·   ";

// "7 с" or "0,8 с" as the shop's countdown writes it: the whole seconds left.
int whole_seconds(std::string_view value) {
  // Reading ends at the first character that is not a digit: "12 с" gives 12, "0,8 с" stops at the
  // comma and gives 0, and a text with no leading digit gives 0 too.
  int seconds = 0;
  for (char c : value) {
    if (c < '0' || c > '9') break;
    seconds = seconds * 10 + (c - '0');
  }
  return seconds;
}
}  // namespace

Guide::Guide(const GuideShopPort* shop) : Control("Guide"), _shop(shop) {
  set_mouse_filter(MouseFilter::stop);
  set_z_index(60);
  set_process_unhandled_input(true);
  // Only the default path is set here; the file is read on entering the tree, so an opener can
  // still choose another path before attaching the guide.
  plans_path = PlansFile::path();
}

Guide::~Guide() = default;

void Guide::on_enter_tree() {
  // Entering the tree again must not build a second frame or reread the plan over the one in
  // memory.
  if (_built) return;
  _built = true;
  _touch = ShopTouch::active();
  build_frame();
  _prefs = PlansFile::read(plans_path);
  const PlansFile::Plan plan = PlansFile::plan(_prefs);
  _plan = plan.cards;
  _pin = plan.target;
}

// Fills the state the pages read, then shows the page last. With a session the past duels are a
// copy of its history; without one they come from the journal, and entries that do not parse are
// skipped.
void Guide::open(std::string_view page, GameSession* game, std::string_view key, int slot) {
  session = game;
  _past.clear();
  if (session != nullptr) {
    _past = session->history;
  } else {
    for (const Value& entry : read_log()) {
      DuelRecord duel;
      if (DuelRecord::from_value(entry, duel) == Error::ok) _past.push_back(std::move(duel));
    }
  }
  // Selects the last record: three duels give 2, an empty past gives -1.
  _index = static_cast<int>(_past.size()) - 1;
  _slot = slot;
  if (page == "book") _school = std::string(key);
  _key = std::string(key);
  if (page != "settings") build_tabs();
  _page(page);
}

void Guide::confirm(std::string_view msg, std::string_view button, std::function<void()> cb, std::string_view heading,
                    std::string_view cancel) {
  shrink_panel(DIALOG_SIZE);
  // With no active page, cancel has nowhere to step back to and closes the dialog.
  _active.clear();
  title->set_text(std::string(heading));
  set_emblem(cancel == "Назад" ? "duel" : "book");
  UiKit::clear_children(*body);
  body->add_child(UiKit::label(msg, 19, UiKit::TEXT, engine::HAlign::center, true));

  auto row = UiKit::hbox(14);
  row->set_name("DialogButtons");
  Button* decline = row->add_child(UiKit::quiet_button(cancel, UiKit::MUTED, 48, 17));
  decline->set_name("Cancel");
  row->add_child(UiKit::hsep_spacer());
  Button* accept = row->add_child(UiKit::button(button, UiKit::GREEN, 52, 18, true));
  accept->set_name("Confirm");
  UiKit::enamel(accept, "green");
  root->add_child(std::move(row));
  decline->pressed.connect(*this, [this] { close(); });
  // Two presses in one frame act once: the first frees the guide.
  ShopTouch::bind(*accept, [this, cb = std::move(cb)] {
    if (_closing || is_queued_for_deletion()) return;
    // Closing comes first so that _closing is already set if cb leads back to this button.
    close();
    if (cb) cb();
  });
  // The refusing button starts with the focus, so a keyboard press does not confirm by accident.
  decline->grab_focus();
}

void Guide::show_clock(std::string_view value) {
  if (time_label == nullptr) return;
  time_label->set_text(std::string(CLOCK_PREFIX).append(value));
  // Anything under a second ("0,8 с") counts as at most five.
  time_label->set_font_color(whole_seconds(value) <= 5 ? UiKit::RED : UiKit::BLUE);
}

// Answers true even when the step only went back a page, so the caller treats the press as used.
bool Guide::mobile_back() {
  cancel();
  return true;
}

void Guide::unhandled_input(engine::InputEvent& event) {
  if (!event.is_key_press(engine::Key::escape)) return;
  event.accept();
  cancel();
}

// Goes back one level where there is one: the comparison to the replacement page, a detail page to
// the page it was opened from. Otherwise the guide closes.
void Guide::cancel() {
  if (_active == "compare") return _page("replace");
  if (_active == "detail" && !_detail_return.empty()) return _page(_detail_return);
  close();
}

void Guide::close() {
  if (_closing) return;
  _closing = true;
  queue_free();
}

// ---- host members

bool Guide::_interactive() const {
  // A guide whose action has no listener counts as read-only, even during a run with no block
  // reason.
  return session != nullptr && action_block_reason.empty() && action.connection_count() > 0;
}

void Guide::_decision(std::string_view op, std::string_view value) {
  if (_closing) return;
  // The decision is emitted before closing, the reverse of the dialog's order, so listeners hear
  // it before deletion is queued.
  action.emit(std::string(op), std::string(value));
  close();
}

void Guide::_browse(std::string_view school) {
  _school = std::string(school);
  _page("book");
}

void Guide::_inspect(std::string_view skill_id) {
  // Has to be stored before _page switches to the detail, as cancel uses it to find the way back.
  _detail_return = _active;
  _key = std::string(skill_id);
  _slot = -1;
  _page("detail");
}

void Guide::_toggle_plan(std::string_view skill_id) {
  const auto found = std::find(_plan.begin(), _plan.end(), skill_id);
  if (found != _plan.end()) {
    // A planned card is removed; a new one is added only below PLAN_LIMIT. On a full plan the list
    // stays as it is, yet the save and the redraw still happen.
    _plan.erase(found);
  } else if (_plan.size() < PlansFile::PLAN_LIMIT) {
    _plan.emplace_back(skill_id);
  }
  _save_plan();
  _page("book");
}

void Guide::_set_pin(std::string_view combo_id) {
  // Pinning the combo that is already pinned clears the pin.
  _pin = _pin == combo_id ? std::string() : std::string(combo_id);
  _save_plan();
  _page("combos");
}

void Guide::_view_recipe(std::string_view combo_id) {
  _viewed = std::string(combo_id);
  _page("combos");
}

void Guide::_reset() {
  _plan.clear();
  _viewed.clear();
  _pin.clear();
  _save_plan();
  _page("book");
}

void Guide::_save_plan() {
  PlansFile::Plan plan{_plan, _pin};
  // A failed save is not the player's concern: the plan stays on screen.
  (void)PlansFile::save_plan(plan, plans_path, &_prefs);
  plan_changed.emit();
}

// In a run this is a copy of the player's real build. Otherwise the planned ids become entries
// with only the id set, so everything else keeps its default.
std::vector<BuildEntry> Guide::_selected() const {
  if (session != nullptr) return session->get_player().build;
  std::vector<BuildEntry> plan;
  for (const std::string& id : _plan) {
    BuildEntry entry;
    entry.id = id;
    plan.push_back(std::move(entry));
  }
  return plan;
}

SchoolCounts Guide::_counts() const { return GameDatabase::school_counts(_selected()); }

// In a run the route is limited to the active schools and weighs their pools; outside one, every
// school in SCHOOL_ORDER is open and no pools are passed.
ComboRoute Guide::_recipe_goal(std::string_view combo_id, const SchoolCounts& counts) const {
  if (session != nullptr) {
    SchoolCounts pools;
    for (const std::string& school : session->active_schools) pools.set(school, session->school_pool(school));
    return ShopAdvice::shop_goal(combo_id, counts, session->active_schools, pools);
  }
  std::vector<std::string> every;
  for (std::string_view school : GameDatabase::SCHOOL_ORDER) every.emplace_back(school);
  return ShopAdvice::shop_goal(combo_id, counts, every);
}

}  // namespace velkor
