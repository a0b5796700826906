// The account page's sign-in flow against a scripted server: the verified
// profile, the e-mail step, the refusals, the deadline, the edition checks
// and the devices mode.

#include "online/access_flow.h"

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/label.h"
#include "engine/testing/signal_spy.h"
#include "engine/testing/ui_driver.h"
#include "engine/text_field.h"
#include "net/beta_channel.h"
#include "net/frame_pump.h"
#include "net/link_environment_guard.h"
#include "net/recovery_devices.h"
#include "net/scripted_server.h"
#include "net/transport/net_loop.h"
#include "online/account_gate.h"
#include "online/online_screen_fixture.h"
#include "online/recovery_dialog.h"

namespace velkor {
namespace {

using engine::testing::SignalSpy;

// Runs AccessFlow under an AccountGate in a headless app, against a scripted server and a profile
// file in the fixture's data folder. open() builds the pair and attaches them; the tests then
// advance network, server and UI together through frame() or until(). Most tests wait for the
// greeting, send a lobby or a refusal, and read the result from the gate's page, the flow's
// signals or the device token left in the profile. Time comes from now_ms, which frame() alone
// moves, so deadlines don't depend on the real clock.
const std::string kFresh(64, 'c');
const std::string kServer = "wss://play.velkor.net";

// An empty nick leaves the key out, and ranks and a return state come only with linked mail. So
// account_lobby("", false) is a bare guest, while a nick with linked set gives a full profile.
Value account_lobby(std::string_view nick, bool linked, bool mail_enabled = true) {
  Value lobby{{"type", "lobby"}, {"status", "preview"}, {"access", true}};
  lobby["mail"] = Value{{"enabled", mail_enabled}, {"linked", linked}, {"mask", linked ? "a•••@b•••.ru" : ""}};
  if (!nick.empty()) lobby["nick"] = std::string(nick);
  if (linked) {
    lobby["match_ranks"] = Value{{"solo", {{"rating", 1240}, {"league", "Серебро"}, {"rank", 7}}},
                                 {"team", {{"rating", 1000}, {"league", "Бронза"}, {"rank", 0}}}};
    lobby["return_state"] = Value{{"kind", "table"}, {"teams", false}};
  }
  return lobby;
}

class AccessFlowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(scripted.listen()); }

  // Builds a new gate and flow on each call, so a test that opens twice frees the old gate first.
  // A fake without settings gets the public host that matches kServer; a fake with settings of its
  // own must name the host itself.
  AccessFlow& open(bool revoke = false, bool upgrade_only = false, LinkEnvironment::Fake fake = {},
                   std::vector<std::string> args = {}) {
    guard.reset();
    if (fake.settings.empty()) fake.settings = {{"velkor/public_host", "play.velkor.net"}};
    guard.emplace(std::move(fake), std::move(args));
    auto made_gate = std::make_unique<AccountGate>();
    made_gate->revoke_others = revoke;
    made_gate->setup(false, revoke);
    gate = app.root().add_child(std::move(made_gate));
    auto made_flow = std::make_unique<AccessFlow>(loop, [this] { return now_ms; });
    made_flow->revoke_others = revoke;
    // Redirects only the link. Device tokens are still filed under the public host, which is why
    // the tests look them up with kServer and not with scripted.url(). This and the profile path
    // are set before attach(), so the first link already uses them.
    made_flow->link_override = scripted.url();
    made_flow->profile_path = data.folder.path() / "online.cfg";
    flow = gate->add_child(std::move(made_flow));
    flow->attach(*gate, false, revoke, upgrade_only);
    frame();
    return *flow;
  }
  // Moves the clock first, then lets the network and the server act, and steps the UI last, so the
  // UI sees what has arrived by the new time.
  void frame(double dt = 0.0) {
    // Adding 0.5 rounds to the nearest millisecond, so a product that lands just under a whole
    // number isn't cut down: 0.6 s gives 600.
    now_ms += static_cast<int64_t>(dt * 1000.0 + 0.5);
    loop.poll();
    scripted.step();
    driver.step(dt);
  }
  // Steps with a zero dt and leaves now_ms alone, so a long wait here can't run the flow into its
  // deadline.
  template <class Done>
  bool until(Done done) {
    return test::pump_until(loop, done, [this] {
      scripted.step();
      driver.step(0.0);
    });
  }
  void greeted() { ASSERT_TRUE(until([this] { return flow->client().connected; })); }
  // Null when the tree has no such button, which lets a test wait for a step by its button.
  engine::Button* button(std::string_view name) const { return driver.find_as<engine::Button>(name, true); }
  std::string message() const { return gate->message != nullptr ? gate->message->text() : "<none>"; }
  std::filesystem::path profile() const { return data.folder.path() / "online.cfg"; }

  std::optional<test::LinkEnvironmentGuard> guard;
  test::DataFolderGuard data;
  // Declared before scripted and app, so the loop outlives the server and the nodes that were
  // given a reference to it.
  NetLoop loop;
  test::ScriptedServer scripted{loop};
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  int64_t now_ms = 1000000;
  // Both are borrowed: the tree owns the gate and the gate owns the flow. They are good until the
  // gate is freed, and open() sets them again.
  AccountGate* gate = nullptr;
  AccessFlow* flow = nullptr;
};

TEST_F(AccessFlowTest, AVerifiedProfileEntersWithItsRanksAndReturnState) {
  open();
  // Attaching the spy after open() loses nothing, since the flow enters only on a lobby that
  // hasn't been sent yet.
  SignalSpy<std::string, Value> entered(flow->entered);
  EXPECT_EQ(gate->page(), "busy");
  EXPECT_EQ(message(), "Входим в профиль…");
  greeted();
  const Value hello = scripted.of_type("hello").at(0);
  EXPECT_EQ(hello["nick"], "");
  EXPECT_EQ(hello["preview"], true);
  EXPECT_EQ(hello["account_access"], true);
  EXPECT_EQ(hello["token"], RecoveryDevices::device_token(kServer, profile()));
  scripted.send(account_lobby("Мирон", true));
  ASSERT_TRUE(until([&] { return entered.count() > 0; }));
  EXPECT_EQ(std::get<0>(entered.last()), "Мирон");
  EXPECT_EQ(std::get<1>(entered.last())["solo"]["rank"], 7);
  // The ranks travel with the signal, but the return state is left on the gate for its owner to
  // read.
  EXPECT_EQ(gate->return_state["kind"], "table");
  EXPECT_FALSE(flow->client().socket);
}

TEST_F(AccessFlowTest, AGuestGetsTheMailStepOnTheLink) {
  open();
  SignalSpy<> back(gate->back_requested);
  greeted();
  scripted.send(account_lobby("", false));
  ASSERT_TRUE(until([&] { return gate->mail_dialog() != nullptr; }));
  RecoveryDialog& dialog = *gate->mail_dialog();
  // Gives the new dialog one UI step before its fields are filled and its button clicked.
  frame();
  dialog.address_field->set_text("ivan@mail.ru");
  dialog.repeat_field->set_text("ivan@mail.ru");
  ASSERT_EQ(driver.click(*button("SendCode")), "");
  ASSERT_TRUE(until([&] { return scripted.count("mail_link") == 1; }));
  EXPECT_EQ(scripted.of_type("mail_link")[0]["action"], "recover_send");
  // The reply must carry the dialog's own session to move it on to step 2.
  scripted.send(Value{{"type", "recovery_result"}, {"session", dialog.session()}, {"state", "sent"}});
  ASSERT_TRUE(until([&] { return dialog.step() == 2; }));
  scripted.send(account_lobby("", false));  // the pulse's lobby leaves the open dialog alone
  frame();
  EXPECT_EQ(gate->mail_dialog(), &dialog);
  ASSERT_EQ(driver.click(*button("CancelRecovery")), "");
  EXPECT_EQ(back.count(), 1);
}

// Each round sees three greetings: the current token, the kept one as a preview, then the one that
// stays. With a named guest kept, the order is other, own, own; with a linked profile kept, it is
// other, own, other.
TEST_F(AccessFlowTest, AKeptProfileIsWeighedByItsOwnLobby) {
  // Each way: a named guest profile kept on the device comes back; a
  // mail-linked one stays reachable by mail and the current profile stays.
  for (const bool kept_linked : {false, true}) {
    const std::string other(64, kept_linked ? 'd' : 'e');
    // Without the file the second round starts with no token and no kept profile from the first.
    std::filesystem::remove(profile());
    guard.reset();
    guard.emplace(LinkEnvironment::Fake{{}, {{"velkor/public_host", "play.velkor.net"}}, {}});
    const std::string own = RecoveryDevices::device_token(kServer, profile());
    ASSERT_TRUE(RecoveryDevices::activate(kServer, "", other, profile()));  // `own` is kept now
    // The server's count runs on across rounds, so each step is measured from here: round one
    // waits for 1, 2 and 3, round two for 4, 5 and 6.
    const int hellos = scripted.count("hello");
    open();
    ASSERT_TRUE(until([&] { return scripted.count("hello") == hellos + 1; }));
    EXPECT_EQ(scripted.of_type("hello").back()["token"], other);
    scripted.send(account_lobby("", false));
    ASSERT_TRUE(until([&] { return scripted.count("hello") == hellos + 2; }));
    EXPECT_EQ(scripted.of_type("hello").back()["token"], own) << "the kept profile is previewed";
    Value kept = account_lobby(kept_linked ? "Мирон" : "Ёрш", kept_linked);
    scripted.send(kept);
    ASSERT_TRUE(until([&] { return scripted.count("hello") == hellos + 3; }));
    const std::string stays = kept_linked ? other : own;
    EXPECT_EQ(scripted.of_type("hello").back()["token"], stays) << kept_linked;
    EXPECT_EQ(RecoveryDevices::device_token(kServer, profile()), stays);
    // Either outcome settles the question, so no candidate is left to preview at the next sign-in.
    EXPECT_TRUE(RecoveryDevices::guest_candidate(stays, profile()).empty());
    // Freeing is deferred, so a frame must run before the next open() puts a new gate in the tree.
    gate->queue_free();
    frame();
  }
}

// A version refusal shows the gate's own wording in place of the server's text; the other two show
// the server's text as it came.
TEST_F(AccessFlowTest, EachRefusalHasItsPage) {
  struct Case {
    std::string code, text, page, shown;
  };
  const Case cases[] = {
      {"version", "Обновите игру", "update", "Нужна новая версия игры."},
      {"busy", "Сервер переполнен", "error", "Сервер переполнен"},
      {"beta", "Тест закрыт", "error", "Тест закрыт"},  // not an edition build: an ordinary error
  };
  for (const Case& c : cases) {
    open();
    greeted();
    scripted.refuse(c.code, c.text);
    ASSERT_TRUE(until([&] { return gate->page() == c.page; })) << c.code;
    EXPECT_EQ(message(), c.shown) << c.code;
    if (c.page == "update") {
      EXPECT_EQ(driver.find_as<engine::Label>("GateUpdateFailure", true)->text(), "Не удалось открыть VelkorLauncher.");
    }
    gate->queue_free();
    frame();
  }
}

// The page turns busy on the click itself, before any answer; the second greeting shows that a new
// link was really made.
TEST_F(AccessFlowTest, RetryStartsAgain) {
  open();
  greeted();
  scripted.refuse("busy", "Сервер переполнен");
  ASSERT_TRUE(until([&] { return gate->page() == "error"; }));
  ASSERT_EQ(driver.click(*button("GateRetry")), "");
  EXPECT_EQ(gate->page(), "busy");
  ASSERT_TRUE(until([&] { return scripted.count("hello") == 2; }));
}

// This refusal never stops at an error page: the flow replaces its token and greets again unasked.
// The second greeting carries the token found in the profile, so link and file agree.
TEST_F(AccessFlowTest, ARevokedDeviceStartsOverAsANewGuest) {
  open();
  greeted();
  const std::string before = flow->device();
  scripted.refuse("revoked", "Выполнен выход с других устройств.");
  ASSERT_TRUE(until([&] { return scripted.count("hello") == 2; })) << gate->page() << " " << message();
  const std::string after = RecoveryDevices::device_token(kServer, profile());
  EXPECT_NE(after, before);
  EXPECT_EQ(scripted.of_type("hello")[1]["token"], after);
  EXPECT_EQ(gate->page(), "busy");
}

TEST_F(AccessFlowTest, NoLobbyWithinTwelveSecondsIsAnError) {
  open();
  greeted();
  // The link stays alive on other records; only the account lobby counts.
  for (int i = 0; i < 23; ++i) {
    scripted.send(Value{{"type", "lobby"}, {"status", "idle"}});
    frame(0.5);
  }
  // 23 frames of 0.5 s make 11.5 s, just short of the limit; the 0.6 s below brings it to 12.1 s.
  // greeted() adds nothing, as until() doesn't move the clock.
  EXPECT_EQ(gate->page(), "busy");
  frame(0.6);
  EXPECT_EQ(gate->page(), "error");
  EXPECT_EQ(message(), "Сервер не ответил. Проверьте сеть.");
}

TEST_F(AccessFlowTest, UpgradeOnlyShowsTheUpdatePageWithoutALink) {
  open(false, true);
  EXPECT_EQ(gate->page(), "update");
  EXPECT_EQ(scripted.count("hello"), 0);
  ASSERT_NE(button("GateSite"), nullptr);
  ASSERT_EQ(driver.click(*button("GateSite")), "");
  EXPECT_EQ(app.display().opened_urls(), std::vector<std::string>{"https://play.velkor.net/"});
}

// The first list in each fake names the build's features. The first three openings stop at a final
// page and the last reaches the notice, all without greeting the server.
TEST_F(AccessFlowTest, EditionChecksComeFirst) {
  open(false, false, LinkEnvironment::Fake{{"velkor_zornamart"}, {}, {}});
  EXPECT_EQ(gate->page(), "final");
  EXPECT_EQ(message(), BetaChannel::ZORNA_REQUIRED);
  gate->queue_free();
  frame();

  open(false, false, LinkEnvironment::Fake{{"velkor_beta"}, {}, {}});
  EXPECT_EQ(gate->page(), "final");
  EXPECT_EQ(message(), "Сервер теста ещё не настроен. Дождитесь приглашения.");
  gate->queue_free();
  frame();

  const std::vector<std::string> grant = {"--sz_pers_id=123", "--sz_token=t0k3n"};
  // The launch arguments alone aren't enough; the last case adds a second feature and a socket
  // address and gets further.
  open(false, false, LinkEnvironment::Fake{{"velkor_zorna_main"}, {}, {}}, grant);
  EXPECT_EQ(gate->page(), "final");
  EXPECT_EQ(message(), "Вход через Zornamart пока недоступен.");
  gate->queue_free();
  frame();

  open(false, false,
       LinkEnvironment::Fake{{"velkor_gc_test", "velkor_zorna_main"},
                             {{"velkor/public_host", "play.velkor.net"},
                              {"velkor/zorna_wss", "wss://play.velkor.net/zorna-test-198/socket"}},
                             {}},
       grant);
  EXPECT_EQ(gate->page(), "notice");
  EXPECT_EQ(message(), BetaChannel::NOTICE);
  ASSERT_EQ(driver.click(*button("GateConfirm")), "");
  EXPECT_TRUE(BetaChannel::acknowledged);
  EXPECT_NE(gate->page(), "notice");
  // The server is shared by all four openings, so zero here covers every one of them.
  EXPECT_EQ(scripted.count("hello"), 0);
}

// A verified profile doesn't enter in this mode but gets the devices page. Sending and checking
// the code are two mail_link messages tied by one session.
TEST_F(AccessFlowTest, TheDevicesModeSignsTheOthersOut) {
  open(true);
  SignalSpy<> revoked(flow->revoked);
  greeted();
  const std::string before = flow->device();
  scripted.send(account_lobby("Мирон", true));
  ASSERT_TRUE(until([&] { return gate->page() == "devices"; }));
  frame();
  ASSERT_EQ(driver.click(*button("DevicesSend")), "");
  ASSERT_TRUE(until([&] { return scripted.count("mail_link") == 1; }));
  const Value send = scripted.of_type("mail_link")[0];
  EXPECT_EQ(send["action"], "revoke_send");
  const std::string session = send["session"].get<std::string>();
  EXPECT_EQ(session.size(), 32u);
  // A result for another session of the same length comes first; the verify message below must
  // still carry the flow's own.
  scripted.send(Value{{"type", "recovery_result"}, {"session", std::string(32, '0')}, {"state", "sent"}});
  scripted.send(Value{{"type", "recovery_result"}, {"session", session}, {"state", "sent"}});
  ASSERT_TRUE(until([&] { return button("DevicesVerify") != nullptr; }));
  // Typed text goes to the focused field, so the focus is checked before typing.
  ASSERT_TRUE(gate->code_field->has_focus());
  // At most four digits, so the click is refused on the page and nothing is sent: the second
  // mail_link below already holds 123456.
  driver.type_text("12x34");
  ASSERT_EQ(driver.click(*button("DevicesVerify")), "");
  EXPECT_EQ(message(), "Введите шесть цифр.");
  gate->code_field->set_text("123456");
  ASSERT_EQ(driver.click(*button("DevicesVerify")), "");
  ASSERT_TRUE(until([&] { return scripted.count("mail_link") == 2; }));
  const Value verify = scripted.of_type("mail_link")[1];
  EXPECT_EQ(verify["action"], "revoke_verify");
  EXPECT_EQ(verify["code"], "123456");
  EXPECT_EQ(verify["session"], session);
  scripted.send(Value{{"type", "recovery_result"}, {"session", session}, {"state", "ok"}, {"device", kFresh}});
  ASSERT_TRUE(until([&] { return revoked.count() > 0; }));
  // By the time the signal arrives, the token from the reply has replaced the old one in the
  // profile.
  EXPECT_EQ(RecoveryDevices::device_token(kServer, profile()), kFresh);
  EXPECT_NE(before, kFresh);
}

}  // namespace
}  // namespace velkor
