// The online screen's pages against the scripted server the online tests
// use, at the smallest window and at the canvas's own size: the lobby of each
// mode and its overlays, the match driver's own pages, the cup pages and the
// archive. No text overruns its box or the screen, is cut by a clip, breaks
// inside a word, sits on another text, or is too faint on what it is drawn
// over.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/game_services.h"
#include "catalog/game_database.h"
#include "engine/canvas.h"
#include "engine/font_library.h"
#include "engine/gui_fixture.h"
#include "engine/recording_backend.h"
#include "engine/theme.h"
#include "kit/ui_kit.h"
#include "layout/screen_audit_fixture.h"
#include "layout/window_audit.h"
#include "online/chronicle_samples.h"
#include "online/match_snapshots.h"
#include "online/online_screen_fixture.h"
#include "screens/battle_screen.h"
#include "shop/shop_screen.h"
#include "team/team_draft_view.h"
#include "team/team_results.h"

namespace velkor::test {
namespace {

Value standing(int rank, int total, const Value& places, const std::string& nick, int played = 1) {
  return Value{{"rank", rank},     {"total", total},         {"places", places},
               {"played", played}, {"eligible", played > 0}, {"nick", nick}};
}

// A cup pool with a name as long as the server allows.
Value pool() {
  return Value::array(
      {standing(1, 15, Value::array({1, 2}), "Северный_ветер"),
       standing(2, 12, Value::array({2, 1}), "Астра"),
       standing(3, 9, Value::array({3, 0}), "Очень_длинное_имя_игрока"),
       standing(4, 6, Value::array({5, 4}), "Рыжий"), standing(5, 4, Value::array({4, -1}), "Тихоня"),
       standing(6, 2, Value::array({-2, 6}), "Грач"), standing(7, 0, make_array(), "Новичок", 0)});
}

class OnlineScreensLayout : public OnlineScreenFixture, public ::testing::WithParamInterface<engine::Vec2i> {
 protected:
  OnlineScreensLayout() {
    engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
    engine::Theme::set_fallback_bold_font(engine::FontLibrary::shared().body(700));
    engine::Theme::set_project_default(UiKit::build_theme());
    // The window the game opens on a screen of the audited size.
    const engine::Rect2i screen(engine::Vec2i(), GetParam());
    app.display().set_screen(screen, screen);
    app.display().fit_window_to_screen();
  }
  ~OnlineScreensLayout() override {
    engine::Theme::set_project_default(nullptr);
    engine::Theme::set_fallback_font(engine::fake_font());
    engine::Theme::set_fallback_bold_font(engine::fake_font());
  }

  void lobby(Value record) {
    record["type"] = "lobby";
    screen->client.lobby = record;
    screen->_receive(record);
  }
  void take(const Value& msg) {
    screen->client.match_state = msg;
    screen->_match(screen->client.match_state);
    frame();
  }
  // Opens the screen in `mode`, connected, lets `stage` set it up, then
  // audits what a window of the size shows under `view`'s name.
  void expect_clean_view(const std::string& view, const Mode& mode, const std::function<void()>& stage = [] {}) {
    auto recording = std::make_unique<engine::Canvas>(std::make_unique<engine::RecordingBackend>());
    canvas = recording.get();
    app.set_painter(std::move(recording));
    ASSERT_EQ(app.display().window_size(), GetParam());
    open(mode);
    if (!mode.practice) connected();
    stage();
    for (int i = 0; i < 20; ++i) frame(1.0 / 60.0);
    expect_clean_window_frame(*canvas, app.tree(), app.root(), GetParam(), view, shots() / (view + ".png"));
  }
  // What a window of the size shows now, under `view`'s name.
  void expect_clean_shown(const std::string& view) {
    for (int i = 0; i < 20; ++i) frame(1.0 / 60.0);
    expect_clean_window_frame(*canvas, app.tree(), app.root(), GetParam(), view, shots() / (view + ".png"));
  }
  std::string shown_view() const {
    return screen->_screen != nullptr ? std::string(screen->_screen->class_name()) : std::string();
  }
  // Plays frames of the match until the screen shows `view`, for at most
  // `seconds` of the match's time.
  bool play_until(std::string_view view, double seconds) {
    for (double t = 0.0; t < seconds; t += 1.0 / 30.0) {
      if (shown_view() == view) return true;
      frame(1.0 / 30.0);
    }
    return shown_view() == view;
  }
  // Plays the rest of the practice match as a player would: every shop left
  // by its fight button, every round's results by "Дальше". True once the
  // final page is shown.
  bool play_to_the_end() {
    for (int step = 0; step < 200000; ++step) {
      if (screen->_phase == "finished" && shown_view() == "TeamResults") return true;
      if (auto* shop = dynamic_cast<ShopScreen*>(screen->_screen); shop != nullptr && !shop->_ready_lock) {
        shop->_on_fight();
      } else if (auto* results = dynamic_cast<TeamResults*>(screen->_screen); results != nullptr && !results->final_page()) {
        if (results->continue_button()->is_visible_in_tree()) driver.click(*results->continue_button());
      }
      frame(1.0 / 30.0);
    }
    return false;
  }
  std::filesystem::path shots() const {
    return layout_review_root() / "screenshots" / "layout" / window_name(GetParam());
  }

  MatchTable table;
  engine::Canvas* canvas = nullptr;
  GameServices services;  // the game's seams: side pages, team views, the shop's services
};

TEST_P(OnlineScreensLayout, DuelLobby) { expect_clean_view("online_lobby_duel", {}); }

TEST_P(OnlineScreensLayout, TeamLobby) { expect_clean_view("online_lobby_team", {.teams = true}); }

TEST_P(OnlineScreensLayout, AccountServerLobby) { expect_clean_view("online_lobby_account", {.account = true}); }

TEST_P(OnlineScreensLayout, SearchingLobby) {
  expect_clean_view("online_lobby_searching", {}, [this] {
    lobby(Value{{"status", "queue"},
                {"wait", 75},
                {"compatible", 3},
                {"search_rating", 1040},
                {"window", 150},
                {"fill_left", 12}});
  });
}

TEST_P(OnlineScreensLayout, ReadyCheckOverTheBook) {
  expect_clean_view("online_lobby_ready_check", {}, [this] {
    lobby(Value{{"status", "queue"}, {"compatible", 5}});
    screen->_primary();
    lobby(Value{{"status", "confirm"}, {"id", "c1"}, {"left", 11.4}, {"ready", 2}, {"count", 8}});
  });
}

TEST_P(OnlineScreensLayout, NetworkSettings) {
  expect_clean_view("online_lobby_network_settings", {}, [this] {
    lobby(Value{{"status", "idle"}});
    screen->_network_settings();
  });
}

TEST_P(OnlineScreensLayout, PhoneRoomCode) {
  expect_clean_view("online_lobby_room_code", {.touch = true}, [this] {
    lobby(Value{{"status", "idle"}});
    screen->_open_room_code();
    screen->_preview_room_code("A3DF4G");
  });
}

TEST_P(OnlineScreensLayout, MatchDriverLiveDuelsOverAReplay) {
  expect_clean_view("online_match_duel_list", {}, [this] {
    Value msg = table.snapshot("battle", 5, 0);
    msg["live_pairs"] = Value::array({0, 1, 2, 3});
    msg["elapsed"] = 6.0;
    take(msg);
    dynamic_cast<BattleScreen*>(screen->_screen)->_result_shown = true;
    screen->_sync_watch_buttons();
    screen->_open_duels();
  });
}

TEST_P(OnlineScreensLayout, MatchDriverOwnResultOfAPlayerWhoIsOut) {
  table.game.participants[0].eliminated = true;
  table.game.participants[0].placement = 8;
  table.game.participants[0].losses = 4;
  table.game.participants[0].wins = 1;
  expect_clean_view("online_match_own_result", {}, [this] {
    Value msg = table.snapshot("battle", 6, 0);
    msg["current_pairs"] = Value::array({Value{{"a", 2}, {"b", 3}, {"seed", 5}}, Value{{"a", 4}, {"b", 5}, {"seed", 6}}});
    msg["live_pairs"] = Value::array({0, 1});
    take(msg);
    screen->_sync_watch_buttons();
    screen->_view_own();
  });
}

TEST_P(OnlineScreensLayout, MatchDriverWaitingPageOfAnEliminatedPlayer) {
  table.game.participants[0].eliminated = true;
  table.game.participants[0].placement = 8;
  expect_clean_view("online_match_waiting", {}, [this] { take(table.snapshot("shop", 7, 0)); });
}

TEST_P(OnlineScreensLayout, CupGrandPage) {
  expect_clean_view("online_cup_grand", {.cup = true}, [this] {
    screen->_receive(Value{{"type", "grand"},
                           {"id", "cup-1"},
                           {"stage", "Квалификация"},
                           {"pool", 3},
                           {"advance", 2},
                           {"game", 1},
                           {"games", 2},
                           {"playing", false},
                           {"left", 245.0},
                           {"ready", false},
                           {"rank", 2},
                           {"rows", pool()}});
  });
}

TEST_P(OnlineScreensLayout, TeamCupBracket) {
  expect_clean_view("online_cup_team_bracket", {.teams = true}, [this] {
    Value squads = make_array();
    for (int t = 0; t < 4; ++t) {
      squads.push_back(Value{{"name", "Клан " + std::to_string(t + 1)},
                             {"members", Value::array({"Астра", "Грач", "Тихоня"})}});
    }
    Value matches = Value::array(
        {Value{{"a", 0}, {"b", 1}, {"stage", 1}, {"winner", 0}, {"rounds", Value::array({2, 1})}},
         Value{{"a", 2}, {"b", 3}, {"stage", 1}, {"winner", -1}, {"rounds", Value::array({1, 1})}}});
    screen->_receive(Value{{"type", "team_bracket"},
                           {"id", "series-1"},
                           {"stage", 1},
                           {"squads", squads},
                           {"mine", 1},
                           {"matches", matches},
                           {"finished", false},
                           {"pending", 1},
                           {"seconds", 42}});
  });
}

TEST_P(OnlineScreensLayout, ChronicleArchive) {
  expect_clean_view("online_archive_chronicle", {}, [this] {
    Value duels = make_array();
    for (int round = 1; round <= 6; ++round) {
      if (round != 4) duels.push_back(ChronicleSamples::duel(round, round % 3 != 0));
    }
    const Value log = Value::array({
        ChronicleSamples::entry(6, "buy", 0, "fire_ember", 9),
        ChronicleSamples::entry(6, "seal", "thorns", "", 7),
        ChronicleSamples::entry(6, "improve", "fire_ember:1", "fire_ember", 4),
        ChronicleSamples::entry(6, "relic", "time_pulse", "", 4),
        ChronicleSamples::entry(6, "level", "", "", 1),
        ChronicleSamples::entry(6, "reroll", "", "", 0),
    });
    screen->_receive(Value{{"type", "chronicle"}, {"game", ChronicleSamples::item(duels, log)}});
  });
}

TEST_P(OnlineScreensLayout, CupArchive) {
  expect_clean_view("online_archive_cup", {.cup = true}, [this] {
    const Value stage = Value::array({pool(), pool()});
    screen->_receive(Value{{"type", "grand_end"}, {"won", false}, {"archive", Value::array({stage, stage})}});
  });
}

// The side pages the lobby opens: the season page's sections (the profile is
// the account's page) and the clan hall.
TEST_P(OnlineScreensLayout, SidePages) {
  for (const char* section : {"month", "profile", "history"}) {
    expect_clean_view(std::string("online_season_") + section, {.account = true}, [this, section] {
      lobby(Value{{"status", "idle"}, {"party", make_dict()}, {"nick", "Астра"}, {"rating", 1040}, {"league", "silver"}});
      screen->_open_stats(section);
    });
    if (screen != nullptr) screen->queue_free();
    frame();
  }
  expect_clean_view("online_clan_hall", {}, [this] {
    lobby(Value{{"status", "idle"}, {"party", make_dict()}, {"nick", "Астра"}});
    screen->_open_hall("members");
  });
}

// The team match's views on the road of a practice match against the game's
// own practice table: the draft, the team's shop and the battle.
TEST_P(OnlineScreensLayout, TeamMatchViews) {
  expect_clean_view("online_team_draft", {.teams = true, .practice = true});
  ASSERT_EQ(shown_view(), "TeamDraftView");
  // A card pressed: its hero's panel opens beside the grid.
  auto* draft = dynamic_cast<TeamDraftView*>(screen->_screen);
  std::string hero;
  for (std::string_view id : GameDatabase::HERO_ORDER) {
    if (draft->hero_closed(id)) continue;
    hero = std::string(id);
    break;
  }
  ASSERT_EQ(driver.click(*draft->card(hero)), "");
  expect_clean_shown("online_team_draft_hero");
  screen->_send("hero", Value(hero));
  ASSERT_TRUE(play_until("ShopScreen", 30.0));
  expect_clean_shown("online_team_shop");
  dynamic_cast<ShopScreen*>(screen->_screen)->_on_fight();
  ASSERT_TRUE(play_until("TeamBattle", 60.0));
  expect_clean_shown("online_team_battle");
  ASSERT_TRUE(play_until("TeamResults", 120.0)) << "phase " << screen->_phase << ", shown " << shown_view();
  expect_clean_shown("online_team_results");
  ASSERT_TRUE(play_to_the_end());
  expect_clean_shown("online_team_final");
}

INSTANTIATE_TEST_SUITE_P(Windows, OnlineScreensLayout, ::testing::ValuesIn(audited_windows()),
                         [](const ::testing::TestParamInfo<engine::Vec2i>& info) { return window_name(info.param); });

}  // namespace
}  // namespace velkor::test
