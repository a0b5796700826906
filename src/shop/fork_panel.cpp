/*
 * Keeps the upgrade panel of one skill in step with the game. open() adds the panel and mounts it,
 * which fills the header once and makes an empty content box; sync() must come after that. Each
 * sync compares a signature of the build with the last one and rebuilds the content only when it
 * differs, while buttons and status line are refreshed every time. A gain found in that comparison
 * sets _paid, which gives the rebuild its reward line and flash, and process() later ends both.
 */
#include "shop/fork_panel.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "base/clock.h"
#include "engine/canvas.h"
#include "engine/scene_tree.h"
#include "kit/audio_fx.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "catalog/fork_paths.h"
#include "shop/sheet_sources.h"
#include "shop/sheet_text.h"
#include "shop/tavern_sign.h"

namespace velkor {

namespace {

constexpr std::string_view PENDING_TEXT = "Проверяем покупку…";
constexpr std::string_view READY_TEXT = "Снимите готовность, чтобы улучшить навык.";

// The small fork drawn first in the sheet's header: two gold arms, each
// ending in a gold ring, rising from a mint ring at the root.
class ForkGlyph : public engine::Control {
 public:
  ForkGlyph() : Control("ForkGlyph") {
    set_custom_minimum_size({34, 34});
    set_mouse_filter(MouseFilter::ignore);
  }
  void draw(engine::Canvas& canvas) override {
    const engine::Vec2 root(17, 28);
    const engine::Vec2 left(8, 8);
    const engine::Vec2 right(26, 8);
    canvas.draw_line(root, {17, 18}, UiKit::FORK_GOLD, 2.5);
    canvas.draw_line({17, 18}, left, UiKit::FORK_GOLD, 2.5);
    canvas.draw_line({17, 18}, right, UiKit::FORK_GOLD, 2.5);
    // An arc from 0 to 6.2832, about two pi, closes into a full ring.
    canvas.draw_arc(left, 3.5, 0.0, 6.2832, 16, UiKit::FORK_GOLD, 2.0);
    canvas.draw_arc(right, 3.5, 0.0, 6.2832, 16, UiKit::FORK_GOLD, 2.0);
    canvas.draw_arc(root, 3.5, 0.0, 6.2832, 16, ForkPanel::MINT, 2.0);
  }
};

}  // namespace

ForkPanel::ForkPanel() : ForkPanelPort("ForkPanel") {
  set_custom_minimum_size({WIDTH, 0});
  set_h_size_flags(engine::SizeFlags::fill);
}

engine::Vec2 ForkPanel::content_minimum_size() const {
  return _content != nullptr ? _content->minimum_size() : engine::Vec2();
}

void ForkPanel::layout_children() {
  if (_content != nullptr) fit_child_in_rect(*_content, local_rect());
}

// A timer starting with "0," is under a second and urgent at once. Otherwise the leading whole
// number decides: "5" is urgent, "12" isn't, and text without a leading number, the empty string
// included, never is.
bool ForkPanel::clock_urgent(std::string_view timer) {
  if (timer.starts_with("0,")) return true;
  const std::string text(timer);
  char* end = nullptr;
  const long seconds = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str()) return false;
  return seconds <= 5;
}

// Reads _game without a check, so every path to it must run after mount().
const Participant& ForkPanel::_seat() const { return _game->get_player(); }

// Null means the skill is not in the player's build; sync() then hides the panel. The pointer
// refers into the seat's build list, so don't keep it across changes.
const BuildEntry* ForkPanel::_entry() const {
  for (const auto& entry : _seat().build) {
    if (entry.id == skill_id) return &entry;
  }
  return nullptr;
}

int64_t ForkPanel::_now_ms() const {
  return is_inside_tree() ? tree()->clock().ticks_msec() : Clock::machine().ticks_msec();
}

void ForkPanel::mount(engine::Control& sheet, GameSession& game, std::string id) {
  _game = &game;
  skill_id = std::move(id);
  auto* header = sheet.child_count() > 0 ? sheet.child(0) : nullptr;
  if (header != nullptr) {
    header->add_child(std::make_unique<ForkGlyph>(), 0);
    // Each item goes just before the header's last one, so the close button stays last.
    auto before_last = [header](std::unique_ptr<engine::Control> item) {
      auto* placed = header->add_child(std::move(item));
      // With five children after the add, the new item moves from index 4 to 3 and the old last
      // one slides back to 4. Items therefore stand in the order of these calls.
      header->move_child(*placed, header->child_count() - 2);
      return placed;
    };
    if (_game->get_player().has_team()) _mount_link(sheet, before_last);
    auto clock = UiKit::label("", 20, UiKit::FORK_SKY);
    clock->set_name("ForkClock");
    _clock = static_cast<engine::Label*>(before_last(std::move(clock)));
    _clock->hide();
    auto wallet = UiKit::label("", 22, UiKit::FORK_GOLD);
    wallet->set_name("ForkWallet");
    auto coin = std::make_unique<TavernSign>();
    coin->configure("coin", 34);
    coin->set_custom_minimum_size({34, 34});
    before_last(std::move(coin));
    _wallet = static_cast<engine::Label*>(before_last(std::move(wallet)));
    before_last(UiKit::fixed_spacer(10));
  }
  auto content = UiKit::vbox(12);
  content->set_name("ForkContent");
  content->set_h_size_flags(engine::SizeFlags::fill);
  _content = add_child(std::move(content));
  _refresh_link();
}

ForkPanel& ForkPanel::open(engine::Control& sheet, GameSession& game, std::string id, std::string target) {
  // The sheet must already hold its header, since the panel is appended first and mount() takes
  // child 0 as the header.
  auto* panel = sheet.add_child(std::make_unique<ForkPanel>());
  panel->target_recipe = std::move(target);
  panel->mount(sheet, game, std::move(id));
  return *panel;
}

// Lists the values whose change forces a rebuild. Anything new that _render() draws from the game
// belongs here too, or the panel will keep showing its old value.
std::vector<std::string> ForkPanel::_build_signature(const BuildEntry& entry) const {
  const Participant& p = _seat();
  return {std::to_string(entry.star),
          std::to_string(entry.branch.value_or(0)),
          std::to_string(p.gold),
          std::to_string(GameSession::skill_price(p, entry.id)),
          std::to_string(_game->round),
          std::to_string(p.reforge_round),
          _game->round_finished ? "1" : "0",
          entry.echo,
          std::to_string(entry.temper),
          _compare ? "1" : "0",
          std::to_string(p.awakening)};
}

// The price that decides _can_pay; -1 stands for a skill that isn't in the build. At star 3 it is
// the reforge cost while comparing or without a branch, otherwise the temper cost.
int64_t ForkPanel::_price() const {
  const BuildEntry* entry = _entry();
  if (entry == nullptr) return -1;
  if (entry->star < 3) return GameSession::skill_price(_seat(), skill_id);
  return _compare || entry->branch.value_or(0) == 0 ? _game->reforge_state(skill_id).cost
                                                    : _game->temper_state(skill_id).cost;
}

void ForkPanel::sync(bool ready_lock, bool pending, const std::string& timer) {
  if (_game == nullptr) return;
  _refresh_link();
  const BuildEntry* entry = _entry();
  if (entry == nullptr) {
    hide();
    return;
  }
  if (_clock != nullptr) {
    _clock->set_visible(!timer.empty());
    _clock->set_text(timer);
    _clock->set_font_color(clock_urgent(timer) ? UiKit::FORK_RED : UiKit::FORK_SKY);
  }
  if (_wallet != nullptr) _wallet->set_text(GameSession::coins(_seat().gold));
  _pending = pending;
  _ready = ready_lock;
  _locked = pending || ready_lock;
  std::vector<std::string> signature = _build_signature(*entry);
  if (signature != _signature) {
    // Compares with the values of the last rebuild, so it must run before they are overwritten
    // below. The empty-signature test keeps the first sync from passing as a purchase. Going from
    // star 1 to 2 counts as a gain; a change in gold alone rebuilds without one.
    const bool gained = !_signature.empty() && (entry->star > _star || entry->branch.value_or(0) != _branch ||
                                                entry->temper > _rank);
    _paid = gained;
    if (entry->star != _star) _picked = 0;
    _rank = entry->temper;
    _signature = std::move(signature);
    _star = entry->star;
    _branch = entry->branch.value_or(0);
    // A refusal refers to the old state, so any change in the signature drops it.
    _error.clear();
    const int64_t price = _price();
    // Must be settled before _render(), which words its message by it.
    _can_pay = price >= 0 && _seat().gold >= price;
    _render();
  }
  // Locks and the timer aren't part of the signature, so these two run even without a rebuild.
  _refresh_buttons();
  _refresh_status();
}

void ForkPanel::_refresh_buttons() {
  for (auto* button : _pay) {
    // At star 2 the player has to pick an option before paying.
    button->set_disabled(_locked || !_can_pay || (_star == 2 && _picked == 0));
  }
  if (_mode != nullptr) _mode->set_disabled(_locked);
}

// Later checks override earlier ones: pending wins over ready, then come the error, the reward
// line and the plain price message.
void ForkPanel::_refresh_status() {
  if (_status == nullptr) return;
  std::string text = _message;
  engine::Color color = _can_pay ? MINT : UiKit::FORK_RED;
  if (_reward_until > 0) {
    text = _reward_line;
    color = UiKit::FORK_GOLD;
  }
  if (!_error.empty()) {
    text = _error;
    color = UiKit::FORK_RED;
  }
  if (_pending) {
    text = std::string(PENDING_TEXT);
    color = UiKit::FORK_GOLD;
  } else if (_ready) {
    text = std::string(READY_TEXT);
    color = UiKit::FORK_GOLD;
  }
  _status->set_text(std::move(text));
  _status->set_font_color(color);
}

void ForkPanel::reject(std::string_view reason) {
  _error = std::string(reason);
  _refresh_status();
}

void ForkPanel::_switch() {
  if (_locked || _game == nullptr) return;
  // _compare is part of the signature, so the sync below sees a change and rebuilds. The flags and
  // clock text are passed back as they were, leaving the lock and timer untouched.
  _compare = !_compare;
  _reward_until = 0;
  _reward_line.clear();
  sync(_ready, _pending, _clock != nullptr ? _clock->text() : std::string());
}

// Finds the first stat that changed since the last render and words it as the reward, then stores
// the current stats for the next comparison.
void ForkPanel::_remember_gain(const GrowthTable& table) {
  // Keeps the column within the four values: -1 becomes 0 and 7 becomes 3.
  const auto column = static_cast<std::size_t>(std::clamp(table.index, 0, 3));
  std::map<std::string, std::string> shown;
  const GrowthRow* primary = nullptr;
  for (const auto& row : table.rows) {
    shown[row.label] = row.values[column];
    if (row.total) primary = &row;
  }
  if (_paid) {
    const BuildEntry* entry = _entry();
    std::string path = "★★";
    if (entry != nullptr && entry->branch.value_or(0) > 0) {
      path = ForkPaths::option(skill_id, *entry->branch).name;
    }
    // Uses _last_rank because sync() has already moved _rank to the new value. A new temper rank
    // replaces the branch name in the line.
    if (entry != nullptr && entry->temper > _last_rank) path = "Заточка +" + std::to_string(entry->temper);
    std::string line = path;
    std::vector<const GrowthRow*> order;
    // The total row goes first, so its change is reported ahead of any other. It comes up again in
    // the loop below, but only if it hadn't changed.
    if (primary != nullptr) order.push_back(primary);
    for (const auto& row : table.rows) order.push_back(&row);
    for (const GrowthRow* row : order) {
      auto before = _shown_stats.find(row->label);
      std::string old;
      if (before != _shown_stats.end()) {
        old = before->second;
      } else if (row->label == "Здоровье от заточки") {
        // This row may be absent before the first temper, so its old value counts as 0; other rows
        // without an old value are skipped.
        old = "0";
      } else {
        continue;
      }
      const std::string& now = row->values[column];
      if (old != now) {
        line = path + "  ·  " + row->label + "  " + old + " → " + now;
        break;
      }
    }
    _reward_line = std::move(line);
    _reward_until = _now_ms() + REWARD_MS;
    set_process(true);
  }
  // Stored on every render, paid or not, so the next gain is measured from what the player last
  // saw.
  _shown_stats = std::move(shown);
  _last_rank = _rank;
}

void ForkPanel::process(double delta) {
  if (_flash_left > 0.0) {
    _flash_left = std::max(0.0, _flash_left - delta);
    // Fades linearly from FLASH_PEAK to 1; with half the time left, the brightness is midway
    // between them.
    const float k = 1.0f + (FLASH_PEAK - 1.0f) * static_cast<float>(_flash_left / FLASH_SECONDS);
    set_modulate(engine::Color(k, k, k, 1.0f));
  }
  if (_reward_until > 0 && _now_ms() >= _reward_until) {
    _reward_until = 0;
    _refresh_status();
  }
  // Processing stops once both the flash and the reward have ended; whoever starts either must
  // switch it on again.
  if (_reward_until == 0 && _flash_left <= 0.0) set_process(false);
}

void ForkPanel::_render() {
  ++_renders;
  UiKit::clear_children(*_content);
  // The widgets were just cleared, so the pointers to them must be dropped before anything reads
  // them.
  _status = nullptr;
  _head = nullptr;
  _level_line = nullptr;
  _mode = nullptr;
  _confirm = nullptr;
  _pay.clear();
  _cells.clear();
  _quote_layer = nullptr;
  const SheetSources* sources = SheetSources::get();
  GrowthTable table;
  if (sources != nullptr) table = sources->describe(_seat(), _game->active_schools, skill_id);
  _remember_gain(table);
  _source_line.clear();
  for (const auto& row : table.rows) {
    if (row.wave_line) _source_line = *row.wave_line;
  }
  auto total = std::find_if(table.rows.begin(), table.rows.end(), [](const GrowthRow& row) { return row.total; });
  // Moves the total row to the front and keeps the others in order: A, B, total, C becomes total,
  // A, B, C.
  if (total != table.rows.end()) std::rotate(table.rows.begin(), total, total + 1);
  _overview(*_content, table);
  if (!table.note.empty()) {
    auto note = UiKit::label(table.note, 17, UiKit::FORK_MUTED);
    note->set_name("ForkNote");
    SheetText::fit(*_content->add_child(std::move(note)));
  }
  if (_star >= 3) {
    // The same split as in _price(), so the page shown and the cost checked belong to the same
    // action.
    if (_compare || _branch == 0) {
      _finished(*_content);
    } else {
      _sharpen(*_content);
    }
    return;
  }
  const int64_t price = GameSession::skill_price(_seat(), skill_id);
  // With a price of 30, 45 gold leaves 15, while 20 gold is 10 short.
  _message = _can_pay ? "Останется " + GameSession::coins(_seat().gold - price) + " монет"
                      : "Не хватает " + GameSession::coins(price - _seat().gold) + " монет";
  if (_star == 1) {
    _single(*_content, table);
  } else {
    _choice(*_content, table);
  }
  if (_paid && !AudioFX::reduced_effects()) {
    _flash_left = FLASH_SECONDS;
    set_modulate(engine::Color(FLASH_PEAK, FLASH_PEAK, FLASH_PEAK, 1.0f));
    set_process(true);
  }
}

engine::Label& ForkPanel::_add_status(engine::Control& parent) {
  // The label starts empty; _refresh_status() fills it at the end of the same sync.
  _status = &SheetText::add(parent, "", 24, MINT, false, "ForkStatus");
  return *_status;
}

}  // namespace velkor
