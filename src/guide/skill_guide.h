#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "catalog/build_entry.h"
#include "guide/combo_route.h"
#include "guide/skill_summary.h"

namespace velkor {

class GameSession;
struct Participant;
struct TournamentSeat;

// The game's plain-language advice on cards: a role and a line for every card,
// a line for every school bonus, the preferred first purchases, and on top of
// them which offer completes a school bonus and which one to recommend now.
// Stateless.
class SkillGuide {
 public:
  struct CardRow {
    std::string_view id;
    std::string_view role;
    std::string_view effect;
  };
  // One row for each card of the catalog.
  static const std::array<CardRow, 70> CARDS;

  struct BonusRow {
    std::string_view school;
    std::array<std::string_view, 3> lines;  // tiers 2, 4 and 6
  };
  // The necro tier-6 line holds "%d" for the living guard's share.
  static constexpr std::array<BonusRow, 10> BONUSES = {{
      {"fire", {"+8% урона и шанс поджога 30% при атаке", "+15% урона по горящим врагам",
                "Раз в 5 с всем 45 урона и поджог"}},
      {"ice", {"Удары замедляют атаки врага на 2 с", "Шанс заморозить врага ударом 22%",
               "Раз в 7 с всем 35 урона и лёд на 1 с"}},
      {"poison", {"Удары отравляют на 4 с сквозь щит", "Яд может нанести в 1,6 раза больше урона",
                  "+50% урона ядом и облако яда каждые 7 с"}},
      {"shadow", {"+10% уклонения и +5% скорости атак", "+15% шанса крита и +30% урона критов",
                  "+35% урона, если у врага меньше 35% HP"}},
      {"light", {"+15% к лечению и щит на 8% HP в начале", "Отражение 15% урона", "Одно возрождение с 30% HP"}},
      {"lightning", {"Шанс разряда по 1–2 целям при атаке 20%", "При крите 30 урона по 1–2 целям",
                     "Раз в 6 с всем 35 урона и оглушение"}},
      {"necro", {"В начале боя дух с 80 HP и атакой 12", "Гибель существа — 35 урона врагу",
                 "2 духа примут до %d%% прямого урона"}},
      {"blood", {"+10% вампиризма", "+25% урона, если у вас меньше 50% HP", "Крит лечит на 6% HP и ускоряет атаки"}},
      {"velkor", {"+25% к притоку маны, −8% перезарядки", "Шанс повторить активный навык 20%",
                  "Шанс повтора 35%, +20% урона навыков"}},
      {"tactics", {"+10 брони и 10% отражения урона", "Шанс оглушить и ударить в ответ 20%",
                   "+25 брони, −15% урона вам, +30% отражения"}},
  }};

  // The preferred first purchases, best first.
  static constexpr std::array<std::string_view, 14> OPENING = {
      "blood_feast", "necro_siphon", "light_barrier", "tactics_shield_bash", "light_bolt",  "blood_cut",
      "blood_thirst", "ice_bulwark", "light_grace",   "ice_shard",           "fire_ember", "poison_dart",
      "tactics_stance", "shadow_backstab"};

  static SkillSummary summary(std::string_view id);
  // The school bonus line of tier 2, 4 or 6, the living guard's share filled
  // in; "" for another tier or a key that is no school.
  static std::string bonus(std::string_view school, int tier);
  // The generated effect sentence at that star and path, without temper; ""
  // for an id that is no card.
  static std::string detail(std::string_view id, int star = 1, int branch = 0);
  // The offer's card when the seat can buy it as a new card now, else "".
  static std::string _new_skill(const GameSession& game, const TournamentSeat& seat, int slot);
  // The tier (2, 4 or 6) one more point of the school reaches, else 0.
  static int _tier(std::span<const BuildEntry> build, std::string_view school);
  // The tier line of an offer that reaches a school tier, else "". A null
  // tournament answers "".
  static std::string tip(const GameSession* game, int slot);
  // The slot of the offer to recommend, or -1. Only the route's `picks` and
  // `pinned` are read.
  static int recommended(const GameSession* game, const ComboRoute& route = {});
};

}  // namespace velkor
