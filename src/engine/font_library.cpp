/*
 * Turns a list of family names and a weight into a shared font: fontconfig is asked for each name,
 * the matched files are opened as faces, and the faces are joined into a chain. Two caches sit
 * behind this, one by file and face index, so that different lists share faces, and one by the
 * whole request, so that asking again returns the same object. When the chain stays empty, or
 * fontconfig did not start, the caller still gets a usable object in the form of a fake font.
 */
#include "engine/font_library.h"

#include <SDL.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "engine/fake_font.h"

#ifndef VELKOR_BUNDLED_FONT_DIR
#define VELKOR_BUNDLED_FONT_DIR ""
#endif

namespace velkor::engine {

namespace {

// The order of the families is part of the key, since it decides which face is primary. One family
// "A" at 400 gives "400.000000", a newline and "A".
std::string font_key(std::span<const std::string> families, double weight) {
  std::string key = std::to_string(weight);
  for (const std::string& family : families) key.append("\n").append(family);
  return key;
}

}  // namespace

FontLibrary::FontLibrary(const Options& options) {
  _config = options.system_fonts ? FcInitLoadConfigAndFonts() : FcConfigCreate();
  // On this path _config stays null, and match() then answers nothing for any family.
  if (!_config) {
    std::fprintf(stderr, "engine: fontconfig did not start\n");
    return;
  }
  if (!options.system_fonts) {
    // A bare configuration has no cache folder; give it fontconfig's usual one.
    static constexpr const char* CACHE =
        "<?xml version=\"1.0\"?><fontconfig><cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>";
    FcConfigParseAndLoadFromMemory(_config, reinterpret_cast<const FcChar8*>(CACHE), FcFalse);
  }
  if (options.font_folder.empty()) return;
  std::error_code ec;
  if (!std::filesystem::is_directory(options.font_folder, ec) ||
      !FcConfigAppFontAddDir(_config, reinterpret_cast<const FcChar8*>(options.font_folder.string().c_str()))) {
    std::fprintf(stderr, "engine: no font folder at %s\n", options.font_folder.string().c_str());
  }
}

FontLibrary::~FontLibrary() {
  // Faces and fonts are shared, so clearing drops the library's own references; a font still held
  // elsewhere lives on with its faces.
  _fonts.clear();
  _faces.clear();
  if (_config) FcConfigDestroy(_config);
}

void FontLibrary::close_sizes() {
  for (auto& [key, face] : _faces) {
    // A file that failed to open is kept in the map as a null face.
    if (face) face->close_sizes();
  }
}

FontLibrary& FontLibrary::shared() {
  static FontLibrary library;
  return library;
}

std::filesystem::path FontLibrary::default_font_folder() {
  // A variable that is set but empty counts as not set.
  if (const char* env = std::getenv("VELKOR_FONT_DIR"); env && *env) return env;
  std::error_code ec;
  if (char* base = SDL_GetBasePath()) {
    // SDL hands over ownership of the string, so it is copied into a path before being freed.
    std::filesystem::path beside = std::filesystem::path(base) / "fonts";
    SDL_free(base);
    if (std::filesystem::is_directory(beside, ec)) return beside;
  }
  return VELKOR_BUNDLED_FONT_DIR;
}

// Walks both names in step, passing over blanks on either side. "DejaVu Sans" equals "dejavusans",
// but not "DejaVu Sans Mono", where one name ends while the other still has letters.
bool FontLibrary::same_family(std::string_view a, std::string_view b) {
  size_t i = 0;
  size_t j = 0;
  while (true) {
    while (i < a.size() && a[i] == ' ') ++i;
    while (j < b.size() && b[j] == ' ') ++j;
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    // The casts matter for bytes above 127: tolower is undefined for negative values.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[j]))) return false;
    ++i;
    ++j;
  }
}

std::optional<FontLibrary::Match> FontLibrary::match(std::string_view family, double weight) const {
  if (!_config || family.empty()) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return std::nullopt;
  const std::string name(family);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  // fontconfig has its own weight scale, where regular is 80 rather than 400, so weights are
  // converted here and back again below.
  FcPatternAddDouble(pattern, FC_WEIGHT, FcWeightFromOpenTypeDouble(std::clamp(weight, 1.0, 1000.0)));
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  // Both substitutions must run before FcFontMatch: the first applies the configuration's rules,
  // the second fills in what is still unset.
  FcConfigSubstitute(_config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(_config, pattern, &result);
  FcPatternDestroy(pattern);
  if (!found) return std::nullopt;
  std::optional<Match> out;
  FcChar8* matched = nullptr;
  // A face may list several family names; one that agrees is enough. The loop ends when the index
  // passes the last name.
  for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &matched) == FcResultMatch; ++i) {
    if (!same_family(reinterpret_cast<const char*>(matched), family)) continue;
    FcChar8* file = nullptr;
    if (FcPatternGetString(found, FC_FILE, 0, &file) != FcResultMatch) break;
    Match m;
    // Both strings belong to `found`, so they are copied before it is destroyed.
    m.family = reinterpret_cast<const char*>(matched);
    m.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(found, FC_INDEX, 0, &m.index);
    double fc_weight = 0.0;
    if (FcPatternGetDouble(found, FC_WEIGHT, 0, &fc_weight) == FcResultMatch) {
      m.weight = FcWeightToOpenTypeDouble(fc_weight);
    } else if (int w = 0; FcPatternGetInteger(found, FC_WEIGHT, 0, &w) == FcResultMatch) {
      m.weight = FcWeightToOpenTypeDouble(w);
    }
    out = std::move(m);
    break;
  }
  FcPatternDestroy(found);
  return out;
}

// The index is part of the key because one collection file can hold several faces. The family and
// weight are not: a face keeps those of the match that first opened it.
std::shared_ptr<Font::Face> FontLibrary::face(const Match& match) {
  const auto key = std::make_pair(match.file.string(), match.index);
  const auto found = _faces.find(key);
  if (found != _faces.end()) return found->second;
  std::shared_ptr<Font::Face> opened = Font::Face::open(match.file, match.index, match.family, match.weight);
  _faces.emplace(key, opened);  // a failure is remembered too: one log line per file
  return opened;
}

std::shared_ptr<Font> FontLibrary::font(std::span<const std::string> families, double weight) {
  const std::string key = font_key(families, weight);
  if (const auto found = _fonts.find(key); found != _fonts.end()) return found->second;
  std::vector<std::shared_ptr<Font::Face>> chain;
  const auto add = [&](std::string_view family) {
    const std::optional<Match> m = match(family, weight);
    if (!m) return;
    std::shared_ptr<Font::Face> f = face(*m);
    // Comparing pointers finds duplicates because face() returns one object per file and index. A
    // list that already names the body family therefore does not get it twice.
    if (f && std::find(chain.begin(), chain.end(), f) == chain.end()) chain.push_back(std::move(f));
  };
  for (const std::string& family : families) add(family);
  add(BODY_FAMILY);
  std::shared_ptr<Font> made;
  if (chain.empty()) {
    std::fprintf(stderr, "engine: no font could be opened for \"%s\"; text is drawn as boxes\n",
                 families.empty() ? BODY_FAMILY.data() : families.front().c_str());
    made = std::make_shared<FakeFont>(std::string(BODY_FAMILY));
  } else {
    made = std::make_shared<Font>(std::move(chain));
  }
  // The fake font is cached as well, so its log line appears once per request key.
  _fonts.emplace(key, made);
  return made;
}

std::shared_ptr<Font> FontLibrary::font(std::initializer_list<std::string_view> families, double weight) {
  // The other overload keeps no reference to this list, so it may end with the call.
  std::vector<std::string> list(families.begin(), families.end());
  return font(std::span<const std::string>(list), weight);
}

}  // namespace velkor::engine
