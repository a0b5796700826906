/*
 * Exercises a team room panel twice over: first its static helpers that parse, build and classify
 * invitations, then the live panel inside a GUI fixture. The panel's outgoing callbacks are
 * replaced by recorders, so requests meant for the server land in `sent`, invitations to another
 * server in `invites` and calls for the code overlay in `edits`. A typical test opens the panel,
 * gives it a lobby with refresh, enters a code, answers in the server's place with show_preview or
 * preview_error, and reads the status text and buttons. open must come first, since the other
 * helpers work on the panel it creates.
 */
#include "online/team_room_controls.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/grid_container.h"
#include "engine/gui_fixture.h"
#include "engine/label.h"
#include "engine/text_field.h"

namespace velkor {
namespace {

using engine::Button;

// The address the panel is told it is linked to. It differs from the shared_server set in open,
// and that difference decides whether copying yields the bare code or the address with it.
constexpr std::string_view LINK = "wss://game.example.org/velkor";

TEST(TeamRoomInvitation, ParsesCodesAndInvitations) {
  struct Case {
    std::string text;
    bool parses;
    std::string address;
    std::string code;
  };
  // The cases treat a code as six hexadecimal digits, returned in upper case: AB12CG fails on its
  // G, and five or seven digits fail on length. An address must precede the code with a ws or wss
  // scheme, and the gap may be a newline, tabs or a UTF-8 no-break space (C2 A0). That literal is
  // split in two because a hex escape would otherwise swallow the zeros after it.
  const std::vector<Case> cases = {
      {"ab12cd", true, "", "AB12CD"},
      {"  AB12CD  ", true, "", "AB12CD"},
      {"AB12C", false, "", ""},
      {"AB12CDE", false, "", ""},
      {"AB12CG", false, "", ""},
      {"ab12cd ef12ab 123456", false, "", ""},
      {"wss://game.example.org/velkor\nab12cd", true, "wss://game.example.org/velkor", "AB12CD"},
      {"ws://127.0.0.1:8787\t\tFFFFFF", true, "ws://127.0.0.1:8787", "FFFFFF"},
      {"ws://127.0.0.1:8787\xC2\xA0" "000000", true, "ws://127.0.0.1:8787", "000000"},
      {"http://example.org AB12CD", false, "", ""},
      {"", false, "", ""},
  };
  for (const Case& c : cases) {
    const auto parsed = TeamRoomControls::parse_invitation(c.text);
    ASSERT_EQ(parsed.has_value(), c.parses) << c.text;
    // A rejected text yields no value, so there is nothing to compare.
    if (!parsed) continue;
    EXPECT_EQ(parsed->address, c.address) << c.text;
    EXPECT_EQ(parsed->code, c.code) << c.text;
  }
}

TEST(TeamRoomInvitation, JoinsAValidAddressAndItsCode) {
  EXPECT_EQ(TeamRoomControls::invitation("wss://game.example.org/velkor", "AB12CD"),
            "wss://game.example.org/velkor AB12CD");
  EXPECT_EQ(TeamRoomControls::invitation("ws://127.0.0.1:8787", "AB12CD"), "ws://127.0.0.1:8787 AB12CD");
  // With no address, or one lacking a ws or wss scheme, the result falls back to the bare code,
  // which parse_invitation still accepts.
  EXPECT_EQ(TeamRoomControls::invitation("", "AB12CD"), "AB12CD");
  EXPECT_EQ(TeamRoomControls::invitation("game.example.org", "AB12CD"), "AB12CD");
}

TEST(TeamRoomInvitation, KnowsThisComputer) {
  // The host is matched whole and without regard to case, and port and path are ignored:
  // LOCALHOST:8787/x counts, localhost.example.org does not. The scheme is required, so a plain
  // "localhost" is refused, as is the neighbouring 127.0.0.2.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"ws://127.0.0.1:8787", true},       {"ws://LOCALHOST:8787/x", true}, {"ws://localhost", true},
      {"ws://[::1]:8787", true},           {"ws://127.0.0.2:8787", false},  {"wss://game.example.org", false},
      {"ws://localhost.example.org", false}, {"localhost", false},           {"", false},
  };
  for (const auto& [address, loopback] : cases) EXPECT_EQ(TeamRoomControls::is_loopback(address), loopback) << address;
}

class TeamRoomPanelTest : public engine::GuiFixture {
 protected:
  // Sets every option and callback before the panel enters the tree, then runs one frame. The tree
  // takes ownership through add_child; `panel` is only a borrowed pointer.
  TeamRoomControls& open(bool teams, bool friendly = false, bool touch = false) {
    auto made = std::make_unique<TeamRoomControls>();
    made->teams = teams;
    made->friendly_test = friendly;
    made->touch = touch;
    made->shared_server = "wss://shared.example.org/velkor";
    made->set_size({640, 420});
    made->request = [this](const Value& message) { sent.push_back(message); };
    // Address and code are joined with a space so that a test can compare one string.
    made->invite = [this](const std::string& address, const std::string& code) {
      invites.push_back(address + " " + code);
    };
    made->edit_code = [this] { ++edits; };
    panel = app.root().add_child(std::move(made));
    driver.step();
    return *panel;
  }
  engine::TextField& field() { return *driver.find_as<engine::TextField>("Invitation"); }
  Button& button(std::string_view name) { return *driver.find_as<Button>(name); }
  // Emits text_changed by hand after setting the text, so the panel's handler runs on the complete
  // string at once, as it would for a paste.
  void type(std::string_view text) {
    field().set_text(text);
    field().text_changed.emit(std::string(text));
  }
  std::string status() const { return panel->status_label()->text(); }
  // Plays the server's answer to party_preview. Capacity is fixed at 3, so a `free` of 0 means a
  // full room.
  static Value preview(std::string code, int free, bool teams = true, bool friendly = false) {
    Value message = make_dict();
    message["type"] = "party_preview";
    message["code"] = code;
    message["host"] = "Астра";
    message["free"] = free;
    message["capacity"] = 3;
    message["teams"] = teams;
    message["friendly"] = friendly;
    return message;
  }
  static Value room(std::string code, int members, bool friendly = false, int capacity = 0) {
    Value group = make_dict();
    group["code"] = code;
    group["friendly"] = friendly;
    // A capacity of 0 leaves the key out, which lets a test see how many seats the panel assumes
    // by itself.
    if (capacity > 0) group["capacity"] = capacity;
    Value rows = make_array();
    for (int i = 0; i < members; ++i) {
      Value row = make_dict();
      row["nick"] = "Игрок" + std::to_string(i + 1);
      row["rating"] = 1000 + i;
      // Only the second member is ready and only the first is the player, so a room needs at least
      // two members to show a ready one.
      row["ready"] = i == 1;
      row["self"] = i == 0;
      rows.push_back(row);
    }
    group["members"] = rows;
    return group;
  }

  TeamRoomControls* panel = nullptr;
  std::vector<Value> sent;
  std::vector<std::string> invites;
  int edits = 0;
};

TEST_F(TeamRoomPanelTest, ACompleteCodeIsPreviewedAtOnceAndEnteredAfterTheReply) {
  open(true);
  // An empty dict is a lobby without a room; the flag after it says whether there is a link to the
  // server.
  panel->refresh(make_dict(), true, LINK);
  EXPECT_EQ(status(), "Войдите по коду команды или начните подбор.");
  type("ab12c");
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(status(), "Введите код из 6 знаков или вставьте приглашение целиком.");
  type("ab12cd");
  // The sixth digit alone triggers the request, with no button pressed; five digits sent nothing.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(get_string(sent[0], "type", ""), "party_preview");
  EXPECT_EQ(get_string(sent[0], "code", ""), "AB12CD");
  EXPECT_TRUE(button("EnterRoom").is_disabled());
  EXPECT_EQ(status(), "Проверяем комнату…");

  panel->show_preview(preview("FFFFFF", 2));  // another code: ignored
  EXPECT_EQ(panel->awaited_code(), "AB12CD");
  // True here does not mean that the wait has ended: a refusal naming another code is taken by the
  // panel, yet AB12CD stays awaited.
  EXPECT_TRUE(panel->preview_error("Нет такой комнаты", "FFFFFF"));
  EXPECT_EQ(panel->awaited_code(), "AB12CD");

  panel->show_preview(preview("AB12CD", 2));
  EXPECT_FALSE(button("EnterRoom").is_disabled());
  EXPECT_EQ(button("EnterRoom").text(), "Войти");
  EXPECT_EQ(status(), "Команды 3×3\nАстра   ·   Свободно мест 2 из 3");
  panel->refresh(make_dict(), true, LINK);  // a fresh lobby keeps the preview
  EXPECT_EQ(button("EnterRoom").text(), "Войти");
  button("EnterRoom").pressed.emit();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(get_string(sent[1], "type", ""), "party_enter");
  EXPECT_EQ(get_string(sent[1], "code", ""), "AB12CD");
  EXPECT_TRUE(get_bool(sent[1], "teams", false));
  // The fallback is the opposite of the expected value, so a message without this key fails too.
  EXPECT_FALSE(get_bool(sent[1], "cup", true));
  EXPECT_FALSE(has_member(sent[1], "friendly"));
}

TEST_F(TeamRoomPanelTest, AFullRoomAsksAgainInsteadOfEntering) {
  open(true);
  panel->refresh(make_dict(), true, LINK);
  type("AB12CD");
  // No free seats turns the button into a repeated check. The preview also says teams is false
  // while the panel was opened with true, hence the notice that the mode will change.
  panel->show_preview(preview("AB12CD", 0, false));
  EXPECT_EQ(button("EnterRoom").text(), "Проверить ещё");
  EXPECT_EQ(status(), "Турнир 1 × 1   ·   Режим изменится\nАстра   ·   Свободно мест 0 из 3");
  button("EnterRoom").pressed.emit();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(get_string(sent[1], "type", ""), "party_preview");
}

TEST_F(TeamRoomPanelTest, FriendlyAndRatedCodesStayInTheirOwnLobby) {
  open(false, true);
  panel->refresh(make_dict(), true, LINK);
  EXPECT_FALSE(button("CreateRoom").is_visible());
  EXPECT_TRUE(button("CreateFriendly").is_visible_in_tree());
  type("AB12CD");
  // The preview's friendly flag must match the lobby's. Here a rated room meets a friendly lobby,
  // so entering is blocked, while creating a friendly room still works.
  panel->show_preview(preview("AB12CD", 2, false, false));
  EXPECT_EQ(status(), "Рейтинговый код. Выберите 1×1 или 3×3.");
  EXPECT_TRUE(button("EnterRoom").is_disabled());
  button("CreateFriendly").pressed.emit();
  ASSERT_EQ(sent.size(), 2u);
  // Comparing the dump covers the whole message, so an extra or missing field fails as well.
  EXPECT_EQ(sent[1].dump(), R"({"type":"party_create","teams":false,"friendly":true})");
}

TEST_F(TeamRoomPanelTest, ARatedLobbyRefusesAFriendlyRoom) {
  open(false);
  panel->refresh(make_dict(), true, LINK);
  type("AB12CD");
  // The mirror case: a friendly room in a rated lobby is refused even with a free seat.
  panel->show_preview(preview("AB12CD", 1, false, true));
  EXPECT_EQ(status(), "Эта комната недоступна.");
  EXPECT_TRUE(button("EnterRoom").is_disabled());
}

TEST_F(TeamRoomPanelTest, AnInvitationToAnotherServerGoesToTheOwner) {
  open(true);
  panel->refresh(make_dict(), true, LINK);
  type("wss://other.example.org/velkor AB12CD");
  // The address is not the linked one, so a preview sent over the present link would ask the wrong
  // server. The panel asks the player first and, on the press, hands over to the invite callback.
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(status(), "Проверить комнату AB12CD на другом сервере?\nwss://other.example.org/velkor");
  button("EnterRoom").pressed.emit();
  ASSERT_EQ(invites.size(), 1u);
  EXPECT_EQ(invites[0], "wss://other.example.org/velkor AB12CD");
  // Without a link a bare code cannot be checked.
  panel->refresh(make_dict(), false, LINK);
  type("AB12CD");
  EXPECT_TRUE(button("EnterRoom").is_disabled());
  EXPECT_EQ(status(), "Подключитесь к серверу друга или вставьте адрес вместе с кодом.");
}

TEST_F(TeamRoomPanelTest, ALostLinkEndsTheAwaitedPreviewWithItsText) {
  open(true);
  panel->refresh(make_dict(), true, LINK);
  // With nothing awaited the error is not the panel's to show, and false tells the caller so. Once
  // AB12CD is awaited the same text, given without a code, ends the wait.
  EXPECT_FALSE(panel->preview_error(TeamRoomControls::LOST_LINK));
  type("AB12CD");
  EXPECT_TRUE(panel->preview_error(TeamRoomControls::LOST_LINK));
  EXPECT_EQ(status(), TeamRoomControls::LOST_LINK);
  EXPECT_TRUE(panel->awaited_code().empty());
}

TEST_F(TeamRoomPanelTest, CopiesTheCodeOrTheWholeInvitation) {
  struct Case {
    std::string address;
    std::string caption;
    std::string delivery;
  };
  // A loopback address would lead a friend to their own computer, and the shared server needs no
  // mention, so both deliver the code alone. Any other address has to travel with it.
  const std::vector<Case> cases = {
      {"ws://127.0.0.1:8787", "AB12CD   ·   Копировать   ·   Только этот компьютер", "AB12CD"},
      {"wss://shared.example.org/velkor", "AB12CD   ·   Скопировать код", "AB12CD"},
      {std::string(LINK), "AB12CD   ·   Копировать приглашение", std::string(LINK) + " AB12CD"},
  };
  open(true);
  for (const Case& c : cases) {
    // Every case uses the same code, so an empty lobby goes in between and the room is entered
    // anew, with the caption from before copying.
    panel->refresh(make_dict(), true, c.address);
    panel->refresh(room("AB12CD", 2), true, c.address);
    EXPECT_EQ(button("CopyInvite").text(), c.caption) << c.address;
    EXPECT_EQ(panel->delivery_text(), c.delivery) << c.address;
    button("CopyInvite").pressed.emit();
    EXPECT_EQ(app.display().clipboard_text(), c.delivery) << c.address;
  }
  EXPECT_EQ(button("CopyInvite").text(), "AB12CD   ·   Приглашение скопировано");
  EXPECT_FALSE(field().is_visible_in_tree());
  button("LeaveRoom").pressed.emit();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().dump(), R"({"type":"party_leave"})");
}

TEST_F(TeamRoomPanelTest, TheLineupHasACellPerSeat) {
  open(false, true);
  panel->refresh(room("AB12CD", 2, true), true, LINK);
  driver.step();
  // This pointer is used again after the second refresh, so the panel has to refill the same grid
  // rather than replace it.
  engine::GridContainer* grid = panel->lineup();
  EXPECT_EQ(grid->columns(), 3);
  ASSERT_EQ(grid->child_count(), 3);
  EXPECT_NE(driver.find_text("3   ·   По желанию"), nullptr);
  EXPECT_NE(driver.find_text("Готов"), nullptr);

  // Eight seats fill four columns in two rows. With three members the last cell is a free seat.
  panel->refresh(room("FFFFFF", 3, false, 8), true, LINK);
  driver.step();
  EXPECT_EQ(grid->columns(), 4);
  EXPECT_EQ(grid->child_count(), 8);
  EXPECT_NE(driver.find_text("8   ·   Свободно"), nullptr);
}

TEST_F(TeamRoomPanelTest, TheVoteIsSentOnceUntilTheNextLobby) {
  open(true);
  Value offer = make_dict();
  offer["id"] = "R1";
  Value allies = make_array();
  allies.push_back("Лира");
  allies.push_back("Орин");
  offer["allies"] = allies;
  // The caption 1/3 · 42 comes from these fields: `ready` gives the 1, two allies plus the player
  // give the 3, and `left` gives the seconds.
  offer["left"] = 42;
  offer["ready"] = 1;
  offer["accepted"] = false;
  panel->refresh(make_dict(), true, LINK, offer);
  EXPECT_EQ(button("Regroup").text(), "Остаться втроём   ·   1/3   ·   42 с");
  button("Regroup").pressed.emit();
  // The second press must send nothing: the vote is locked until a refresh brings the offer back,
  // after which the button offers to withdraw it.
  button("Regroup").pressed.emit();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].dump(), R"({"type":"regroup","id":"R1","yes":true})");
  offer["accepted"] = true;
  panel->refresh(make_dict(), true, LINK, offer);
  EXPECT_FALSE(button("Regroup").is_disabled());
  EXPECT_EQ(button("Regroup").text(), "Снять согласие   ·   1/3   ·   42 с");
}

TEST_F(TeamRoomPanelTest, TouchTypesTheCodeInTheOwnersOverlay) {
  open(true, false, true);
  panel->refresh(make_dict(), true, LINK);
  EXPECT_FALSE(field().is_visible_in_tree());
  EXPECT_FALSE(button("EnterRoom").is_visible());
  EXPECT_TRUE(button("CreateRoom").is_visible());
  button("TypeRoomCode").pressed.emit();
  EXPECT_EQ(edits, 1);
  // The button only calls edit_code; the owner returns the typed text through inspect_code, which
  // requests a preview just as typing in the field does.
  panel->inspect_code("ab12cd");
  EXPECT_EQ(button("TypeRoomCode").text(), "AB12CD   ✎");
  EXPECT_TRUE(button("EnterRoom").is_visible());
  EXPECT_FALSE(button("CreateRoom").is_visible());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(get_string(sent[0], "type", ""), "party_preview");
}

}  // namespace
}  // namespace velkor
