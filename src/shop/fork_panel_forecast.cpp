#include <memory>
#include <optional>
#include <string>

#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "shop/fork_panel.h"
#include "shop/sheet_sources.h"

namespace velkor {

namespace {

constexpr int QUOTE_WIDTH = 476;
// The plate sits over the painting, its lower edge just above the card's title.
constexpr double QUOTE_INSET = 7.0;
constexpr double TITLE_GAP = 6.0;

}  // namespace

std::function<void()> ForkPanel::_inspect(engine::Control& control, int branch, std::string title, bool cell) {
  const int built = _renders;
  auto show = [this, built, branch, title = std::move(title)] { _show_forecast(built, branch, title); };
  if (ShopTouch::active()) {
    // No pointer to follow: a fork cell answers each tap, every other control
    // shows its forecast with the view and keeps it.
    if (!cell) show();
    return show;
  }
  control.mouse_entered.connect(control, show);
  control.focus_entered.connect(control, show);
  control.mouse_exited.connect(control, [this] { _hide_forecast(); });
  control.focus_exited.connect(control, [this] { _hide_forecast(); });
  return show;
}

void ForkPanel::_show_forecast(int built, int branch, const std::string& title) {
  // A binding of an older view, or a locked panel, forecasts nothing.
  if (_locked || built != _renders || _quote_layer == nullptr || _game == nullptr) return;
  const SheetSources* sources = SheetSources::get();
  if (sources == nullptr) return;
  const Participant& p = _seat();
  const std::optional<StatSnapshot> after = sources->upgrade(p, _game->active_schools, skill_id, branch);
  if (!after) return;
  const StatSnapshot before = sources->snapshot(p, _game->active_schools);
  const StatQuote quote = sources->summary(before, *after, skill_id, title);
  _hide_forecast();
  // The plate places its rows itself at its own size, so a holder of that
  // size carries it to the overview's lower left.
  auto* holder = _quote_layer->add_child(std::make_unique<engine::Control>("ForkQuote"));
  holder->set_mouse_filter(MouseFilter::ignore);
  engine::Control* plate = sources->draw_quote(*holder, quote, QUOTE_WIDTH, false);
  if (plate == nullptr) {
    _hide_forecast();
    return;
  }
  const double height = plate->size().y;
  double bottom = TITLE_GAP;
  if (auto* heading = find_child_as<engine::Label>("ForkTitle", true)) bottom += heading->minimum_size().y;
  holder->set_anchors(0, 1, 0, 1);
  holder->set_offsets(QUOTE_INSET, -bottom - height, QUOTE_INSET + QUOTE_WIDTH, -bottom);
}

void ForkPanel::_hide_forecast() {
  // The layer holds nothing but the plate's holder.
  if (_quote_layer != nullptr) UiKit::clear_children(*_quote_layer);
}

}  // namespace velkor
