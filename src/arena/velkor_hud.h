#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "arena/ult_breakdown.h"
#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/draw_command.h"
#include "engine/rect2.h"
#include "engine/vec2.h"

namespace velkor {

class BattleEngine;
struct ActionRecord;
struct BattleEvent;
struct BattleSide;
struct BattleUnit;

// The heads-up drawing kit of a battle: bars with their forged rails, the
// fracture of HP just lost, gems, fitted outlined labels, the ultimate notice
// card and the loss text. Stateless: every operation draws into the canvas it
// is given, in that canvas's coordinates (y down), during its draw. Missing
// pictures are skipped, ratios are clamped and a zero maximum divides as 1;
// nothing throws or logs. Sizes, colours and lifetimes below are shared by
// every battle screen.
class VelkorHud {
 public:
  VelkorHud() = delete;
  using Color = engine::Color;
  using Canvas = engine::Canvas;
  using Rect2 = engine::Rect2;
  using Vec2 = engine::Vec2;

  static constexpr double DURATION = 2.65;    // life of an ultimate notice (s)
  static constexpr double FADE_TIME = 0.24;   // its closing fade
  static constexpr double TRACE_TIME = 0.78;  // life of a loss fracture (s)
  static constexpr Color VITAL = Color::hex(0x27d995ff);
  static constexpr Color LOW = Color::hex(0xff5262ff);
  static constexpr Color MANA = Color::hex(0x339dfaff);
  static constexpr Color WARD = Color::hex(0x96f6ffff);
  static constexpr Color RITUAL = Color::hex(0xca87ffff);
  static constexpr Color ALLY = Color::hex(0x77e5ffff);
  static constexpr Color ENEMY = Color::hex(0xff8b89ff);
  static constexpr double LOW_RATIO = 0.27;    // HP below it is drawn in LOW
  static constexpr double AMBER_RATIO = 0.85;  // mana from it is drawn in amber
  static constexpr int LABEL_FLOOR_PX = 16;    // label never shrinks below it
  // The gauges' text sizes (the small form's in the team arena's panels).
  static constexpr int HEALTH_PX = 23;
  static constexpr int HEALTH_SMALL_PX = 18;
  static constexpr int GAUGE_PX = 20;
  static constexpr int GAUGE_SMALL_PX = 18;
  static constexpr int RITUAL_PX = 17;
  static constexpr std::string_view RITUAL_WORD = "Ритуал";
  static constexpr int NOTICE_EFFECT_PX = 23;  // the largest size of a notice's summary
  static constexpr int LABEL_OUTLINE = 4;      // px of a label's dark outline
  static constexpr std::string_view SEPARATOR = "  \u00b7  ";

  // A loss fracture: age (s since the loss), HP fractions before and after.
  struct LossTrace {
    double age = 0.0;
    double before = 0.0;
    double after = 0.0;
  };
  // The keys of an ultimate notice the card reads.
  struct UltimateNotice {
    double age = 0.0;
    std::string hero;     // the caster's player display name
    std::string hero_id;
    std::string name;     // the ultimate's name
    std::string school;   // school key
    Color color = Color::white();  // the school's colour
    std::string effect;   // the summary of the ultimate
  };
  // What `charge` reads of a fighter (a battle unit or the arena's copy).
  struct Gauge {
    double mana = 0.0;
    double max_mana = 100.0;
    double control_remaining = 0.0;
    std::string control_type;  // "freeze" or another control kind
    double charge = 0.0;       // ritual charge 0..100
    static Gauge of(const BattleUnit& unit, double charge = 0.0);
  };
  struct Health {
    double hp = 0.0;
    double shield = 0.0;
  };
  // A text and the size it fits its field at.
  struct Fit {
    std::string text;
    int px = 0;
  };

  // The fitting rule of every battle label, on the cached text measurement:
  // shrink 1 px at a time down to 16 px, then drop the last two characters
  // and append "…" while more than two remain (each later step cuts one).
  static Fit fit(std::string_view text, double width, int px);
  // The same rule writing the fitted text into `out` (whose room is kept, so
  // a frame's labels need no new memory); returns the size.
  static int fit_into(std::string& out, std::string_view text, double width, int px);
  // The advance of `text` at `px` in the interface's default font (cached).
  static double text_width(std::string_view text, int px);
  // `text` fitted to `width` and drawn outlined, `at` the field's left end on
  // the baseline.
  // Readies the lines `label` draws `text` from, ahead of the frames that draw it.
  static void cache_label(std::string_view text, double width, int px);
  // Readies the lines of `text` as a label of up to `px` draws it, at every
  // size its fitting may shrink it to (in a field of any width it fits at one).
  static void cache_label_sizes(std::string_view text, int px);
  // Readies the digits of labels of up to `px`, at every size their fitting
  // may shrink them to.
  static void cache_label_digits(int px);
  // Readies the texts of the health, shield and mana gauges (in both forms)
  // and of the ritual's bar, at every size they may be fitted to.
  static void cache_gauge_texts();
  // The health gauge's text ("hp / max", or the fallen word), written over
  // `out`, and the shield badge's.
  static void write_health_text(std::string& out, double hp, double max_hp);
  static std::string ward_text(double shield, bool small);
  static void label(Canvas& canvas, std::string_view text, Vec2 at, double width, int px, Color color,
                    engine::HAlign align = engine::HAlign::center);
  // The same label drawn word by word: each run of characters
  // between spaces is a text of its own (its digits one by one), placed where
  // `label` would draw it, so that a text composed of readied words and
  // numbers meets no text not seen before.
  static void label_by_words(Canvas& canvas, std::string_view text, Vec2 at, double width, int px, Color color,
                             engine::HAlign align = engine::HAlign::center);
  // The advance of `text` drawn word by word at `px`: its words' and gaps'.
  static double words_width(std::string_view text, int px);
  // Readies the words of `text` as label_by_words draws them, at every size
  // the fitting of a label of up to `px` may shrink them to.
  static void cache_label_words(std::string_view text, int px);
  // The fixed words every ultimate's summary may be written with (its
  // numbers, the names of the units it strikes and the words of its actions
  // aside), space-separated.
  static constexpr std::string_view SUMMARY_WORDS =
      "Герой Герои Существо Существа HP цели целей ( удара) В щит \u2212 < + Лечение Щит \u00b7 Без прямого "
      "урона Дух Отражение \u2022";
  // The words a summary may add for `action` of the ultimate; "" for none.
  static std::string_view action_words(const ActionRecord& action);
  // Readies the words of the summaries of the ultimates of `sim`'s duel: the
  // fixed words, those of each side's ultimate's actions, its heroes' names
  // and the names its summons may take.
  static void cache_summary_words(const BattleEngine& sim, int px);
  // Bytes of room for the longest summary of an ultimate (its damage part
  // naming the unit struck, then every part its actions add), and for one
  // of the parts its actions add ("Атака позже на 1,50 с" and the like).
  static constexpr std::size_t SUMMARY_ROOM = 384;
  static constexpr std::size_t SUMMARY_PART_ROOM = 64;
  // Gives describing the ultimates of `sim`'s duel its room, so that the
  // first summary of each is written without new memory.
  static void keep_summary_room(const BattleEngine& sim);
  // The most units one moment of `sim`'s duel can strike: room for the
  // lists a summary gathers its targets in.
  static std::size_t struck_room(const BattleEngine& sim);
  static void gem(Canvas& canvas, Vec2 at, double r, Color color);
  // Track, frame and gradient fill; filled from the right when `reverse`.
  static void bar(Canvas& canvas, const Rect2& box, double ratio, Color ink, bool reverse = false);
  // The forged frame of a "health" or "mana" bar; returns the inner bar box
  // (the box itself when the picture is missing).
  static Rect2 _rail(Canvas& canvas, const Rect2& box, std::string_view kind);
  // The forged pictures the kit draws: the two rails and the notice's frame.
  static constexpr std::string_view HEALTH_RAIL = "health";
  static constexpr std::string_view MANA_RAIL = "mana";
  static constexpr std::string_view NOTICE_FRAME = "portrait";
  // Loads them ahead of the frames that draw them.
  static void ready_pictures();
  static void fracture(Canvas& canvas, const Rect2& box, double ratio, const std::optional<LossTrace>& trace,
                       bool reduced);
  static void life(Canvas& canvas, const Rect2& box, Health health, double max_hp, bool small = false,
                   const std::optional<LossTrace>& trace = std::nullopt, bool reduced = false);
  static std::string mana_text(const Gauge& unit, bool small = false);
  // The same text written into `out`, whose room is kept.
  static void write_mana_text(std::string& out, const Gauge& unit, bool small = false);
  static void charge(Canvas& canvas, const Rect2& box, const Gauge& unit, bool ritual, bool small = false);
  static void notice(Canvas& canvas, const Rect2& box, const UltimateNotice& info, std::string_view role, bool own,
                     bool reduced);
  // Readies the lines `notice` draws for `info` in `box`, ahead of its frames.
  static void cache_notice(const Rect2& box, const UltimateNotice& info, std::string_view role);
  // "0", "<1" or the minus sign and the value rounded half away from zero.
  static std::string _loss(double value);

  // The summary of the ultimate whose "ult" event is events[index]; fills
  // `recipients` (units struck, in order found) and, when `sim` is given and
  // every victim was found, `breakdown`. Pure: reads nothing else.
  static std::string describe(std::span<const BattleEvent> events, std::size_t index, const BattleSide& data,
                              const BattleEngine* sim, std::vector<int>& recipients, UltBreakdown& breakdown);
  // The same written over `text`, whose room is kept.
  static void describe_into(std::string& text, std::span<const BattleEvent> events, std::size_t index,
                            const BattleSide& data, const BattleEngine* sim, std::vector<int>& recipients,
                            UltBreakdown& breakdown);

  // Half away from zero.
  static long long round_half_away(double value);

 private:
  enum class NoticeLine { title, name, effect };
  // Calls `line` (text, baseline start, width, size, which line) for each text
  // line of a notice, so that drawing and caching lay them out alike.
  template <typename Line>
  static void notice_lines(const Rect2& box, const UltimateNotice& info, std::string_view role, Line&& line);
};

}  // namespace velkor
