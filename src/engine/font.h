#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image.h"
#include "engine/vec2.h"

typedef struct _TTF_Font TTF_Font;

namespace velkor::engine {

// Vertical metrics at one size, in canvas pixels (descent positive, below
// the baseline).
struct FontMetrics {
  double ascent = 0.0;
  double descent = 0.0;
  double height = 0.0;     // ascent + descent as the face states it
  double line_skip = 0.0;  // baseline to baseline
};

// A font: a chain of faces, the first one primary, the others consulted per
// code point for glyphs the earlier ones lack. Text is measured and drawn in
// runs of code points that share a face, on the primary face's baseline.
// Zero-width format characters (word joiner, zero-width space and the like)
// are never drawn or measured. Sizes are canvas pixels, clamped to 1..512.
//
// The fake font (fake_font.h) overrides the virtual members with fixed
// metrics, for layout numbers that do not depend on the machine.
class Font {
 public:
  // One face file, opened with SDL_ttf at each size and outline width asked
  // for (an outline is a property of the opened font), from bytes read once.
  class Face {
   public:
    // Null, with one log line, when the file cannot be read or opened.
    static std::shared_ptr<Face> open(const std::filesystem::path& path, int index, std::string family,
                                      double weight);
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face();

    const std::string& family() const { return _family; }
    double weight() const { return _weight; }
    const std::filesystem::path& path() const { return _path; }
    // Null when SDL_ttf refused this size.
    TTF_Font* at(int size, int outline = 0) const;
    // Closes every size opened so far with its glyph caches; `at` opens
    // them again on demand. Nothing may hold a pointer `at` returned.
    void close_sizes();
    bool provides(char32_t code_point) const;

   private:
    Face(std::filesystem::path path, int index, std::string family, double weight, std::string bytes);

    std::filesystem::path _path;
    int _index;
    std::string _family;
    double _weight;
    std::string _bytes;  // SDL_ttf reads glyphs from here for as long as the face lives
    mutable std::map<int, TTF_Font*> _opened;
  };

  // A rendered line: white glyphs on transparent, and where the picture's
  // top-left corner lies relative to the pen's start on the baseline.
  struct Rendered {
    Image image;
    Vec2 origin;
  };

  static constexpr int MIN_SIZE = 1;
  static constexpr int MAX_SIZE = 512;
  static constexpr int MAX_OUTLINE = 32;

  explicit Font(std::vector<std::shared_ptr<Face>> chain);
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  virtual ~Font();

  // Unique in the process and never reused: the caches' key.
  uint64_t id() const { return _id; }
  // The primary face's family and weight (what was asked for when it matched).
  const std::string& family() const { return _family; }
  double weight() const { return _weight; }
  int face_count() const { return static_cast<int>(_chain.size()); }
  const Face* face(int index) const;

  // Whether any face of the chain draws the code point.
  virtual bool has_glyph(char32_t code_point) const;
  virtual FontMetrics metrics(int size) const;
  // The width of one line of text (no wrapping), through the shared cache.
  double width(std::string_view text, int size) const;
  // The same, measured now.
  virtual double measure_line(std::string_view text, int size) const;
  // One line drawn white; outline > 0 draws only the outline ring's glyphs,
  // grown by `outline` pixels on every side.
  virtual Rendered render_line(std::string_view text, int size, int outline = 0) const;

  static int clamp_size(int size);
  // Format characters of zero width, stripped before measuring and drawing.
  static bool is_invisible(char32_t code_point);

 protected:
  // For fonts without faces.
  Font(std::string family, double weight);

 private:
  // The chain index for a code point: the first face that has it, else 0.
  int face_for(char32_t code_point) const;
  struct Run {
    int face;
    std::string text;
  };
  // The runs into the front of `runs`, whose texts keep their memory;
  // answers how many there are.
  size_t split_runs(std::string_view text, std::vector<Run>& runs) const;

  uint64_t _id;
  std::string _family;
  double _weight;
  std::vector<std::shared_ptr<Face>> _chain;
};

}  // namespace velkor::engine
