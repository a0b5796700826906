#pragma once

#include <array>
#include <map>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/image.h"
#include "engine/rect2.h"
#include "engine/texture.h"

namespace velkor {

// Finds every picture of the game by kind and id in the kit's resource tree:
// a fixed list of candidate files tried in order (the same picture in
// several formats or under a second name), then, for the kinds that have
// one, a raw source processed at run time (ArtPipeline). Every result, found
// or not, is kept in one process-wide cache, so a repeated look-up (paint
// routines call them every frame) is a single map look-up that builds no
// key; only ids turned away by a kind's own test leave no entry. A missing
// picture is normal and silent: every caller draws its own substitute.
//
// Returned pictures are shared and never change; a caller that needs a
// variant copies the pixels first.
class AssetLoader {
 public:
  using TexturePtr = std::shared_ptr<const engine::Texture>;
  template <typename V>
  using Table = std::map<std::string, V, std::less<>>;

  AssetLoader() = delete;

  // Hero id -> picture number of the fifteen heroes with numbered files.
  static const Table<int> HERO_ART_INDEX;
  // School key -> icon number.
  static const Table<int> SCHOOL_FILE_INDEX;
  // Relic id -> picture number 1..19 (several relics share one).
  static const Table<int> RELIC_ART_INDEX;
  // Heroes drawn on assets/heroes/champions130.png.
  static constexpr std::array<std::string_view, 3> CHAMPIONS = {"solan", "vesna", "nyxar"};
  // Heroes drawn on the sheet assets/heroes/adepts.png, three to a row.
  static constexpr std::array<std::string_view, 6> ADEPTS = {"lyra", "orin", "saira", "bran", "nima", "eid"};
  // The centre of each adept's face on the sheet, in the order of ADEPTS.
  static constexpr std::array<engine::Vec2i, 6> FACES = {
      engine::Vec2i(250, 95), engine::Vec2i(790, 103), engine::Vec2i(1250, 100),
      engine::Vec2i(254, 618), engine::Vec2i(769, 625), engine::Vec2i(1248, 617)};
  static constexpr std::string_view CHAMPION_ATLAS = "assets/heroes/champions130.png";
  static constexpr std::string_view ADEPT_SHEET = "assets/heroes/adepts.png";
  static constexpr std::string_view TREASURE_ATLAS = "assets/relics/treasures198.png";
  // The marks that have pictures.
  static constexpr std::array<std::string_view, 6> MARKS = {"heal", "shield", "poison", "control", "aid", "intent"};

  // ---- look-ups (null: no picture)
  static TexturePtr hero_art(std::string_view hero_id);
  static TexturePtr hero_portrait(std::string_view hero_id);
  // The body beneath a hero's moving pieces (its picture without arms, hands
  // and what they hold), the same shape as the hero's picture; the layered
  // figure draws it under its torso.
  static TexturePtr hero_underlay(std::string_view hero_id);
  static TexturePtr school_icon(std::string_view school_key);
  static TexturePtr relic_icon(std::string_view relic_id);
  static TexturePtr mark(std::string_view id);
  static TexturePtr awakening(std::string_view id);
  static TexturePtr grand(std::string_view id);
  static TexturePtr arena_art();
  static TexturePtr card_frame();
  static TexturePtr shop_table();
  // The plain paper of the parchment picture (its region at (161, 208) of
  // 611 x 840), on which the scroll pages write in dark ink.
  static TexturePtr scroll_paper();
  static TexturePtr split_card();
  static TexturePtr green_button();

  // ---- atlas cells, in atlas pixels (nothing for a hero not on an atlas)
  static std::optional<engine::Rect2i> atlas_figure(std::string_view hero_id);
  static std::optional<engine::Rect2i> atlas_portrait(std::string_view hero_id);

  // ---- what the look-ups are made of
  // The first candidate that exists and loads as a picture.
  static TexturePtr _load_first(std::span<const std::string> candidates);
  // A cut-out interface picture: the baked variant when it is valid, else
  // the colour-key cut-out of assets/ui/<key>.png; cached either way.
  static TexturePtr _mounted_art(std::string_view key, bool arch);
  static TexturePtr _cutout(std::string_view key, bool arch);
  // Whether a baked cut-out may stand for its source: any baked file that
  // parses, and in development builds only one whose digest matches.
  static bool baked_matches(std::string_view baked_bytes, std::string_view source_bytes, bool check_source);
  // The raw recipes.
  static engine::Image processed_hero_image(int number);
  static TexturePtr _load_raw_hero(int number);
  static TexturePtr _load_raw_school(int number);
  static TexturePtr _load_raw_relic(int number);
  static TexturePtr _load_raw_card_frame();
  static TexturePtr _load_raw_arena();

  // ---- the cache: the game clears it between runs, tests at will
  static bool is_cached(std::string_view key);
  static void reset_cache();

 private:
  // A look-up of the key `kind` followed by `id`: the cached entry, else
  // `make`'s answer, stored under the joined key.
  template <typename Make>
  static TexturePtr cached(std::string_view kind, std::string_view id, Make&& make);
  // A cell of an atlas, the atlas itself loaded once.
  static TexturePtr atlas_region(std::string_view atlas, std::optional<engine::Rect2i> cell);
  static TexturePtr numbered(std::string_view folder, std::string_view stem, int number,
                             std::initializer_list<std::string_view> extensions);
};

}  // namespace velkor
