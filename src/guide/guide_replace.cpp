// The replace page: which owned card the offer replaces. Every step compares
// a snapshot of the seat with the one taken when the page was built, and the
// online clock tick blocks or rebuilds the page while the seat changes.
#include <algorithm>
#include <memory>

#include "engine/box_container.h"
#include "engine/label.h"
#include "guide/guide.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "guide/guide_shop_port.h"

namespace velkor {

namespace {

constexpr std::string_view VIEW_ONLY = "Здесь доступен только просмотр навыков.";
constexpr std::string_view OFFER_GONE = "Витрина изменилась. Выберите новую карту в магазине.";
constexpr std::string_view SCHOOL_CLOSED = "Школа закрыта. Выберите другую карту.";
constexpr std::string_view RETRY = "Условия изменились. Монеты не списаны. Выберите навык ещё раз.";
constexpr std::string_view LOCKED =
    "Состояние партии изменилось. Вернитесь в магазин и дождитесь подтверждения сервера.";

}  // namespace

void Guide::_replace_page() { _build_replace(); }

// The refusals first (each an unavailable page holding no quote), then the
// title, a fresh quote of the seat and the card picker, whose three callbacks
// come back here and check the quote again.
void Guide::_build_replace() {
  _swap_quote = {};
  if (!_interactive() || _shop == nullptr || session == nullptr || session->round_finished)
    return _unavailable(action_block_reason.empty() ? VIEW_ONLY : std::string_view(action_block_reason));
  const ReplacementState swap = session->replacement_state(_slot);
  if (!swap.available) return _unavailable(swap.reason);
  if (!SwapSnapshot::current_offer(session, _slot, _key)) return _unavailable(OFFER_GONE);
  const std::string& school = GameDatabase::skill(_key).school;
  if (std::find(session->active_schools.begin(), session->active_schools.end(), school) ==
      session->active_schools.end())
    return _unavailable(SCHOOL_CLOSED);
  title->set_text("Замена навыка");
  _swap_quote = SwapSnapshot::take(*session, _slot, _key);
  engine::Control* picker = _shop->add_replacement_panel(
      *body, *session, _key, swap.cost, [this](const std::string& old_id) { _pay_choice(old_id); },
      [this] { _show_offer(); }, [this](const std::string& old_id) { _compare(old_id); });
  picker->set_h_size_flags(engine::SizeFlags::expand_fill);
}

void Guide::_retry_swap() {
  _page("replace");
  if (!_swap_quote.held) return;  // it ended on the unavailable page
  engine::Label* line = _text(*body, RETRY, 18, engine::Color(0.94f, 0.45f, 0.40f));
  line->set_name("RetryLine");
  body->move_child(*line, 0);
}

void Guide::sync_quote(bool locked) {
  if ((_active != "replace" && _active != "compare") || !_swap_quote.held || _closing) return;
  if (locked) {
    _swap_quote = {};
    UiKit::clear_children(*body);
    UiKit::clear_children(*_swap_bar);
    _swap_bar->set_visible(false);
    _active = "replace";
    return _unavailable(LOCKED);
  }
  if (SwapSnapshot::take(*session, _slot, _key) != _swap_quote) _retry_swap();
}

void Guide::_pay_choice(const std::string& old_id) {
  if (_active != "replace" || !_swap_quote.held) return;
  const SwapSnapshot quote = _swap_quote;
  _confirm_swap(old_id, quote.offer ? quote.offer->cost : -1, quote);
}

void Guide::_show_offer() {
  _detail_return = "replace";
  _page("detail");
}

void Guide::_confirm_swap(const std::string& old_id, int64_t cost, const SwapSnapshot& snapshot) {
  if ((_active != "compare" && _active != "replace") || _closing) return;
  if (!_interactive() || session->round_finished || SwapSnapshot::take(*session, _slot, _key) != snapshot)
    return _retry_swap();
  const ReplacementState swap = session->replacement_state(_slot, old_id);
  if (!swap.available || swap.cost != cost) return _retry_swap();
  _active = "submitted";
  _decision("sell", old_id + ":" + std::to_string(_slot));
}

}  // namespace velkor
