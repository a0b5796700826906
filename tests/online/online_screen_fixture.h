#pragma once

#include <stdlib.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/settings_file.h"
#include "base/temp_folder.h"
#include "engine/button.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/label.h"
#include "engine/testing/ui_driver.h"
#include "net/frame_pump.h"
#include "net/link_environment_guard.h"
#include "net/recovery_devices.h"
#include "net/scripted_server.h"
#include "net/transport/net_loop.h"
#include "online/online_screen.h"
#include "online/training_link.h"

namespace velkor::test {

// A practice table that plays back what the test gives it and records what
// the screen asked of it.
class FakeTraining : public TrainingLink {
 public:
  struct Log {
    std::vector<std::string> starts;  // "nick seed animated"
    std::vector<double> polls;
    std::vector<Value> queued;        // answers of the next polls, in order
  };
  explicit FakeTraining(std::shared_ptr<Log> log) : _log(std::move(log)) {}
  Value start(std::string_view nickname, int64_t seed, bool animated) override {
    _log->starts.push_back(std::string(nickname) + " " + std::to_string(seed) + (animated ? " animated" : " still"));
    return Value{{"type", "match"}, {"id", "practice"}, {"phase", "hero"}, {"turn", 1}, {"teams", true},
                 {"training", true}};
  }
  Value poll(double delta) override {
    _log->polls.push_back(delta);
    if (_log->queued.empty()) return make_dict();
    Value next = _log->queued.front();
    _log->queued.erase(_log->queued.begin());
    return next;
  }
  Value submit(std::string_view /*verb*/, const Value& /*value*/) override { return make_dict(); }

 private:
  std::shared_ptr<Log> _log;
};

// Points the data folder at a fresh folder for one test.
class DataFolderGuard {
 public:
  DataFolderGuard() {
    const char* before = std::getenv("VELKOR_DATA_DIR");
    if (before != nullptr) _before = before;
    setenv("VELKOR_DATA_DIR", folder.path().c_str(), 1);
  }
  ~DataFolderGuard() {
    if (_before) {
      setenv("VELKOR_DATA_DIR", _before->c_str(), 1);
    } else {
      unsetenv("VELKOR_DATA_DIR");
    }
  }
  TempFolder folder;

 private:
  std::optional<std::string> _before;
};

// The online screen on a headless app with a scripted server on 127.0.0.1
// and the monotonic clock in the test's hands.
class OnlineScreenFixture : public ::testing::Test {
 protected:
  struct Mode {
    bool cup = false;
    bool teams = false;
    bool practice = false;
    bool friendly = false;
    bool account = false;
    bool touch = false;
    bool configured = true;  // the address comes from --url=, else from the profile file
    bool quick = false;
    std::vector<std::string> features = {};
  };

  void SetUp() override { ASSERT_TRUE(scripted.listen()); }
  void TearDown() override { training.reset(); }

  OnlineScreen& open(const Mode& mode) {
    std::vector<std::string> args;
    if (mode.configured) args.push_back("--url=" + scripted.url());
    if (mode.touch) args.push_back("--touch-match");
    guard.emplace(LinkEnvironment::Fake{mode.features, {}, {}}, args);
    if (!mode.configured) write_profile_address(scripted.url());
    auto made = std::make_unique<OnlineScreen>(loop, [this] { return now_ms; });
    made->account_mode = mode.account;
    made->friendly_test = mode.friendly;
    made->quick_search = mode.quick;
    made->setup("Астра", mode.cup, mode.teams, mode.practice);
    screen = app.root().add_child(std::move(made));
    frame();
    return *screen;
  }

  void write_profile_address(const std::string& address) {
    SettingsFile settings;
    settings.set("client", "address", address);
    ASSERT_EQ(settings.save(RecoveryDevices::PROFILE()), Error::ok);
  }

  // One frame of `dt` seconds: the clock, the sockets, the server and the tree.
  void frame(double dt = 0.0) {
    now_ms += static_cast<int64_t>(dt * 1000.0 + 0.5);
    loop.poll();
    scripted.step();
    driver.step(dt);
  }
  // Frames of no time until `done` holds (bounded in wall time).
  template <class Done>
  bool until(Done done) {
    return pump_until(loop, done, [this] {
      scripted.step();
      driver.step(0.0);
    });
  }
  void connected() {
    ASSERT_TRUE(until([this] { return screen->client.connected; }));
  }
  engine::Button* button(std::string_view name, bool visible = true) const {
    return driver.find_as<engine::Button>(name, visible);
  }
  std::string text_of(engine::Label* label) const { return label != nullptr ? label->text() : std::string("<none>"); }

  std::optional<LinkEnvironmentGuard> guard;
  DataFolderGuard data;
  // The loop outlives the screen's client, which the app's tree holds.
  NetLoop loop;
  ScriptedServer scripted{loop};
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  int64_t now_ms = 5000000;
  OnlineScreen* screen = nullptr;
  std::optional<TrainingLink::Scope> training;
};

}  // namespace velkor::test
