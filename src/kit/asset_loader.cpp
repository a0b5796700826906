/*
 * Finds the game's pictures and keeps the finished textures in a process-wide cache, failures
 * included. A look-up goes through `cached`, which runs its recipe on the first request only; the
 * recipe typically tries an atlas cell or ready-made files, and for several kinds then builds the
 * picture from a raw source with `ArtPipeline`. Whole atlases live in a second cache, so many
 * regions can share one loaded texture. The two interface cut-outs take their own path through
 * `_mounted_art`, which prefers a baked file over cutting the picture again. `reset_cache` empties
 * both caches, after which files are looked for anew.
 */
#include "kit/asset_loader.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/crypto.h"
#include "base/features.h"
#include "kit/art_id.h"
#include "kit/art_pipeline.h"
#include "kit/baked_cutout.h"
#include "kit/kit_resources.h"

namespace velkor {

using engine::Image;
using engine::Rect2i;
using engine::Texture;

namespace {

using TexturePtr = AssetLoader::TexturePtr;

// The hero figures and portraits on the champions' atlas (one row, 802 high).
struct ChampionCells {
  std::string_view hero;
  Rect2i figure;
  Rect2i portrait;
};
// Indexed by a hero's position in `CHAMPIONS`, so the rows must keep that list's order.
constexpr std::array<ChampionCells, 3> CHAMPION_CELLS = {{
    {"solan", Rect2i(0, 0, 640, 802), Rect2i(220, 0, 252, 252)},
    {"vesna", Rect2i(640, 0, 650, 802), Rect2i(848, 0, 252, 252)},
    {"nyxar", Rect2i(1310, 0, 650, 802), Rect2i(1512, 0, 252, 252)},
}};

// The adepts' sheet: three columns 512 wide; a top row 504 high, a bottom
// row 520 high from y 504; a portrait is 254 square around the face.
constexpr int ADEPT_COLUMN = 512;
constexpr std::array<int, 2> ADEPT_ROW_TOP = {0, 504};
constexpr std::array<int, 2> ADEPT_ROW_HEIGHT = {504, 520};
constexpr int ADEPT_PORTRAIT = 254;
// Distance from the portrait's top left corner to the face point. 127 is half of 254, which
// centres the face sideways, while 106 places it a little above the middle.
constexpr engine::Vec2i ADEPT_FACE_OFFSET{127, 106};

constexpr int PROCESSED_HERO_SIDE = 1024;
constexpr int PORTRAIT_SIDE = 512;

// A cache key in its two parts, the kind's prefix and the id, compared with
// the stored keys as if joined: a look-up that finds its picture builds no
// string (paint routines look pictures up every frame).
struct ArtKey {
  // Both views must stay valid during the look-up; the key owns no text.
  std::string_view kind;
  std::string_view id;
};

// The order of `stored` against the joined key: negative, zero or positive.
int compare_joined(std::string_view stored, const ArtKey& key) {
  // For stored "hero_solan" and the key {"hero_", "solan"} the heads match and the tails decide,
  // giving 0. A stored name shorter than the prefix differs here already, so the `substr` below
  // cannot start past its end and throw.
  if (const int head = stored.substr(0, key.kind.size()).compare(key.kind); head != 0) return head;
  return stored.substr(key.kind.size()).compare(key.id);
}
// The map's search compares in both directions, so both overloads are needed, and they must agree
// with plain string order, by which the map is sorted.
bool operator<(const std::string& stored, const ArtKey& key) { return compare_joined(stored, key) < 0; }
bool operator<(const ArtKey& key, const std::string& stored) { return compare_joined(stored, key) > 0; }

// `std::less<>` lets `find` accept an `ArtKey` or a view without building a string. A null value
// means the picture was looked for and not found.
std::map<std::string, TexturePtr, std::less<>>& art_cache() {
  static std::map<std::string, TexturePtr, std::less<>> cache;
  return cache;
}

// Holds whole atlases by path, apart from the regions cut from them, which are stored under their
// own keys in `art_cache`.
std::map<std::string, TexturePtr, std::less<>>& atlas_cache() {
  static std::map<std::string, TexturePtr, std::less<>> cache;
  return cache;
}

template <size_t N>
int position_of(const std::array<std::string_view, N>& list, std::string_view id) {
  const auto it = std::find(list.begin(), list.end(), id);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

bool on_an_atlas(std::string_view hero_id) {
  return position_of(AssetLoader::CHAMPIONS, hero_id) >= 0 || position_of(AssetLoader::ADEPTS, hero_id) >= 0;
}

// The atlas a hero of CHAMPIONS or ADEPTS is drawn on.
std::string_view atlas_of(std::string_view hero_id) {
  // Anyone who is not a champion gets the adepts' sheet, so callers check `on_an_atlas` first.
  return position_of(AssetLoader::CHAMPIONS, hero_id) >= 0 ? AssetLoader::CHAMPION_ATLAS : AssetLoader::ADEPT_SHEET;
}

int hero_number(std::string_view hero_id) {
  const auto it = AssetLoader::HERO_ART_INDEX.find(hero_id);
  // An unknown hero gets number 1 and so shares the pictures of that number.
  return it == AssetLoader::HERO_ART_INDEX.end() ? 1 : it->second;
}

TexturePtr picture_of(Image image, bool mipmaps = false) {
  // Turns an empty image into null, which lets callers pass on a failed load without testing it.
  if (image.is_empty()) return nullptr;
  return Texture::create(std::move(image), {Texture::Filter::linear, mipmaps});
}

// The first raw source that decodes.
Image first_raw(std::initializer_list<std::string> paths) {
  // The order of the paths is the order of preference, and a file that exists but does not decode
  // gives way to the next one.
  for (const std::string& path : paths) {
    Image image = ArtPipeline::load_rgba(path);
    if (!image.is_empty()) return image;
  }
  return {};
}

Image resized_to(Image image, int width, int height) {
  if (image.is_empty() || (image.width() == width && image.height() == height)) return image;
  // Stretches to the exact size without keeping the aspect.
  return image.resized(width, height, Image::Interpolation::lanczos3);
}

// The last steps of every raw recipe: the visible part plus a margin,
// fitted into a box, as a picture without mipmaps.
TexturePtr trimmed_and_fitted(const Image& image, int margin, int max_w, int max_h) {
  // Trimmed before fitting, so the box is filled by the visible part instead of the empty space
  // around it. The margin is added at source size and shrinks along with the picture.
  Image out = ArtPipeline::trim_transparent(image, margin);
  ArtPipeline::fit_max(out, max_w, max_h);
  return picture_of(std::move(out));
}

std::string numbered_name(std::string_view prefix, int number, std::string_view extension) {
  return std::string(prefix) + std::to_string(number) + std::string(extension);
}

}  // namespace

// ---- the cache

template <typename Make>
TexturePtr AssetLoader::cached(std::string_view kind, std::string_view id, Make&& make) {
  auto& cache = art_cache();
  // A stored null counts as found, so a missing picture is not searched for on every frame.
  if (const auto it = cache.find(ArtKey{kind, id}); it != cache.end()) return it->second;
  TexturePtr found = make();
  // The joined string is built on a miss alone. `kind` and `id` must together be unique, which is
  // why the figure and the portrait of one hero use different prefixes.
  cache.insert_or_assign(std::string(kind).append(id), found);
  return found;
}

// Takes the joined key, such as "hero_solan", and is also true for a picture that was tried and
// not found.
bool AssetLoader::is_cached(std::string_view key) { return art_cache().contains(key); }

// Both caches must go together: with the atlases kept, new regions would still be cut from the old
// textures.
void AssetLoader::reset_cache() {
  art_cache().clear();
  atlas_cache().clear();
}

// ---- candidates and atlases

TexturePtr AssetLoader::_load_first(std::span<const std::string> candidates) {
  const engine::ResourceTree& tree = KitResources::tree();
  for (const std::string& path : candidates) {
    if (!tree.exists(path)) continue;  // a missing candidate is normal and silent
    // A candidate that exists but yields no picture is passed over as well, so the next format
    // gets its turn.
    if (TexturePtr found = picture_of(tree.load_image(path))) return found;
  }
  return nullptr;
}

TexturePtr AssetLoader::numbered(std::string_view folder, std::string_view stem, int number,
                                 std::initializer_list<std::string_view> extensions) {
  // Number 3 with folder "assets/heroes/", stem "hero_" and {".png", ".webp"} gives
  // "assets/heroes/hero_3.png", then "assets/heroes/hero_3.webp".
  std::vector<std::string> candidates;
  for (const std::string_view extension : extensions) {
    candidates.push_back(numbered_name(std::string(folder) + std::string(stem), number, extension));
  }
  return _load_first(candidates);
}

TexturePtr AssetLoader::atlas_region(std::string_view atlas, std::optional<Rect2i> cell) {
  if (!cell) return nullptr;
  auto& atlases = atlas_cache();
  auto it = atlases.find(atlas);
  if (it == atlases.end()) {
    const std::string path(atlas);
    // A failed load is stored as null too, so its file is tried once for all the cells on it.
    it = atlases.emplace(path, _load_first(std::span(&path, 1))).first;
  }
  return it->second ? it->second->region(*cell) : nullptr;
}

std::optional<Rect2i> AssetLoader::atlas_figure(std::string_view hero_id) {
  if (const int champion = position_of(CHAMPIONS, hero_id); champion >= 0) return CHAMPION_CELLS[champion].figure;
  const int adept = position_of(ADEPTS, hero_id);
  if (adept < 0) return std::nullopt;
  // Adepts fill the sheet row by row, three to a row: position 4 is row 1, column 1, and gets the
  // cell (512, 504, 512, 520).
  const int row = adept / 3;
  return Rect2i((adept % 3) * ADEPT_COLUMN, ADEPT_ROW_TOP[row], ADEPT_COLUMN, ADEPT_ROW_HEIGHT[row]);
}

std::optional<Rect2i> AssetLoader::atlas_portrait(std::string_view hero_id) {
  if (const int champion = position_of(CHAMPIONS, hero_id); champion >= 0) {
    return CHAMPION_CELLS[champion].portrait;
  }
  const int adept = position_of(ADEPTS, hero_id);
  if (adept < 0) return std::nullopt;
  // `FACES` is read by the position in `ADEPTS`, so the two lists must keep the same order.
  const engine::Vec2i face = FACES[adept];
  // Held at the top of the adept's own row, so the portrait does not show the figure above. In the
  // second row a face at y 600 would start at 494 and is moved down to 504.
  const int top = std::max(ADEPT_ROW_TOP[adept / 3], face.y - ADEPT_FACE_OFFSET.y);
  return Rect2i(face.x - ADEPT_FACE_OFFSET.x, top, ADEPT_PORTRAIT, ADEPT_PORTRAIT);
}

// ---- the look-ups

TexturePtr AssetLoader::hero_art(std::string_view hero_id) {
  return cached("hero_", hero_id, [hero_id]() -> TexturePtr {
    // For a hero on an atlas this answer is final: if the atlas is missing the result is null,
    // with no try at the numbered files.
    if (on_an_atlas(hero_id)) return atlas_region(atlas_of(hero_id), atlas_figure(hero_id));
    const int number = hero_number(hero_id);
    if (TexturePtr found = numbered("assets/heroes/", "hero_", number, {".png", ".webp"})) return found;
    return _load_raw_hero(number);
  });
}

TexturePtr AssetLoader::hero_portrait(std::string_view hero_id) {
  return cached("portrait_", hero_id, [hero_id]() -> TexturePtr {
    if (on_an_atlas(hero_id)) return atlas_region(atlas_of(hero_id), atlas_portrait(hero_id));
    const int number = hero_number(hero_id);
    if (TexturePtr found = numbered("assets/portraits/", "hero_", number, {".png", ".webp"})) return found;
    // With neither a ready portrait nor a raw painting, the empty image passes through both calls
    // and ends as a cached null.
    return picture_of(ArtPipeline::make_portrait(processed_hero_image(number), PORTRAIT_SIDE));
  });
}

TexturePtr AssetLoader::hero_underlay(std::string_view hero_id) {
  // The id becomes part of a file name, and refusing it here also keeps such ids from adding
  // entries to the cache.
  if (!ArtId::is_identifier(hero_id)) return nullptr;  // turned away before the cache
  return cached("under_", hero_id, [hero_id] {
    const std::string path = "assets/heroes/under_" + std::string(hero_id) + ".png";
    return _load_first(std::span(&path, 1));
  });
}

TexturePtr AssetLoader::school_icon(std::string_view school_key) {
  return cached("school_", school_key, [school_key]() -> TexturePtr {
    const auto it = SCHOOL_FILE_INDEX.find(school_key);
    // Unlike heroes, an unknown school has no default picture; the null is cached under its key.
    if (it == SCHOOL_FILE_INDEX.end()) return nullptr;
    if (TexturePtr found = numbered("assets/icons/", "school_", it->second, {".png", ".webp"})) return found;
    return _load_raw_school(it->second);
  });
}

TexturePtr AssetLoader::relic_icon(std::string_view relic_id) {
  return cached("relic_", relic_id, [relic_id]() -> TexturePtr {
    const auto it = RELIC_ART_INDEX.find(relic_id);
    // 0 stands for an unknown relic and ends in null below.
    int number = it == RELIC_ART_INDEX.end() ? 0 : it->second;
    if (number == 18 || number == 19) {
      // The two top quarters of the treasure atlas; without it, the nearest
      // numbered pictures.
      const std::string path(TREASURE_ATLAS);
      if (TexturePtr atlas = _load_first(std::span(&path, 1))) {
        // Halves come from the atlas's real size, so it may be redrawn at another resolution. 18
        // takes the left quarter and 19 the right one.
        const int half_w = atlas->width() / 2;
        const int half_h = atlas->height() / 2;
        return atlas->region(Rect2i(number == 18 ? 0 : half_w, 0, half_w, half_h));
      }
      // Carries on with the replacement number, so its ready files and then its raw recipe are
      // tried, while the result is cached under the relic asked for.
      number = number == 18 ? 3 : 5;
    }
    if (number <= 0) return nullptr;
    if (TexturePtr found = numbered("assets/relics/", "relic_", number, {".png", ".webp"})) return found;
    return _load_raw_relic(number);
  });
}

TexturePtr AssetLoader::mark(std::string_view id) {
  // Membership of a fixed list limits both the file names and the number of cache entries, so no
  // identifier check is needed.
  if (position_of(MARKS, id) < 0) return nullptr;  // turned away before the cache
  return cached("mark_", id, [id] {
    const std::string path = "assets/marks/" + std::string(id) + ".png";
    return _load_first(std::span(&path, 1));
  });
}

TexturePtr AssetLoader::awakening(std::string_view id) {
  if (!ArtId::is_identifier(id)) return nullptr;  // turned away before the cache
  return cached("awakening_", id, [id] {
    const std::string path = "assets/awakening/" + std::string(id) + ".png";
    return _load_first(std::span(&path, 1));
  });
}

TexturePtr AssetLoader::grand(std::string_view id) {
  if (!ArtId::is_identifier(id)) return nullptr;  // turned away before the cache
  return cached("grand_", id, [id] {
    const std::string path = "assets/grand/" + std::string(id) + ".png";
    return _load_first(std::span(&path, 1));
  });
}

TexturePtr AssetLoader::arena_art() {
  return cached("arena", {}, [] {
    const std::array<std::string, 3> candidates = {"assets/bg/arena.png", "assets/bg/arena.jpg",
                                                   "assets/bg/arena.webp"};
    if (TexturePtr found = _load_first(candidates)) return found;
    return _load_raw_arena();
  });
}

TexturePtr AssetLoader::card_frame() {
  return cached("card_frame", {}, [] {
    const std::array<std::string, 2> candidates = {"assets/ui/card_frame.png", "assets/ui/card_frame.webp"};
    if (TexturePtr found = _load_first(candidates)) return found;
    return _load_raw_card_frame();
  });
}

TexturePtr AssetLoader::scroll_paper() {
  return cached("scroll_paper", {}, []() -> TexturePtr {
    const std::array<std::string, 1> candidates = {"assets/ui/scroll_bg.png"};
    const TexturePtr whole = _load_first(candidates);
    // The rectangle is in pixels of the file, x 161 to 771 and y 208 to 1047, so a picture with
    // other dimensions needs new numbers.
    return whole ? whole->region(engine::Rect2i(161, 208, 611, 840)) : nullptr;
  });
}

TexturePtr AssetLoader::shop_table() {
  return cached("table", {}, [] {
    const std::array<std::string, 3> candidates = {"assets/bg/shop_table.png", "assets/bg/shop_table.jpg",
                                                   "assets/bg/colosseum130.png"};
    // No raw recipe follows; the third candidate is already the substitute.
    return _load_first(candidates);
  });
}

// `true` also keys away the colour inside the arch; the button has no such opening.
TexturePtr AssetLoader::split_card() { return _mounted_art("skill_card_split", true); }

TexturePtr AssetLoader::green_button() { return _mounted_art("btn_green", false); }

// ---- cut-out pictures

bool AssetLoader::baked_matches(std::string_view baked_bytes, std::string_view source_bytes, bool check_source) {
  const std::optional<BakedCutout> baked = BakedCutout::parse(baked_bytes);
  if (!baked) return false;
  // Without the source check, a baked file that parses is enough.
  if (!check_source) return true;
  // The digest's form is tested first, so a baked file that names no proper source does not match.
  return BakedCutout::is_digest(baked->art_source) && baked->art_source == Crypto::md5_hex(source_bytes);
}

TexturePtr AssetLoader::_mounted_art(std::string_view key, bool arch) {
  // Stored under the bare key, without a kind prefix, so these keys must not equal a joined key of
  // another look-up.
  const std::string cache_key(key);
  auto& cache = art_cache();
  if (const auto it = cache.find(cache_key); it != cache.end()) return it->second;
  cache.emplace(cache_key, nullptr);  // a cut-out that fails is not tried again

  const engine::ResourceTree& tree = KitResources::tree();
  const std::string baked_path = "assets/ui/" + cache_key + "_ready.res";
  std::string baked_bytes;
  if (tree.exists(baked_path) && tree.read_bytes(baked_path, baked_bytes) == Error::ok) {
    // The digest is compared in the editor alone, where a changed source picture must win over the
    // older baked one; elsewhere the source is not read or hashed.
    const bool check_source = Features::has("editor");
    std::string source_bytes;
    if (check_source) (void)tree.read_bytes("assets/ui/" + cache_key + ".png", source_bytes);
    if (baked_matches(baked_bytes, source_bytes, check_source)) {
      // `baked_matches` has just parsed the same bytes, so this second parse has a value to
      // dereference. Bytes that parse but hold no decodable picture fall through to the live cut.
      if (TexturePtr found = picture_of(Image::decode(BakedCutout::parse(baked_bytes)->png), true)) {
        // Must overwrite: `emplace` would leave the null placed at the start.
        cache.insert_or_assign(cache_key, found);
        return found;
      }
    }
  }
  TexturePtr cut = _cutout(key, arch);
  cache.insert_or_assign(cache_key, cut);
  return cut;
}

TexturePtr AssetLoader::_cutout(std::string_view key, bool arch) {
  const std::string path = "assets/ui/" + std::string(key) + ".png";
  const TexturePtr source = _load_first(std::span(&path, 1));
  if (!source) return nullptr;
  Image image = source->image();  // level 0 only: the mipmaps are dropped
  // Shrunk before keying, so the fills walk fewer pixels. `cut_out_keyed` finds its arch seed by
  // proportion, which the kept aspect leaves in the same place.
  if (arch) {
    ArtPipeline::fit_max(image, 896, 1196);
  } else {
    ArtPipeline::fit_max(image, 1120, 640);
  }
  return picture_of(ArtPipeline::cut_out_keyed(std::move(image), arch), true);
}

// ---- raw recipes

Image AssetLoader::processed_hero_image(int number) {
  // The figure and the portrait both start here, so they come from the same cleaned painting.
  Image image = first_raw({numbered_name("assets/raw/hero_", number, ".webp"),
                           numbered_name("assets/raw/hero_", number, ".png")});
  if (image.is_empty()) return {};
  // A fixed square gives the later passes the same limits for every hero: the speck limit in
  // `clean_hero` is 471 pixels at this size. A painting of another shape is stretched.
  image = resized_to(std::move(image), PROCESSED_HERO_SIDE, PROCESSED_HERO_SIDE);
  ArtPipeline::clean_hero(image);
  return image;
}

TexturePtr AssetLoader::_load_raw_hero(int number) {
  const Image image = processed_hero_image(number);
  if (image.is_empty()) return nullptr;
  return trimmed_and_fitted(image, 8, 900, 900);
}

TexturePtr AssetLoader::_load_raw_school(int number) {
  Image image = first_raw({numbered_name("assets/raw/school_", number, ".png"),
                           numbered_name("assets/raw/school_", number, ".webp")});
  if (image.is_empty()) return nullptr;
  image = resized_to(std::move(image), 768, 768);
  // Floods without the corner test of `clean_hero`. Small components go afterwards, when specks
  // are no longer joined to the backdrop; at 768 x 768 those under 235 pixels vanish.
  ArtPipeline::remove_connected_background(image, 0.065);
  ArtPipeline::remove_small_components(image, 0.0004);
  return trimmed_and_fitted(image, 6, 512, 512);
}

TexturePtr AssetLoader::_load_raw_relic(int number) {
  Image image = first_raw({numbered_name("assets/raw/relics/relic_", number, ".png"),
                           numbered_name("assets/raw/relic_", number, ".png")});
  if (image.is_empty()) return nullptr;
  // No backdrop flood and no resizing here, so the source must bring its own transparency and the
  // limits follow its own size.
  ArtPipeline::remove_small_components(image, 0.00018);
  ArtPipeline::remove_white_specks(image, 0.03, 0.7, 0.24);
  // Catches white patches inside the relic, which the speck pass sees as part of one large
  // component.
  ArtPipeline::remove_white_islands(image, 0.006, 0.8, 0.16);
  return trimmed_and_fitted(image, 4, 500, 500);
}

TexturePtr AssetLoader::_load_raw_card_frame() {
  Image image = first_raw({"assets/raw/ui/card_frame.png", "assets/raw/card_frame.png"});
  if (image.is_empty()) return nullptr;
  // At this ratio the floor of 60 pixels decides until the picture exceeds two million pixels, so
  // fine ornament is mostly kept.
  ArtPipeline::remove_small_components(image, 0.00003);
  ArtPipeline::remove_white_specks(image, 0.012, 0.7, 0.2);
  return trimmed_and_fitted(image, 3, 640, 1000);
}

TexturePtr AssetLoader::_load_raw_arena() {
  // A full background: nothing is cut away or trimmed, and the picture is stretched to 1920 x
  // 1080. A missing source passes through as an empty image and becomes null.
  return picture_of(resized_to(first_raw({"assets/raw/arena.webp"}), 1920, 1080));
}

}  // namespace velkor
