/*
 * Checks the server address dialog: the state and hint that follow the typed text, the button for
 * the standard address, the check before an address is accepted, and the home server row. `setup`
 * fixes the current address and the connection flags, and after that the text field drives the
 * state line. Accepting an address or asking for the home server emits a signal and closes the
 * dialog, while a refused address leaves it open.
 */
#include "online/connection_settings.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/label.h"
#include "engine/testing/signal_spy.h"
#include "engine/testing/ui_driver.h"
#include "engine/text_field.h"
#include "net/client.h"

namespace velkor {
namespace {

using engine::testing::SignalSpy;

// The app comes before the router and the driver because both are built from it. `settings`
// dangles once the dialog has closed itself, so a test reads it only while the dialog is open.
class ConnectionSettingsTest : public ::testing::Test {
 protected:
  // The step with zero seconds runs a frame without letting time pass.
  ConnectionSettings& open(std::string_view current, bool hosting, bool can_host, bool connected) {
    settings = app.root().add_child(std::make_unique<ConnectionSettings>());
    settings->setup(current, Client::DEFAULT_URL, hosting, can_host, connected);
    driver.step(0.0);
    return *settings;
  }
  engine::Button* button(std::string_view name) const { return driver.find_as<engine::Button>(name, true); }
  // Stands in for typing: the field is filled and `text_changed` emitted by hand, so that the
  // state and hint are worked out again.
  void type(std::string_view text) {
    settings->input->set_text(text);
    settings->input->text_changed.emit(std::string(text));
  }
  // Steps first, because a closing dialog leaves the tree only when a frame runs.
  bool gone() {
    driver.step(0.0);
    return driver.find("ConnectionSettings") == nullptr;
  }

  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  ConnectionSettings* settings = nullptr;
};

TEST_F(ConnectionSettingsTest, TheStateFollowsTheField) {
  open("ws://127.0.0.1:8787", false, true, true);
  EXPECT_EQ(settings->name(), "ConnectionSettings");
  EXPECT_EQ(settings->input->name(), "ServerAddress");
  EXPECT_EQ(settings->input->max_length(), 220);
  EXPECT_EQ(settings->state->name(), "ConnectionState");
  EXPECT_EQ(settings->state->text(), "●  Подключено");
  EXPECT_EQ(settings->hint->text(), "Соединение с этим сервером установлено.");
  // One extra digit makes it another address, so the live connection says nothing about it.
  type("ws://127.0.0.1:87871");
  EXPECT_EQ(settings->state->text(), "●  Адрес не проверен");
  EXPECT_EQ(settings->hint->text(), "Проверка соединения начнётся при подключении.");
  // Spaces around the address are ignored in the comparison, so this is the connected server
  // again.
  type("  ws://127.0.0.1:8787 ");
  EXPECT_EQ(settings->state->text(), "●  Подключено");
  settings->queue_free();
  driver.step(0.0);
  open("", false, true, false);
  EXPECT_EQ(settings->state->text(), "●  Нет связи");
  type("wss://example.org");
  EXPECT_EQ(settings->state->text(), "●  Адрес не проверен");
}

TEST_F(ConnectionSettingsTest, TheDefaultButtonRestoresTheStandardAddress) {
  open("wss://example.org", false, true, false);
  ASSERT_EQ(driver.click(*button("DefaultAddress")), "");
  // Written out in full although `open()` passes `Client::DEFAULT_URL`, so changing that constant
  // fails here.
  EXPECT_EQ(settings->input->text(), "ws://127.0.0.1:8787");
  EXPECT_EQ(settings->state->text(), "●  Адрес не проверен");
}

TEST_F(ConnectionSettingsTest, OnlyAValidAddressIsPicked) {
  open("", false, true, false);
  SignalSpy<std::string> picked(settings->picked);
  // A path with a query makes the address invalid. Nothing is emitted, and the hint gives the
  // reason.
  type("ws://127.0.0.1:8787/?room=1");
  ASSERT_EQ(driver.click(*button("Connect")), "");
  EXPECT_EQ(picked.count(), 0);
  EXPECT_EQ(settings->hint->text(), ConnectionSettings::HINT_INVALID);
  EXPECT_FALSE(gone());
  type("  wss://game.example.org  ");
  // Submitting from the field takes the same way as the button, and the emitted address has lost
  // its spaces.
  settings->input->text_submitted.emit(settings->input->text());
  ASSERT_EQ(picked.count(), 1);
  EXPECT_EQ(std::get<0>(picked.last()), "wss://game.example.org");
  EXPECT_TRUE(gone());
}

// The first half opens with hosting on, which gives the button its "return" wording. The second
// half passes `can_host` false, where a sentence about the schedule replaces the row.
TEST_F(ConnectionSettingsTest, TheHomeServerRowIsOfferedOutsideCups) {
  open("", true, true, false);
  SignalSpy<> host(settings->host_requested);
  engine::Button* expand = button("ExpandHost");
  ASSERT_NE(expand, nullptr);
  EXPECT_EQ(expand->text(), "Домашний сервер   ▾");
  EXPECT_EQ(button("Host"), nullptr) << "hidden at first";
  ASSERT_EQ(driver.click(*expand), "");
  driver.step(0.0);
  // The same node is read before and after the click, so expanding must change its text and not
  // replace the button.
  EXPECT_EQ(expand->text(), "Домашний сервер   ▴");
  ASSERT_NE(button("Host"), nullptr);
  EXPECT_EQ(button("Host")->text(), "Вернуться на свой сервер");
  ASSERT_EQ(driver.click(*button("Host")), "");
  EXPECT_EQ(host.count(), 1);
  EXPECT_TRUE(gone());

  open("", false, false, false);
  EXPECT_EQ(driver.find("ExpandHost"), nullptr);
  EXPECT_NE(driver.find_text("Кубок проводится по расписанию выбранного сервера."), nullptr);
}

// Closing by key must not count as choosing the address in the field.
TEST_F(ConnectionSettingsTest, TheCancelKeyCloses) {
  open("", false, true, false);
  SignalSpy<std::string> picked(settings->picked);
  driver.key(engine::Key::escape);
  EXPECT_TRUE(gone());
  EXPECT_EQ(picked.count(), 0);
}

}  // namespace
}  // namespace velkor
