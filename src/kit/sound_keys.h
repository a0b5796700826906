#pragma once

// The names of the game's sounds: every short sound key, the music modes and
// the ambience loops, and the folder of the resource tree that holds them.
// The audio service reads its lists from here and fills its bank in the order
// of `bank_keys()`; the sound generator writes a file for every name and its
// tests compare the generated folder against these same lists, so a key added
// here without a sound is a failing test rather than silence.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

struct SoundKeys {
  // All sounds, music and ambience live in this folder of the resource tree.
  static constexpr std::string_view FOLDER = "assets/arena12/";
  // A key is "<key>.wav" or up to this many takes "<key>_1.wav" … "<key>_4.wav".
  static constexpr int MAX_TAKES = 4;

  static constexpr std::array<std::string_view, 17> UI = {
      "ui_click", "hover", "purchase", "coin_jingle", "refresh",      "deny", "level", "merge", "relic",
      "freeze",   "start", "victory",  "defeat",      "combo_ready", "combo_switch", "quip", "seal"};
  static constexpr std::array<std::string_view, 3> BATTLE_ACCENTS = {"combo_proc", "relic_proc", "tuning_proc"};
  static constexpr std::array<std::string_view, 5> CRITICAL = {"death", "ult", "victory", "defeat", "break"};
  static constexpr std::array<std::string_view, 5> LIGHT = {"cloth", "breath", "burn", "poison", "heal"};
  static constexpr std::array<std::string_view, 10> CONTACT = {"crit", "metal", "dodge", "stun", "frozen",
                                                               "dash", "bash",  "bow",   "void", "glass"};
  // The further keys of the battle: steps, hits, casts and the like.
  static constexpr std::array<std::string_view, 9> FURTHER = {"step_stone", "step_wood", "step_sand",
                                                              "step_ice",   "hit",       "crackle",
                                                              "cast",       "shield",    "summon"};

  // Every school has one key per phase of a spell: "<school>_charge" …
  static constexpr std::array<std::string_view, 10> SCHOOLS = {
      "fire", "ice", "poison", "shadow", "light", "lightning", "necro", "blood", "velkor", "tactics"};
  static constexpr std::array<std::string_view, 3> SCHOOL_PHASES = {"charge", "travel", "impact"};

  // Every hero has its ultimate, the ultimate's two paths and its familiar's call.
  static constexpr std::array<std::string_view, 24> HEROES = {
      "ignis",  "slyva", "morwen", "kage", "aurea", "volt",  "thrag", "bombur", "elowen", "vlad",   "rune",   "pest",
      "lyra",   "orin",  "saira",  "bran", "nima",  "eid",   "solan", "vesna",  "nyxar",  "selene", "ragnar", "iskra"};

  // The looped music tracks, "<mode>.ogg"; "battle" and "pulse" play in step.
  static constexpr std::array<std::string_view, 5> MOODS = {"menu", "shop", "battle", "final", "pulse"};
  // The ambience loops, "<name>.ogg": the menu's and one per arena stage.
  static constexpr int STAGE_COUNT = 8;
  static constexpr std::array<std::string_view, 9> AMBIENCE = {"air_menu", "air_0", "air_1", "air_2", "air_3",
                                                               "air_4",    "air_5", "air_6", "air_7"};

  static std::string school_phase_key(std::string_view school, std::string_view phase) {
    return std::string(school) + "_" + std::string(phase);
  }

  // "ult_<hero>", "ult_<hero>_path1", "ult_<hero>_path2", "familiar_<hero>".
  static std::array<std::string, 4> hero_keys(std::string_view hero) {
    const std::string id(hero);
    return {"ult_" + id, "ult_" + id + "_path1", "ult_" + id + "_path2", "familiar_" + id};
  }

  // Every short sound key once, in the order the bank is filled: the lists
  // above in turn, then the school phases school by school, then the hero keys
  // hero by hero. A key that comes twice ("victory", "defeat") is kept at its
  // first place.
  static std::vector<std::string> bank_keys() {
    std::vector<std::string> keys;
    const auto add = [&keys](std::string_view key) {
      for (const std::string& known : keys) {
        if (known == key) return;
      }
      keys.emplace_back(key);
    };
    for (auto key : UI) add(key);
    for (auto key : BATTLE_ACCENTS) add(key);
    for (auto key : CRITICAL) add(key);
    for (auto key : LIGHT) add(key);
    for (auto key : CONTACT) add(key);
    for (auto key : FURTHER) add(key);
    for (auto school : SCHOOLS) {
      for (auto phase : SCHOOL_PHASES) add(school_phase_key(school, phase));
    }
    for (auto hero : HEROES) {
      for (const std::string& key : hero_keys(hero)) add(key);
    }
    return keys;
  }
};

}  // namespace velkor
