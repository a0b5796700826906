#pragma once

#include <span>
#include <string>
#include <string_view>

#include "catalog/build_entry.h"
#include "core/value.h"
#include "engine/control.h"
#include "engine/label.h"
#include "guide/skill_words.h"
#include "run/duel_record.h"
#include "run/game_session.h"

namespace velkor {

// What the battle and results screens use of the guide: the one-line facts
// of a duel, the guide's history page as an overlay, the generated card
// words and the seat's own side of a battle summary.
class GuideLink {
 public:
  // The guide opened over a screen, and the text in its header that the
  // round results fill with the online countdown.
  struct HistoryOverlay {
    engine::Control* overlay = nullptr;
    engine::Label* time_label = nullptr;
  };

  virtual ~GuideLink() = default;

  // One line about how the duel ended.
  virtual std::string facts(const DuelRecord& duel) const = 0;
  // Adds a guide on top of `screen`, opened on the history page of `game` at
  // the section `mode` ("summary", "sources" or "journal"), the newest duel
  // selected.
  virtual HistoryOverlay open_history(engine::Control& screen, const GameSession& game,
                                      std::string_view mode) = 0;
  // The words of card `card_id` at the star, branch and temper of its entry
  // in `build`.
  virtual SkillWords describe(std::string_view card_id, std::span<const BuildEntry> build) const = 0;
  // The seat's side of a battle summary; an empty record when none.
  virtual Value own_side(const Value& summary, const Participant& seat) const = 0;
};

}  // namespace velkor
