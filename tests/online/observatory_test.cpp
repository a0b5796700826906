/*
 * Drives the Observatory screen through a fed preview link, a recorded mail dialog and a clock the
 * tests move by hand. A request starts with the account button, takes a welcome and then a lobby,
 * and ends in a shown profile, a mail dialog or a failure notice. The tests also cover leaving by
 * escape or the back request, the demo shop and the fitting of the scene. The lobby record has to
 * follow a request, because the screen ignores one that arrives outside it.
 */
#include "online/observatory.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input_event.h"
#include "engine/testing/signal_spy.h"
#include "online/phone_screens_fixture.h"
#include "run/game_session.h"
#include "shop/shop_screen.h"

namespace velkor {
namespace {

using engine::Rect2;
using engine::Vec2;
using engine::testing::SignalSpy;

class ObservatoryTest : public test::PhoneScreensFixture {
 protected:
  // The address, clock and mail factory are set before the lab joins the tree. An empty address
  // keeps the lab's own default. The tree takes ownership through the moved pointer, so `lab` only
  // borrows the node.
  Observatory& open(std::string_view address = {}) {
    auto made = std::make_unique<Observatory>(loop, [this] { return now_ms; });
    if (!address.empty()) made->address = std::string(address);
    made->make_mail_dialog = mail_factory();
    lab = app.root().add_child(std::move(made));
    frame();
    return *lab;
  }
  std::string text(std::string_view node) const {
    auto* label = driver.find_as<engine::Label>(node);
    return label != nullptr ? label->text() : std::string("<none>");
  }
  // Presses the account button and answers the greeting, leaving the lab waiting for a lobby. A
  // failed ASSERT here leaves only this helper, and the calling test goes on.
  void request() {
    EXPECT_EQ(press("OpenAccount"), "");
    ASSERT_TRUE(lab->waiting());
    feed(lab->preview_link(), welcome());
  }
  // The team entry has a rating of 1400 but rank 0, and the details line then shows a dash for
  // 3×3. The solo entry with rank 3 shows its 1510.
  static Value profile_lobby() {
    Value lobby = preview_lobby("Астра");
    lobby["level"] = 7;
    lobby["xp"] = 1240;
    lobby["games"] = 38;
    lobby["match_ranks"] = Value{{"solo", Value{{"rating", 1510}, {"rank", 3}}},
                                 {"team", Value{{"rating", 1400}, {"rank", 0}}}};
    return lobby;
  }

  // Borrowed from the tree; it dangles after queue_free() and a frame until the next open() sets
  // it again.
  Observatory* lab = nullptr;
};

TEST_F(ObservatoryTest, AnEmailSignInShowsTheSharedProfileAndSigningOutReturnsTheFrontPage) {
  ASSERT_EQ(RecoveryDevices::device_token(endpoint()).size(), 64u);
  open();
  EXPECT_EQ(lab->class_name(), "Observatory");
  EXPECT_EQ(lab->name(), "AndroidLab");
  EXPECT_EQ(text("ProfileHeading"), "Играете на ПК?");
  EXPECT_EQ(lab->notice(), "Для входа закройте игру на другом устройстве.");
  EXPECT_EQ(button("SignOut"), nullptr) << "hidden until a profile is shown";

  request();
  EXPECT_TRUE(button("OpenAccount")->is_disabled());
  EXPECT_EQ(lab->notice(), "Получаем профиль…");
  feed(lab->preview_link(), preview_lobby());
  ASSERT_NE(lab->mail_dialog(), nullptr);
  EXPECT_EQ(mail_log->setups, std::vector<std::string>{endpoint() + "|"});

  // The dialog verified the code and made the bound profile's secret active.
  ASSERT_TRUE(RecoveryDevices::activate(endpoint(), "", std::string(64, 'c')));
  lab->mail_dialog()->switched.emit("Астра");
  frame();
  EXPECT_EQ(lab->mail_dialog(), nullptr);
  ASSERT_TRUE(lab->waiting()) << "a new request with the new secret";
  feed(lab->preview_link(), welcome());
  feed(lab->preview_link(), profile_lobby());
  EXPECT_FALSE(lab->waiting());
  // Once the profile is shown the link is closed; a refresh opens a new request.
  EXPECT_EQ(lab->preview_link().socket, nullptr);
  EXPECT_EQ(text("ProfileHeading"), "Астра   ·   Ур. 7");
  EXPECT_EQ(text("ProfileDetails"),
            "Опыт   1240      ·      Матчей   38\nРейтинг 1×1   1510      ·      3×3   —");
  EXPECT_EQ(lab->notice(), "Общий профиль с ПК. Матчи на телефоне появятся позже.");
  EXPECT_EQ(button("OpenAccount")->text(), "Обновить");
  ASSERT_NE(button("SignOut"), nullptr);

  EXPECT_EQ(press("SignOut"), "");
  EXPECT_EQ(lab->notice(), "Вы вышли из профиля на этом устройстве.");
  EXPECT_EQ(text("ProfileHeading"), "Играете на ПК?");
  EXPECT_EQ(text("ProfileDetails"), "Откройте свой профиль по привязанной почте.");
  EXPECT_EQ(button("OpenAccount")->text(), "Войти по почте");
  EXPECT_EQ(button("SignOut"), nullptr);
  EXPECT_FALSE(RecoveryDevices::has_remote(endpoint()));
}

// The first lobby already carries a profile, so no mail dialog is set up. Signing out is then
// refused with a notice and the profile stays on screen, while a refresh still works and replaces
// the old numbers, here 38 matches by 39.
TEST_F(ObservatoryTest, AProfileShownWithoutAnEmailSignInCannotBeLeft) {
  open();
  request();
  feed(lab->preview_link(), profile_lobby());
  EXPECT_TRUE(mail_log->setups.empty()) << "the device's secret already belongs to the account";
  EXPECT_EQ(press("SignOut"), "");
  EXPECT_EQ(lab->notice(), "Не удалось выйти на этом устройстве.");
  EXPECT_EQ(text("ProfileHeading"), "Астра   ·   Ур. 7");

  EXPECT_EQ(press("OpenAccount"), "") << "«Обновить» asks again";
  feed(lab->preview_link(), welcome());
  Value newer = profile_lobby();
  newer["games"] = 39;
  feed(lab->preview_link(), newer);
  EXPECT_EQ(text("ProfileDetails"),
            "Опыт   1240      ·      Матчей   39\nРейтинг 1×1   1510      ·      3×3   —");
}

TEST_F(ObservatoryTest, FailuresEndTheRequestWithTheirNotice) {
  struct Case {
    const char* what;
    Value answer;  // null: the deadline passes instead
    std::string notice;
  };
  const std::vector<Case> cases = {
      {"a refusal", Value{{"type", "reject"}, {"message", "Сервер закрыт"}}, "Сервер закрыт"},
      {"an error without text", Value{{"type", "error"}}, "Вход недоступен."},
      {"mail off", preview_lobby({}, false), "Почта временно недоступна. Лавку можно открыть без входа."},
      {"silence", Value(), "Нет ответа сервера. Проверьте соединение."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open();
    request();
    // The two jumps bracket the deadline: the request is still waiting after 14.9 and has ended
    // after 0.2 more.
    if (c.answer.is_null()) {
      jump(14.9);
      EXPECT_TRUE(lab->waiting());
      jump(0.2);
    } else {
      feed(lab->preview_link(), c.answer);
    }
    EXPECT_FALSE(lab->waiting());
    EXPECT_EQ(lab->notice(), c.notice);
    EXPECT_FALSE(button("OpenAccount")->is_disabled());
    EXPECT_EQ(press("FiveSlots"), "") << "every failure leaves the demo shop";
    EXPECT_NE(lab->shop(), nullptr);
    // Each case opens its own lab. The frame carries out the deferred deletion, so the next case
    // does not find this one's buttons by the same names.
    lab->queue_free();
    frame();
  }
}

// The press itself is accepted, but the link fails at once, so the lab never stays in the waiting
// state and no frame or answer is needed.
TEST_F(ObservatoryTest, ALinkThatCannotStartFails) {
  open("not an address");
  EXPECT_EQ(press("OpenAccount"), "");
  EXPECT_FALSE(lab->waiting());
  EXPECT_EQ(lab->notice(), "Нет соединения. Повторите попытку.");
}

// Escape and mobile_back() undo one step at a time: a pending request first, then the mail dialog,
// and only with nothing left to cancel is exit_requested emitted. The lab does not close itself on
// that signal, so a second back request emits it again.
TEST_F(ObservatoryTest, EscapeCancelsARequestAndDismissesTheMailDialogThenLeaves) {
  open();
  SignalSpy exits(lab->exit_requested);
  request();
  EXPECT_TRUE(driver.key(engine::Key::escape));
  frame();
  EXPECT_FALSE(lab->waiting());
  EXPECT_EQ(lab->notice(), "Можно проверить лавку без входа.");
  EXPECT_EQ(exits.count(), 0);

  request();
  feed(lab->preview_link(), preview_lobby());
  ASSERT_NE(lab->mail_dialog(), nullptr);
  EXPECT_TRUE(driver.key(engine::Key::escape));
  frame();
  EXPECT_EQ(lab->mail_dialog(), nullptr);
  EXPECT_EQ(lab->notice(), "Можно проверить лавку без входа.");
  feed(lab->preview_link(), profile_lobby());
  EXPECT_EQ(text("ProfileHeading"), "Играете на ПК?") << "a lobby outside a request is ignored";

  request();
  lab->mobile_back();
  EXPECT_EQ(lab->notice(), "Можно проверить лавку без входа.");
  EXPECT_EQ(exits.count(), 0);
  EXPECT_TRUE(driver.key(engine::Key::escape));
  EXPECT_EQ(exits.count(), 1);
  lab->mobile_back();
  EXPECT_EQ(exits.count(), 2);
}

TEST_F(ObservatoryTest, TheDemoShopOpensWithFiveOrNineCardsAndClosesBackToTheFrontPage) {
  open();
  for (std::string_view slots : {"FiveSlots", "NineSlots"}) {
    SCOPED_TRACE(slots);
    request();
    EXPECT_EQ(press(slots), "");
    EXPECT_FALSE(lab->waiting()) << "opening the shop drops the request";
    EXPECT_EQ(lab->notice(), "Получаем профиль…") << "without a notice";
    ASSERT_NE(lab->shop(), nullptr);
    EXPECT_EQ(lab->shop()->parent(), lab->scene());
    ASSERT_NE(lab->shop()->session, nullptr);
    EXPECT_FALSE(driver.find_as<engine::Control>("LabPanel")->is_visible());
    // Calls the opener directly, since the panel with the slot buttons is hidden while a shop is
    // open. The unchanged child count shows that the call added nothing to the scene.
    lab->_shop(9);
    EXPECT_EQ(lab->scene()->child_count(), 3) << "a second shop is not opened";
    // Both ways out of the demo shop, the menu and the fight, lead back to the front page; each is
    // tried with one of the two sizes.
    if (slots == "FiveSlots") {
      lab->shop()->menu_requested.emit();
    } else {
      lab->shop()->fight_requested.emit();
    }
    frame();
    frame();
    EXPECT_EQ(lab->shop(), nullptr);
    EXPECT_TRUE(driver.find_as<engine::Control>("LabPanel")->is_visible());
  }
  EXPECT_EQ(press("NineSlots"), "");
  lab->mobile_back();
  EXPECT_EQ(lab->shop(), nullptr) << "the back request closes the shop first";
}

// The scene is 1920×1080. In the 2400×1080 area it keeps scale 1 and is centred at (2400 - 1920) /
// 2 = 240. The notch leaves 2280, so x is 120 + 360 / 2 = 300. The rounded corners leave a height
// of 972, so the scale is 0.9, the width 1728 and x 336. Widths of 1600 of 2400 and heights of 700
// of 1080 are about 67 and 65 percent, below the limit, so the whole area is used instead.
TEST_F(ObservatoryTest, TheSceneFitsTheSafeAreaOnlyWhenItKeepsSeventyPercent) {
  struct Case {
    const char* what;
    std::optional<Rect2> safe;
    double scale;
    Vec2 position;
  };
  const Vec2 area(2400, 1080);
  const std::vector<Case> cases = {
      {"no safe area", std::nullopt, 1.0, Vec2(240, 0)},
      {"a notch on the left", Rect2(Vec2(120, 0), Vec2(2280, 1080)), 1.0, Vec2(300, 0)},
      {"rounded corners", Rect2(Vec2(0, 54), Vec2(2400, 972)), 0.9, Vec2(336, 54)},
      {"too narrow", Rect2(Vec2(800, 0), Vec2(1600, 1080)), 1.0, Vec2(240, 0)},
      {"too low", Rect2(Vec2(0, 0), Vec2(2400, 700)), 1.0, Vec2(240, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Observatory::SceneFit fit = Observatory::fit_scene(area, c.safe ? &*c.safe : nullptr);
    EXPECT_NEAR(fit.scale, c.scale, 1e-9);
    EXPECT_NEAR(fit.position.x, c.position.x, 1e-6);
    EXPECT_NEAR(fit.position.y, c.position.y, 1e-6);
  }
  const Observatory::SceneFit small = Observatory::fit_scene(Vec2(960, 540), nullptr);
  EXPECT_NEAR(small.scale, 0.5, 1e-9);
}

TEST_F(ObservatoryTest, TheLabFitsItsSceneIntoItsArea) {
  open();
  frame();
  const Vec2 size = lab->size();
  // Guards the arithmetic below against a lab that has not been laid out yet.
  ASSERT_GT(size.x, 1.0);
  const double scale = std::min(size.x / 1920.0, size.y / 1080.0);
  EXPECT_NEAR(lab->scene()->scale().x, scale, 1e-9);
  EXPECT_NEAR(lab->scene()->position().x, (size.x - 1920.0 * scale) / 2.0, 1e-6);
}

TEST_F(ObservatoryTest, TheLabIsPainted) {
  // The callback brings the lab into the state to be painted; the checks after the shot rely on
  // that same lab still being open.
  expect_clean_shot("touch_lab", [this] {
    open();
    request();
    feed(lab->preview_link(), profile_lobby());
  });
  // What the picture shows: the shared profile, with its way out.
  EXPECT_FALSE(lab->waiting());
  EXPECT_EQ(text("ProfileHeading"), "Астра   ·   Ур. 7");
  EXPECT_NE(button("SignOut"), nullptr);
}

}  // namespace
}  // namespace velkor
