#pragma once

// The event handlers of the arena view that have no overridable operation of
// their own, shared by the duel view and the team arena. Each shows one due
// engine event on the view: its records, figure calls, texts and sounds.
#include <string>
#include <string_view>

#include "arena/short_text.h"
#include "engine/color.h"
#include "engine/vec2.h"

namespace velkor {

class ArenaView;
struct ArenaEvent;

namespace playback {

// `hex` as a colour; `fallback` when it is empty or not a colour.
engine::Color color_or(std::string_view hex, engine::Color fallback);
// `fmt` with its "%d" (or "%s") filled by `value` rounded to a whole number,
// written over `text` (its room is kept); the number alone for an empty `fmt`.
void fill_number(std::string& text, std::string_view fmt, double value);
// The same in a text of its own that holds until the next call.
std::string_view filled(std::string_view fmt, double value);
// Gives the text filled() writes over its room (at a duel's set-up).
void keep_text_room();
// The same written over a short text.
template <std::size_t N>
void fill_number(ShortText<N>& text, std::string_view fmt, double value) {
  text.assign(filled(fmt, value));
}

void cast(ArenaView& view, const ArenaEvent& event);
void relic(ArenaView& view, const ArenaEvent& event);
void ultimate(ArenaView& view, const ArenaEvent& event);
void dodge(ArenaView& view, const ArenaEvent& event, engine::Vec2 pos);
void heal(ArenaView& view, const ArenaEvent& event, engine::Vec2 pos);
void shield(ArenaView& view, const ArenaEvent& event, engine::Vec2 pos);
void summon(ArenaView& view, const ArenaEvent& event, engine::Vec2 pos);
void chain_hit(ArenaView& view, const ArenaEvent& event);
void revive(ArenaView& view, const ArenaEvent& event, engine::Vec2 pos);
void synergy(ArenaView& view, const ArenaEvent& event);
void end(ArenaView& view, const ArenaEvent& event);
// A shown heal lifts the hero's loss trace and drops it once it is made good.
void trace_heal(ArenaView& view, const ArenaEvent& event);

}  // namespace playback

}  // namespace velkor
