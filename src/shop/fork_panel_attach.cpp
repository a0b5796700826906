/*
 * Turns a build entry and its owner's gold into the wording, price and colours of a card's strip,
 * then puts a button with that face on the card. attach asks strip for the face once, so the strip
 * is a snapshot: later changes of gold, star or temper show up when a new strip is attached.
 * Nothing here spends coins; a press hands the card id to the callback.
 */
#include <algorithm>
#include <utility>

#include "catalog/fork_paths.h"
#include "catalog/game_database.h"
#include "engine/font.h"
#include "engine/text_layout.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "shop/fork_panel.h"

namespace velkor {

namespace {

// Fills for the four faces chosen at the end of strip: blue for a payable three-star card, green
// for a payable ordinary step, brown when gold is short, and the second green for a payable
// discount.
constexpr engine::Color DARK_BLUE = engine::Color::hex(0x233954ff);
constexpr engine::Color DARK_GREEN = engine::Color::hex(0x175046ff);
constexpr engine::Color DARK_BROWN = engine::Color::hex(0x362b29ff);
constexpr engine::Color SAVING_GREEN = engine::Color::hex(0x125447ff);

// True when a one-star card is listed in swap_savings and its second-star quote really saves
// coins. regular and cost are written on success alone, so callers must check the result before
// reading them.
bool has_saving(const Participant& p, const BuildEntry& entry, int64_t& regular, int64_t& cost) {
  if (entry.star != 1 || !p.swap_savings) return false;
  if (std::find(p.swap_savings->begin(), p.swap_savings->end(), entry.id) == p.swap_savings->end()) return false;
  const auto quote = GameSession::second_star_quote(p, entry.id);
  if (!quote || quote->saved <= 0) return false;
  regular = quote->regular;
  cost = quote->cost;
  return true;
}

}  // namespace

ForkPanel::Strip ForkPanel::strip(const Participant& p, const BuildEntry& entry) {
  Strip out;
  const int branch = entry.branch.value_or(0);
  const bool three = entry.star >= 3;
  // At three stars the strip prices the next temper rank, which costs one coin more per rank held:
  // at temper 2 it is TEMPER_BASE_COST + 2. Below that it is the price of the next star.
  out.price = three ? GameSession::TEMPER_BASE_COST + entry.temper : GameSession::skill_price(p, entry.id);
  // A negative price counts as not payable, and the shortfall text below is left out for it too.
  out.funded = out.price >= 0 && p.gold >= out.price;
  const std::string price = GameSession::coins(out.price);
  int64_t regular = 0;
  int64_t cost = 0;
  const bool saving = has_saving(p, entry, regular, cost);
  const std::string fork = three && branch > 0 ? ForkPaths::option(entry.id, branch).name : std::string();
  if (saving) {
    out.title = "Улучшить · " + GameSession::coins(regular) + " → " + GameSession::coins(cost);
    out.tooltip = "После замены   ·   " + out.title + " монет до боя";
  } else if (three && branch > 0) {
    out.title = "Усилить · " + price;
    out.tooltip = "Путь «" + fork + "». Заточка за " + price + " монет. Смена пути за " +
                  GameSession::coins(GameSession::REFORGE_COST) + ".";
  } else if (three) {
    out.title = "Мой путь  ›";
    out.tooltip = "Сравнить эффекты до оплаты. Цена — " + price + " монет.";
  } else {
    out.title = "Улучшить · " + price;
    out.tooltip = "Сравнить эффекты до оплаты. Цена — " + price + " монет.";
  }
  // With a price of 7 and 4 gold the tooltip ends by saying that 3 are missing.
  if (!out.funded && out.price >= 0) out.tooltip += " Не хватает " + GameSession::coins(out.price - p.gold) + ".";
  std::string stars;
  for (int i = 0; i < entry.star; ++i) stars += "★";
  out.accessible = GameDatabase::skill(entry.id).name + ". " + stars + ". " + out.title;
  if (saving) out.accessible += ". Скидка действует до боя.";
  if (!fork.empty()) out.accessible += " " + fork;
  // The order matters for unpayable cards alone: saving needs one star and three needs three, so
  // those two cases cannot meet. Short gold falls through to the last colours whatever the star.
  if (three && out.funded) {
    out.text = UiKit::FORK_SKY;
    out.fill = DARK_BLUE;
  } else if (saving && out.funded) {
    out.text = UiKit::SAVING_GOLD;
    out.fill = SAVING_GREEN;
  } else if (out.funded) {
    out.text = MINT;
    out.fill = DARK_GREEN;
  } else {
    out.text = UiKit::FORK_GOLD;
    out.fill = DARK_BROWN;
  }
  return out;
}

// The card takes ownership of the button; the returned pointer is a borrowed one.
engine::Button* ForkPanel::attach(engine::Control& card, const Participant& p, const BuildEntry& entry,
                                  std::function<void(const std::string&)> open, int inset) {
  const Strip face = strip(p, entry);
  auto made = std::make_unique<engine::Button>();
  made->set_name("Upgrade");
  made->set_text(face.title);
  made->set_tooltip_text(face.tooltip);
  made->set_accessible_name(face.accessible);
  made->set_clip_text(true);
  made->set_style_box_override("normal", UiKit::style(face.fill, face.text, 8, 1, 4));
  made->set_style_box_override("hover", UiKit::style(UiKit::lightened(face.fill, 0.12),
                                                          UiKit::lightened(face.text, 0.2), 8, 1, 4));
  made->set_style_box_override("pressed", UiKit::style(face.fill, face.text, 8, 1, 4));
  made->set_style_box_override("disabled", UiKit::style(UiKit::INK, UiKit::LINE, 8, 1, 4));
  made->set_color_override("font_color", face.text);
  made->set_color_override("font_hover_color", face.text);
  made->set_color_override("font_disabled_color", UiKit::MUTED);
  made->set_anchors(0, 1, 1, 1);
  // The top edge is anchored to the card's bottom, so a card 200 high has its strip from 166 to
  // 200.
  made->set_offsets(inset, -STRIP_HEIGHT, 0, 0);
  made->set_custom_minimum_size({0, STRIP_HEIGHT});
  auto* button = card.add_child(std::move(made));
  // 19 px, lowered by one down to 13 while the title is wider than the card
  // less the inset and 9 px; again whenever the card changes size.
  auto fit = [button, &card, inset, title = face.title] {
    int px = 19;
    // A card 200 wide with an inset of 3 leaves 188 for the title. With no room yet, as before the
    // first layout, the size stays 19 until the card is resized.
    const double room = card.size().x - inset - 9.0;
    if (const auto font = button->theme_font("font"); font && room > 0) {
      px = engine::TextLayout::fit_size(*font, title, px, 13, room);
    }
    button->set_font_size_override("font_size", px);
  };
  fit();
  card.resized.connect(*button, fit);
  // The id is copied into the handler because entry is a reference that need not live as long as
  // the button.
  ShopTouch::bind(*button, [open = std::move(open), id = entry.id] {
    if (open) open(id);
  });
  return button;
}

}  // namespace velkor
