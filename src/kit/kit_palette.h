#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/color.h"

namespace velkor {

// The one table of the kit's named colours, one line a colour, as 0xRRGGBBAA.
// First the base palette that every control's default look is made of, then
// the accents that differ from it on purpose, each named for what it paints.
// A copy of a colour takes the name already here instead of a line of its
// own: kit_palette_test refuses two names with one value.
#define VELKOR_KIT_PALETTE(COLOUR)                                                                        \
  /* base palette */                                                                                      \
  COLOUR(INK, 0x080f1cff)                /* text on filled and pressed buttons, label outlines */         \
  COLOUR(BG, 0x0b172aff)                 /* page background; disabled buttons */                          \
  COLOUR(BG_2, 0x0e1e33ff)               /* a second, lighter page tone */                                \
  COLOUR(PANEL, 0x101d32ff)              /* default panel fill; ink of painted symbols */                 \
  COLOUR(PANEL_2, 0x192c44ff)            /* fill of normal buttons */                                     \
  COLOUR(PANEL_3, 0x23405aff)            /* raised fill: hovered buttons */                               \
  COLOUR(LINE, 0x3c536cff)               /* default border and separator */                               \
  COLOUR(TEXT, 0xf5f2e9ff)               /* default text */                                               \
  COLOUR(MUTED, 0xc4d2dfff)              /* secondary text, quiet buttons */                              \
  COLOUR(DIM, 0xa4b8cbff)                /* dimmed text, disabled buttons */                              \
  COLOUR(GOLD, 0xefc579ff)               /* the main accent */                                            \
  COLOUR(GOLD_2, 0xfff1d2ff)             /* light gold of headings and hovered text */                    \
  COLOUR(RED, 0xff8291ff)                /* losses, warnings, urgent time */                              \
  COLOUR(GREEN, 0x63e4caff)              /* gains, confirm buttons, progress */                           \
  COLOUR(BLUE, 0x89ceffff)               /* information accent, secondary buttons */                      \
  COLOUR(PURPLE, 0xc2aaffff)             /* cups, results */                                              \
  COLOUR(WHITE, 0xffffffff)                                                                               \
  /* golds of particular surfaces */                                                                      \
  COLOUR(PAINTING_GOLD, 0xffe39cff)      /* light strokes of the drawn skill paintings */                 \
  COLOUR(LARGE_CARD_GOLD, 0xf0c683ff)    /* large-card view: frames, headings, school rail */             \
  COLOUR(SEAL_GOLD, 0xffd88aff)          /* seal market */                                                \
  COLOUR(FORK_GOLD, 0xffd18aff)          /* three-star path panel */                                      \
  COLOUR(AWAKENING_GOLD, 0xffd179ff)     /* awakening picker */                                           \
  COLOUR(SIGN_GOLD, 0xffcf82ff)          /* tavern sign */                                                \
  COLOUR(TAVERN_PAGE_GOLD, 0xffd996ff)   /* tavern pages, first-move sheet, link hints */                 \
  COLOUR(ABILITY_GOLD, 0xeac184ff)       /* hero abilities page and its jewels */                         \
  COLOUR(LEDGER_GOLD, 0xe8bf82ff)        /* attribute band and stat changes */                            \
  COLOUR(FORECAST_GOLD, 0xffe6adff)      /* purchase forecast headings */                                 \
  COLOUR(LAUREL_GOLD, 0xffce69ff)        /* victory laurel */                                             \
  COLOUR(MOMENT_GOLD, 0xffc885ff)        /* duel moments and their sparks */                              \
  COLOUR(ROUND_CARD_GOLD, 0xf7d493ff)    /* round result card */                                          \
  COLOUR(BLADE_GOLD, 0xffd58aff)         /* crossed blades of the duel screens */                         \
  COLOUR(ARCHER_GOLD, 0xf1c375ff)        /* archer's cuff band and bow nocks */                           \
  COLOUR(SAVING_GOLD, 0xffd77cff)        /* owned-card button while a discount runs */                    \
  COLOUR(RELIC_SYMBOL_GOLD, 0xffe4a0ff)  /* symbols painted on relics */                                  \
  COLOUR(ARTIFACT_GOLD, 0xeaa34eff)      /* artifact relics */                                            \
  COLOUR(RUNE_GOLD, 0xffda85ff)          /* arena: source waves */                                        \
  COLOUR(SHARD_GOLD, 0xffc265ff)         /* arena: charged shards */                                      \
  COLOUR(CHAIN_GOLD, 0xc4842cff)         /* hand props: chains */                                         \
  /* ambers */                                                                                            \
  COLOUR(SEAL_AMBER, 0xe2aa5bff)         /* seal market */                                                \
  COLOUR(HUD_MANA_AMBER, 0xffc051ff)     /* arena mana bar when nearly full */                            \
  COLOUR(STATUS_AMBER, 0xffc559ff)       /* arena status marks */                                         \
  COLOUR(HEALTH_RING_AMBER, 0xffb358ff)  /* health ring: inner line and gems */                           \
  COLOUR(TITLE_AMBER, 0xf2b45aff)        /* title backdrop glow */                                        \
  /* light tones shared by several surfaces */                                                            \
  COLOUR(WARM_IVORY, 0xfff1c8ff)         /* blade glints, sign light, won rim, robe light */              \
  COLOUR(MILK_IVORY, 0xfff0d3ff)         /* seal market and ability texts */                              \
  /* inks, quiet tones and warnings of particular surfaces */                                             \
  COLOUR(CARD_SUBTLE, 0xc1d0e3ff)        /* quiet texts of skill cards */                                 \
  COLOUR(FORECAST_DIM, 0xded1c1ff)       /* purchase forecast: labels and notes */                        \
  COLOUR(CARD_LINE_INK, 0xeedec9ff)      /* large-card view: the detail line */                           \
  COLOUR(LARGE_CARD_MUTED, 0xcbc3bcff)   /* large-card view: notes and help */                            \
  COLOUR(LARGE_CARD_INK, 0x352116ff)     /* large-card view: text on gold plates */                       \
  COLOUR(FORK_LIGHT, 0xfff1daff)         /* three-star path panel: headings */                            \
  COLOUR(FORK_MUTED, 0xcfdae8ff)         /* three-star path panel: notes */                               \
  COLOUR(FORK_RED, 0xffb89aff)           /* three-star path panel: refusals, urgent clock */              \
  COLOUR(FORK_SKY, 0x99d7ffff)           /* path panel clock, reforge notes */                            \
  COLOUR(REMATCH_RED, 0xff968dff)        /* rematch button and marks */                                   \
  COLOUR(SUPPORT_THREAD, 0x6effcbff)     /* team support thread */                                        \
  COLOUR(CHALLENGE_INK, 0xff9a76ff)      /* a personal challenge among rivals */                          \
  COLOUR(BLADE_INK, 0x101426ff)          /* outlines of the crossed blades */                             \
  COLOUR(ABILITY_MANA, 0x87d3ffff)       /* hero abilities page: mana */                                  \
  COLOUR(ABILITY_RITUAL, 0xddafffff)     /* hero abilities page: ritual charge */                         \
  COLOUR(SCROLL_INK, 0x3a2614ff)         /* hero scroll card: text */                                     \
  COLOUR(SCROLL_GREEN, 0x2f6b3aff)       /* hero scroll card: gains */                                    \
  COLOUR(SCROLL_RED, 0xa3292bff)         /* hero scroll card: losses */                                   \
  COLOUR(REACTION_INK, 0x321934ff)       /* outline of arena reaction marks */                            \
  COLOUR(LIVING_GUARD_INK, 0x211538ff)   /* outline of the living guard's numbers */                      \
  COLOUR(HEALTH_RING_RED, 0xff3948ff)    /* health ring under a hero */                                   \
  COLOUR(ARCHER_GREEN, 0x54eb9dff)       /* archer's fletching and arrowhead */

// "#rrggbb" of a palette colour, for rich-text markup and tints carried as text.
struct HtmlCode {
  std::array<char, 8> text{};
  constexpr std::string_view view() const { return {text.data(), 7}; }
  constexpr operator std::string_view() const { return view(); }
};

constexpr HtmlCode html_code(engine::Color color) {
  constexpr std::string_view DIGITS = "0123456789abcdef";
  HtmlCode code;
  code.text[0] = '#';
  const std::array<uint8_t, 3> channels = {color.r8(), color.g8(), color.b8()};
  for (std::size_t i = 0; i < channels.size(); ++i) {
    code.text[1 + 2 * i] = DIGITS[channels[i] >> 4];
    code.text[2 + 2 * i] = DIGITS[channels[i] & 0xf];
  }
  return code;
}

// The table as constants, NAME and its text form NAME_HTML. UiKit inherits
// them, so screens write UiKit::GOLD.
struct KitPalette {
#define VELKOR_KIT_COLOUR(name, rgba)                       \
  static constexpr engine::Color name = engine::Color::hex(rgba); \
  static constexpr HtmlCode name##_HTML = html_code(name);
  VELKOR_KIT_PALETTE(VELKOR_KIT_COLOUR)
#undef VELKOR_KIT_COLOUR
};

}  // namespace velkor
