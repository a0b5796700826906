/*
 * Builds the toast from a panel, an icon, the fitted phrase and sometimes a byline, then leaves
 * its life to one tween. Both show_line overloads end in the one taking a Value, which calls
 * dismiss before it adds the new toast. result decides what is said after a duel: it reads the
 * arena's record through field and arena_line, and turns to result_event and next_variant when
 * that record does not match. The phrase passes through fit_phrase, which tries sizes with _wrap.
 */
#include "screens/hero_speech.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>
#include <utility>

#include "catalog/game_database.h"
#include "engine/flat_box.h"
#include "engine/label.h"
#include "engine/panel.h"
#include "engine/scene_tree.h"
#include "engine/text_layout.h"
#include "engine/tween.h"
#include "kit/audio_fx.h"
#include "kit/hero_icon.h"
#include "kit/profile_label.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "screens/hero_quips.h"

namespace velkor {

using engine::Color;
using engine::Vec2;

std::map<std::string, int, std::less<>> HeroSpeech::_last;

namespace {

// Opaque: a line stands over other text (the shop's help line under its
// fight button), which must not show through it.
constexpr Color FILL = Color::hex(0x0b1526ff);

Color hero_color(std::string_view hero_id) {
  // A catalog colour that cannot be read as one gives gold instead.
  return Color::from_html(GameDatabase::hero(hero_id).color).value_or(UiKit::GOLD);
}

// The toast's frame: a dark fill, a border in the ink, wider on the left, a
// soft shadow.
std::shared_ptr<engine::FlatBox> frame_box(Color ink) {
  auto box = UiKit::with_shadow(UiKit::style_no_pad(FILL, ink, 14, 1), Color(0, 0, 0, 0.45f), 8);
  box->set_border_width(engine::Side::left, 4);
  return box;
}

// The record the byline names: the seat itself when it has a name, else the
// hero's catalog name.
std::shared_ptr<const Value> speaker_row(const Value& player, std::string_view hero_id) {
  // Either way the row is a copy under shared ownership, so the byline does not depend on how long
  // the caller's record lives.
  if (player.is_object() && player.contains("name")) return std::make_shared<const Value>(player);
  Value row = make_dict();
  row["hero_name"] = GameDatabase::hero(hero_id).name;
  return std::make_shared<const Value>(std::move(row));
}

struct Fitted {
  std::string text;
  int px = HeroSpeech::SMALLEST_PX;
  bool fallback = false;  // nothing fitted: the whole phrase on one line
};

Fitted fit_phrase(const engine::Font& font, const std::string& phrase, double width) {
  std::string wrapped;
  // Besides answering whether a size fits, this leaves the wrapped text in `wrapped`. The text
  // returned is therefore that of the last size tried, and it matches `px` only if the search ends
  // on the size it returns.
  const auto wraps = [&](int size) {
    wrapped = HeroSpeech::_wrap(font, phrase, width, size);
    return !wrapped.empty();
  };
  const int px = engine::TextLayout::largest_fitting(HeroSpeech::LARGEST_PX, HeroSpeech::SMALLEST_PX, wraps);
  // An empty result can only mean failure here, because the phrase carries its guillemets and is
  // never empty itself.
  if (wrapped.empty()) return {phrase, HeroSpeech::SMALLEST_PX, true};
  return {std::move(wrapped), px, false};
}

// A key of a record read without throwing: absent or of another type is no value.
template <typename T>
std::optional<T> field(const Value& record, std::string_view key) {
  if (!record.is_object()) return std::nullopt;
  const auto found = record.find(key);
  if (found == record.end()) return std::nullopt;
  if constexpr (std::is_same_v<T, bool>) {
    if (found->is_boolean()) return found->template get<bool>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (found->is_string()) return found->template get<std::string>();
  } else {
    if (found->is_number_integer()) return found->template get<T>();
    // A whole float passes as an integer: 7.0 reads as 7, while 7.5, infinity and sizes of 1e9 or
    // more give no value. The tests stand before the cast because casting a double that the
    // integer type cannot hold is undefined.
    if (found->is_number_float()) {
      const double real = found->template get<double>();
      if (std::isfinite(real) && std::floor(real) == real && std::abs(real) < 1e9) return static_cast<T>(real);
    }
  }
  return std::nullopt;
}

// The arena's end line, when it was said about this very duel of the seat.
std::optional<std::string> arena_line(const Value& said, const GameSession& game, const Participant& seat,
                                      bool victory) {
  // An empty optional differs from every value, so a record without a round, hero or result is
  // refused by the same comparisons as one about another duel. The empty record that result uses
  // as its default ends here too.
  if (field<int64_t>(said, "round") != static_cast<int64_t>(game.round)) return std::nullopt;
  if (field<std::string>(said, "hero") != seat.hero_id || field<bool>(said, "won") != victory) return std::nullopt;
  auto text = field<std::string>(said, "text");
  if (!text || text->empty()) return std::nullopt;
  return text;
}

void set_alpha(engine::CanvasItem& item, double alpha) {
  Color shade = item.modulate();
  shade.a = static_cast<float>(alpha);
  item.set_modulate(shade);
}

// Fade in, hold, fade out, free; all bound to the toast, so a toast removed
// early takes its fades with it. Reduced effects skip both fades.
void schedule_life(engine::Control& toast, double duration) {
  const auto tween = toast.create_tween();
  engine::Control* target = &toast;
  const auto alpha = [target](double a) { set_alpha(*target, a); };
  if (!AudioFX::reduced_effects()) {
    // Made transparent right away, so that the toast is not seen at full strength before the
    // tween's first step.
    set_alpha(toast, 0.0);
    tween->tween_method<double>(toast, alpha, 0.0, 1.0, HeroSpeech::FADE_IN);
  }
  // The duration is the hold alone. With fades, the default 3.0 seconds take 0.13 + 3.0 + 0.25 =
  // 3.38 seconds in all.
  tween->tween_interval(duration);
  if (!AudioFX::reduced_effects()) tween->tween_method<double>(toast, alpha, 1.0, 0.0, HeroSpeech::FADE_OUT);
  // A toast already taken out by dismiss() is freed by it.
  tween->tween_callback(toast, [target] {
    if (target->parent() != nullptr) target->queue_free();
  });
}

}  // namespace

engine::Control* HeroSpeech::show_line(engine::Control& parent, const Participant& player, std::string_view event,
                                       int variant, engine::Rect2 area, double duration, bool play,
                                       std::string_view custom) {
  return show_line(parent, player.to_value(), event, variant, area, duration, play, custom);
}

engine::Control* HeroSpeech::show_line(engine::Control& parent, const Value& player, std::string_view event,
                                       int variant, engine::Rect2 area, double duration, bool play,
                                       std::string_view custom) {
  // This has to stay ahead of the early returns, which would otherwise leave the old toast up, and
  // ahead of add_child, which would otherwise put two children under the name TAG.
  dismiss(parent);
  if (!AudioFX::quips_enabled()) return nullptr;
  const std::string hero_id =
      player.is_object() && player.contains("hero_id") && player["hero_id"].is_string()
          ? player["hero_id"].get<std::string>()
          : std::string();
  const std::string text = custom.empty() ? HeroQuips::line(hero_id, event, variant) : std::string(custom);
  if (text.empty()) return nullptr;

  const Color ink = UiKit::lightened(hero_color(hero_id), INK_LIGHTEN);
  const double w = area.size.x;
  const double h = area.size.y;
  auto* toast = parent.add_child(std::make_unique<engine::Panel>(std::string(TAG)));
  toast->set_position(area.position);
  toast->set_size(area.size);
  toast->set_mouse_filter(engine::Control::MouseFilter::ignore);
  toast->set_style_box_override("panel", frame_box(ink));

  // With a height of 72 the icon is 54 across, the text column starts at 78 and is w − 90 wide;
  // with a height of 60 the icon shrinks to 44. Gaps of 12 stand before the icon, after it and at
  // the right edge.
  const double diameter = std::min(ICON_MAX, h - 16.0);
  auto* icon = toast->add_child(std::make_unique<HeroIcon>());
  icon->set_name("HeroIcon");
  icon->configure(hero_id, diameter);
  icon->set_position({12.0, (h - diameter) / 2.0});
  icon->set_size({diameter, diameter});
  const double column_x = 24.0 + diameter;
  const double column_w = w - column_x - 12.0;

  // Added with no text at first: the fit needs this label's font, and both the text and the size
  // come out of the fit.
  auto* line = toast->add_child(UiKit::label("", LARGEST_PX, UiKit::GOLD_2));
  line->set_name("Line");
  line->set_line_spacing(0);
  line->set_mouse_filter(engine::Control::MouseFilter::ignore);
  const std::string phrase = std::string("«").append(text).append("»");
  const auto font = line->theme_font();
  // Without a font nothing can be measured, so the phrase takes the same way as one that fits
  // nowhere: a single line at the smallest size, clipped.
  const Fitted fitted = font ? fit_phrase(*font, phrase, column_w) : Fitted{phrase, SMALLEST_PX, true};
  line->set_text(fitted.text);
  line->set_font_size(fitted.px);
  // Only the whole phrase at the smallest size can overrun: it is cut at its box.
  line->set_clip_text(fitted.fallback);

  const bool byline = fitted.text.find('\n') == std::string::npos && h >= BYLINE_MIN_HEIGHT;
  if (byline) {
    auto* name = toast->add_child(UiKit::label("", BYLINE_PX, ink));
    name->set_name("Byline");
    name->set_mouse_filter(engine::Control::MouseFilter::ignore);
    name->set_position({column_x, 9.0});
    name->set_size({column_w, 19.0});
    ProfileLabel::fit_label(*name, speaker_row(player, hero_id), "", false);
    line->set_position({column_x, 28.0});
    line->set_size({column_w, h - 33.0});
  } else {
    line->set_position({column_x, 0.0});
    line->set_size({column_w, h});
  }

  if (play && (event == "pick" || event == "ult")) AudioFX::play_accent("quip");
  if (duration > 0.0) schedule_life(*toast, duration);
  return toast;
}

void HeroSpeech::dismiss(engine::Node& parent) {
  engine::Node* old = parent.find_child(TAG, false);
  if (old == nullptr) return;
  // The deferred call has an empty body because its capture does the work: the toast lives until
  // the lambda is destroyed. Without a tree `taken` is the only owner, and the toast is freed on
  // return.
  auto taken = std::shared_ptr<engine::Node>(parent.detach_child(*old));
  // Freed after the current step: a handler inside the toast may be running.
  if (engine::SceneTree* tree = parent.tree()) tree->call_deferred(tree->root(), [taken] {});
}

engine::Control* HeroSpeech::result(engine::Control& parent, const GameSession& game, bool victory,
                                    engine::Rect2 area, double duration) {
  // The early returns here come before show_line and so before dismiss: when one is taken, a toast
  // already in the parent stays.
  if (!AudioFX::quips_enabled()) return nullptr;
  const TournamentSeat& seat = game.get_player();
  if (field<bool>(seat.extra, "technical").value_or(false)) return nullptr;
  const auto& sides = game.last_player_summary.sides;
  const auto side = std::find_if(sides.begin(), sides.end(),
                                 [&game](const SideSummary& s) { return s.participant_id == game.player_id; });
  if (side == sides.end()) return nullptr;

  // A team seat always gets a new line: the arena's tag speaks of another view.
  if (!seat.extra.contains("team")) {
    const Value said = game.named(LAST_DUEL_LINE, make_dict());
    if (const auto text = arena_line(said, game, seat, victory)) {
      // The recorded text goes in as `custom`, so the variant 0 selects nothing. next_variant is
      // not called on this path, and repeating the arena's line does not advance the alternation.
      return show_line(parent, seat, field<std::string>(said, "event").value_or(""), 0, area, duration, false,
                       *text);
    }
  }
  const std::string event = result_event(*side, victory, game.round);
  const int variant = next_variant(seat.hero_id, event, game.round);
  return show_line(parent, seat, event, variant, area, duration, true);
}

std::string HeroSpeech::result_event(const SideSummary& side, bool victory, int turn) {
  if (!victory) return "loss";
  // The order of the tests is the priority: a narrow win in an odd round after an ultimate is
  // still "close". With a maximum of 500, health of 100 counts as close and 101 does not; a win at
  // 0 health passes on to the later tests.
  if (side.hero_hp > 0.0 && side.hero_hp <= 0.2 * side.hero_max_hp) return "close";
  if (side.ult_casts > 0 && turn % 2 != 0) return "ult";
  return "win";
}

int HeroSpeech::next_variant(std::string_view id, std::string_view event, int turn) {
  std::string key = std::string(id).append("/").append(event);
  const auto found = _last.find(key);
  // With nothing remembered, a previous variant is made up from the round: round 5 gives 1, so 0
  // is handed out, and round 4 gives 0, so 1 is. Adding 2 keeps a negative round within 0 and 1.
  // Later calls alternate whatever the round.
  const int previous = found != _last.end() ? found->second : ((turn % 2) + 2) % 2;
  const int next = 1 - previous;
  // Every call flips the memory, so it should be made once per line shown and not merely to look
  // at the variant.
  _last.insert_or_assign(std::move(key), next);
  return next;
}

std::string HeroSpeech::_wrap(const engine::Font& font, std::string_view phrase, double width, int px) {
  if (font.width(phrase, px) <= width - 2.0) return std::string(phrase);
  std::size_t best = std::string_view::npos;
  double best_wider = 0.0;
  // Each space is tried as the break and is dropped from the text. With a width of 200 and breaks
  // giving 60 and 235, 150 and 145, 240 and 55, only the second stays under 199 and wins. A phrase
  // without spaces gives "", which sends fit_phrase to another size.
  for (std::size_t at = phrase.find(' '); at != std::string_view::npos; at = phrase.find(' ', at + 1)) {
    const double wider = std::max(font.width(phrase.substr(0, at), px), font.width(phrase.substr(at + 1), px));
    if (wider < width - 1.0 && (best == std::string_view::npos || wider < best_wider)) {
      best = at;
      best_wider = wider;
    }
  }
  if (best == std::string_view::npos) return {};
  return std::string(phrase.substr(0, best)).append("\n").append(phrase.substr(best + 1));
}

}  // namespace velkor
