/*
 * Drives the phone title screen without a window and checks its name hint, its tiles, its sign-in
 * and the nickname written to the profile file. Most tests go through one helper that stores a
 * nickname, builds the screen with a fake update checker and a recording mail dialog, and adds it
 * to the tree. Server messages are then fed straight into the screen's preview link, while one
 * test runs the same exchange against a loopback server. Time comes from the fixture's clock, so a
 * deadline passes by moving that clock. A test that opens a second screen first frees the old one
 * and runs a frame.
 */
#include "online/phone_home.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/temp_folder.h"
#include "engine/input_event.h"
#include "engine/testing/signal_spy.h"
#include "engine/text_field.h"
#include "online/phone_screens_fixture.h"
#include "net/frame_pump.h"
#include "net/scripted_server.h"
#include "online/phone_update_checker.h"
#include "run/game_session.h"
#include "run/player_profile.h"

namespace velkor {
namespace {

using engine::Button;
using engine::TextField;
using engine::testing::SignalSpy;

// An update check that offers what the test tells it to.
class FakeUpdateChecker : public PhoneUpdateChecker {
 public:
  void check() override { ++checks; }
  bool download() override {
    ++downloads;
    return download_opens;
  }
  std::string help() const override { return "Скачайте обновление на сайте игры."; }
  int checks = 0;
  int downloads = 0;
  // While this stays false, pressing the update tile makes the screen show the help text as its
  // hint.
  bool download_opens = false;
};

// The tree owns the screen and the screen owns the checker, so `home` and `updates` are borrowed
// pointers. Both go stale once the screen is freed, until the next open(). A test that builds its
// screen by hand leaves `updates` null.
class PhoneHomeTest : public test::PhoneScreensFixture {
 protected:
  // An empty `stored_nick` writes nothing, so a nickname left in the profile file by an earlier
  // screen of the same test is still found. All fields are set before add_child, so they are in
  // place when the screen enters the tree.
  PhoneHome& open(std::string_view stored_nick = {}, std::string account = {},
                  std::unique_ptr<GameSession> saved = nullptr) {
    if (!stored_nick.empty()) {
      EXPECT_EQ(PlayerProfile::save_nickname(stored_nick, profile()), Error::ok);
    }
    // The lambda reads now_ms at each call, so a later change of the fixture's clock reaches a
    // screen that is already open.
    auto made = std::make_unique<PhoneHome>(loop, [this] { return now_ms; });
    made->profile_path = profile().string();
    made->account_nick = std::move(account);
    made->saved_game = std::move(saved);
    made->make_mail_dialog = mail_factory();
    auto checker = std::make_unique<FakeUpdateChecker>();
    // Taken before the move below, which leaves `checker` empty.
    updates = checker.get();
    made->update_checker = std::move(checker);
    home = app.root().add_child(std::move(made));
    frame();
    return *home;
  }
  std::filesystem::path profile() const { return folder.file("save_data.json"); }
  // Reads the file again on each call, so it shows what was really stored and not what the field
  // displays. A profile without a nickname gives an empty string.
  std::string saved_nickname() const {
    return get_string(PlayerProfile::read_profile(profile().string()), "player_nickname", "");
  }
  // Dereferences the search result unchecked: the screen must be open and still in the tree.
  TextField& field() const { return *driver.find_as<TextField>("PlayerNickname"); }
  // The marker keeps a missing button apart from one with an empty caption when a comparison
  // fails.
  std::string caption(std::string_view name) const {
    Button* found = button(name);
    return found != nullptr ? found->text() : std::string("<none>");
  }
  // Starts a sign-in from the account tile, and lets the link take the welcome.
  void sign_in() {
    EXPECT_EQ(press("SignIn"), "");
    // A failed ASSERT leaves this helper but not the test that called it. The helper needs a
    // screen whose account tile starts a sign-in, so one with no saved nickname and no account
    // nick.
    ASSERT_TRUE(home->signing_in());
    feed(home->preview_link(), welcome());
  }

  TempFolder folder;
  PhoneHome* home = nullptr;
  FakeUpdateChecker* updates = nullptr;
};

TEST_F(PhoneHomeTest, ADesktopProfileFetchesItsNickByItselfAndShowsItReadOnly) {
  use_desktop_profile("Телефон");
  open();
  EXPECT_TRUE(home->alias());
  EXPECT_TRUE(home->signing_in()) << "no nickname saved: the sign-in starts by itself";
  EXPECT_EQ(home->name_hint(), "Получаем профиль…");
  EXPECT_TRUE(button("Играть")->is_disabled());
  EXPECT_TRUE(button("SignIn")->is_disabled());
  ASSERT_NE(home->preview_link().socket, nullptr);
  EXPECT_TRUE(home->preview_link().profile_preview);

  feed(home->preview_link(), welcome());
  // The welcome leaves the sign-in running; the lobby message with the nick ends it, fills the
  // field, saves the nick and closes the link.
  feed(home->preview_link(), preview_lobby("Астра"));
  EXPECT_FALSE(home->signing_in());
  EXPECT_EQ(home->preview_link().socket, nullptr) << "the link is open only during a sign-in";
  EXPECT_EQ(field().text(), "Астра");
  EXPECT_FALSE(field().is_editable());
  EXPECT_EQ(field().placeholder(), "Ник из профиля ПК");
  EXPECT_EQ(home->name_hint(), "Профиль с ПК");
  EXPECT_EQ(caption("SignIn"), "Сменить профиль");
  EXPECT_EQ(saved_nickname(), "Астра");
  EXPECT_FALSE(button("Играть")->is_disabled());
  EXPECT_FALSE(field().has_focus());
}

TEST_F(PhoneHomeTest, TheHintAndTheAccountTileFollowTheProfile) {
  open();
  EXPECT_EQ(home->name_hint(), "До 14 символов  ·  Без пароля");
  EXPECT_EQ(caption("SignIn"), "Войти по почте");
  EXPECT_FALSE(field().has_focus()) << "unlike the desktop title, an empty field keeps no focus";
  EXPECT_EQ(field().placeholder(), "Введите ник для игры");
  // Removal is deferred, so the frame is needed before the next open(); otherwise two screens
  // would hold widgets of the same names.
  home->queue_free();
  frame();

  open("Мира");
  EXPECT_EQ(caption("SignIn"), "Почта и аккаунт");
  SignalSpy stats(home->stats_requested);
  EXPECT_EQ(press("SignIn"), "");
  EXPECT_EQ(stats.count(), 1) << "a saved nickname opens the profile view where the mail lives";
  EXPECT_FALSE(home->signing_in());
}

TEST_F(PhoneHomeTest, AnAccountNickReadsAccountAndDevicesAndOpensTheAccountMenu) {
  // The account nick fills the field although no nickname was stored, and it makes the field
  // read-only.
  open({}, "Вега");
  EXPECT_EQ(caption("SignIn"), "Аккаунт и устройства");
  EXPECT_EQ(home->name_hint(), "Почта подтверждена");
  EXPECT_EQ(field().text(), "Вега");
  EXPECT_FALSE(field().is_editable());
  EXPECT_EQ(press("SignIn"), "");
  EXPECT_TRUE(home->overlay_open()) << "the title's account menu";
  EXPECT_FALSE(home->signing_in());
  // Called directly, past the tile, to check the method's own guard.
  home->_start_signin();
  EXPECT_FALSE(home->signing_in()) << "no sign-in while the menu is open";
}

TEST_F(PhoneHomeTest, DuringASignInPlayAndEnterDoNothing) {
  open();
  field().set_text("Мира");
  frame();
  sign_in();
  EXPECT_TRUE(button("Играть")->is_disabled());
  // The play button is disabled, so the method is called directly to show that it also refuses by
  // itself. Enter below tries the keyboard way in.
  home->_open_modes();
  EXPECT_FALSE(home->modes_open());
  driver.key(engine::Key::enter);
  frame();
  EXPECT_FALSE(home->modes_open());
  EXPECT_EQ(saved_nickname(), "") << "the name check does not run during a sign-in";
}

TEST_F(PhoneHomeTest, TheBackKeyStopsASignInSilentlyThenAsksBeforeLeaving) {
  open();
  sign_in();
  SignalSpy exits(home->exit_requested);
  home->mobile_back();
  EXPECT_FALSE(home->signing_in());
  EXPECT_EQ(home->name_hint(), "");
  EXPECT_EQ(home->preview_link().socket, nullptr);
  EXPECT_FALSE(home->overlay_open());

  // The link object outlives its socket, so a late lobby can still be handed to it. Its nick must
  // not reach the field.
  feed(home->preview_link(), preview_lobby("Поздний"));
  EXPECT_EQ(field().text(), "") << "messages after a stop are ignored";

  home->mobile_back();
  ASSERT_TRUE(home->overlay_open()) << "the exit prompt";
  EXPECT_EQ(press("Confirm"), "");
  EXPECT_EQ(exits.count(), 1);
}

TEST_F(PhoneHomeTest, TheExitTileAsksAndEscapeClosesTheChooserFirst) {
  open("Мира");
  SignalSpy exits(home->exit_requested);
  EXPECT_EQ(press("Exit"), "");
  ASSERT_TRUE(home->overlay_open());
  EXPECT_EQ(press("Cancel"), "");
  frame();
  EXPECT_FALSE(home->overlay_open());
  EXPECT_EQ(exits.count(), 0);

  EXPECT_EQ(press("Играть"), "");
  ASSERT_TRUE(home->modes_open());
  EXPECT_TRUE(driver.key(engine::Key::escape));
  frame();
  EXPECT_FALSE(home->modes_open());
  // With the chooser closed by Escape, the back key now reaches the exit prompt.
  home->mobile_back();
  EXPECT_TRUE(home->overlay_open());
}

TEST_F(PhoneHomeTest, SignInFailuresEndTheSignInWithTheirText) {
  struct Case {
    const char* what;
    bool desktop;
    Value answer;  // null: the deadline passes instead
    std::string hint;
    // How often update_required must fire: once for a refusal with the code "version", zero for
    // the other cases.
    int updates;
  };
  const std::vector<Case> cases = {
      {"a refusal", false, Value{{"type", "reject"}, {"message", "Сервер закрыт"}}, "Сервер закрыт", 0},
      {"an old build", false, Value{{"type", "reject"}, {"code", "version"}, {"message", "Обновите игру"}},
       "Обновите игру", 1},
      {"an error without text", false, Value{{"type", "error"}}, "Повторите вход.", 0},
      {"mail off", false, preview_lobby({}, false), "Почта временно недоступна.", 0},
      {"a desktop profile unknown", true, preview_lobby(), "Войдите заново через «Сменить профиль».", 0},
      {"silence", false, Value(), "Сервер не ответил. Проверьте сеть.", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::DataFolderGuard fresh;
    // The profile file lies in the test's own folder and outlasts a case. Without the removal, the
    // Астра stored for the desktop case would remain in the silence case, where the account tile
    // would open the profile view instead of starting a sign-in.
    std::filesystem::remove(profile());
    if (c.desktop) use_desktop_profile("Телефон");
    open(c.desktop ? "Астра" : "");
    SignalSpy update(home->update_required);
    if (c.desktop) {
      // With a desktop profile and a saved nickname the sign-in does not start by itself, and the
      // tile asks about switching back instead, so the method is called directly.
      home->_start_signin();
      feed(home->preview_link(), welcome());
    } else {
      sign_in();
    }
    if (c.answer.is_null()) {
      // The two jumps bracket the deadline: still waiting at 11.9, given up by 11.9 + 0.2 = 12.1.
      jump(11.9);
      EXPECT_TRUE(home->signing_in());
      jump(0.2);
    } else {
      feed(home->preview_link(), c.answer);
    }
    EXPECT_FALSE(home->signing_in());
    EXPECT_EQ(home->name_hint(), c.hint);
    EXPECT_EQ(update.count(), c.updates);
    EXPECT_FALSE(button("SignIn")->is_disabled());
    EXPECT_EQ(saved_nickname(), c.desktop ? "Астра" : "") << "no failure changes the saved nickname";
    home->queue_free();
    frame();
  }
}

TEST_F(PhoneHomeTest, ASignInOverALoopbackServerSendsThePreviewHelloAndEntersTheNick) {
  test::ScriptedServer scripted{loop};
  ASSERT_TRUE(scripted.listen());
  scripted.after_welcome = {preview_lobby("Астра")};
  // Built by hand because the address must point at the loopback server before the screen enters
  // the tree.
  auto made = std::make_unique<PhoneHome>(loop, [this] { return now_ms; });
  made->profile_path = profile().string();
  made->address = scripted.url();
  home = app.root().add_child(std::move(made));
  frame();
  EXPECT_EQ(press("SignIn"), "");
  ASSERT_TRUE(home->signing_in());
  // Server and screen share one loop and each must be stepped in every round, or the exchange
  // would stall.
  ASSERT_TRUE(test::pump_until(loop, [this] { return !home->signing_in(); }, [&] {
    scripted.step();
    driver.step(0.0);
  }));
  ASSERT_FALSE(scripted.received.empty());
  const Value& hello = scripted.received.front();
  EXPECT_EQ(get_string(hello, "type", ""), "hello");
  EXPECT_TRUE(get_bool(hello, "preview", false));
  // The default "?" tells a missing key from an empty one: the preview hello must carry a nick,
  // and it must be empty.
  EXPECT_EQ(get_string(hello, "nick", "?"), "");
  EXPECT_EQ(field().text(), "Астра");
  EXPECT_TRUE(field().is_editable()) << "this phone's own secret: no desktop profile in use";
  EXPECT_EQ(caption("SignIn"), "Почта и аккаунт");
  EXPECT_EQ(saved_nickname(), "Астра");
  EXPECT_EQ(home->preview_link().socket, nullptr);
}

TEST_F(PhoneHomeTest, ALinkThatCannotStartFailsAtOnce) {
  auto made = std::make_unique<PhoneHome>(loop, [this] { return now_ms; });
  made->profile_path = profile().string();
  made->address = "not an address";
  home = app.root().add_child(std::move(made));
  frame();
  home->_start_signin();
  // Checked with no frame in between: the failure is reported within the call itself.
  EXPECT_FALSE(home->signing_in());
  EXPECT_EQ(home->name_hint(), "Не удалось подключиться. Проверьте сеть.");
}

TEST_F(PhoneHomeTest, TheMailDialogSignsInAndItsDismissalStopsSilently) {
  open();
  sign_in();
  // A lobby without a nick, with mail available, opens the mail dialog instead of ending the
  // sign-in.
  feed(home->preview_link(), preview_lobby());
  ASSERT_NE(home->mail_dialog(), nullptr);
  ASSERT_EQ(mail_log->setups.size(), 1u);
  EXPECT_EQ(mail_log->setups[0], endpoint() + "|");
  feed(home->preview_link(), Value{{"type", "recovery_result"}, {"ok", true}});
  ASSERT_EQ(mail_log->results.size(), 1u);

  // The dialog bound this phone to the desktop profile, then reports it.
  ASSERT_TRUE(RecoveryDevices::activate(endpoint(), "", std::string(64, 'c')));
  // The profile must be activated before this signal, since the screen afterwards shows the
  // desktop profile's state: the alias flag and the tile for switching.
  home->mail_dialog()->switched.emit("Астра");
  EXPECT_TRUE(home->signing_in()) << "the nickname enters after the current frame";
  frame();
  EXPECT_FALSE(home->signing_in());
  EXPECT_EQ(home->mail_dialog(), nullptr);
  EXPECT_EQ(mail_log->resets, 1);
  EXPECT_EQ(field().text(), "Астра");
  EXPECT_TRUE(home->alias());
  EXPECT_EQ(caption("SignIn"), "Сменить профиль");

  home->queue_free();
  frame();
  test::DataFolderGuard fresh;
  // The second half needs a phone with neither desktop profile nor nickname. With the Астра saved
  // above, the account tile would not start a sign-in.
  std::filesystem::remove(profile());
  open();
  sign_in();
  feed(home->preview_link(), preview_lobby());
  ASSERT_NE(home->mail_dialog(), nullptr);
  EXPECT_TRUE(driver.key(engine::Key::escape));
  frame();
  EXPECT_FALSE(home->signing_in());
  EXPECT_EQ(home->name_hint(), "");
}

TEST_F(PhoneHomeTest, SwitchingBackRestoresThePhonesProfileOrFailsWithItsText) {
  use_desktop_profile("Телефон");
  open("Астра");
  SignalSpy restart(home->restart_requested);
  // Another window already switched back: no saved local profile is left.
  ASSERT_TRUE(RecoveryDevices::activate(endpoint(), ""));
  EXPECT_EQ(press("SignIn"), "");
  ASSERT_TRUE(home->overlay_open());
  EXPECT_EQ(press("Confirm"), "");
  EXPECT_EQ(home->name_hint(), "Не удалось сменить профиль. Попробуйте ещё раз.");
  EXPECT_EQ(restart.count(), 0);
  EXPECT_EQ(saved_nickname(), "Астра");

  // Binds the desktop profile again, this time with a local nickname kept beside it, so signing
  // out has something to restore.
  ASSERT_TRUE(RecoveryDevices::activate(endpoint(), "Телефон", std::string(64, 'd')));
  home->_signout();
  EXPECT_EQ(restart.count(), 1);
  EXPECT_EQ(saved_nickname(), "Телефон");
  EXPECT_FALSE(RecoveryDevices::has_remote(endpoint()));
}

TEST_F(PhoneHomeTest, TheUpdateTileComesOnceAboveTheAccountTile) {
  open("Мира");
  auto badges = std::make_unique<engine::Control>("SeasonBadges");
  badges->set_position(engine::Vec2(80, 620));
  engine::Control* shown_badges = home->add_child(std::move(badges));
  EXPECT_EQ(updates->checks, 1);
  updates->available.emit("1.4.2", 96);
  // A second offer must neither add a tile nor change the first one, so the caption below keeps
  // 1.4.2 and 96.
  updates->available.emit("1.4.3", 97);
  frame();
  const engine::Node* left = button("SignIn")->parent();
  int tiles = 0;
  // Each name match adds 1, so a duplicate tile would give 2.
  for (int i = 0; i < left->child_count(); ++i) tiles += left->child(i)->name() == "DownloadAndroid";
  EXPECT_EQ(tiles, 1);
  EXPECT_EQ(caption("DownloadAndroid"), "Обновить до 1.4.2   ·   96 МБ");
  // The badges make room for the new tile: placed at 620, they end 145 higher, at 475.
  EXPECT_EQ(shown_badges->position().y, 475.0);
  EXPECT_LT(button("DownloadAndroid")->index_in_parent(), button("SignIn")->index_in_parent());
  EXPECT_EQ(press("DownloadAndroid"), "");
  EXPECT_EQ(updates->downloads, 1);
  EXPECT_EQ(home->name_hint(), "Скачайте обновление на сайте игры.");
}

TEST_F(PhoneHomeTest, TheOfflineTileStartsOrContinuesThePractice) {
  open("Мира");
  SignalSpy play(home->play_requested);
  EXPECT_EQ(caption("Тренировка"), "Тренировка");
  EXPECT_EQ(button("NewPractice"), nullptr);
  EXPECT_EQ(press("Тренировка"), "");
  EXPECT_EQ(play.count(), 1);
  home->queue_free();
  frame();

  // A default session is enough: having a saved game at all changes the caption and adds the tile
  // for a new practice.
  auto saved = std::make_unique<GameSession>();
  open("Мира", {}, std::move(saved));
  SignalSpy resume(home->resume_requested);
  SignalSpy fresh(home->play_requested);
  EXPECT_EQ(caption("Тренировка"), "Продолжить тренировку");
  // Starting afresh while a run is saved asks first; confirming it emits play_requested and leaves
  // resume_requested silent.
  EXPECT_EQ(press("NewPractice"), "");
  ASSERT_TRUE(home->overlay_open());
  EXPECT_EQ(press("Confirm"), "");
  EXPECT_EQ(fresh.count(), 1);
  EXPECT_EQ(resume.count(), 0);
}

TEST_F(PhoneHomeTest, TheResumeTileContinuesTheSavedRun) {
  open("Мира", {}, std::make_unique<GameSession>());
  SignalSpy resume(home->resume_requested);
  EXPECT_EQ(press("Тренировка"), "");
  // Resuming needs no confirmation, unlike starting afresh.
  EXPECT_EQ(resume.count(), 1);
}

TEST_F(PhoneHomeTest, ThePhoneTitleIsPainted) {
  expect_clean_shot("phone_title", [this] {
    open("Мира");
    // The offer adds the update tile, so the bounds checks below cover the left column with that
    // extra tile in it.
    updates->available.emit("1.4.2", 96);
  });
  const engine::Rect2 canvas(engine::Vec2(), engine::Vec2(1920, 1080));
  for (std::string_view name : {"PhonePanel", "PlayerNickname", "Играть", "Formats", "Сезон и рейтинг", "Кланы",
                                "Тренировка", "Книга школ", "Settings", "How", "Exit", "DownloadAndroid", "SignIn"}) {
    auto* node = driver.find_as<engine::Control>(name, true);
    ASSERT_NE(node, nullptr) << name;
    EXPECT_TRUE(canvas.encloses(node->global_rect())) << name;
  }
  // The tiles of the panel stay inside it.
  const engine::Rect2 panel = driver.find_as<engine::Control>("PhonePanel", true)->global_rect();
  // A shorter list than above: the exit, help, update and account tiles are checked against the
  // canvas alone.
  for (std::string_view name : {"Играть", "Сезон и рейтинг", "Кланы", "Тренировка", "Книга школ", "Settings"}) {
    EXPECT_TRUE(panel.encloses(driver.find_as<engine::Control>(name, true)->global_rect())) << name;
  }
}

TEST_F(PhoneHomeTest, ThePlayTileTakesTheReturnState) {
  auto made = std::make_unique<PhoneHome>(loop, [this] { return now_ms; });
  // Set before the screen enters the tree, because the play tile's caption and the line of formats
  // are checked right after the first step.
  made->return_state = Value{{"kind", "busy"}};
  home = app.root().add_child(std::move(made));
  driver.step(0.0);
  SignalSpy recheck(home->recheck_requested);
  ASSERT_NE(button("Играть"), nullptr);
  EXPECT_EQ(button("Играть")->text(), "Проверить снова");
  EXPECT_EQ(driver.find_as<engine::Label>("Formats", true)->text(), "У профиля уже есть активное подключение");
  EXPECT_EQ(press("Играть"), "");
  EXPECT_EQ(recheck.count(), 1);
  // In the busy state the press asks for a recheck instead of opening the mode chooser.
  EXPECT_FALSE(home->modes_open());
  EXPECT_FALSE(home->started());
}

}  // namespace
}  // namespace velkor
