// The index tables of the art look-up: which numbered file each hero,
// school and relic shows.
#include "kit/asset_loader.h"

namespace velkor {

// The transparent std::less<> in Table lets a string_view id be looked up without building a
// std::string. These maps are filled at run time during static initialisation, so static
// initialisers in other source files must not read them.
const AssetLoader::Table<int> AssetLoader::HERO_ART_INDEX = {
    {"volt", 1},   {"aurea", 2},   {"ignis", 3},   {"slyva", 4},  {"morwen", 5},
    {"kage", 6},   {"thrag", 7},   {"bombur", 8},  {"elowen", 9}, {"vlad", 10},
    {"rune", 11},  {"pest", 12},   {"selene", 13}, {"ragnar", 14}, {"iskra", 15},
};

const AssetLoader::Table<int> AssetLoader::SCHOOL_FILE_INDEX = {
    {"fire", 1},  {"ice", 2},       {"poison", 3}, {"shadow", 4}, {"light", 5},
    {"lightning", 6}, {"necro", 7}, {"blood", 8},  {"velkor", 9}, {"tactics", 10},
};

// Many ids may share a number: time_pulse, chrono_orb, storm_seed and poison_flask all give 6,
// while each number from 8 to 19 belongs to a single relic. A key listed twice would keep just one
// of its entries, with no error.
const AssetLoader::Table<int> AssetLoader::RELIC_ART_INDEX = {
    {"golden_idol", 1},     {"gambler_coin", 1},
    {"kaleidoscope", 2},    {"star_forge", 2},       {"thorn_crown", 2},
    {"seal_pair", 3},       {"mirror_codex", 3},     {"velkor_battery", 3}, {"oracle_eye", 3}, {"mana_prism", 3},
    {"soul_lamp", 4},       {"blood_chalice", 4},    {"phoenix_heart", 4},  {"vampire_fang", 4},
    {"moon_mantle", 5},     {"twin_soul", 5},
    {"time_pulse", 6},      {"chrono_orb", 6},       {"storm_seed", 6},     {"poison_flask", 6},
    {"familiar_echo", 7},   {"executioner_mask", 7}, {"titan_gauntlet", 7}, {"serrated_edge", 7},
    {"ember_bell", 8},      {"frost_geode", 9},      {"soul_thread", 10},   {"dusk_feather", 11},
    {"sun_dial", 12},       {"blood_lotus", 13},     {"sunset_shard", 14},  {"alchemist_frost", 15},
    {"tuning_fork", 16},    {"clover", 17},
    {"paired_grimoire", 18},
    {"hunter_boots", 19},
};

}  // namespace velkor
