/*
 * Runs a small sign-in and profile view beside a local shop trial. _enter() starts the link with a
 * deadline, process() polls it, and _message() sorts the answers. A lobby that carries a nick
 * fills the page and ends the connection; one without a nick opens the mail dialog, and a verified
 * code starts _enter() again. Refusals, silence and cancelling all pass through _disconnect(),
 * which resets the link, the flags, the buttons and the dialog together. The shop takes the page's
 * place in the same scene, and a sign-in under way is dropped when it opens.
 */
#include "online/observatory.h"

#include <algorithm>
#include <cstdio>

#include "base/features.h"
#include "base/project_settings.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/display.h"
#include "engine/gui_router.h"
#include "engine/input_event.h"
#include "engine/label.h"
#include "engine/scene_tree.h"
#include "engine/texture_rect.h"
#include "kit/ui_kit.h"
#include "net/recovery_devices.h"
#include "online/phone_home.h"
#include "run/game_session.h"
#include "shop/shop_screen.h"

namespace velkor {

using engine::Button;
using engine::Control;
using engine::HAlign;
using engine::Vec2;

namespace {

constexpr Vec2 SCENE_SIZE(1920, 1080);
constexpr double PANEL_X = 1040.0;
constexpr double PANEL_WIDTH = 800.0;
constexpr int BUTTON_HEIGHT = 96;
constexpr double LEAVE_WIDTH = 220.0;

// A mode with no entry or with a rank of 0 or less shows a dash instead of a rating.
std::string rating_of(const Value& ranks, std::string_view mode) {
  const Value& entry = get_dict(ranks, mode);
  if (get_int(entry, "rank", 0) <= 0) return "—";
  return std::to_string(get_int(entry, "rating", 0));
}

}  // namespace

// The smaller of the two side ratios is the scale, so the whole scene fits. A 2400 × 1080 area
// gives scale 1 and x = 240; with a safe area from 120 to the right edge, 2280 wide, x becomes 120
// + 180 = 300.
Observatory::SceneFit Observatory::fit_scene(Vec2 size, const engine::Rect2* safe_area) {
  engine::Rect2 target(Vec2(), size);
  if (safe_area != nullptr) {
    const double left = std::max(0.0, double(safe_area->position.x));
    const double top = std::max(0.0, double(safe_area->position.y));
    const double right = std::min(double(size.x), double(safe_area->position.x + safe_area->size.x));
    const double bottom = std::min(double(size.y), double(safe_area->position.y + safe_area->size.y));
    // A safe area that misses the lab altogether gives a negative width or height here, fails the
    // test and leaves the full area in use.
    if (right - left >= SAFE_SHARE * size.x && bottom - top >= SAFE_SHARE * size.y) {
      target = engine::Rect2(Vec2(left, top), Vec2(right - left, bottom - top));
    }
  }
  SceneFit fit;
  fit.scale = std::min(target.size.x / SCENE_SIZE.x, target.size.y / SCENE_SIZE.y);
  fit.position = Vec2(target.position.x + (target.size.x - SCENE_SIZE.x * fit.scale) / 2.0,
                      target.position.y + (target.size.y - SCENE_SIZE.y * fit.scale) / 2.0);
  return fit;
}

// The link takes its copy of `clock` before the parameter is moved into _clock. The members are
// declared in that order, with _mail after the link it refers to; keep it so.
Observatory::Observatory(NetLoop& loop, MonotonicMs clock)
    : Control("AndroidLab"),
      _link(loop, clock),
      _clock(std::move(clock)),
      _mail(*this, _link,
            {.send_failed = [this] { _fail(FAIL_SEND); },
             .switched =
                 [this](const std::string&) {
                   // _enter() returns at once while a request or the dialog is open, so the old
                   // attempt has to be ended first.
                   _disconnect();
                   _enter();
                 },
             .dismissed = [this] { _cancel(); }}) {
  _link.profile_preview = true;
  address = RecoveryDevices::endpoint();
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  set_process(true);
  set_process_unhandled_input(true);
}

// Defined here because the header only declares GameSession, and destroying the unique_ptr that
// holds it needs the full type.
Observatory::~Observatory() = default;

// Uses the clock handed to the constructor, if there is one, so that deadlines can be driven from
// outside.
int64_t Observatory::now() const { return _clock ? _clock() : PhoneHome::monotonic_ms(); }

std::string Observatory::notice() const { return _notice != nullptr ? _notice->text() : std::string(); }

void Observatory::on_ready() {
  auto scene = std::make_unique<Control>("Scene");
  scene->set_size(SCENE_SIZE);
  scene->set_mouse_filter(MouseFilter::pass);
  _scene = add_child(std::move(scene));
  _scene->add_child(PhoneHome::hall_view());
  build_page();
  _link.received.connect(*this, [this](const Value& message) { _message(message); });
  _link.disconnected.connect(*this, [this](const std::string& reason) {
    // A link that drops with no sign-in under way leaves the notice as it is.
    if (_waiting || _mail.is_open()) _fail(reason);
  });
  if (tree() != nullptr) {
    if (auto* gui = engine::GuiRouter::of(*tree()); gui != nullptr && gui->display() != nullptr) {
      gui->display()->app_resumed.connect(*this, [this] { _resumed(); });
    }
  }
  // Resizes before this point are ignored, as the scene may not exist yet; the deferred call then
  // makes the first fit.
  _built = true;
  call_deferred([this] { _safe(); });
}

void Observatory::on_resized() {
  if (_built) _safe();
}

void Observatory::on_exit_tree() { _link.close(); }

void Observatory::build_page() {
  engine::BoxContainer* column = nullptr;
  auto panel = PhoneHome::titled_panel("LabPanel", PANEL_X, PANEL_WIDTH, column);
  char line[256];
  std::snprintf(line, sizeof line, "ANDROID     ·     %s     ·     ТЕСТОВАЯ ВЕРСИЯ", ProjectSettings::version().c_str());
  column->add_child(UiKit::label(line, 18, UiKit::DIM, HAlign::center));
  column->add_child(UiKit::filigree(420, 22));

  auto heading = UiKit::display(HEADING_IDLE, 40, UiKit::GOLD_2, HAlign::center);
  heading->set_name("ProfileHeading");
  heading->set_ellipsis(true);
  _heading = column->add_child(std::move(heading));
  auto details = UiKit::label(DETAILS_IDLE, 22, UiKit::TEXT, HAlign::center, true);
  details->set_name("ProfileDetails");
  _details = column->add_child(std::move(details));

  auto row = UiKit::hbox(16);
  _open = PhoneHome::add_tile(*row, "OpenAccount", "Войти по почте");
  _open->pressed.connect(*this, [this] { _enter(); });
  _leave = PhoneHome::add_tile(*row, "SignOut", "Выйти");
  _leave->set_h_size_flags(engine::SizeFlags::fill);
  _leave->set_custom_minimum_size(Vec2(LEAVE_WIDTH, BUTTON_HEIGHT));
  _leave->set_visible(false);
  _leave->pressed.connect(*this, [this] { _forget(); });
  column->add_child(std::move(row));

  auto notice = UiKit::label(NOTICE_IDLE, 20, UiKit::MUTED, HAlign::center, true);
  notice->set_name("Notice");
  _notice = column->add_child(std::move(notice));

  column->add_child(UiKit::rule());
  column->add_child(UiKit::display("Проверить лавку", 32, UiKit::GOLD, HAlign::center));
  auto shops = UiKit::hbox(16);
  PhoneHome::add_tile(*shops, "FiveSlots", "5 навыков")->pressed.connect(*this, [this] { _shop(5); });
  PhoneHome::add_tile(*shops, "NineSlots", "9 навыков")->pressed.connect(*this, [this] { _shop(9); });
  column->add_child(std::move(shops));
  column->add_child(UiKit::label("Покупки здесь не влияют на профиль.", 18, UiKit::DIM, HAlign::center));
  // The panel joins the scene last. The label and button pointers kept above stay valid, since
  // only ownership of the panel moves, not the nodes themselves.
  _page = _scene->add_child(std::move(panel));
}

void Observatory::_safe() {
  const Vec2 area = size();
  if (area.x < 1.0 || area.y < 1.0 || _scene == nullptr) return;
  // Stays empty off Android or without a display, and the scene is then fitted to the whole area.
  std::optional<engine::Rect2> safe;
  if (Features::has("android") && tree() != nullptr) {
    auto* gui = engine::GuiRouter::of(*tree());
    if (gui != nullptr && gui->display() != nullptr) {
      const engine::Rect2 screen = gui->display()->safe_area().to_rect2();
      // Into the lab's own coordinates.
      const Vec2 corner = to_local(screen.position);
      const Vec2 far = to_local(screen.position + screen.size);
      safe = engine::Rect2(corner, far - corner);
    }
  }
  const SceneFit fit = fit_scene(area, safe ? &*safe : nullptr);
  _scene->set_scale(Vec2(fit.scale, fit.scale));
  _scene->set_position(fit.position);
}

void Observatory::_resumed() {
  // The area is fitted again after a resume, and a pending request is polled at once rather than
  // on the next frame.
  call_deferred([this] { _safe(); });
  if (_waiting && _link.socket) _link.poll(0.0);
}

void Observatory::process(double delta) {
  // Polled before the deadline test, so an answer handled in this frame can clear _deadline before
  // it counts as silence.
  if (_link.socket) _link.poll(delta);
  // A _deadline of 0 means none is running: _waiting stays true under the mail dialog, but this
  // timeout no longer applies.
  if (_waiting && _deadline != 0 && now() >= _deadline) _fail(FAIL_SILENT);
}

void Observatory::_enter() {
  if (_waiting || _mail.is_open()) return;
  // The waiting state is set up before the link starts, so a failed start is undone by _fail()
  // like a later failure. With the clock at 2000 ms the deadline is 17000 ms.
  _waiting = true;
  _open->set_disabled(true);
  _leave->set_disabled(true);
  _notice->set_text(std::string(NOTICE_FETCHING));
  _deadline = now() + REQUEST_DEADLINE_MS;
  if (_link.start(address, "") != Client::StartResult::ok) _fail(FAIL_START);
}

void Observatory::_message(const Value& message) {
  if (!message.is_object()) return;
  const std::string type = get_string(message, "type", "");
  // Ends the attempt even when the mail dialog is open, which _disconnect() then closes. The
  // message's own text is shown if it has one.
  if (type == "reject" || type == "error") {
    _fail(get_string(message, "message", FAIL_REFUSED));
  } else if (type == "recovery_result") {
    _mail.result(message);
  } else if (type == "lobby" && _waiting && get_string(message, "status", "") == "preview") {
    _preview_lobby(message);
  }
}

void Observatory::_preview_lobby(const Value& lobby) {
  // The server has answered, so the silence deadline stops here whichever way the sign-in goes on.
  _deadline = 0;
  if (!get_string(lobby, "nick", "").empty()) {
    _show_stats(lobby);
    _disconnect();
    return;
  }
  if (!get_bool(get_dict(lobby, "mail"), "enabled", false)) return _fail(FAIL_NO_MAIL);
  // The request stays open under the dialog, which keeps its own answer deadline.
  if (!_mail.is_open() && !_mail.open(*_scene, make_mail_dialog, address)) _fail(FAIL_NO_MAIL);
}

void Observatory::_show_stats(const Value& info) {
  char heading[256];
  // snprintf cuts a nick that is too long at the end of the buffer instead of writing past it.
  std::snprintf(heading, sizeof heading, "%s   ·   Ур. %lld", get_string(info, "nick", "").c_str(),
                static_cast<long long>(get_int(info, "level", 1)));
  _heading->set_text(heading);
  const Value& ranks = get_dict(info, "match_ranks");
  char details[512];
  std::snprintf(details, sizeof details,
                "Опыт   %lld      ·      Матчей   %lld\nРейтинг 1×1   %s      ·      3×3   %s",
                static_cast<long long>(get_int(info, "xp", 0)), static_cast<long long>(get_int(info, "games", 0)),
                rating_of(ranks, "solo").c_str(), rating_of(ranks, "team").c_str());
  _details->set_text(details);
  _notice->set_text(std::string(NOTICE_SHARED));
  _open->set_text("Обновить");
  _leave->set_visible(true);
}

void Observatory::_show_front() {
  _heading->set_text(std::string(HEADING_IDLE));
  _details->set_text(std::string(DETAILS_IDLE));
  _open->set_text("Войти по почте");
  _leave->set_visible(false);
}

void Observatory::_forget() {
  // When this fails, the profile and its buttons stay on the page and only the notice changes.
  if (!RecoveryDevices::activate(address, "")) {
    _notice->set_text(std::string(FAIL_SIGN_OUT));
    return;
  }
  _show_front();
  _notice->set_text(std::string(NOTICE_SIGNED_OUT));
}

// The shared end of an attempt, harmless to repeat when nothing is open. It does not touch the
// notice, so callers set their own text, and _show_stats() can set its text beforehand.
void Observatory::_disconnect() {
  _link.close();
  _waiting = false;
  _deadline = 0;
  _open->set_disabled(false);
  _leave->set_disabled(false);
  _mail.close();
}

void Observatory::_cancel() {
  _disconnect();
  _notice->set_text(std::string(NOTICE_CANCELLED));
}

void Observatory::_fail(std::string_view reason) {
  _disconnect();
  _notice->set_text(std::string(reason));
}

void Observatory::_shop(int slots) {
  // One shop at a time, and none over the mail dialog. A request still waiting without a dialog is
  // dropped instead of blocking the shop.
  if (_shop_screen != nullptr || _mail.is_open()) return;
  if (_waiting) _disconnect();
  _demo = ShopScreen::demo_session(slots);
  // Without a demo session for this number of slots the page simply stays visible.
  if (!_demo) return;
  auto shop = std::make_unique<ShopScreen>();
  // The shop is set up on a session the lab owns, so _demo has to stay alive for as long as the
  // screen does.
  shop->setup(*_demo);
  shop->set_size(SCENE_SIZE);
  // Deferred because the shop is still inside its own signal here. A fight request also just leads
  // back to the page, as no match is started from the trial.
  shop->menu_requested.connect(*this, [this] { call_deferred([this] { _back_from_shop(); }); });
  shop->fight_requested.connect(*this, [this] { call_deferred([this] { _back_from_shop(); }); });
  _page->set_visible(false);
  _shop_screen = _scene->add_child(std::move(shop));
}

void Observatory::_back_from_shop() {
  // Two requests can be queued in the same frame; the second finds no shop and does nothing.
  if (_shop_screen == nullptr) return;
  _shop_screen->queue_free();
  _shop_screen = nullptr;
  // The demo tournament goes with the shop that showed it, after this frame.
  call_deferred([this] {
    // If another shop was opened before this runs, _demo already belongs to it and must be kept.
    if (_shop_screen == nullptr) _demo.reset();
  });
  _page->set_visible(true);
}

void Observatory::mobile_back() {
  if (!_built) return;
  // One step back at a time: a sign-in is cancelled first, then the shop is closed, and with
  // neither open the lab asks to exit.
  if (_mail.is_open() || _waiting) return _cancel();
  if (_shop_screen != nullptr) return _back_from_shop();
  exit_requested.emit();
}

void Observatory::unhandled_input(engine::InputEvent& event) {
  // Repeats from a held key are ignored, so one long press cannot cancel a sign-in and then leave
  // the lab as well.
  if (!_built || !event.is_key_press(engine::Key::escape) || event.echo) return;
  // Returns without accepting the event, which leaves Escape to others while the shop covers the
  // page.
  if (_shop_screen != nullptr || !_page->is_visible()) return;
  event.accept();
  if (_waiting) return _cancel();
  exit_requested.emit();
}

}  // namespace velkor
