/*
 * Plays pointer and key input into a text field placed at a known spot and checks what comes out:
 * text, caret, selection, signals, the display's text input state and the recorded drawing. Nearly
 * every test first clicks into the field, because typed text and editing keys act on the control
 * that has the focus. Positions are worked out from 8 px per letter and a margin of 8 px at either
 * side, which leaves 384 px for text in the 400 px field.
 */
#include "engine/text_field.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/gui_fixture.h"
#include "engine/testing/signal_spy.h"

namespace velkor::engine {
namespace {

using testing::SignalSpy;

// The flags are positional: Ctrl is the first, Shift the second and Cmd the fourth.
const KeyModifiers CTRL{true, false, false, false};
const KeyModifiers SHIFT{false, true, false, false};
const KeyModifiers CMD{false, false, false, true};

class TextFieldTest : public GuiFixture {
 protected:
  // The layout pass runs here so that the field has its final rectangle before a test clicks at
  // fixed coordinates.
  TextFieldTest() {
    field = place<TextField>(app.root(), "RoomCodeField", Rect2(100, 100, 400, 40));
    layout();
  }
  // Clicks into the field, which takes the focus.
  void focus() { driver.click(Vec2(110, 120)); }
  // A key of a Russian layout: the key code is the Cyrillic letter, the
  // physical key the US letter at that position.
  void shortcut(Key physical, char32_t russian, KeyModifiers modifiers = CTRL) {
    driver.key(static_cast<Key>(russian), modifiers, physical);
  }
  TextField* field;
};

TEST_F(TextFieldTest, FocusStartsTextInputAndTheScreenKeyboard) {
  app.display().set_has_screen_keyboard(true);
  EXPECT_FALSE(app.display().is_text_input_active());
  focus();
  EXPECT_TRUE(field->has_focus());
  EXPECT_TRUE(app.display().is_text_input_active());
  EXPECT_TRUE(app.display().is_screen_keyboard_shown());
  // The caret area reported to the display is the rectangle of the whole field, in the same
  // coordinates as the clicks.
  EXPECT_EQ(app.display().text_input_caret(), Rect2(100, 100, 400, 40));
  EXPECT_EQ(app.display().cursor_shape(), CursorShape::ibeam);
  driver.click(Vec2(900, 900));
  EXPECT_FALSE(field->has_focus()) << "a press outside ends the editing";
  EXPECT_FALSE(app.display().is_screen_keyboard_shown());
}

TEST_F(TextFieldTest, ThePhoneBackKeyOnlyEndsTheEditing) {
  focus();
  // The true result means the key was used up by the field, so it does not go on to act as "back"
  // elsewhere.
  EXPECT_TRUE(driver.key(Key::back));
  EXPECT_FALSE(field->has_focus());
  EXPECT_FALSE(app.display().is_text_input_active());
}

TEST_F(TextFieldTest, TypingEditsAtTheCaretWithinTheLimit) {
  SignalSpy changed(field->text_changed);
  field->set_max_length(14);
  focus();
  driver.type_text("Ник");
  driver.type_text("\t\x01");  // control characters are dropped
  EXPECT_EQ(field->text(), "Ник");
  // One call of type_text with three letters reports one change, and input that is dropped
  // completely reports none.
  EXPECT_EQ(changed.count(), 1);
  driver.key(Key::left);
  driver.key(Key::left);
  driver.type_text("ё");
  EXPECT_EQ(field->text(), "Нёик");
  driver.key(Key::end);
  // Four letters are in the field, so only the first 10 of these 16 fit under the limit of 14. The
  // rest is cut off instead of the whole input being refused.
  driver.type_text("Длинноеимяигрока");
  EXPECT_EQ(field->text(), "НёикДлинноеимя") << "capped at 14 code points";
  const int before = changed.count();
  driver.type_text("х");
  EXPECT_EQ(changed.count(), before) << "a full field changes nothing";
}

// One key press: the text and caret before it, then the text, caret and selection expected after
// it. Carets count code points, so 2 in "абв" lies before "в" although that is byte 4.
struct KeyCase {
  const char* name;
  std::string start;
  int caret;
  Key key;
  KeyModifiers modifiers;
  std::string text;
  int caret_after;
  std::string selected;
};

TEST_F(TextFieldTest, EditingKeys) {
  const KeyCase cases[] = {
      {"backspace", "абв", 2, Key::backspace, {}, "ав", 1, ""},
      {"backspace at the start", "абв", 0, Key::backspace, {}, "абв", 0, ""},
      {"delete", "абв", 1, Key::delete_, {}, "ав", 1, ""},
      {"delete at the end", "абв", 3, Key::delete_, {}, "абв", 3, ""},
      {"home", "абв", 2, Key::home, {}, "абв", 0, ""},
      {"shift end selects", "абв", 1, Key::end, SHIFT, "абв", 3, "бв"},
      {"shift left selects", "абв", 2, Key::left, SHIFT, "абв", 1, "б"},
      {"right stops at the end", "абв", 3, Key::right, {}, "абв", 3, ""},
  };
  focus();
  for (const KeyCase& c : cases) {
    // The same field serves all cases. Text and caret are set again for each, and a selection made
    // by a Shift case must not show up in the next one.
    field->set_text(c.start);
    field->set_caret(c.caret);
    driver.key(c.key, c.modifiers);
    EXPECT_EQ(field->text(), c.text) << c.name;
    EXPECT_EQ(field->caret(), c.caret_after) << c.name;
    EXPECT_EQ(field->selected_text(), c.selected) << c.name;
  }
}

TEST_F(TextFieldTest, ShortcutsGoByKeyPositionOnAnyLayout) {
  app.display().set_clipboard_text("");
  focus();
  driver.type_text("КОД-42");
  shortcut(Key::a, U'ф');
  EXPECT_EQ(field->selected_text(), "КОД-42");
  shortcut(Key::c, U'с');
  EXPECT_EQ(app.display().clipboard_text(), "КОД-42");
  // Selects the four code points "КОД-", so the cut leaves "42" and replaces the clipboard text of
  // the copy before it. Cmd works here just as Ctrl does above.
  field->select(0, 4);
  shortcut(Key::x, U'ч', CMD);
  EXPECT_EQ(field->text(), "42");
  EXPECT_EQ(app.display().clipboard_text(), "КОД-");
  driver.key(Key::end);
  shortcut(Key::v, U'м');
  EXPECT_EQ(field->text(), "42КОД-");
  app.display().set_clipboard_text("a\nb");
  shortcut(Key::v, U'м');
  EXPECT_EQ(field->text(), "42КОД-ab") << "pasted line breaks are dropped";
}

TEST_F(TextFieldTest, TypingKeysDoNotReachShortcuts) {
  // Stands for game code that listens for keys the GUI left over. Only presses are counted, so the
  // release of the same key does not add to the number.
  struct Watcher : Node {
    Watcher() { set_process_unhandled_input(true); }
    void unhandled_input(InputEvent& event) override {
      if (event.is_key() && event.pressed) ++keys;
    }
    int keys = 0;
  };
  auto* watcher = add<Watcher>();
  focus();
  driver.key(Key::digit_1);
  EXPECT_EQ(watcher->keys, 0) << "a digit typed into the field picks no offer";
  driver.key(Key::escape);
  EXPECT_EQ(watcher->keys, 1) << "Escape still goes on";
}

TEST_F(TextFieldTest, EnterSubmitsAndTheClearButtonClears) {
  SignalSpy submitted(field->text_submitted);
  SignalSpy changed(field->text_changed);
  field->set_clear_button(true);
  focus();
  driver.type_text("abc");
  driver.key(Key::enter);
  ASSERT_EQ(submitted.count(), 1);
  EXPECT_EQ(submitted.arg(0), "abc");
  // The rectangle is relative to the field, hence the global position added to its centre below.
  // It has an area only while there is text to clear, so it is read after typing.
  const Rect2 clear = field->clear_button_rect();
  ASSERT_TRUE(clear.has_area());
  driver.move(field->global_position() + clear.center());
  EXPECT_EQ(app.display().cursor_shape(), CursorShape::arrow);
  driver.click(field->global_position() + clear.center());
  EXPECT_EQ(field->text(), "");
  // Typing has already sent changes, so the last one is looked up: clearing must report the empty
  // text like any other edit.
  EXPECT_EQ(changed.arg(static_cast<size_t>(changed.count() - 1)), "");
  EXPECT_FALSE(field->clear_button_rect().has_area()) << "no button on an empty field";
}

TEST_F(TextFieldTest, ClickingPlacesTheCaretAndSelectAllOnFocus) {
  field->set_text("абвг");  // 8 px per letter from x = 8 (the box's margin)
  focus();
  // 17 px into the text is just past the second letter, which ends at 16 px, so the caret goes to
  // 2.
  driver.click(Vec2(100 + 8 + 17, 120));
  EXPECT_EQ(field->caret(), 2);
  driver.press(Vec2(100 + 8 + 1, 120));
  // The drag runs from 1 px to 31 px. Both ends snap to the nearest letter edge, 0 and 32 px,
  // which selects all four letters.
  driver.move(Vec2(100 + 8 + 31, 120));
  driver.release(Vec2(100 + 8 + 31, 120));
  EXPECT_EQ(field->selected_text(), "абвг") << "dragging selects";
  driver.double_click(Vec2(120, 120));
  EXPECT_EQ(field->selected_text(), "абвг");

  // Selecting on focus happens when the focus is gained, so the field has to lose it first.
  field->release_focus();
  field->set_select_all_on_focus(true);
  focus();
  EXPECT_EQ(field->selected_text(), "абвг") << "the press that focuses keeps the selection";
  // The field already has the focus, so this press is an ordinary one: it places the caret and
  // drops the selection.
  driver.click(Vec2(100 + 8 + 17, 120));
  EXPECT_EQ(field->selected_text(), "");
}

TEST_F(TextFieldTest, AReadOnlyFieldSelectsButDoesNotEdit) {
  field->set_text("секрет");
  field->set_editable(false);
  focus();
  EXPECT_FALSE(app.display().is_text_input_active()) << "no keyboard for a field that cannot change";
  driver.type_text("x");
  driver.key(Key::backspace);
  // Select all changes no text, so it still works where typing and Backspace are ignored.
  shortcut(Key::a, U'ф');
  EXPECT_EQ(field->text(), "секрет");
  EXPECT_EQ(field->selected_text(), "секрет");
}

TEST_F(TextFieldTest, ThePlaceholderShowsWhileEmpty) {
  record_drawing();
  field->set_placeholder("Код комнаты");
  field->set_alignment(HAlign::center);
  driver.step();
  auto texts = drawn(*field).of_kind(DrawKind::text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(drawn(*field).text(*texts[0]), "Код комнаты");
  EXPECT_EQ(texts[0]->align, HAlign::center);
  field->set_text("AB12");
  driver.step();
  texts = drawn(*field).of_kind(DrawKind::text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(drawn(*field).text(*texts[0]), "AB12");
  // The content is 384 px wide and "AB12" takes 4 * 8 = 32 px, so the text starts at 8 + 176 =
  // 184.
  EXPECT_DOUBLE_EQ(drawn(*field).points(*texts[0])[0].x, 8 + (384 - 32) / 2) << "centred in the content";
}

TEST_F(TextFieldTest, TextSetBeforeLayoutShowsFromItsStart) {
  record_drawing();
  auto* early = add<TextField>("Early");
  early->set_text("Введённый текст");  // set while the field has no width yet
  early->set_position(Vec2(0, 300));
  early->set_size(Vec2(400, 40));
  driver.step();
  const auto texts = drawn(*early).of_kind(DrawKind::text);
  ASSERT_EQ(texts.size(), 1u);
  // With no width at the time of set_text, scrolling to the caret could have hidden the start.
  // Once the field is 400 px wide the text begins at the margin again.
  EXPECT_DOUBLE_EQ(drawn(*early).points(*texts[0])[0].x, 8);
}

TEST_F(TextFieldTest, LongTextScrollsToKeepTheCaretInView) {
  focus();
  driver.type_text(std::string(60, 'w'));  // 480 px in the 384 px between the margins
  EXPECT_EQ(field->index_at(8 + 384), 60) << "the end shows at the right edge";
  // 480 - 384 = 96 px are scrolled off, and 96 / 8 = 12 letters, so the left margin now shows
  // index 12.
  EXPECT_EQ(field->index_at(8), 12) << "the first 96 px are scrolled away";
  driver.key(Key::home);
  EXPECT_EQ(field->index_at(8), 0);
}

}  // namespace
}  // namespace velkor::engine
