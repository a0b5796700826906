/*
 * Adds the spoken lines and rival marks around a duel: an exchange before it, marks beside the
 * hero panels, and a speech bubble and trophy plate after it. prepare() must run first, because it
 * stores the leader, the challenge target, the player's side and the marked and crowned flags that
 * the other methods read. intro() then turns the dialogue or a mark into a line of text. finish()
 * hides the marks, asks outcome() for an event name, finds a line for it, stores that line in the
 * session and builds the plates. It acts once, guarded by shown.
 */
#include "screens/duel_moments.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_engine.h"
#include "core/value_hash.h"
#include "engine/box_container.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/text_layout.h"
#include "engine/timer.h"
#include "engine/tween.h"
#include "kit/audio_fx.h"
#include "kit/duel_rival_marks.h"
#include "kit/hero_icon.h"
#include "kit/ui_kit.h"
#include "run/duel_rival.h"
#include "run/game_session.h"
#include "run/player_profile.h"
#include "screens/duel_arena.h"
#include "screens/hero_link.h"
#include "screens/last_duel_line.h"
#include "screens/sparks.h"

namespace velkor {

using engine::Color;
using engine::Control;
using engine::Vec2;

// banter_index() counts modulo 6, the number of entries here; a longer or shorter table needs that
// number changed too.
const std::array<DuelMoments::Exchange, 6> DuelMoments::BANTER = {{
    {"Маны хватит до конца боя?", "Мне хватит одного заклинания."},
    {"Какие карты ты сегодня припас?", "Те, что тебя удивят."},
    {"Есть план или будешь импровизировать?", "План простой: победить."},
    {"Помнишь, что на кону жизни?", "Помню. Твои."},
    {"Опять ты? Мы ведь уже встречались.", "И встретимся ещё не раз."},
    {"Готов к моему первому ходу?", "Я его давно разгадал."},
}};
const DuelMoments::Exchange DuelMoments::CHALLENGE_BY_PLAYER = {"Вызов принят?", "Я уже праздную победу."};
const DuelMoments::Exchange DuelMoments::CHALLENGE_BY_OPPONENT = {"Бросаешь мне вызов?", "Я уже праздную победу."};
// The names must match the events returned by outcome(); an event not listed here gets its line
// from HeroLink. Each entry needs two lines, since the variant is clamped to 0 or 1.
const std::array<std::pair<std::string_view, std::array<std::string_view, 2>>, 5> DuelMoments::SPECIAL = {{
    {"revive", {"Рано меня хоронить!", "Смерть подождёт!"}},
    {"sweep", {"Даже размяться не успел!", "Вот это было быстро!"}},
    {"leader", {"Корона теперь моя!", "Был лидер — и нет лидера!"}},
    {"marked", {"Личные счёты сведены!", "Вызов принят — и выигран!"}},
    {"both", {"И вызов, и корона — мои!", "Два трофея за один бой!"}},
}};

namespace {

constexpr double BUBBLE_TOP = 186.0;
constexpr double BUBBLE_HEIGHT = 136.0;
// The lower, flatter layout is used when the arena has ultimates to show. The bubble then covers y
// 254 to 362 instead of 186 to 322.
constexpr double LOW_TOP = 254.0;
constexpr double LOW_HEIGHT = 108.0;

// A seat without the flag counts as not technical. For a technical player prepare() picks no
// dialogue and finish() shows neither bubble nor trophy.
bool technical(const Participant& seat) { return get_bool(seat.extra, "technical", false); }

std::string in_quotes(std::string_view text) { return "«" + std::string(text) + "»"; }

std::shared_ptr<engine::FlatBox> plate_style() {
  auto style = UiKit::style_no_pad(DuelMoments::DARK, UiKit::MOMENT_GOLD, 18, 2);
  return UiKit::with_shadow(style, Color(0, 0, 0, 0.52f), 10);
}

// The bubble's tail, pointing down at the hero from (w / 2, height − 1).
class BubbleTail : public Control {
 public:
  BubbleTail() : Control("Tail") { set_mouse_filter(MouseFilter::ignore); }
  void draw(engine::Canvas& canvas) override {
    const std::array<Vec2, 3> outer = {Vec2{-19, -1}, Vec2{0, 21}, Vec2{19, -1}};
    // The inner triangle starts 2 pixels higher than the outer one, so it paints over the plate's
    // lower border and the bubble opens into its tail.
    const std::array<Vec2, 3> inner = {Vec2{-17, -3}, Vec2{0, 18}, Vec2{17, -3}};
    canvas.draw_polygon(outer, UiKit::MOMENT_GOLD);
    canvas.draw_polygon(inner, DuelMoments::DARK);
  }
};

}  // namespace

// Round 1 has banter whoever the opponent is. Later, against opponent 5, round 4 gives 9 % 3 = 0
// and talks, while round 5 gives 10 % 3 = 1 and stays silent.
bool DuelMoments::banter_round(int round, int64_t opponent) { return round == 1 || (round + opponent) % 3 == 0; }

int DuelMoments::banter_index(int round, int64_t opponent, std::string_view hero) {
  // A fixed 32-bit hash of the hero id, the same on every platform.
  const int64_t h = ValueHash::of({hero});
  const int64_t sum = (static_cast<int64_t>(round) + opponent) % 6 + h % 6;
  // The remainder in C++ keeps the sign of the dividend, so 6 is added before the second one: a
  // sum of −4 gives index 2. For round 4, opponent 5 and a hash remainder of 4, the sum is 3 + 4 =
  // 7 and the index 1.
  return static_cast<int>(((sum % 6) + 6) % 6);
}

void DuelMoments::prepare(GameSession& game, DuelArena& arena) {
  leader = DuelRival::leader_id(game);
  target = DuelRival::challenge_id(game);
  mine = arena.viewer_side();
  // Needs leader and target from above, and comes before the test of mine so that someone who
  // merely watches sees the marks too.
  _place_racks(arena);
  // The handler refers to this object and to the arena, so both must be alive whenever resized
  // fires. Racks are rebuilt rather than moved, because their place is worked out from the hero
  // panel when they are made.
  arena.resized.connect(arena, [this, &arena] {
    for (auto& rack : _racks) {
      if (rack) rack->queue_free();
    }
    _place_racks(arena);
  });
  if (mine < 0) return;
  // Drops the line stored by an earlier duel, so it cannot pass for this one's if finish() stores
  // none.
  game.remove_named(LastDuelLine::NAME);
  const BattleEngine* engine = arena.engine();
  // The index 1 - mine below needs both sides to exist.
  if (engine == nullptr || engine->sides.size() < 2) return;
  const int64_t opponent = engine->sides[1 - mine].participant_id;
  marked = opponent == target;
  crowned = opponent == leader;
  // Comes after marked and crowned are set, because the trophy plate depends on them even when
  // quips are turned off.
  if (!AudioFX::quips_enabled() || technical(game.get_player())) return;
  // A personal challenge takes precedence over banter and is not subject to banter_round().
  if (marked) {
    const Exchange& exchange = mine == 0 ? CHALLENGE_BY_PLAYER : CHALLENGE_BY_OPPONENT;
    dialogue = {std::string(exchange.first), std::string(exchange.second)};
    return;
  }
  if (!banter_round(game.round, opponent)) return;
  const Exchange& exchange = BANTER[banter_index(game.round, opponent, engine->sides[0].hero_id)];
  dialogue = {std::string(exchange.first), std::string(exchange.second)};
}

void DuelMoments::_place_racks(DuelArena& arena) {
  const BattleEngine* engine = arena.engine();
  if (engine == nullptr) return;
  for (int side = 0; side < 2 && side < static_cast<int>(engine->sides.size()); ++side) {
    // Cleared first, so a side without a mark does not keep a pointer to a rack already queued for
    // deletion.
    _racks[side] = nullptr;
    const int64_t pid = engine->sides[side].participant_id;
    if (pid != leader && pid != target) continue;
    auto rack = UiKit::vbox(static_cast<int>(MARKER_GAP));
    rack->set_name(side == 0 ? "MarksLeft" : "MarksRight");
    rack->set_mouse_filter(Control::MouseFilter::ignore);
    // The leader's mark goes on top when one opponent carries both.
    if (pid == leader) rack->add_child(DuelRivalMarks::marker(true, MARKER));
    if (pid == target) rack->add_child(DuelRivalMarks::marker(false, MARKER));
    const engine::Rect2 panel = arena._hero_panel_rect(side);
    // The racks stand on the outer sides: a left panel at x 100 puts its rack at 49, and a right
    // panel at 1500 with width 300 puts its rack at 1807.
    const double x = side == 0 ? panel.position.x - 51.0 : panel.position.x + panel.size.x + 7.0;
    rack->set_position({x, panel.position.y});
    rack->set_size({MARKER, 2 * MARKER + MARKER_GAP});
    // A resize after finish() rebuilds the racks, and this keeps them hidden.
    rack->set_visible(!shown);
    _racks[side] = arena.add_child(std::move(rack));
  }
}

void DuelMoments::intro(Control& info, int64_t pid, bool reverse) const {
  std::string text;
  int px = 20;
  // A chosen exchange replaces the titles for both heroes. Without one, the leader title comes
  // before the challenge title, so an opponent who is both is announced as the leader.
  if (dialogue.size() == 2) {
    text = in_quotes(dialogue[reverse ? 1 : 0]);
  } else if (pid == leader && pid >= 0) {
    text = "Лидер";
    px = 17;
  } else if (pid == target && pid >= 0) {
    text = "Личный вызов";
    px = 17;
  }
  if (text.empty()) return;
  auto label = UiKit::label(text, px, UiKit::MOMENT_GOLD);
  label->set_name("MomentLine");
  label->set_h_align(reverse ? engine::HAlign::right : engine::HAlign::left);
  info.add_child(std::move(label));
}

std::string DuelMoments::outcome(const SideSummary& side, bool won, int turn, std::string_view reason) const {
  HeroLink* link = _heroes;
  // Without a HeroLink the event is plain "win" or "loss".
  auto ordinary = [&](bool victory) { return link != nullptr ? link->result_event(side, victory, turn) : std::string(victory ? "win" : "loss"); };
  // Losses and ties leave here, so the special events below need a clear win.
  if (!won || reason == "tie") return ordinary(won);
  // The order sets the priority: a rival mark outranks a revival, and a revival outranks a sweep,
  // even when the hero ends at full health.
  if (marked) return crowned ? "both" : "marked";
  if (crowned) return "leader";
  for (const SourceTally& source : side.sources) {
    if (source.key == "_revive" && source.healing > 0.0) return "revive";
  }
  // With 1000 maximum health, 800 left counts as a sweep and 799 does not; a win by anything but
  // death never does.
  if (reason == "death" && side.hero_hp >= 0.8 * side.hero_max_hp) return "sweep";
  return ordinary(true);
}

void DuelMoments::finish(Control& parent, GameSession& game, DuelArena& arena, const BattleSummary& report,
                         bool online) {
  if (shown) return;
  shown = true;
  // Hidden before the next test, so the marks also disappear for someone who merely watches.
  for (auto& rack : _racks) {
    if (rack) rack->set_visible(false);
  }
  if (mine < 0 || mine >= static_cast<int>(report.sides.size()) || technical(game.get_player())) return;
  const SideSummary& side = report.sides[mine];
  const bool won = report.winner_side == mine;
  const bool below = !arena.ultimates().empty();
  const bool trophy = won && (marked || crowned);
  // Shown before the quip test, so the trophy appears even with quips turned off or no HeroLink.
  if (trophy) _trophy(parent, below, online);
  HeroLink* link = _heroes;
  if (!AudioFX::quips_enabled() || link == nullptr) return;
  const std::string event = outcome(side, won, game.round, report.reason);
  const int variant = link->next_variant(side.hero_id, event, game.round);
  std::string text;
  bool special = false;
  for (const auto& [name, lines] : SPECIAL) {
    if (name != event) continue;
    special = true;
    // A variant of 3 picks the second line here, while HeroLink gets its variant unclamped below.
    text = std::string(lines[std::clamp(variant, 0, 1)]);
  }
  if (!special) text = link->line(side.hero_id, event, variant);
  // Without a line nothing is stored and no bubble is built.
  if (text.empty()) return;
  game.set_named(LastDuelLine::NAME, LastDuelLine{game.round, won, side.hero_id, text, event}.to_value());
  Control* bubble = _bubble(parent, game, arena, text, below, trophy, online);
  // The accent waits on a timer of the bubble's own: gone with the bubble.
  auto timer = std::make_unique<engine::Timer>("QuipTimer");
  timer->set_one_shot(true);
  engine::Timer* quip = bubble->add_child(std::move(timer));
  quip->timeout.connect(*bubble, [&parent] {
    // The page may have been hidden or covered during the delay, so the sound is decided when the
    // timer fires: it stays silent if the page is not visible or a comparison or replay is open
    // beside it.
    if (!parent.is_visible_in_tree()) return;
    const engine::Node* host = parent.parent();
    if (host != nullptr && (host->find_child("DuelCompare", false) != nullptr ||
                            host->find_child("FinishReplay", false) != nullptr)) {
      return;
    }
    AudioFX::play_accent("quip");
  });
  quip->start(QUIP_DELAY);
}

Control* DuelMoments::_bubble(Control& parent, const GameSession& game, DuelArena& arena, const std::string& text,
                              bool below, bool trophy, bool online) {
  const double width = online ? 532.0 : 618.0;
  const double height = below ? LOW_HEIGHT : BUBBLE_HEIGHT;
  const double top = below ? LOW_TOP : BUBBLE_TOP;
  // The hero's place is known in arena coordinates, but the bubble becomes a child of parent, so
  // the point goes through global space. Only its x is used.
  const Vec2 feet = parent.to_local(arena.to_global(arena._side_center(mine)));
  // For the 618-pixel bubble these limits leave at least 43 pixels to either edge of a page 1920
  // wide.
  double centre = std::clamp(feet.x, 352.0, 1568.0);
  // Makes room for the trophy on the other half: on side 0 the bubble ends at 812 + 309 = 1121 at
  // most, and the trophy starts at 1168.
  if (trophy) centre = mine == 0 ? std::min(centre, 812.0) : std::max(centre, 1108.0);
  // Replaces the limits above for the 532-pixel online bubble. On side 0 it ends at 966 at most,
  // before the online trophy at 1014; on side 1 its place is fixed.
  if (online) centre = mine == 0 ? std::clamp(centre, 562.0, 700.0) : 1238.0;

  auto plate = std::make_unique<engine::PanelContainer>("HeroSpeech");
  plate->set_style_box_override("panel", plate_style());
  plate->set_mouse_filter(Control::MouseFilter::ignore);
  plate->set_position({centre - width / 2.0, top});
  plate->set_size({width, height});
  Control* bubble = parent.add_child(std::move(plate));

  auto content = std::make_unique<Control>("Content");
  content->set_mouse_filter(Control::MouseFilter::ignore);
  Control* inside = bubble->add_child(std::move(content));
  auto tail = std::make_unique<BubbleTail>();
  // The tail sits at the middle of the bubble, so when centre was limited it moves along instead
  // of staying above the hero.
  tail->set_position({width / 2.0, height - 1.0});
  inside->add_child(std::move(tail));
  const TournamentSeat& seat = game.get_player();
  auto icon = std::make_unique<HeroIcon>();
  icon->configure(seat.hero_id, 88, true);
  icon->set_position({20.0, (height - 88.0) / 2.0});
  icon->set_size({88.0, 88.0});
  inside->add_child(std::move(icon));
  // Leaves 130 pixels on the left for the icon and 20 on the right: 468 for the wide bubble, 382
  // online.
  const double text_width = width - 150.0;
  auto name = UiKit::label(PlayerProfile::display_name(seat), 22, UiKit::MOMENT_GOLD);
  name->set_position({130.0, below ? 5.0 : 12.0});
  name->set_size({text_width, 28.0});
  name->set_clip_text(true);
  inside->add_child(std::move(name));

  const double area = below ? 66.0 : 80.0;
  auto line = UiKit::label("", LINE_LARGEST_PX, UiKit::TEXT);
  line->set_name("Line");
  line->set_position({130.0, below ? 35.0 : 44.0});
  line->set_size({text_width, area});
  line->set_v_align(engine::VAlign::center);
  line->set_line_spacing(0.0);
  const std::string said = in_quotes(text);
  HeroLink* link = _heroes;
  const std::shared_ptr<const engine::Font> font = line->theme_font();
  int px = LINE_LARGEST_PX;
  std::string split = said;
  if (link != nullptr && font) {
    // The largest size whose wrap exists and, when it takes two lines, fits the area.
    px = engine::TextLayout::largest_fitting(LINE_LARGEST_PX, LINE_SMALLEST_PX, [&](int size) {
      split = link->wrap(*font, said, text_width, size);
      if (split.empty()) return false;
      return split.find('\n') == std::string::npos || 2.0 * font->metrics(size).height <= area;
    });
  }
  // If no size could be wrapped, the whole quoted text is set unwrapped.
  line->set_text(split.empty() ? said : split);
  line->set_font_size(px);
  inside->add_child(std::move(line));
  // The bubble already stands in its final place, so without the animation nothing more is needed;
  // with it, the bubble drops in from 12 pixels higher.
  if (!below && !AudioFX::reduced_effects()) {
    bubble->set_position({centre - width / 2.0, top - 12.0});
    auto slide = bubble->create_tween();
    slide->tween_property(*bubble, &Control::position, &Control::set_position, Vec2{centre - width / 2.0, top}, 0.22)
        .set_trans(engine::Transition::cubic)
        .set_ease(engine::Ease::out);
  }
  return bubble;
}

void DuelMoments::_trophy(Control& parent, bool below, bool online) {
  // The trophy takes the half opposite the player's hero, where the speech bubble is not.
  const double left = mine == 0 ? (online ? 1014.0 : 1168.0) : (online ? 295.0 : 264.0);
  const double top = below ? LOW_TOP : 200.0;
  auto plate = std::make_unique<engine::PanelContainer>("TrophyPlate");
  plate->set_style_box_override("panel", plate_style());
  plate->set_mouse_filter(Control::MouseFilter::ignore);
  plate->set_position({left, top});
  plate->set_size({488.0, 108.0});
  auto row = UiKit::hbox(12);
  row->set_alignment(engine::BoxContainer::Alignment::center);
  if (crowned) row->add_child(DuelRivalMarks::marker(true, 58));
  auto titles = UiKit::vbox(2);
  // Beating the leader takes the main title; a challenge won in the same duel moves to the smaller
  // second line.
  titles->add_child(UiKit::label(crowned ? "Лидер повержен" : "Вызов выигран", 26, UiKit::MOMENT_GOLD));
  if (marked && crowned) titles->add_child(UiKit::label("Победа в личном вызове", 18, UiKit::MOMENT_GOLD));
  row->add_child(std::move(titles));
  if (marked) row->add_child(DuelRivalMarks::marker(false, 48));
  plate->add_child(std::move(row));
  Control* shown_plate = parent.add_child(std::move(plate));
  if (below || AudioFX::reduced_effects()) return;
  // Half of 488 by 108, so the plate grows from its centre; the sparks below start from the same
  // point.
  shown_plate->set_pivot({244.0, 54.0});
  shown_plate->set_scale({0.62, 0.62});
  auto pop = shown_plate->create_tween();
  pop->tween_property(*shown_plate, &Control::scale, &Control::set_scale, Vec2{1.0, 1.0}, 0.36)
      .set_trans(engine::Transition::back)
      .set_ease(engine::Ease::out);
  auto sparks = std::make_unique<Sparks>();
  sparks->set_position({left + 244.0, top + 54.0});
  parent.add_child(std::move(sparks));
}

}  // namespace velkor
