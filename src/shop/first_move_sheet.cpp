// The first-move sheet: the lead strip, the timed cards, the ritual row,
// the empty page and the notes, one wrapping focus ring.

#include <algorithm>
#include <memory>

#include "battle/battle_engine.h"
#include "battle/team_opening.h"
#include "catalog/game_database.h"
#include "engine/label.h"
#include "engine/panel.h"
#include "kit/school_sigil.h"
#include "kit/shop_touch.h"
#include "kit/skill_painting.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "shop/first_move.h"
#include "shop/first_move_flag.h"
#include "shop/link_hint.h"
#include "shop/tavern_pages.h"

namespace velkor {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::Vec2;

namespace {

constexpr double PAGE_W = FirstMove::PAGE_WIDTH;
constexpr double LEAD_H = 150.0;
// Three cards and two gaps fill the page between its edges: 20 + 3 × 440 + 2 × 15 + 20 = 1390.
// Change one of these sizes and the others must follow.
constexpr double CARD_W = 440.0;
constexpr double CARD_H = 176.0;
constexpr double RITUAL_H = 150.0;
constexpr double GAP = 15.0;
constexpr double ROW_GAP = 14.0;
constexpr double EDGE = 20.0;
constexpr std::size_t PER_ROW = 3;

Color light_of(std::string_view school) {
  return UiKit::school_light_tint(school, UiKit::GOLD_2);
}

// The star count is held to 1–3, so 0 still shows one star. Star 2 with temper 1 reads "★★  +1";
// temper 0 adds nothing.
std::string stars_of(const BuildEntry& entry) {
  std::string stars;
  for (int i = 0; i < std::clamp(entry.star, 1, 3); ++i) stars += "★";
  if (entry.temper > 0) stars += "  +" + std::to_string(entry.temper);
  return stars;
}

// The x of card `index` in a grid of `count`: a single short row is
// centred, otherwise every row starts at the left.
double column_x(std::size_t index, std::size_t count, bool centre_short_rows) {
  // `index` must be below `count`, as the subtraction is unsigned. With centring on, a short last
  // row is centred too: index 4 of 5 is second in a row of two, the left edge is (1390 - 895) / 2
  // = 247.5 and the card sits at 247.5 + 455 = 702.5.
  const std::size_t in_row = index % PER_ROW;
  const std::size_t row_start = index - in_row;
  const std::size_t row_len = std::min(PER_ROW, count - row_start);
  double left = EDGE;
  if (centre_short_rows && row_len < PER_ROW) {
    left = (PAGE_W - (static_cast<double>(row_len) * CARD_W + static_cast<double>(row_len - 1) * GAP)) / 2.0;
  }
  return left + static_cast<double>(in_row) * (CARD_W + GAP);
}

// What the sheet's callbacks share: whether the share button is armed.
struct ShareState {
  engine::NodeRef<Button> button;
  bool armed = false;
};

// Lays out one sheet and is then thrown away. `build` settles what is offered, then adds the parts
// from top to bottom, the rows each returning the y where they ended. Callbacks outlive this
// object, so they copy what they need and must not capture `this` or the reference members.
class Sheet {
 public:
  Sheet(engine::BoxContainer& column, const Participant& player, FirstMove::Pick choose, FirstMove::Pick ritual,
        FirstMove::Pick share, const std::vector<TournamentSeat>& players, const FirstMove::Words& words)
      : _column(column),
        _player(player),
        _choose(std::move(choose)),
        _ritual(std::move(ritual)),
        _share(std::move(share)),
        _players(players),
        _words(words) {}

  void build();

 private:
  void _lead(Control& page);
  void _team(Control& lead);
  double _cards(Control& page, double top);
  double _card(Control& page, const BuildEntry& entry, double x, double y);
  double _ritual_row(Control& page, double top);
  double _empty(Control& page, double top);
  double _notes(Control& page, double top);
  std::string _role(const std::string& id) const;
  std::string _effect(const std::string& id) const;

  engine::BoxContainer& _column;
  const Participant& _player;
  FirstMove::Pick _choose;
  FirstMove::Pick _ritual;
  FirstMove::Pick _share;
  const std::vector<TournamentSeat>& _players;
  const FirstMove::Words& _words;

  std::vector<std::string> _rituals;
  // Points into the player's build, so these are valid only while `build` runs and the player's
  // list is unchanged.
  std::vector<const BuildEntry*> _timed;
  bool _show_rituals = false;
  bool _only_ritual = false;
  bool _team_marks = false;
  std::string _chosen;
  // Shared by the share button and the cards through their callbacks, which keep it alive after
  // the sheet is gone. A new sheet starts unarmed.
  std::shared_ptr<ShareState> _state = std::make_shared<ShareState>();
  Control* _strip = nullptr;
  // Begins as the automatic button and moves to the chosen card, so the last assignment wins.
  Button* _focus = nullptr;
};

std::string Sheet::_role(const std::string& id) const {
  // Comes before the supplied words, so this warning shows whatever the guide says.
  if (id == "necro_lich") return "При 4/4 ждёт места";
  // An empty `std::function` throws when called, so it is tested first. An empty role falls back
  // to the school name.
  std::string role = _words.role ? _words.role(id) : std::string();
  return role.empty() ? GameDatabase::school_name(GameDatabase::skill(id).school) : role;
}

std::string Sheet::_effect(const std::string& id) const {
  return _words.effect ? _words.effect(id, _player.build) : std::string();
}

// The flags come first because `_lead` reads them, and `_lead` makes the strip the link refresh
// needs. With three timed cards and no ritual row the cards span 170 to 346, the notes end at 462
// and the page is 474 high.
void Sheet::build() {
  _rituals = GameSession::ritual_ids(_player);
  // With a single ritual there is no order to choose, and without a callback a choice could go
  // nowhere.
  _show_rituals = _rituals.size() >= 2 && static_cast<bool>(_ritual);
  for (const BuildEntry& entry : _player.build) {
    if (BattleEngine::can_prepare_first(GameDatabase::skill(entry.id))) _timed.push_back(&entry);
  }
  // With no timed card the lead strip switches to rituals: its title, its text and its automatic
  // button then concern `first_ritual`.
  _only_ritual = _timed.empty() && _show_rituals;
  _chosen = _only_ritual ? _player.first_ritual : _player.first_move;
  // Sharing needs a callback, a timed card to announce and both team entries in the player's extra
  // data; if one is missing, the sheet keeps its solo layout.
  _team_marks = static_cast<bool>(_share) && !_timed.empty() && has_member(_player.extra, "team") &&
                has_member(_player.extra, "opening_school");

  Control* page = TavernPages::canvas(_column, static_cast<int>(PAGE_W), 200);
  page->set_name("FirstMovePage");
  _lead(*page);
  double bottom = LEAD_H + 20.0;
  if (!_timed.empty()) bottom = _cards(*page, bottom);
  if (_show_rituals) {
    // The links are refreshed after `_cards`, so the cards' markers already exist. The other
    // branch also waits for the detail label made by `_notes`.
    if (_strip != nullptr) FirstMove::refresh_links(*_strip, _player, _players);
    bottom = _ritual_row(*page, _only_ritual ? LEAD_H + 20.0 : bottom + 6.0);
  } else if (_timed.empty()) {
    bottom = _empty(*page, bottom);
  } else {
    bottom = _notes(*page, bottom);
    if (_strip != nullptr) FirstMove::refresh_links(*_strip, _player, _players);
  }
  // The true height is known only after the last part, so it replaces the 200 given at creation.
  page->set_custom_minimum_size({PAGE_W, bottom + 12.0});
  TavernPages::focus_inside(_column);
  // Focus goes last, once the ring is set up; a button outside the tree is passed over.
  if (_focus != nullptr && _focus->is_inside_tree()) _focus->grab_focus();
}

void Sheet::_lead(Control& page) {
  Control* lead = TavernPages::paper(page, 0, 0, PAGE_W, LEAD_H);
  lead->set_name("FirstLead");
  auto flag = std::make_unique<FirstMoveFlag>();
  flag->set_scale({2.1, 2.1});
  TavernPages::at(*lead, std::move(flag), 28, 42, FirstMoveFlag::SIZE.x, FirstMoveFlag::SIZE.y);
  // With team marks the text ends at 630, before the strip at 650 to 900 and the share button at
  // 908 to 1122. Without them it may run to 1060; the automatic button starts at 1128.
  const double text_w = _team_marks ? 530.0 : 960.0;
  // An id the catalogue does not know reads as automatic.
  const std::string& known = GameDatabase::skill(_chosen).name;
  const std::string name = known.empty() ? std::string("Авто") : known;
  TavernPages::word(*lead, (_only_ritual ? "Первый ритуал   ·   " : "Первым   ·   ") + name, 100, 16, text_w, 52, 32,
                    TavernPages::Ink, TavernPages::L, true)
      ->set_name("FirstTitle");
  std::string sub;
  // The order of the cases matters: team marks outrank the advice for a single card, and a single
  // card outranks the general text.
  if (_chosen == "necro_lich" && !_team_marks) {
    sub = "Если все 4 места заняты, призыв подождёт. Остальные навыки сработают в свой срок.";
  } else if (_team_marks) {
    sub = FirstMove::school_for(_player).empty() ? "Союзники увидят школу\nи узнают, есть ли прямой удар"
                                                 : "Союзники видят школу\nи знают, есть ли прямой удар";
  } else if (_timed.size() == 1) {
    sub = "Это ваш единственный активный навык с перезарядкой. Он уже первый.";
  } else if (_timed.empty() && !_only_ritual) {
    sub = "Для выбора нужен активный навык с перезарядкой.";
  } else if (_only_ritual) {
    sub = "Выберите, с чего начать круг при полном заряде. Повторно — «Авто».";
  } else {
    sub = "Выберите, с чего начать бой. При равной готовности флажок даёт приоритет.";
  }
  TavernPages::word(*lead, sub, 100, 72, text_w, 60, 19, TavernPages::Ink, TavernPages::L, false, true)
      ->set_name("FirstSubtext");
  auto automatic = std::make_unique<Button>(_chosen.empty() ? "Авто" : "Вернуть «Авто»", "FirstAuto");
  Button* auto_button = TavernPages::at(*lead, std::move(automatic), PAGE_W - 262, 42, 238, 62);
  TavernPages::face(auto_button, _chosen.empty() ? "green" : "blue", 21);
  // Copied into a local so the callback holds its own copy and stays usable after the sheet is
  // gone. An empty id asks for the automatic choice.
  FirstMove::Pick pick = _only_ritual ? _ritual : _choose;
  ShopTouch::bind(*auto_button, [pick] {
    if (pick) pick("");
  });
  _focus = auto_button;
  if (_team_marks) _team(*lead);
}

void Sheet::_team(Control& lead) {
  auto strip = std::make_unique<Control>("OpeningAllies");
  _strip = TavernPages::at(lead, std::move(strip), 650, 10, 250, 130);
  FirstMove::allies(*_strip, _player, _players);
  const bool seen = !FirstMove::school_for(_player).empty();
  auto made = std::make_unique<Button>(seen ? "Скрыть отметку" : "Показать команде", "ShareOpening");
  Button* share = TavernPages::at(lead, std::move(made), 908, 42, 214, 62);
  TavernPages::face(share, seen ? "green" : "blue", 21);
  const std::string tip =
      "Союзникам видна школа. Они также узнают, есть ли прямой удар. Название, звёзды и ветка карты скрыты.";
  share->set_tooltip_text(tip);
  share->set_accessible_name(share->text() + ". " + tip);
  _state->button = share;
  const std::string chosen = _player.first_move;
  // The press has two meanings. With a first move set it shares that card, or sends an empty id to
  // withdraw it when already shared. With none set it only arms or disarms the button, and the
  // next card press supplies the id.
  ShopTouch::bind(*share, [state = _state, pick = _share, chosen, seen, tip] {
    Button* button = state->button.get();
    if (!chosen.empty()) {
      if (pick) pick(seen ? std::string() : chosen);
      return;
    }
    if (button == nullptr) return;
    state->armed = !state->armed;
    button->set_text(state->armed ? "✓  Выберите карту" : "Показать команде");
    TavernPages::fit_face(*button, 21);
    button->set_modulate(state->armed ? FirstMove::ARMED : Color::white());
    button->set_accessible_name(button->text() + ". " + tip);
  });
}

double Sheet::_cards(Control& page, double top) {
  const std::size_t count = _timed.size();
  double bottom = top;
  for (std::size_t i = 0; i < count; ++i) {
    const double x = column_x(i, count, count < PER_ROW);
    const double y = top + static_cast<double>(i / PER_ROW) * (CARD_H + ROW_GAP);
    bottom = std::max(bottom, _card(page, *_timed[i], x, y));
  }
  return bottom;
}

double Sheet::_card(Control& page, const BuildEntry& entry, double x, double y) {
  const SkillRecord& card = GameDatabase::skill(entry.id);
  const bool chosen = !_only_ritual && entry.id == _player.first_move;
  const Color light = light_of(card.school);
  auto made = std::make_unique<Button>("", "First_" + entry.id);
  Button* button = TavernPages::at(page, std::move(made), x, y, CARD_W, CARD_H);
  const auto fill = chosen ? UiKit::style(FirstMove::WARM, UiKit::TAVERN_PAGE_GOLD, 14, 3, 0)
                           : UiKit::style(UiKit::mixed(FirstMove::COOL, light, 0.09),
                                          UiKit::soft_color(light, 0.56), 14, 1, 0);
  // The chosen card keeps its warm box under the pointer; only the others brighten. The focus box
  // has no fill, just a border.
  for (std::string_view state : {"normal", "hover", "pressed", "focus"}) {
    button->set_style_box_override(
        state, state == "hover" && !chosen ? UiKit::style(UiKit::mixed(FirstMove::COOL, light, 0.16),
                                                          UiKit::soft_color(light, 0.8), 14, 2, 0)
               : state == "focus" ? UiKit::style(Color::transparent(), UiKit::TAVERN_PAGE_GOLD, 14, 2, 0)
                                  : fill);
  }
  auto painting = std::make_unique<SkillPainting>();
  painting->configure(card);
  // Ends at x 160, 12 before the text at 172. The link marker gets the same rectangle, so both
  // must move together.
  const engine::Rect2 picture(10, 10, 150, CARD_H - 20);
  TavernPages::at(*button, std::move(painting), picture.left(), picture.top(), picture.size.x, picture.size.y);
  TavernPages::word(*button, card.name, 172, 12, 214, 36, 23, TavernPages::Cream, TavernPages::L, true);
  auto sigil = std::make_unique<SchoolSigil>();
  sigil->configure(card.school, 36, false);
  TavernPages::at(*button, std::move(sigil), CARD_W - 50, 12, 36, 36);
  TavernPages::word(*button, stars_of(entry), 172, 52, 250, 28, 20, UiKit::TAVERN_PAGE_GOLD);
  const std::string role = _role(entry.id);
  engine::Label* caption = TavernPages::word(*button, role, 172, 100, 250, 28, 18,
                                             entry.id == "necro_lich" ? UiKit::TAVERN_PAGE_GOLD : light);
  caption->set_name("OpeningRole");
  // The effect text is not drawn on the card; it reaches the player through the tooltip and the
  // accessible name.
  const std::string effect = _effect(entry.id);
  std::string tip = GameDatabase::school_name(card.school) + "   ·   " + card.name;
  if (!effect.empty()) tip += "\n" + effect;
  if (chosen) {
    tip += "\nНажмите ещё раз, чтобы снять флажок.";
    TavernPages::at(*button, std::make_unique<FirstMoveFlag>(), CARD_W - 44, 118, FirstMoveFlag::SIZE.x,
                    FirstMoveFlag::SIZE.y);
    _focus = button;
  }
  button->set_tooltip_text(tip);
  button->set_accessible_name(card.name + (chosen ? " · снять флажок" : " · поставить первым") + ". " + role +
                              ". " + effect);
  // An armed share button turns the press into sharing, and `choose` is not called. Otherwise the
  // press chooses the card, or sends an empty id if it was chosen already. The id is copied
  // because the build entry may be gone by then.
  ShopTouch::bind(*button, [state = _state, choose = _choose, share = _share, id = entry.id, chosen] {
    if (state->armed && share) {
      share(id);
    } else if (choose) {
      choose(chosen ? std::string() : id);
    }
  });
  if (_team_marks) {
    const std::string hit = TeamOpening::hit_school(entry);
    // A card without a hit school gets no marker.
    if (!hit.empty()) {
      auto hint = std::make_unique<LinkHint>();
      LinkHint* marker = button->add_child(std::move(hint));
      marker->bind(*button, hit, _show_rituals);
      marker->set_picture(picture);
    }
  }
  return y + CARD_H;
}

double Sheet::_ritual_row(Control& page, double top) {
  const int count = static_cast<int>(_rituals.size());
  const auto found = std::find(_rituals.begin(), _rituals.end(), _player.first_ritual);
  // An empty id or one not in the list counts as automatic: numbering then starts at index 0, but
  // no card is marked as selected.
  const bool any = found != _rituals.end();
  const int start = any ? static_cast<int>(found - _rituals.begin()) : 0;
  double y = top;
  // On a ritual-only page the lead strip already carries the title, so the cards begin at `top`;
  // otherwise the title line takes 42 plus a gap of 10.
  if (!_only_ritual) {
    const std::string name = any ? GameDatabase::skill(*found).name : std::string("Авто");
    TavernPages::word(page, "Первый ритуал   ·   " + name, EDGE, y, 640, 42, 26, FirstMove::RITUAL, TavernPages::L,
                      true)
        ->set_name("RitualTitle");
    TavernPages::word(page, "При полном заряде. Выберите начало круга. Повторно — «Авто».", 680, y, PAGE_W - 700, 42,
                      18, TavernPages::Cream, TavernPages::R);
    y += 52.0;
  }
  double bottom = y;
  for (int i = 0; i < count; ++i) {
    const std::string& id = _rituals[static_cast<std::size_t>(i)];
    const SkillRecord& card = GameDatabase::skill(id);
    const bool selected = any && i == start;
    // The number is the place in the cycle, not on the page. With 4 rituals starting at index 2,
    // the cards read 3, 4, 1, 2 in list order.
    const int number = FirstMove::ritual_number(i, start, count);
    const double x = column_x(static_cast<std::size_t>(i), static_cast<std::size_t>(count), true);
    const double row_y = y + static_cast<double>(i / static_cast<int>(PER_ROW)) * (RITUAL_H + ROW_GAP);
    auto made = std::make_unique<Button>("", "Ritual_" + id);
    Button* button = TavernPages::at(page, std::move(made), x, row_y, CARD_W, RITUAL_H);
    const auto fill = selected ? UiKit::style(FirstMove::RITUAL_FILL, FirstMove::RITUAL, 14, 3, 0)
                               : UiKit::style(FirstMove::RITUAL_OTHER, UiKit::soft_color(FirstMove::RITUAL, 0.45), 14, 1, 0);
    for (std::string_view state : {"normal", "hover", "pressed"}) button->set_style_box_override(state, fill);
    button->set_style_box_override("focus", UiKit::style(Color::transparent(), FirstMove::RITUAL, 14, 2, 0));
    auto painting = std::make_unique<SkillPainting>();
    painting->configure(card);
    TavernPages::at(*button, std::move(painting), 10, 10, 120, RITUAL_H - 20);
    TavernPages::word(*button, card.name, 142, 14, 284, 36, 23, TavernPages::Cream, TavernPages::L, true);
    auto box = std::make_unique<engine::Panel>("RitualNumber");
    box->set_style_box_override("panel", selected ? UiKit::style(FirstMove::RITUAL, FirstMove::RITUAL, 8, 1, 0)
                                                  : UiKit::style(FirstMove::RITUAL_BOX, FirstMove::RITUAL, 8, 1, 0));
    engine::Panel* number_box = TavernPages::at(*button, std::move(box), 142, 72, 86, 38);
    TavernPages::word(*number_box, "№ " + std::to_string(number), 0, 0, 86, 38, 20,
                      selected ? TavernPages::Ink : FirstMove::RITUAL, TavernPages::C, true)
        ->set_name("RitualNumberText");
    TavernPages::word(*button, selected ? std::string("✓  Выбран") : GameDatabase::school_name(card.school), 238, 72,
                      190, 38, 18, selected ? FirstMove::RITUAL : TavernPages::Cream);
    const std::string words = "Ритуал " + std::to_string(number) + ". " + card.name + ". " +
                              (selected ? "Вернуть автоматический порядок" : "Поставить первым");
    button->set_tooltip_text(words);
    button->set_accessible_name(words);
    ShopTouch::bind(*button, [pick = _ritual, id, selected] {
      if (pick) pick(selected ? std::string() : id);
    });
    // Beside timed cards, focus belongs to the first move, so a selected ritual takes it only on a
    // ritual-only page.
    if (_only_ritual && selected) _focus = button;
    bottom = std::max(bottom, row_y + RITUAL_H);
  }
  return bottom;
}

// Reached only when there is neither a timed card nor a ritual row. The 232 added to `top` covers
// the filigree, which ends at 206 + 22 = 228.
double Sheet::_empty(Control& page, double top) {
  auto medal = UiKit::medallion("stars", 84);
  TavernPages::at(page, std::move(medal), PAGE_W / 2 - 42, top + 10, 84, 84);
  TavernPages::word(page, "Купите навык в магазине", 0, top + 108, PAGE_W, 48, 32, TavernPages::Cream, TavernPages::C,
                    true);
  TavernPages::word(page,
                    ShopTouch::active() ? "Затем коснитесь навыка здесь, чтобы выбрать его первым."
                                        : "Его можно отметить и правой кнопкой на своей карте.",
                    0, top + 160, PAGE_W, 32, 19, TavernPages::Cream, TavernPages::C);
  TavernPages::at(page, UiKit::filigree(), PAGE_W / 2 - 181, top + 206, 362, 22);
  return top + 232;
}

double Sheet::_notes(Control& page, double top) {
  TavernPages::at(page, UiKit::filigree(), PAGE_W / 2 - 181, top + 14, 362, 22);
  const bool lich = _player.first_move == "necro_lich";
  TavernPages::word(page,
                    lich
                        ? "Спутник тоже занимает место. Нажмите ещё раз, чтобы снять флажок."
                        : "Выбранный навык получает самый ранний старт. Нажмите ещё раз, чтобы снять флажок.",
                    EDGE, top + 46, PAGE_W - 2 * EDGE, 32, 20, UiKit::TAVERN_PAGE_GOLD, TavernPages::C)
      ->set_name("FirstHint");
  const std::string base = "Перезарядка, ритуалы и ульта работают как обычно. Оглушение может задержать ход.";
  engine::Label* detail =
      TavernPages::word(page, base, EDGE, top + 82, PAGE_W - 2 * EDGE, 30, 18, TavernPages::Cream, TavernPages::C);
  detail->set_name(_team_marks ? "OpeningDetail" : "FirstDetail");
  // The base wording stays on the label as metadata, separate from the visible text, so it
  // survives a later change of that text.
  detail->set_meta("base_text", Value(base));
  return top + 116;
}

}  // namespace

void FirstMove::fill(engine::BoxContainer& column, const Participant& player, Pick choose, Pick choose_ritual,
                     Pick share, const std::vector<TournamentSeat>& players, const Words& words) {
  // The temporary lives to the end of this statement, so the references it holds, including
  // defaulted `players` and `words`, stay valid throughout `build`.
  Sheet(column, player, std::move(choose), std::move(choose_ritual), std::move(share), players, words).build();
}

}  // namespace velkor
