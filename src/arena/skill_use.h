#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "arena/skill_use_record.h"
#include "engine/color.h"
#include "engine/control.h"
#include "engine/rect2.h"

namespace velkor {

namespace engine {
class Canvas;
class FlatBox;
}
class BattleEngine;
class SkillPainting;
struct BattleEvent;
struct BattleSide;

// The card that shows, beside the next-skill card, what the watched hero's
// card just did, for up to DURATION seconds. Ignores the mouse.
class SkillUse : public engine::Control {
 public:
  static constexpr double DURATION = 1.85;
  static constexpr double FADE = 0.28;
  static constexpr double HOLD = 0.78;  // an active card holds against a newer cast

  // Debuff kind and buffed stat to the words of the summary line.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> STATUS = {{
      {"burn", "Поджог"},
      {"poison", "Яд"},
      {"stun", "Оглушение"},
      {"freeze", "Заморозка"},
      {"slow", "Замедление"},
      {"brittle", "Уязвимость"},
  }};
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> BUFF = {{
      {"armor", "Броня"},
      {"attack_speed", "Скорость атак"},
      {"attack_pct", "Сила атак"},
      {"thorns", "Шипы"},
      {"dodge", "Уклонение"},
      {"damage_reduction", "Защита"},
      {"skill_amp", "Сила навыков"},
  }};

  // The fixed words of the summary line (its numbers and labels aside),
  // and those a card that summons adds.
  static constexpr std::string_view EFFECT_WORDS = "\u2212 HP В щит всего Щит + Лечение Применено \u00b7";
  static constexpr std::string_view SUMMON_WORDS = "Призван дух Призвано духов \u00d7 Нет места для";
  static constexpr int CAPTION_PX = 22;
  static constexpr int EFFECT_PX = 21;
  static constexpr int NOW_PX = 17;

  SkillUse();
  ~SkillUse() override;
  std::string_view class_name() const override { return "SkillUse"; }

  // The record of the cast at `index` of a batch; empty when there is none.
  // Counts only the events of the same moment up to the next card, echo,
  // attack, ultimate or end.
  static SkillUseRecord describe(std::span<const BattleEvent> events, std::size_t index,
                                 const BattleEngine& engine);
  // The same written over `record`, whose texts keep their room.
  static void describe_into(SkillUseRecord& record, std::span<const BattleEvent> events, std::size_t index,
                            const BattleEngine& engine);
  // Gives describing the casts of `engine`'s duel its room, so that the
  // first cast described allocates nothing.
  static void keep_describe_room(const BattleEngine& engine);
  // The label of a status or buffed stat; "" for a key neither table has.
  static std::string_view label_of(std::string_view key);

  // Shows a record unless the card on show holds: a passive never displaces
  // a record of the same hero, an active holds HOLD against a newer cast.
  void take(const SkillUseRecord& item);
  // Ages the card; clears it at DURATION.
  void advance(double delta);
  // Forgets the record and hides the card.
  void clear();
  // Makes the painting of every card of `side` (its actives and passives),
  // hidden, so that showing a record makes none.
  void prepare(const BattleSide& side);
  // Readies the texts the card draws for the cards of `side`: their names,
  // and the words and numbers its summary lines are written with.
  static void cache_texts(const BattleSide& side);
  // Records and lays out every painting made, hidden as they are, so that
  // the frame that first shows one draws it in kept room.
  void ready_pictures(engine::Canvas& canvas);
  // Places the card on `box`, fades it over its last FADE seconds and shows
  // it; `who` is the caption put before the card's name.
  void present(engine::Rect2 box, bool reduced, std::string_view who = "");
  void draw(engine::Canvas& canvas) override;

  const SkillUseRecord& info() const { return _info; }
  double age() const { return _age; }
  const std::string& subtitle() const { return _subtitle; }
  const SkillPainting* picture(std::string_view id) const;

 private:
  void _write_caption();
  void _make_border();
  SkillPainting& _picture_for(std::string_view id);

  SkillUseRecord _info;
  double _age = 0.0;
  std::string _subtitle;
  std::string _caption;  // the subtitle and the card's name, as drawn
  engine::Color _tint;
  std::shared_ptr<engine::FlatBox> _border;
  std::map<std::string, SkillPainting*, std::less<>> _pictures;  // a SkillPainting::Kept
};

}  // namespace velkor
