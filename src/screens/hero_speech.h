#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "battle/participant.h"
#include "battle/side_summary.h"
#include "core/value.h"
#include "engine/control.h"
#include "engine/font.h"
#include "engine/rect2.h"

namespace velkor {

class GameSession;

// A hero's spoken line as a small toast in a host panel: the hero's round
// icon, an optional byline with the speaker's name and the line in
// guillemets, fitted to at most two balanced lines; it fades in, stays, fades
// out and is freed. It also picks the line that follows a duel, alternating a
// hero's two lines per event, and repeats on the results page the very line
// the arena showed at the end of that duel.
//
// A host holds at most one toast, the child named TAG. With hero lines
// switched off nothing is shown. Static: the only state is the process-wide
// variant memory `_last`.
class HeroSpeech {
 public:
  HeroSpeech() = delete;

  static constexpr std::string_view TAG = "HeroSpeech";
  // The session's named value of the last duel's end line (written by the
  // battle screen's duel moments): round, won, hero, text, event.
  static constexpr std::string_view LAST_DUEL_LINE = "last_duel_line";

  static constexpr int LARGEST_PX = 22;
  static constexpr int SMALLEST_PX = 16;
  static constexpr int BYLINE_PX = 18;
  static constexpr double BYLINE_MIN_HEIGHT = 72.0;
  static constexpr double ICON_MAX = 54.0;
  static constexpr double FADE_IN = 0.13;
  static constexpr double FADE_OUT = 0.25;
  static constexpr double INK_LIGHTEN = 0.28;

  // Replaces the parent's toast with one showing `custom`, or else the table
  // line of the record's `hero_id` for `event` and `variant`, over `area` (in
  // the parent's coordinates). `duration` <= 0 keeps it until removed. The
  // sound (only for "pick" and "ult") needs `play`. Null when lines are off
  // or there is no text; an earlier toast is removed in every case.
  static engine::Control* show_line(engine::Control& parent, const Value& player, std::string_view event,
                                    int variant, engine::Rect2 area, double duration = 3.0, bool play = true,
                                    std::string_view custom = "");
  static engine::Control* show_line(engine::Control& parent, const Participant& player, std::string_view event,
                                    int variant, engine::Rect2 area, double duration = 3.0, bool play = true,
                                    std::string_view custom = "");
  // Takes the parent's toast out at once (the next one may take the name)
  // and frees it after the current step.
  static void dismiss(engine::Node& parent);

  // The toast after the player's duel of the current round: the arena's end
  // line again, silently, when it was about this very duel (never in team
  // mode), else a fresh line for the duel's event. Null when lines are off,
  // the seat took a technical defeat or the summary lacks the player's side.
  static engine::Control* result(engine::Control& parent, const GameSession& game, bool victory,
                                 engine::Rect2 area, double duration = 4.0);

  // "loss", "close" (won at 20% health or less, alive), "ult" (won after an
  // ultimate in an odd round) or "win".
  static std::string result_event(const SideSummary& side, bool victory, int turn);
  // 0 or 1: the other variant than last time for this hero and event; the
  // first time, 0 in an odd round and 1 in an even one.
  static int next_variant(std::string_view id, std::string_view event, int turn);

  // The phrase unchanged when it fits `width` − 2 at `px`; else split at the
  // space whose wider part is narrowest (strictly under `width` − 1; the
  // leftmost among equals) with a line break; "" when no split fits.
  static std::string _wrap(const engine::Font& font, std::string_view phrase, double width, int px);

  // hero id + "/" + event -> the variant last handed out. Never saved.
  static std::map<std::string, int, std::less<>> _last;
};

}  // namespace velkor
