// The three forms of the hover note's content: hero, mystery and skill.
#include <algorithm>
#include <memory>

#include "catalog/game_database.h"
#include "kit/skill_card_state.h"
#include "kit/audio_fx.h"
#include "kit/hero_icon.h"
#include "kit/school_sigil.h"
#include "kit/skill_card.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "shop/quick_hover.h"
#include "shop/quick_hover_card.h"
#include "shop/shop_text.h"

namespace velkor {

using engine::Color;
using engine::Control;
using engine::Vec2;

namespace {

// Stands between heading and body in a card's battle record. _skill_body searches for these exact
// bytes, so a record spaced differently is not split and shows whole under the default heading.
constexpr std::string_view RECORD_GAP = "   ·   ";

// All three notes take their accent from here, so one school looks the same in each form.
Color accent_of(std::string_view school) {
  const Color light = UiKit::school_light_tint(school, UiKit::GOLD);
  return UiKit::mixed(light, Color::white(), 0.16);
}

std::string coins(int64_t gold) { return GameSession::coins(gold); }

// Appends the whole literal each time because the star takes several bytes in UTF-8. A count of 3
// gives "★★★"; zero or less gives an empty string.
std::string stars(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += "★";
  return out;
}

}  // namespace

// Fills the note from top to bottom: _header first, then _text calls that go on from _cursor, with
// the additions in between as gaps. Moving a call moves its place on the card.
void QuickHover::_hero_note(const Value& note) {
  const std::string id = get_string(note, "hero", "");
  const HeroRecord& hero = GameDatabase::hero(id);
  const HeroPresentation& look = GameDatabase::hero_presentation(id);
  _accent = accent_of(hero.school);
  auto icon = std::make_unique<HeroIcon>();
  icon->configure(id, 64, false);
  // Keeps only the part of the role before the first " • ". Without that separator find returns
  // npos, and substr then keeps the whole role.
  const std::string role = look.role.substr(0, look.role.find(" • "));
  _header(std::move(icon), hero.name,
          role + "  ·  " + (GameDatabase::hero_combat(id) == "melee" ? "Ближний бой" : "Дальний бой"));
  // The words come from an optional hook. While it is unset, an empty HeroWords leaves the
  // strength and upgrade texts blank and the rest of the note is still laid out.
  const HeroWords words = QuickHover::words().hero ? QuickHover::words().hero(id, _blocked) : HeroWords{};
  if (const std::string caption = get_string(note, "caption", ""); !caption.empty()) {
    _text(caption, 19, UiKit::MUTED);
    _cursor += 7;
  }
  _text(words.strength, 23, UiKit::TEXT);
  _cursor += 13;
  _text("Что развивать", 22, UiKit::GOLD, true);
  _cursor += 2;
  _text(words.upgrade, 22, UiKit::TEXT);
  _cursor += 9;
  // Joins the hero's schools and marks those found in _blocked: A and B with B blocked read "A  /
  // B (закрыта)".
  std::string schools;
  for (const std::string& school : look.schools) {
    if (!schools.empty()) schools += "  /  ";
    schools += GameDatabase::school_name(school);
    if (std::find(_blocked.begin(), _blocked.end(), school) != _blocked.end()) schools += " (закрыта)";
  }
  _text("Школы героя   ·   " + schools, 19, UiKit::MUTED);
  _footer = UiKit::GOLD;
  // Without a quip _finish is not called, so the height must be set here: 18 below the last text,
  // rounded up. A cursor at 200.3 gives 219.
  if (AudioFX::quips_enabled()) {
    _finish(ShopText::fill("«%s»", {words.quip}));
  } else {
    _height = std::ceil(_cursor + 18);
  }
}

// Works from the note's values alone, as there is no card to ask. A missing rarity counts as 1 and
// a missing cost as 0.
void QuickHover::_mystery_note(const Value& note) {
  const std::string school = get_string(note, "school", "");
  const int rarity = static_cast<int>(get_int(note, "rarity", 1));
  const int64_t cost = get_int(note, "cost", 0);
  _accent = accent_of(school);
  auto sigil = std::make_unique<SchoolSigil>();
  sigil->configure(school, 64, true);
  _header(std::move(sigil), "Тайная карта",
          GameDatabase::school_name(school) + "   ·   " + std::string(GameDatabase::rarity_name(rarity)));
  _text("Новый навык откроется после покупки.", 22, UiKit::TEXT);
  _cursor += 10;
  _text(ShopText::fill("%s вместо %s монет", {coins(cost), coins(GameDatabase::rarity_price(rarity))}), 22,
        UiKit::GOLD_2, true);
  const std::string reason = get_string(note, "reason", "");
  // An empty reason means nothing blocks the purchase and gives the green footer. With a reason
  // the footer is gold, and one not matched below keeps the default sentence.
  _footer = reason.empty() ? UiKit::GREEN : UiKit::GOLD;
  std::string footer = "Нужно свободное место. При обновлении витрины карта исчезнет.";
  if (reason == SkillCardState::NO_SLOT) {
    // Advice to level up makes sense only below MAX_LEVEL. A note without a level counts as level
    // 1 and gets that advice.
    footer = get_int(note, "level", 1) >= GameDatabase::MAX_LEVEL
                 ? "Все места заняты. Для тайной карты нужно свободное место."
                 : "Нужно свободное место. Повысьте уровень героя.";
  } else if (reason == SkillCardState::NO_GOLD) {
    // The shortfall is held at zero: cost 5 with 3 gold gives 2, while 7 gold gives 0 and not -2.
    footer = ShopText::fill("Не хватает %s монет. Заморозьте витрину, чтобы оставить карту.",
                            {coins(std::max<int64_t>(0, cost - get_int(note, "gold", 0)))});
  } else if (reason == SkillCardState::POOL_EMPTY) {
    footer = "Карты этой школы закончились.";
  } else if (reason == SkillCardState::NO_CHOICE) {
    footer = "Осталось меньше двух доступных навыков.";
  }
  _finish(footer);
}

void QuickHover::_skill_note(SkillCard& card, const Value& note) {
  Participant player;
  // A note without a "player" entry is read from an empty Value, so the lines below need no
  // separate case for it.
  Participant::from_value(note.contains("player") ? note.at("player") : Value(), player);
  const SkillRecord& record = card.data.skill;
  _accent = accent_of(record.school);
  auto sigil = std::make_unique<SchoolSigil>();
  sigil->configure(record.school, 64, true);
  _header(std::move(sigil), record.name, GameDatabase::school_name(record.school) + "   ·   " + stars(card.star));
  _skill_body(card, player);
  const std::string hint = get_string(note, "switch_hint", "");
  // The switch hint appears only on a card with no disabled reason.
  if (card.disabled_reason.empty() && !hint.empty()) {
    _cursor += 9;
    _text(hint, 20, UiKit::BLUE);
  }
  const bool offered = card.shop();
  const CardWords words = QuickHover::words().card
                              ? QuickHover::words().card(record.id, player.build, offered, player.relics)
                              : CardWords{};
  // _skill_footer may change _footer. As an argument it is evaluated before _finish starts, so the
  // colour is settled by then.
  _finish(_skill_footer(card, player, words));
}

// The effect (or the readout's rows), the forecast plate, the last duel's
// record and the school's bonus.
void QuickHover::_skill_body(SkillCard& card, const Participant& player) {
  const SkillRecord& record = card.data.skill;
  const Words& sources = QuickHover::words();
  const CardWords words = sources.card ? sources.card(record.id, player.build, card.shop(), player.relics) : CardWords{};
  const bool planned = card.in_plan;
  // With no readout the note falls back to the general effect text. Otherwise it shows the card's
  // own rows, and an active skill may get its title from the trigger hook.
  if (card.readout.empty()) {
    _text(planned ? card.plan_caption() : "Базовый эффект", 22, UiKit::GOLD, true);
    _text(words.effect, 22, UiKit::TEXT);
  } else {
    std::string title = "Эффект карты";
    if (record.type == "active" && sources.trigger) title = sources.trigger(record.id, card.star, card.branch);
    if (planned) _text(card.plan_caption(), 21, UiKit::GOLD, true);
    _text(title, 21, UiKit::GOLD, true);
    if (sources.metrics) _text(sources.metrics(card.readout), 22, UiKit::TEXT);
    if (!card.readout.data.note.empty()) _text(card.readout.data.note, 18, UiKit::MUTED);
  }
  const bool owned = !card.shop();
  // The forecast is made for an owned card, passed as slot -1, or for a shop card with a slot
  // number, passed counted from zero: slot 3 becomes 2.
  if (forecast && (owned || card.slot_number > 0)) {
    if (QuickHoverCard* shown = this->card(); shown != nullptr) {
      if (Control* plate = forecast(*shown, record.id, owned ? -1 : card.slot_number - 1,
                                    static_cast<int>(_width - 18))) {
        // The cursor moves only when a plate came back, so a null plate leaves no hole. From
        // cursor 100, a plate 60 high sits at 109 and the next text starts at 183.
        plate->set_position(Vec2(9, _cursor + 9));
        _cursor += 9 + plate->size().y + 14;
      }
    }
  }
  std::string battle = card.get_meta("battle_record").is_string() ? card.get_meta("battle_record").get<std::string>()
                                                                   : std::string();
  // The card's own record wins over previous_impact. A record with the separator gives heading and
  // body, one without it gives the body only, and the stored impact is used when the record is
  // empty.
  const auto impact = previous_impact.find(record.id);
  if (!battle.empty() || impact != previous_impact.end()) {
    const double band = _cursor + 10;
    _cursor = band + 8;
    std::string heading = "За прошлый бой";
    std::string body = impact != previous_impact.end() ? impact->second : std::string();
    if (const size_t gap = battle.find(RECORD_GAP); gap != std::string::npos) {
      heading = battle.substr(0, gap);
      body = battle.substr(gap + RECORD_GAP.size());
    } else if (!battle.empty()) {
      body = battle;
    }
    _text(heading, 22, UiKit::BLUE, true);
    _text(body, 22, UiKit::TEXT);
    _cursor += 8;
    // Stored after the texts because only then is the height known. From cursor 100 the band
    // starts at 110 and its text at 118; if the cursor ends at 178, the band is 68 high.
    _impact_rect = engine::Rect2(7, band, _width - 14, _cursor - band);
  }
  _cursor += 12;
  _text(ShopText::fill("Бонус школы «%s»", {GameDatabase::school_name(record.school)}), 22, UiKit::GOLD, true);
  _text(words.school, 21, UiKit::TEXT);
}

// Picks the last line by the card's state. Owned, buyable and fully upgraded cards return before
// _footer is touched; the remaining reasons turn it gold.
std::string QuickHover::_skill_footer(SkillCard& card, const Participant& player, const CardWords& words) {
  if (!card.shop()) return words.purchase;
  const std::string& reason = card.disabled_reason;
  if (reason.empty()) return "Покупка   ·   " + words.purchase;
  if (reason == "МАКС ★★★") return words.purchase;
  _footer = UiKit::GOLD;
  if (reason == SkillCardState::SOLD) {
    // Asks for the words again with the shop flag false, so a sold card ends with the purchase
    // text of an owned one.
    const CardWords owned = QuickHover::words().card
                                ? QuickHover::words().card(card.data.skill.id, player.build, false, player.relics)
                                : CardWords{};
    return "Уже куплено. " + owned.purchase;
  }
  if (reason == SkillCardState::NO_SLOT) {
    return card.can_replace ? "Нет места. Выберите навык для замены." : "Нет места. Улучшайте свои навыки.";
  }
  if (reason == SkillCardState::NO_GOLD) {
    return ShopText::fill("Не хватает %s монет. ", {coins(std::max<int64_t>(0, card.cost - player.gold))}) +
           words.purchase;
  }
  return "Карты этой школы закончились.";
}

}  // namespace velkor
