/*
 * Lets the player choose which teammate receives their aid in battle, and shows who asks for help
 * and who gives it. sync_support refreshes the support button, then the pin for a doubly aided
 * ally, then the choice plate if it is open. _open_support builds that plate with named, mostly
 * empty parts, and _sync_choices fills them by looking up the same names. A click on a choice goes
 * through _pick_support, which closes the plate and passes the seat id to host. The methods share
 * host, session and the support button.
 */
#include <memory>
#include <string>
#include <vector>

#include "battle/team_sim.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/panel.h"
#include "engine/texture.h"
#include "engine/texture_rect.h"
#include "kit/asset_loader.h"
#include "kit/forge_art.h"
#include "kit/hero_icon.h"
#include "kit/kit_resources.h"
#include "kit/ui_kit.h"
#include "run/aid_gift.h"
#include "run/game_session.h"
#include "run/player_profile.h"
#include "run/team_aid_plan.h"
#include "shop/large_cards.h"
#include "shop/rematch_marks.h"
#include "shop/shop_screen.h"
#include "shop/team_keys.h"

namespace velkor {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::Label;
using engine::Vec2;

namespace {

// The presence of a child with this name is the record of whether the plate is open; no separate
// flag is kept here.
constexpr std::string_view PANEL = "SupportChoices";
constexpr int64_t AUTO = -1;
// Same left edge as the roster button in the rival file. PIN_GAP minus PIN_WIDTH leaves 9 between
// the two: with a span of 370 the roster shrinks to 277 and ends at 1337, and the pin starts at
// 1346.
constexpr double ROSTER_X = 1060;
constexpr double PIN_WIDTH = 84;
constexpr double PIN_GAP = 93;

// The picture is loaded at the first call and kept. A missing or empty image is remembered as null
// too, with no later retry, so _open_support tests the result before drawing.
std::shared_ptr<const engine::Texture> colosseum() {
  static const std::shared_ptr<const engine::Texture> picture = []() -> std::shared_ptr<const engine::Texture> {
    const std::string path = "assets/bg/colosseum130.png";
    const engine::ResourceTree& tree = KitResources::tree();
    if (!tree.exists(path)) return nullptr;
    engine::Image image = tree.load_image(path);
    if (image.is_empty()) return nullptr;
    return engine::Texture::create(std::move(image), {engine::Texture::Filter::linear, true});
  }();
  return picture;
}

bool asks(const Participant& seat, bool requests) {
  return requests && !seat.eliminated && !TeamKeys::disconnected(seat) && TeamKeys::support_request(seat);
}

// The target label of the support button: whom the player's aid goes to.
std::string target_label(const GameSession& game, const Participant& p) {
  const int64_t target = TeamKeys::support(p);
  const TournamentSeat& seat = game.get_participant(target);
  // Comparing seat.id with target catches a lookup that yields some other seat, so a stale id
  // reads as the automatic choice, just like a negative id or an eliminated ally. An ally without
  // connection is still named, with a limit of 12 instead of 18 to make room for the note.
  if (target < 0 || seat.id != target || seat.eliminated) return "Авто";
  const bool gone = TeamKeys::disconnected(seat);
  std::string label = PlayerProfile::display_name(seat, gone ? 12 : 18);
  if (gone) label += "  ·  Нет связи";
  return label;
}

}  // namespace

// Can be called again and again: the caption label is found by name and reused, and the other
// parts are updated in place where possible. With a hidden support button it returns before
// touching anything, an open plate included.
void LargeCards::sync_support() {
  if (host == nullptr || session == nullptr) return;
  Button* button = support;
  if (button == nullptr || !button->is_visible()) return;
  const TournamentSeat& p = session->get_player();
  const bool requests = host->_requests_enabled(p);
  const auto links = host->_support_assignments(p);
  const std::vector<AidGift> gifts = TeamAidPlan::incoming(*session, links);

  std::vector<std::string> asking;
  for (const TournamentSeat& seat : session->participants) {
    if (seat.id == p.id || !TeamKeys::same_team(seat, p) || !asks(seat, requests)) continue;
    asking.push_back(PlayerProfile::display_name(seat));
  }
  const std::string target = target_label(*session, p);
  std::string first;
  // Requests take precedence over gifts: two or more give the plural text, one gives the name,
  // none falls back to the gift summary. If that is empty too, the caption has one line and uses
  // size 22 instead of 19.
  if (asking.size() >= 2) {
    first = "Просят двое";
  } else if (asking.size() == 1) {
    first = "Просит " + asking.front();
  } else {
    first = TeamAidPlan::summary(gifts);
  }
  // A label of its own carries the caption: the button's text keeps to one line.
  auto* caption = dynamic_cast<Label*>(button->find_child("SupportCaption", false));
  if (caption == nullptr) {
    auto made = UiKit::label("", 22, UiKit::GOLD_2, HAlign::center);
    made->set_name("SupportCaption");
    made->set_v_align(engine::VAlign::center);
    made->set_clip_text(true);
    made->set_ellipsis(true);
    // The label covers the button, so it must let the mouse through for clicks to reach it.
    made->set_mouse_filter(MouseFilter::ignore);
    made->set_anchors_and_offsets_preset(LayoutPreset::full_rect, 6);
    caption = button->add_child(std::move(made));
  }
  const std::string text = (first.empty() ? std::string() : first + "\n") + "Помощь  →  " + target;
  button->set_text("");
  button->set_accessible_name(text);
  caption->set_text(text);
  caption->set_font_size(first.empty() ? 22 : 19);
  caption->set_font_color(asking.empty() ? UiKit::GOLD_2 : TEAL);
  std::string tip;
  if (!asking.empty()) {
    tip = "Просьба о помощи от ";
    for (std::size_t i = 0; i < asking.size(); ++i) tip += (i > 0 ? ", " : "") + asking[i];
    tip += "\n";
  }
  for (const AidGift& gift : gifts) tip += PlayerProfile::display_name(gift.giver) + " → вам  ·  " + gift.full + "\n";
  tip += "Помощь → " + target + ". Выбрать союзника прямо здесь.";
  button->set_tooltip_text(tip);

  _paired_aid(p);
  if (find_child(PANEL, false) != nullptr) _sync_choices();
}

// Keeps a single pin beside the roster button for the ally with two helpers. When _rival has put
// the rival button there instead, no child is named Roster and nothing is done.
void LargeCards::_paired_aid(const Participant& p) {
  auto* roster = dynamic_cast<Control*>(find_child("Roster", true));
  if (roster == nullptr) return;
  const DoubleAid pair = RematchMarks::aid(*session, host->_support_assignments(p));
  // _rival takes 86 off 370 for the healing mark, which gives this 284; the two files must agree.
  const double span = find_child("RematchHealing", true) != nullptr ? 284 : 370;
  auto* pin = dynamic_cast<Button*>(find_child("PairedAid", true));
  // A pin for the same ally stays and just gets a fresh hint; a changed or ended pair has it
  // removed below.
  if (pin != nullptr && !pair.empty() && as_int(pin->get_meta("pid"), -1) == pair.pid) {
    pin->set_tooltip_text(pair.hint);
    return;
  }
  if (pin != nullptr) {
    if (Node* holder = pin->parent()) holder->detach_child(*pin);
    pin->queue_free();
  }
  // Placed before the empty check so that the roster gets its full width back once the pair has
  // ended.
  roster->set_size(Vec2(pair.empty() ? span : span - PIN_GAP, roster->size().y));
  if (pair.empty()) return;
  auto made = RematchMarks::aid_button(pair, [this] { _open_support(); });
  // Has to come before the move into _at, which leaves made null.
  if (!_seals) set_detail(*made, pair.caption, "×2 — число помощников. У каждого своё умение поддержки.", "");
  Control* band = roster->parent_control() != nullptr ? roster->parent_control() : this;
  _at(*band, std::move(made), ROSTER_X + span - PIN_WIDTH, 9, PIN_WIDTH, 78);
}

// Works as a toggle: a second call closes the plate. The part names set here, such as Status,
// Helper and Ask, are the ones _sync_choices searches for, so a rename has to be made in both
// methods.
void LargeCards::_open_support() {
  if (find_child(PANEL, false) != nullptr) {
    _close_support();
    return;
  }
  if (host == nullptr || session == nullptr) return;
  const TournamentSeat& p = session->get_player();
  if (host->_pending_server || host->_ready_lock || !TeamKeys::team(p)) return;
  _reset_heading();

  engine::Panel* panel = _plate(*this, 803, 106, 1090, 680, Color::hex(0x211516ff), Color::hex(0xc79a61ff), 18, 2);
  panel->set_name(std::string(PANEL));
  panel->set_mouse_filter(MouseFilter::stop);
  UiKit::trim(*panel);
  if (auto back = colosseum()) {
    engine::TextureRect* art = _img(*panel, back, 8, 8, 1074, 664);
    art->set_stretch(engine::TextureRect::Stretch::keep_aspect_covered);
    art->set_modulate(Color::hex(0xffcb99ff).with_alpha(static_cast<float>(0x62) / 255.0f));
  }
  engine::Panel* plate = _plate(*panel, 8, 8, 1074, 664, Color::hex(0x1c0c0fff).with_alpha(0x84 / 255.0f),
                                Color::transparent(), 10, 0);
  _img(*plate, AssetLoader::mark("aid"), 28, 22, 98, 98);
  _img(*panel, ForgeArt::texture("divider"), 194, 234, 702, 18);

  const TeamBond* bond = TeamSim::bond(p.hero_id);
  _txt(*panel, "Кому помочь в бою?", 162, 39, 660, 52, 40, UiKit::GOLD_2, HAlign::left, true);
  Label* bond_line = _txt(*panel, std::string(bond != nullptr ? bond->name : "") + "    ·    с 1,85 с · перезарядка 7 с",
                          162, 94, 660, 36, 26, TEAL);
  _fit(*bond_line, 26, 21);
  Button* close = _button(*panel, "К картам  ×", 838, 49, 206, 64, [this] { _close_support(); });
  close->set_name("CloseSupport");
  Label* effect =
      _txt(*panel, bond != nullptr ? bond->text : "", 55, 156, 980, 83, 28, UiKit::GOLD_2, HAlign::center);
  effect->set_autowrap(true);
  effect->set_max_lines(2);
  _fit(*effect, 28, 22, 2);

  std::vector<int64_t> seats = {AUTO};
  for (const TournamentSeat& seat : session->participants) {
    if (seat.id != p.id && TeamKeys::same_team(seat, p)) seats.push_back(seat.id);
  }
  int64_t chosen = TeamKeys::support(p);
  // A fallen ally is shown as the automatic choice, in line with target_label, so the tick does
  // not stay on someone who can no longer be helped.
  if (chosen != AUTO && session->get_participant(chosen).eliminated) chosen = AUTO;
  Button* first = nullptr;
  for (std::size_t k = 0; k < seats.size(); ++k) {
    const int64_t pid = seats[k];
    // For AUTO this seat carries no meaning; each later use of it in the loop sits behind a check
    // of pid.
    const TournamentSeat& seat = session->get_participant(pid);
    const bool on = pid == chosen || (pid == AUTO && chosen < 0);
    const Color accent = on ? TEAL : UiKit::LARGE_CARD_GOLD;
    auto made = UiKit::quiet_button("", accent, 263, 20);
    made->set_name("Ally" + std::to_string(k));
    made->set_meta("pid", Value(pid));
    made->set_disabled(pid != AUTO && seat.eliminated);
    const auto normal = on ? UiKit::style_no_pad(Color::hex(0x123d37ff).with_alpha(0xef / 255.0f), accent, 14, 2)
                           : UiKit::style_no_pad(Color::hex(0x2a1c19ff).with_alpha(0xeb / 255.0f), accent, 14, 2);
    made->set_style_box_override("normal", normal);
    made->set_style_box_override("disabled", normal);
    made->set_style_box_override("hover", UiKit::style_no_pad(Color::hex(0x1b4c42ff), TEAL, 14, 3));
    made->pressed.connect(*this, [this, pid] { _pick_support(pid); });
    // Cards 322 wide at a step of 338 start at 45, 383 and 721, the third ending at 1043 inside
    // the plate's 1090. A fourth would end at 1381, so the row holds the automatic choice and two
    // allies.
    Button* choice = _at(*panel, std::move(made), 45 + 338.0 * static_cast<double>(k), 258, 322, 263);
    if (first == nullptr) first = choice;
    if (auto glow = UiKit::glow_texture()) _img(*choice, glow, 15, 5, 292, 185)->set_modulate(accent.with_alpha(0.3f));
    if (pid == AUTO) {
      _img(*choice, ForgeArt::texture("squad"), 99, 16, 124, 124);
    } else {
      auto face = std::make_unique<HeroIcon>();
      face->configure(seat.hero_id, 124, true);
      face->set_mouse_filter(MouseFilter::ignore);
      _at(*choice, std::move(face), 99, 16, 124, 124);
    }
    const std::string name = pid == AUTO ? "Авто" : PlayerProfile::display_name(seat);
    Label* caption = _txt(*choice, name, 12, 146, 298, 40, 29, UiKit::GOLD_2, HAlign::center, true);
    caption->set_name("Name");
    caption->set_clip_text(true);
    caption->set_ellipsis(true);
    _fit(*caption, 29, 20);
    if (on) _txt(*choice, "✓", 270, 6, 44, 44, 35, TEAL, HAlign::center)->set_name("Tick");
    _txt(*choice, "", 8, 190, 306, 32, 23, UiKit::LARGE_CARD_MUTED, HAlign::center)->set_name("Status");
    _txt(*choice, "", 8, 224, 306, 30, 20, TEAL, HAlign::center)->set_name("Helper");
    choice->set_tooltip_text(name + "   ·   " +
                             (pid == AUTO ? std::string("Выбор по здоровью, щитам и контролю.") : seat.hero_name));
    // Runs after the portrait and labels have been added, so that they pass the mouse on to the
    // card, whose own filter is left alone.
    choice->visit([choice](Node& node) {
      if (auto* c = dynamic_cast<Control*>(&node); c != nullptr && c != choice) c->set_mouse_filter(MouseFilter::ignore);
      return true;
    });
  }

  if (host->_requests_enabled(p)) {
    Button* ask =
        _at(*panel, UiKit::button("Попросить помощь", UiKit::LARGE_CARD_GOLD, 71, 23), 318, 550, 454, 71);
    UiKit::enamel(ask, "green");
    ask->set_name("Ask");
    ask->pressed.connect(*this, [this] { host->_on_support_request(); });
    _txt(*panel, "", 45, 625, 1000, 30, 20, TEAL, HAlign::center)->set_name("PairedCount");
    for (int i = 0; i < 2; ++i) {
      engine::Panel* gift = _plate(*panel, i == 0 ? 36 : 786, 539, 268, 87,
                                   Color::hex(0x11262fff).with_alpha(0xee / 255.0f), Color::hex(0x47877fff), 13, 2);
      gift->set_name("Gift" + std::to_string(i));
      gift->set_mouse_filter(MouseFilter::stop);
      gift->hide();
      _txt(*gift, "", 84, 8, 176, 32, 22, UiKit::GOLD_2)->set_name("Giver");
      _txt(*gift, "", 84, 44, 176, 34, 23, TEAL)->set_name("Effect");
    }
  } else {
    _txt(*panel, "Если союзник падёт, помощь перейдёт к другому.", 45, 560, 1000, 40, 25,
         UiKit::LARGE_CARD_MUTED, HAlign::center)
        ->set_name("FallenNote");
  }
  sync_support();
  // sync_support fills the plate itself but returns early when the support button is hidden. This
  // call covers that case, and a repeated fill gives the same result.
  if (find_child(PANEL, false) != nullptr) _sync_choices();
  if (first != nullptr) first->grab_focus();
}

// Checks the locks again because they may have been set after the plate was opened. The plate
// closes before host is told, and pid arrives by value, so it does not depend on the card that was
// clicked.
void LargeCards::_pick_support(int64_t pid) {
  if (host == nullptr || host->_pending_server || host->_ready_lock) return;
  _close_support();
  host->_on_support(pid);
}

void LargeCards::_close_support() {
  if (Node* panel = find_child(PANEL, false)) {
    // Detaching first makes the name lookup report the plate as closed at once, whenever the
    // deletion itself takes place.
    detach_child(*panel);
    panel->queue_free();
  }
  if (support != nullptr && support->is_visible_in_tree()) support->grab_focus();
}

// Updates the open plate without rebuilding it. A part that is not found is skipped, since the
// request button, the count and the gift cards exist only if requests were enabled when the plate
// was built.
void LargeCards::_sync_choices() {
  auto* panel = dynamic_cast<Control*>(find_child(PANEL, false));
  if (panel == nullptr || host == nullptr || session == nullptr) return;
  const TournamentSeat& p = session->get_player();
  const bool locked = host->_pending_server || host->_ready_lock;
  const bool requests = host->_requests_enabled(p);
  const auto links = host->_support_assignments(p);
  const DoubleAid pair = RematchMarks::aid(*session, links);
  const std::vector<AidGift> gifts = TeamAidPlan::incoming(*session, links);

  for (int k = 0; k < panel->child_count(); ++k) {
    auto* choice = dynamic_cast<Button*>(panel->child(k));
    if (choice == nullptr || !choice->has_meta("pid")) continue;
    const int64_t pid = as_int(choice->get_meta("pid"), AUTO);
    const TournamentSeat& seat = session->get_participant(pid);
    const bool mate = pid != AUTO;
    choice->set_disabled(locked || (mate && seat.eliminated));
    Node* badge = choice->find_child("DoubleAid", false);
    const std::string plain = mate ? PlayerProfile::display_name(seat) + "   ·   " + seat.hero_name
                                   : std::string("Авто   ·   Выбор по здоровью, щитам и контролю.");
    // The badge is added once and removed when the pair ends or moves to another ally; the plain
    // tooltip is put back at that moment.
    if (!pair.empty() && pid == pair.pid) {
      if (badge == nullptr) RematchMarks::badge(*choice, Vec2(36, 46), pair, 64);
      choice->set_tooltip_text(pair.hint);
    } else if (badge != nullptr) {
      choice->detach_child(*badge);
      badge->queue_free();
      choice->set_tooltip_text(plain);
    }
    const bool seat_asks = mate && asks(seat, requests);
    if (auto* status = dynamic_cast<Label*>(choice->find_child("Status", false))) {
      std::string text = !mate ? "Герой выберет сам" : seat.hero_name;
      // The gravest state wins: eliminated, then no connection, then a request, with the hero's
      // name as the default.
      if (mate && seat.eliminated) {
        text = "Выбыл";
      } else if (mate && TeamKeys::disconnected(seat)) {
        text = "Нет связи";
      } else if (seat_asks) {
        text = "Просит помощи";
      }
      status->set_text(text);
      status->set_font_color(seat_asks ? UiKit::LARGE_CARD_GOLD : UiKit::LARGE_CARD_MUTED);
    }
    if (auto* helper = dynamic_cast<Label*>(choice->find_child("Helper", false))) {
      std::string text;
      if (!mate) {
        text = "По здоровью, щитам и контролю";
      } else if (!pair.empty() && pid == pair.pid) {
        text = "Два помощника";
      } else {
        // links maps each giver to a target, and the first link found for this ally decides the
        // text. If the player is 1 and the links are 1 to 3 and 3 to 1, card 3 shows the player's
        // choice as mutual; without the second link the mutual part is dropped.
        for (const auto& [giver, target] : links) {
          if (target != pid) continue;
          if (giver == p.id) {
            const auto back = links.find(pid);
            text = back != links.end() && back->second == p.id ? "Ваш выбор  ·  Взаимно" : "Ваш выбор";
          } else {
            text = "Помогает " + PlayerProfile::display_name(session->get_participant(giver), 17);
          }
          break;
        }
      }
      helper->set_text(text);
      _fit(*helper, 20, 16);
    }
  }

  if (auto* ask = dynamic_cast<Button*>(panel->find_child("Ask", false))) {
    ask->set_disabled(locked);
    ask->set_text(TeamKeys::support_request(p) ? "Отменить просьбу" : "Попросить помощь");
  }
  if (auto* count = dynamic_cast<Label*>(panel->find_child("PairedCount", false))) {
    if (gifts.empty()) {
      count->set_text(pair.empty() ? std::string() : pair.caption);
    } else {
      count->set_text(gifts.size() == 1 ? "Вас выбрал союзник" : "Вас выбрали оба союзника");
    }
  }
  for (int i = 0; i < 2; ++i) {
    auto* card = dynamic_cast<Control*>(panel->find_child("Gift" + std::to_string(i), false));
    if (card == nullptr) continue;
    const bool shown = static_cast<int>(gifts.size()) > i;
    card->set_visible(shown);
    if (!shown) continue;
    const AidGift& gift = gifts[static_cast<std::size_t>(i)];
    auto* face = dynamic_cast<HeroIcon*>(card->find_child("Face", false));
    // The portrait is rebuilt only when the giver's hero differs from the one noted in the hero
    // tag. The old one is detached first, so the name Face stands for one child.
    if (face == nullptr || face->get_meta("hero") != Value(gift.giver.hero_id)) {
      if (face != nullptr) {
        card->detach_child(*face);
        face->queue_free();
      }
      auto made = std::make_unique<HeroIcon>();
      made->set_name("Face");
      made->configure(gift.giver.hero_id, 66, true);
      made->set_meta("hero", Value(gift.giver.hero_id));
      made->set_mouse_filter(MouseFilter::ignore);
      _at(*card, std::move(made), 10, 10, 66, 66);
    }
    const std::string name = PlayerProfile::display_name(gift.giver);
    if (auto* giver = dynamic_cast<Label*>(card->find_child("Giver", false))) {
      giver->set_text(PlayerProfile::display_name(gift.giver, 13));
      _fit(*giver, 22, 16);
    }
    if (auto* effect = dynamic_cast<Label*>(card->find_child("Effect", false))) {
      effect->set_text(gift.short_text);
      _fit(*effect, 23, 16);
    }
    card->set_tooltip_text(name + "  →  вам\n" + gift.full);
  }
}

}  // namespace velkor
