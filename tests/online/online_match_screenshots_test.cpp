// Pictures of the match driver's own pages for the record, written to
// screenshots/online/ beside the test binary: the list of live duels over a
// replay, the own-result card of a player who is out, and the waiting page.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/canvas.h"
#include "engine/font_library.h"
#include "engine/gui_fixture.h"
#include "engine/recording_backend.h"
#include "engine/sdl_render_backend.h"
#include "engine/theme.h"
#include "kit/ui_kit.h"
#include "online/match_snapshots.h"
#include "online/online_screen_fixture.h"
#include "screens/battle_screen.h"

namespace velkor {
namespace {

const std::filesystem::path SHOTS_ROOT = [] {
  const char* data = std::getenv("VELKOR_DATA_DIR");
  return data && *data ? std::filesystem::path(data).parent_path() : std::filesystem::temp_directory_path();
}();

class OnlineMatchShots : public test::OnlineScreenFixture {
 protected:
  OnlineMatchShots() {
    engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
    engine::Theme::set_fallback_bold_font(engine::FontLibrary::shared().body(700));
    engine::Theme::set_project_default(UiKit::build_theme());
  }
  ~OnlineMatchShots() override {
    engine::Theme::set_project_default(nullptr);
    engine::Theme::set_fallback_font(engine::fake_font());
    engine::Theme::set_fallback_bold_font(engine::fake_font());
  }

  void shoot(const std::string& name, const std::function<void()>& arrange) {
    auto canvas = std::make_unique<engine::Canvas>(std::make_unique<engine::RecordingBackend>());
    engine::Canvas& painter = *canvas;
    app.set_painter(std::move(canvas));
    open({});
    arrange();
    for (int i = 0; i < 20; ++i) frame(1.0 / 60.0);
    const engine::Image picture = engine::SdlRenderBackend::render(painter, app.tree());
    if (picture.is_empty()) GTEST_SKIP() << "no software renderer";
    const std::filesystem::path path = SHOTS_ROOT / "screenshots" / "online" / (name + ".png");
    std::filesystem::create_directories(path.parent_path());
    ASSERT_EQ(picture.save_png(path), Error::ok) << path;
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
  }
  void take(const Value& msg) {
    screen->client.match_state = msg;
    screen->_match(screen->client.match_state);
    frame();
  }

  test::MatchTable table;
};

TEST_F(OnlineMatchShots, LiveDuelsOverAReplay) {
  shoot("match_duel_list", [this] {
    Value msg = table.snapshot("battle", 5, 0);
    msg["live_pairs"] = Value::array({0, 1, 2, 3});
    msg["elapsed"] = 6.0;
    take(msg);
    dynamic_cast<BattleScreen*>(screen->_screen)->_result_shown = true;
    screen->_sync_watch_buttons();
    screen->_open_duels();
  });
}

TEST_F(OnlineMatchShots, OwnResultOfAPlayerWhoIsOut) {
  table.game.participants[0].eliminated = true;
  table.game.participants[0].placement = 8;
  table.game.participants[0].losses = 4;
  table.game.participants[0].wins = 1;
  shoot("match_own_result", [this] {
    Value msg = table.snapshot("battle", 6, 0);
    msg["current_pairs"] = Value::array({Value{{"a", 2}, {"b", 3}, {"seed", 5}}, Value{{"a", 4}, {"b", 5}, {"seed", 6}}});
    msg["live_pairs"] = Value::array({0, 1});
    take(msg);
    screen->_sync_watch_buttons();
    screen->_view_own();
  });
}

TEST_F(OnlineMatchShots, WaitingPageOfAnEliminatedPlayer) {
  table.game.participants[0].eliminated = true;
  table.game.participants[0].placement = 8;
  shoot("match_waiting", [this] { take(table.snapshot("shop", 7, 0)); });
}

}  // namespace
}  // namespace velkor
