#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/font.h"

typedef struct _FcConfig FcConfig;

namespace velkor::engine {

// Fonts by family list and weight, through fontconfig.
//
// fontconfig always answers its best match, whatever was asked, so each
// family of a list is accepted only when the match really is that family;
// else the next one is tried. The project's font folder (the bundled DejaVu
// faces) is registered as an application font folder, so every platform and
// every test finds the same files; with `system_fonts` off it is the only
// folder fontconfig sees.
class FontLibrary {
 public:
  // The bundled faces (copied into the font folder by the build).
  static constexpr std::string_view BODY_FAMILY = "DejaVu Sans";
  static constexpr std::string_view HEADING_FAMILY = "DejaVu Serif";

  struct Options {
    std::filesystem::path font_folder = default_font_folder();
    bool system_fonts = true;
  };

  // What fontconfig matched for one family.
  struct Match {
    std::string family;  // as fontconfig names it
    std::filesystem::path file;
    int index = 0;
    double weight = 400.0;  // OpenType scale
  };

  explicit FontLibrary(const Options& options);
  FontLibrary() : FontLibrary(Options{}) {}
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
  ~FontLibrary();

  // The process's library (system fonts and the bundled folder), made on first use.
  static FontLibrary& shared();
  // Lets go of every face's opened sizes and their glyph caches (between
  // runs: a run opens dozens of sizes); faces and fonts stay valid.
  void close_sizes();
  // $VELKOR_FONT_DIR, else "fonts" beside the executable, else the build's font folder.
  static std::filesystem::path default_font_folder();

  // The font of the first installed family of `families` at `weight` (100..900;
  // mapped to the nearest weight the family has). Every later installed family
  // of the list, then the bundled body family, back it up glyph by glyph.
  // When nothing at all can be opened: a fake font, and one log line.
  std::shared_ptr<Font> font(std::span<const std::string> families, double weight = 400.0);
  std::shared_ptr<Font> font(std::initializer_list<std::string_view> families, double weight = 400.0);
  // The bundled body family.
  std::shared_ptr<Font> body(double weight = 400.0) { return font({BODY_FAMILY}, weight); }

  // The match for `family` at `weight`, only when fontconfig's answer is that family.
  std::optional<Match> match(std::string_view family, double weight) const;
  // Whether fontconfig treats the two family names as the same (case and blanks ignored).
  static bool same_family(std::string_view a, std::string_view b);

 private:
  std::shared_ptr<Font::Face> face(const Match& match);

  FcConfig* _config = nullptr;
  std::map<std::pair<std::string, int>, std::shared_ptr<Font::Face>> _faces;
  std::map<std::string, std::shared_ptr<Font>> _fonts;  // by list and weight
};

}  // namespace velkor::engine
