#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/font_library.h"
#include "engine/gui_fixture.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/label.h"
#include "engine/recording_backend.h"
#include "engine/sdl_render_backend.h"
#include "engine/testing/ui_driver.h"
#include "engine/theme.h"
#include "kit/ui_kit.h"
#include "net/client.h"
#include "net/link_environment_guard.h"
#include "net/protocol.h"
#include "net/recovery_devices.h"
#include "net/scripted_server.h"
#include "net/transport/net_loop.h"
#include "online/online_screen_fixture.h"
#include "online/phone_mail_dialog.h"
#include "clean_picture.h"
#include "review_root.h"

namespace velkor::test {

// A mail dialog that records what its host asked of it; the test plays the
// player's answers through its signals.
class FakeMailDialog : public PhoneMailDialog {
 public:
  struct Log {
    std::vector<std::string> setups;  // "address|nick"
    std::vector<Value> results;
    int resets = 0;
  };
  explicit FakeMailDialog(std::shared_ptr<Log> log) : _log(std::move(log)) { set_process_input(true); }
  void setup(std::string_view address, std::string_view current_nick) override {
    _log->setups.push_back(std::string(address) + "|" + std::string(current_nick));
  }
  void result(const Value& message) override { _log->results.push_back(message); }
  void reset() override { ++_log->resets; }
  // As the real dialog: Escape dismisses it.
  void input(engine::InputEvent& event) override {
    if (!event.is_key_press(engine::Key::escape)) return;
    event.accept();
    dismissed.emit();
  }

 private:
  std::shared_ptr<Log> _log;
};

// The phone screens on a phone-sized headless display, with the account
// server's address pointing at a loopback port nothing listens on: the tests
// hand the preview link the server's frames themselves, through the link's own
// frame handling, and hold the monotonic clock.
class PhoneScreensFixture : public ::testing::Test {
 protected:
  static constexpr std::string_view HOST = "127.0.0.1:9";

  PhoneScreensFixture() {
    app.display().set_window_size(engine::Vec2i(2400, 1080));
    app.display().set_touchscreen(true);
  }

  std::string endpoint() const { return RecoveryDevices::endpoint(); }
  std::function<std::unique_ptr<PhoneMailDialog>()> mail_factory() {
    return [this] { return std::make_unique<FakeMailDialog>(mail_log); };
  }

  // The phone's own profile kept aside and a desktop profile's secret active.
  void use_desktop_profile(std::string_view own_nick) {
    ASSERT_EQ(RecoveryDevices::device_token(endpoint()).size(), 64u);
    ASSERT_TRUE(RecoveryDevices::activate(endpoint(), own_nick, std::string(64, 'd')));
    ASSERT_TRUE(RecoveryDevices::has_remote(endpoint()));
  }

  static Value welcome() { return ScriptedServer::default_welcome(); }
  static Value preview_lobby(std::string_view nick = {}, bool mail = true) {
    Value lobby{{"type", "lobby"}, {"status", "preview"}, {"mail", Value{{"enabled", mail}}}};
    if (!nick.empty()) lobby["nick"] = std::string(nick);
    return lobby;
  }
  // One server frame through the link's reading, then a frame of the tree.
  void feed(Client& link, const Value& message) {
    link.take_frame(Protocol::encode_server_frame(message));
    driver.step(0.0);
  }
  void frame(double seconds = 0.0) {
    now_ms += static_cast<int64_t>(seconds * 1000.0 + 0.5);
    driver.step(seconds);
  }
  // The monotonic clock jumps ahead within one frame (the link's own silence
  // count, which runs on frame time, does not move).
  void jump(double seconds) {
    now_ms += static_cast<int64_t>(seconds * 1000.0 + 0.5);
    driver.step(0.0);
  }
  engine::Button* button(std::string_view name) const { return driver.find_as<engine::Button>(name, true); }
  std::string press(std::string_view name) {
    engine::Button* found = button(name);
    if (found == nullptr) return std::string("no button ").append(name);
    driver.step(0.0);
    const std::string refused = driver.click(*found);
    driver.step(0.0);
    return refused;
  }

  // Paints the tree with the game's theme into screenshots/online/, checked to show its texts cleanly.
  void expect_clean_shot(const std::string& name, const std::function<void()>& stage) {
    engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
    engine::Theme::set_fallback_bold_font(engine::FontLibrary::shared().body(700));
    engine::Theme::set_project_default(UiKit::build_theme());
    auto canvas = std::make_unique<engine::Canvas>(std::make_unique<engine::RecordingBackend>());
    engine::Canvas& painter = *canvas;
    app.set_painter(std::move(canvas));
    stage();
    for (int i = 0; i < 10; ++i) frame(1.0 / 60.0);
    const engine::Image picture = engine::SdlRenderBackend::render(painter, app.tree());
    expect_clean_picture(app.root(), picture, shots_root / "screenshots" / "online" / (name + ".png"));
    engine::Theme::set_project_default(nullptr);
    engine::Theme::set_fallback_font(engine::fake_font());
    engine::Theme::set_fallback_bold_font(engine::fake_font());
  }

  // Beside the run's data folder in the build tree, read before the guard
  // below points the data folder elsewhere.
  const std::filesystem::path shots_root = test::review_root();
  LinkEnvironmentGuard guard{LinkEnvironment::Fake{{}, {{"velkor/public_host", std::string(HOST)}}, {}}};
  DataFolderGuard data;
  std::shared_ptr<FakeMailDialog::Log> mail_log = std::make_shared<FakeMailDialog::Log>();
  NetLoop loop;
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  int64_t now_ms = 7000000;
};

}  // namespace velkor::test
