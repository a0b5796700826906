/*
 * Turns the typed progress into the nested dictionary a client reads: counters at the top level,
 * one entry for each sky goal and hero, and the looks split into worn and unlocked ones.
 */
#include "server/progress_record.h"

namespace velkor {

namespace {

Value texts(const std::vector<std::string>& list) {
  // Starting from an array makes an empty list come out as an empty array, not null.
  Value out = make_array();
  for (const auto& text : list) out.push_back(text);
  return out;
}

}  // namespace

Value ProgressRecord::to_value() const {
  Value out = make_dict();
  out["level"] = level;
  out["games"] = games;
  out["xp"] = xp;
  out["level_xp"] = level_xp;
  out["level_goal"] = level_goal;
  out["month_xp"] = month_xp;
  Value goals = make_array();
  for (const auto& goal : sky) goals.push_back(goal.to_value());
  out["sky"] = std::move(goals);
  out["constellation"] = constellation;
  Value heroes = make_array();
  for (const auto& row : mastery) {
    Value hero = make_dict();
    hero["hero"] = row.hero;
    hero["games"] = row.games;
    hero["wins"] = row.wins;
    hero["xp"] = row.xp;
    hero["rank"] = row.rank;
    heroes.push_back(std::move(hero));
  }
  out["mastery"] = std::move(heroes);
  Value equipped = make_dict();
  equipped["banner"] = banner;
  // `sky` changes meaning with its place: the goals at the top level, the worn look here, the open
  // looks under `unlocked`.
  equipped["sky"] = sky_look;
  out["equipped"] = std::move(equipped);
  Value unlocked = make_dict();
  unlocked["banner"] = texts(banners);
  unlocked["sky"] = texts(skies);
  out["unlocked"] = std::move(unlocked);
  return out;
}

}  // namespace velkor
