/*
 * Draws and measures text through SDL_ttf with a chain of faces, where earlier faces take
 * precedence. split_runs() cuts a line into stretches that one face can draw, and measure_line()
 * and render_line() then handle each run with that face's handle from Face::at(). Handles are
 * opened on first use and kept per size and outline, all reading the font bytes their Face holds.
 * width() goes through the shared TextCache, while measure_line() does the measuring itself.
 */
#include "engine/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <span>

#include "base/file_io.h"
#include "core/utf8.h"
#include "engine/text_cache.h"

namespace velkor::engine {

namespace {

// Incremented before use, so the first font gets 1 and fonts made on different threads get
// different ids.
std::atomic<uint64_t> last_font_id{0};

// Face files are a few megabytes at most.
constexpr size_t MAX_FACE_BYTES = 64 * 1024 * 1024;

// The static runs its start-up once per process. A failure is remembered too, so it is reported
// once and not tried again.
bool ensure_ttf() {
  static const bool ready = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    std::fprintf(stderr, "engine: SDL_ttf did not start: %s\n", TTF_GetError());
    return false;
  }();
  return ready;
}

// Distinct pairs get distinct keys only while the outline stays below 64, which limits how far
// MAX_OUTLINE may be raised. Size 16 with outline 2 gives 1026.
int opened_key(int size, int outline) { return size * 64 + outline; }

}  // namespace

// ---- Face

Font::Face::Face(std::filesystem::path path, int index, std::string family, double weight, std::string bytes)
    : _path(std::move(path)), _index(index), _family(std::move(family)), _weight(weight), _bytes(std::move(bytes)) {}

std::shared_ptr<Font::Face> Font::Face::open(const std::filesystem::path& path, int index, std::string family,
                                             double weight) {
  if (!ensure_ttf()) return nullptr;
  std::string bytes;
  if (FileIO::read(path, MAX_FACE_BYTES, bytes) != Error::ok || bytes.empty()) {
    std::fprintf(stderr, "engine: cannot read the font %s\n", path.string().c_str());
    return nullptr;
  }
  std::shared_ptr<Face> face(new Face(path, index, std::move(family), weight, std::move(bytes)));
  // This trial handle stays in the cache, and provides() uses the same size, so glyph lookups
  // reuse it.
  if (!face->at(16)) return nullptr;  // not a font SDL_ttf can open
  return face;
}

// The handles read from _bytes, so they must be closed here, before the members are destroyed.
Font::Face::~Face() { close_sizes(); }

void Font::Face::close_sizes() {
  for (auto& [key, font] : _opened) {
    // Sizes that failed to open are stored as null. Pointers handed out earlier by at() are
    // dangling after this.
    if (font) TTF_CloseFont(font);
  }
  _opened.clear();
}

TTF_Font* Font::Face::at(int size, int outline) const {
  size = clamp_size(size);
  outline = std::clamp(outline, 0, MAX_OUTLINE);
  const int key = opened_key(size, outline);
  const auto found = _opened.find(key);
  if (found != _opened.end()) return found->second;
  // SDL reads straight from _bytes without copying, so the string must not change or move while a
  // handle is open. The 1 passed below lets SDL_ttf close the stream itself.
  SDL_RWops* rw = SDL_RWFromConstMem(_bytes.data(), static_cast<int>(_bytes.size()));
  TTF_Font* font = rw ? TTF_OpenFontIndexRW(rw, 1, size, _index) : nullptr;
  if (!font) {
    std::fprintf(stderr, "engine: SDL_ttf cannot open %s at %d px: %s\n", _path.string().c_str(), size,
                 TTF_GetError());
  } else if (outline > 0) {
    // The outline is a setting of the handle, so each outline has its own handle and the plain one
    // still measures plain text.
    TTF_SetFontOutline(font, outline);
  }
  // A null is stored as well, so a size that cannot be opened is logged once and later calls
  // return null at once.
  _opened.emplace(key, font);
  return font;
}

bool Font::Face::provides(char32_t code_point) const {
  TTF_Font* font = at(16);
  return font && TTF_GlyphIsProvided32(font, code_point) != 0;
}

// ---- Font

Font::Font(std::vector<std::shared_ptr<Face>> chain) : _id(++last_font_id), _weight(400.0) {
  // Dropping nulls first lets the rest of the class dereference every entry, and makes the first
  // face that loaded the primary one.
  std::erase(chain, nullptr);
  _chain = std::move(chain);
  if (!_chain.empty()) {
    _family = _chain.front()->family();
    _weight = _chain.front()->weight();
  }
}

Font::Font(std::string family, double weight) : _id(++last_font_id), _family(std::move(family)), _weight(weight) {}

Font::~Font() = default;

const Font::Face* Font::face(int index) const {
  if (index < 0 || index >= face_count()) return nullptr;
  return _chain[static_cast<size_t>(index)].get();
}

int Font::clamp_size(int size) { return std::clamp(size, MIN_SIZE, MAX_SIZE); }

// Code points that take no width; split_runs() leaves them out, so they neither show as missing
// glyphs nor break a run in two.
bool Font::is_invisible(char32_t c) {
  return c == 0x2060 || c == 0x200B || c == 0x200C || c == 0x200D || c == 0x200E || c == 0x200F || c == 0xFEFF ||
         c == 0x00AD || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool Font::has_glyph(char32_t code_point) const {
  return std::any_of(_chain.begin(), _chain.end(), [&](const auto& face) { return face->provides(code_point); });
}

int Font::face_for(char32_t code_point) const {
  for (size_t i = 0; i < _chain.size(); ++i) {
    if (_chain[i]->provides(code_point)) return static_cast<int>(i);
  }
  // With no face providing the glyph, the primary face draws its own missing-glyph mark.
  return 0;
}

// Fills `runs` from the front and returns how many entries are in use; those beyond are left from
// earlier calls and must be ignored. Old entries keep their string storage for reuse. If only the
// second face has X, "abXc" gives "ab" on face 0, "X" on face 1 and "c" on face 0, so 3.
size_t Font::split_runs(std::string_view text, std::vector<Run>& runs) const {
  size_t count = 0;
  for (size_t at = 0; at < text.size();) {
    const Utf8::Unit unit = Utf8::unit_at(text, at);
    at += unit.length;
    const char32_t c = unit.valid ? unit.code_point : Utf8::REPLACEMENT;
    if (is_invisible(c) || c == '\n' || c == '\r') continue;
    const int face = face_for(c);
    if (count == 0 || runs[count - 1].face != face) {
      if (count == runs.size()) runs.emplace_back();
      runs[count].face = face;
      runs[count].text.clear();
      ++count;
    }
    Utf8::append(runs[count - 1].text, c);
  }
  return count;
}

FontMetrics Font::metrics(int size) const {
  FontMetrics m;
  TTF_Font* font = _chain.empty() ? nullptr : _chain.front()->at(size);
  if (!font) return m;
  m.ascent = TTF_FontAscent(font);
  // SDL_ttf gives the descent as a negative offset below the baseline; here it becomes a positive
  // distance, -4 turning into 4.
  m.descent = -TTF_FontDescent(font);
  m.height = TTF_FontHeight(font);
  m.line_skip = TTF_FontLineSkip(font);
  return m;
}

double Font::width(std::string_view text, int size) const { return TextCache::shared().width(*this, text, size); }

double Font::measure_line(std::string_view text, int size) const {
  // Kept per thread: measuring a new text asks the heap for nothing of ours.
  thread_local std::vector<Run> runs;
  const size_t count = split_runs(text, runs);
  double total = 0.0;
  for (const Run& run : std::span(runs).first(count)) {
    TTF_Font* font = _chain[static_cast<size_t>(run.face)]->at(size);
    int w = 0;
    int h = 0;
    if (font && TTF_SizeUTF8(font, run.text.c_str(), &w, &h) == 0) total += w;
  }
  return total;
}

Font::Rendered Font::render_line(std::string_view text, int size, int outline) const {
  Rendered out;
  outline = std::clamp(outline, 0, MAX_OUTLINE);
  std::vector<Run> runs;
  runs.resize(split_runs(text, runs));
  if (runs.empty()) return out;
  // Every run stands on the primary face's baseline.
  double ascent = 0.0;
  double descent = 0.0;
  std::vector<Image> pictures;
  std::vector<double> run_ascents;
  std::vector<double> pens;
  double pen = 0.0;
  for (const Run& run : runs) {
    TTF_Font* plain = _chain[static_cast<size_t>(run.face)]->at(size);
    TTF_Font* font = _chain[static_cast<size_t>(run.face)]->at(size, outline);
    if (!plain || !font) continue;
    const double run_ascent = TTF_FontAscent(plain);
    ascent = std::max(ascent, run_ascent);
    descent = std::max(descent, static_cast<double>(-TTF_FontDescent(plain)));
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
    int w = 0;
    int h = 0;
    // The pen moves by the plain width, so an outline does not spread the text and positions agree
    // with measure_line(). It also moves when rendering failed, leaving a gap instead of shifting
    // later runs.
    TTF_SizeUTF8(plain, run.text.c_str(), &w, &h);
    if (surface) {
      pictures.push_back(Image::from_surface(surface));
      SDL_FreeSurface(surface);
      run_ascents.push_back(run_ascent);
      pens.push_back(pen);
    }
    pen += w;
  }
  if (pictures.empty()) return out;
  int width = 0;
  for (size_t i = 0; i < pictures.size(); ++i) {
    // Taken from the pictures' right edges, not from the pen, because an outlined picture is wider
    // than its plain run.
    width = std::max(width, static_cast<int>(std::lround(pens[i])) + pictures[i].width());
  }
  const int height = static_cast<int>(std::ceil(ascent + descent)) + outline * 2 + 1;
  out.image = Image(width, height);
  for (size_t i = 0; i < pictures.size(); ++i) {
    // Lowers runs with a smaller ascent onto the common baseline: with ascents 15 and 12 the
    // second sits 3 pixels down.
    const int y = static_cast<int>(std::lround(ascent - run_ascents[i]));
    out.image.blend(pictures[i], Vec2i(static_cast<int>(std::lround(pens[i])), y));
  }
  // The picture's top-left corner relative to the pen's start on the baseline: ascent 15 and
  // outline 2 give (-2, -17).
  out.origin = Vec2(-outline, -ascent - outline);
  return out;
}

}  // namespace velkor::engine
