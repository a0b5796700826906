/*
 * Builds the shop's odds page and its menu page, along with the layout helpers that sheet pages
 * share. A page opens a fixed-size canvas, lays papers on it and fills them through `at` and
 * `word`, whose coordinates are relative to the direct parent. Ownership of a node passes to that
 * parent, so the raw pointers handed back are good only while the parent keeps the node. A button
 * is placed first and dressed with `face` afterwards, because fitting its text needs its width.
 * The focus ring is linked once the buttons are in the tree.
 */
#include "shop/tavern_pages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/unicode_case.h"
#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/panel.h"
#include "kit/audio_fx.h"
#include "run/game_session.h"
#include "shop/ports/hero_preview_port.h"
#include "shop/shop_services.h"
#include "shop/scroll_paper.h"
#include "shop/shop_text.h"
#include "engine/font.h"
#include "engine/text_layout.h"
#include "engine/panel_container.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Color;
using engine::Control;
using engine::Vec2;

namespace {

constexpr Color PAPER_FILL = Color::hex(0x624128ff);
constexpr Color PAPER_BORDER = Color::hex(0xb89050ff);
constexpr Color CURRENT_ROW = Color::hex(0x1b5148ff);
constexpr Color INCOME_GREEN = Color::hex(0x175848ff);
// Indexed by rarity − 1, for rarities 1 to 4.
constexpr std::array<Color, 4> RARITY_INK = {Color::hex(0x40302aff), Color::hex(0x174777ff),
                                             Color::hex(0x702669ff), Color::hex(0x884512ff)};
constexpr Color PANEL_FILL = Color::hex(0x231611ff);
constexpr Color PANEL_BORDER = Color::hex(0xc59252ff);

// Depth first, a button before its own descendants; this order becomes the focus order of the
// ring.
void collect_buttons(engine::Node& node, std::vector<engine::Button*>& out) {
  for (int i = 0; i < node.child_count(); ++i) {
    engine::Node* child = node.child(i);
    if (auto* button = dynamic_cast<engine::Button*>(child)) out.push_back(button);
    collect_buttons(*child, out);
  }
}

// Whether the label's text fits its box at `size`.
bool fits(const engine::Label& label, int size, double w, double h) {
  // A wrapping label is judged by height alone, at the font size already set on it, so the caller
  // must set `size` first. A single line is judged by width alone, and counts as fitting when
  // there is no font to measure with.
  if (label.autowraps()) return label.content_height_at(w) <= h;
  const auto font = label.theme_font();
  return !font || font->width(label.text(), size) <= w;
}

}  // namespace

std::unique_ptr<engine::PanelContainer> TavernPages::panel(std::string_view /*heading*/) {
  auto made = UiKit::panel(PANEL_FILL, PANEL_BORDER, 13, 26);
  UiKit::trim(*made, UiKit::TAVERN_PAGE_GOLD);
  return made;
}

Control* TavernPages::canvas(Control& host, int width, int height) {
  auto made = std::make_unique<Control>("Canvas");
  made->set_custom_minimum_size(Vec2(width, height));
  made->set_mouse_filter(Control::MouseFilter::ignore);
  return host.add_child(std::move(made));
}

void TavernPages::_place(Control& parent, std::unique_ptr<Control> node, double x, double y, double w, double h) {
  // Keeps words and icons laid over a button from taking the clicks meant for it.
  if (dynamic_cast<engine::Button*>(node.get()) == nullptr) node->set_mouse_filter(Control::MouseFilter::ignore);
  node->set_position(Vec2(x, y));
  node->set_size(Vec2(w, h));
  parent.add_child(std::move(node));
}

engine::Label* TavernPages::word(Control& node, std::string_view value, double x, double y, double w, double h,
                                 int px, Color tint, engine::HAlign align, bool face, bool wrap) {
  auto label = face ? UiKit::display(value, px, tint, align) : UiKit::label(value, px, tint, align, wrap);
  label->set_v_align(engine::VAlign::center);
  label->set_outline(0, Color::transparent());
  label->set_shadow(Color::transparent(), Vec2(0, 0));
  // A display label stays on one line, so `wrap` has no effect together with `face`.
  if (face) label->set_autowrap(false);
  engine::Label* placed = at(node, std::move(label), x, y, w, h);
  fit(*placed, px, w, h);
  return placed;
}

void TavernPages::fit(engine::Label& label, int px, double w, double h) {
  // The lower bound is the smaller of `px` and MIN_WORD, which keeps the range valid for small
  // requests: 38 may shrink to 17, while 15 stays at 15. Each try changes the label, because a
  // wrapped text can only be measured with the font size and box applied.
  const int size = engine::TextLayout::largest_fitting(px, std::min(px, MIN_WORD), [&](int tried) {
    label.set_font_size(tried);
    label.set_size(Vec2(w, h));
    return fits(label, tried, w, h);
  });
  // Set once more, since the last size tried need not be the one chosen.
  label.set_font_size(size);
}

// Null goes straight back, so the result of a failed cast may be passed in. `fit_face` comes last
// because it measures the style box in force after the skin is applied.
engine::Button* TavernPages::face(engine::Button* btn, std::string_view color, int font) {
  if (btn == nullptr) return btn;
  btn->set_font_size_override("font_size", font);
  btn->set_focus_mode(Control::FocusMode::all);
  auto ring = UiKit::style(Color::transparent(), UiKit::TAVERN_PAGE_GOLD, 9, 2, 0);
  btn->set_style_box_override("focus", std::move(ring));
  UiKit::enamel(btn, color);
  fit_face(*btn, font);
  return btn;
}

void TavernPages::fit_face(engine::Button& btn, int font) {
  const auto typeface = btn.theme_font();
  const double width = btn.current_style_box().content_rect(btn.local_rect()).size.x;
  // Without a font or a usable width the size set earlier stays, which is why the button needs its
  // rectangle before this call.
  if (!typeface || width <= 0.0) return;
  btn.set_font_size_override("font_size", engine::TextLayout::fit_size(*typeface, btn.text(), font, font - 6, width));
}

void TavernPages::focus_inside(Control& sheet) {
  std::vector<engine::Button*> buttons;
  collect_buttons(sheet, buttons);
  const std::size_t n = buttons.size();
  // Indices wrap with the modulo: of three buttons, the first has the second as next and the third
  // as previous, (0 + 3 − 1) % 3 = 2. Adding `n` before subtracting keeps the unsigned index from
  // underflowing at 0. A lone button links to itself, and with no buttons the loop does not run.
  for (std::size_t i = 0; i < n; ++i) {
    buttons[i]->set_focus_next(buttons[(i + 1) % n]);
    buttons[i]->set_focus_previous(buttons[(i + n - 1) % n]);
  }
}

Control* TavernPages::paper(Control& host, double x, double y, double w, double h) {
  auto page = std::make_unique<ScrollPaper>(Brown);
  auto box = UiKit::style(PAPER_FILL, PAPER_BORDER, 5, 2, 0);
  UiKit::with_shadow(box, Color::hex(0x100713ff).with_alpha(0xaa / 255.0f), 7);
  page->set_style_box_override("panel", std::move(box));
  return at(host, std::move(page), x, y, w, h);
}

namespace {

// The first letter as written, the rest in lower case ("ОБЫЧНЫЙ" -> "Обычный").
std::string sentence_case(std::string_view text) {
  if (text.empty()) return {};
  // The lead byte tells how many UTF-8 bytes the first letter takes: "О" starts with 0xD0, hence
  // 2. Cutting at one byte would split a Cyrillic letter; the `min` below covers text that ends
  // inside a letter.
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t first = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
  const std::size_t cut = std::min(first, text.size());
  return std::string(text.substr(0, cut)) + UnicodeCase::lower(text.substr(cut));
}

}  // namespace

void TavernPages::odds(Control& host, const GameSession& game) {
  const TournamentSeat& player = game.get_player();
  Control* page = canvas(host, 1510, 721);
  Control* table = paper(*page, 0, 7, 932, 707);
  word(*table, "Редкость карт в витрине", 20, 18, 892, 50, 38, Ink, C, true);
  word(*table, "Уровень", 26, 150, 170, 40, 25, Brown);
  for (int rarity = 1; rarity <= 4; ++rarity) {
    // Columns are 170 wide at a pitch of 177, so the fourth spans 731 to 901 inside the 932 wide
    // table.
    const double x = 200 + 177.0 * (rarity - 1);
    word(*table, sentence_case(GameDatabase::rarity_name(rarity)), x, 150, 170, 40, 23,
         RARITY_INK[static_cast<std::size_t>(rarity - 1)], C, true);
  }
  for (int level = 1; level <= 6; ++level) {
    const bool current = level == static_cast<int>(player.level);
    auto stripe = std::make_unique<engine::Panel>("OddsLevel" + std::to_string(level));
    const Color fill = current ? CURRENT_ROW : level % 2 == 1 ? Brown.with_alpha(0.055f) : Color::transparent();
    stripe->set_style_box_override("panel", UiKit::style(fill, Brown.with_alpha(0.14f), 7, 1, 0));
    // A pitch of 63 leaves one pixel between rows; level 6 spans 515 to 577, above the footnote at
    // 640.
    Control* row = at(*table, std::move(stripe), 26, 200 + 63.0 * (level - 1), 880, 62);
    word(*row, current ? "Сейчас  ·  " + std::to_string(level) : std::to_string(level), 10, 0, 170, 62, 25,
         current ? Cream : Ink);
    const auto weights = GameSession::shop_odds(level, player);
    for (int rarity = 1; rarity <= 4; ++rarity) {
      // Cells sit inside the row, which itself starts at 26, so 174 here lines up with the
      // headings at 200. Each share is rounded alone, so the percentages of a row may not add up
      // to exactly 100.
      engine::Label* cell =
          word(*row, std::to_string(std::lround(100.0 * weights[static_cast<std::size_t>(rarity - 1)])) + "%",
               174 + 177.0 * (rarity - 1), 0, 170, 62, 31,
               current ? Cream : RARITY_INK[static_cast<std::size_t>(rarity - 1)], C);
      cell->set_name("Rarity" + std::to_string(rarity));
    }
  }
  // The relic only picks the footnote here; the percentages come from `shop_odds`, which is given
  // the player.
  const bool oracle = std::find(player.relics.begin(), player.relics.end(), "oracle_eye") != player.relics.end();
  const std::string foot = oracle ? ShopText::fill("Учтена реликвия «%s»", {GameDatabase::relic("oracle_eye").name})
                                  : "Обычные предложения  ·  без учёта заказов и тайных карт";
  word(*table, foot, 20, 640, 892, 44, 22, Brown, C)->set_name("OddsFoot");

  Control* book = paper(*page, 948, 7, 562, 707);
  // With no income recorded yet the page is built from a default `IncomeInfo`. The total shown is
  // the stored one, not a sum of the four rows below.
  const IncomeInfo income = game.last_player_income.value_or(IncomeInfo{});
  word(*book, "Доход за раунд", 24, 18, 514, 50, 36, Ink, C, true);
  word(*book, ShopText::fill("+%s монет", {GameSession::coins(income.total)}), 24, 74, 514, 56, 41, INCOME_GREEN, C, true)
      ->set_name("TotalIncome");
  const std::array<std::pair<const char*, int64_t>, 4> rows = {
      {{"Основа", income.base}, {"За запас", income.interest}, {"За серию", income.streak},
       {"От реликвии", income.relic}}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double y = 140 + 45.0 * static_cast<double>(i);
    word(*book, rows[i].first, 30, y, 300, 42, 24, Ink);
    word(*book, ShopText::fill("+%s", {GameSession::coins(rows[i].second)}), 300, y, 232, 42, 27, Brown, R);
  }
  // These amounts are literals in the text, unlike the discount below, which is read from
  // `GameSession`. By this wording the cap is reached at 2500 in stock, 5 × 50 = 250.
  word(*book, "За каждые 500 в запасе ещё 50 монет. Максимум за запас — 250.", 30, 326, 502, 66, 22, Ink, L, false,
       true);
  word(*book, "Тайная карта", 30, 420, 502, 44, 30, Brown, L, true);
  word(*book, "В раундах 4 и 8", 30, 466, 502, 36, 23, Ink);
  word(*book,
       ShopText::fill("Видны школа и редкость. Купите со скидкой %s монет, чтобы открыть навык. Нужно свободное "
                      "место.",
                      {GameSession::coins(GameSession::MYSTERY_DISCOUNT)}),
       30, 510, 502, 150, 23, Ink, L, false, true);

  auto line = UiKit::label(
      "За уровень даётся ещё одно место. Каждый раунд цена повышения снижается на 50 монет до "
      "минимума 50.",
      22, UiKit::TAVERN_PAGE_GOLD, C);
  // Goes to `host` rather than the canvas, so it is not placed by coordinates like the words
  // above.
  host.add_child(std::move(line));
  focus_inside(host);
}

void TavernPages::menu(Control& host, const GameSession& game, std::function<void()> settings,
                       std::function<void()> leave, std::function<void()> resume) {
  const TournamentSeat& player = game.get_player();
  Control* page = canvas(host, 971, 483);
  Control* hero = paper(*page, 0, 7, 380, 469);
  // A hero id the catalogue does not know is shown as it is.
  const std::string hero_name =
      GameDatabase::has_hero(player.hero_id) ? GameDatabase::hero(player.hero_id).name : player.hero_id;
  word(*hero, hero_name, 14, 16, 352, 50, 37, Ink, C, true);
  // The preview comes from a service that may be unset; the sheet then keeps its name and round
  // lines with the middle left blank.
  if (const auto& make = ShopServices::get().make_hero_preview) {
    std::unique_ptr<HeroPreviewPort> figure = make();
    figure->set_hero(player.hero_id);
    at(*hero, std::move(figure), 14, 70, 352, 332);
  }
  word(*hero, "Раунд " + std::to_string(game.round) + "    ·    Ур. " + std::to_string(player.level), 14, 410, 352,
       44, 27, Brown, C);

  auto music = AudioFX::music_button();
  music->set_name("ShopMusic");
  at(*page, std::move(music), 410, 7, 276, 88);
  // `face` needs a `Button`, so the control is found again by the name given above and cast; if
  // that yields null, `face` does nothing.
  face(dynamic_cast<engine::Button*>(page->find_child("ShopMusic", false)), "blue", 21);
  auto sound = UiKit::button(AudioFX::mute_button_text());
  sound->set_name("ShopSound");
  engine::Button* sound_button = face(at(*page, std::move(sound), 695, 7, 276, 88), "blue", 21);
  // The button is also the connection's receiver, tying the captured pointer to the button's own
  // lifetime.
  sound_button->pressed.connect(*sound_button, [sound_button] {
    AudioFX::toggle_mute();
    sound_button->set_text(std::string(AudioFX::mute_button_text()));
  });
  auto open_settings = UiKit::button("Настройки и подсказки");
  open_settings->set_name("Settings");
  face(at(*page, std::move(open_settings), 425, 110, 530, 93), "blue", 26)->pressed.connect(*page, settings);
  auto leave_button = UiKit::button("В главное меню");
  leave_button->set_name("Leave");
  face(at(*page, std::move(leave_button), 425, 213, 530, 93), "red", 26)->pressed.connect(*page, leave);
  at(*page, UiKit::filigree(383, 22), 499, 318, 383, 22);
  auto resume_button = UiKit::button("Продолжить");
  resume_button->set_name("Resume");
  engine::Button* resume_shown = face(at(*page, std::move(resume_button), 415, 350, 551, 108), "green", 31);
  resume_shown->pressed.connect(*page, resume);
  focus_inside(host);
  // Focus is taken last, when the ring is complete, so keyboard use starts on the resume button.
  resume_shown->grab_focus();
}

}  // namespace velkor
