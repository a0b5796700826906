#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace velkor {

// Keeps the MessagePack bytes of the parts of one value beside it, so that
// encoding the value again re-encodes only the parts that changed since.
// A live table's saved form is large and a step or command changes little of
// it (a seat's past duels and a round's summaries never change once written),
// yet the journal takes the whole form at every change.
//
// The cache follows one value: the `out` of copy_changed. That value must
// change only through copy_changed, or forget() must be called after any
// other change; the bytes of a part changed behind the cache's back would be
// spliced in as they were.
//
// Parts down to DEPTH levels are followed one by one; a part at DEPTH is kept
// encoded whole.
class EncodingCache {
 public:
  static constexpr int DEPTH = 4;

  // Makes `out` equal to `source`, copying only the parts that differ (a
  // kind counts: 5 and 5.0 differ), and forgets the bytes of every part it
  // changed. True when anything changed.
  bool copy_changed(Value& out, const Value& source);
  // One step of a path into the value: a dictionary's key or, when `key` is
  // empty, a list's index (ANY: every index).
  struct Step {
    static constexpr std::size_t ANY = static_cast<std::size_t>(-1);
    std::string_view key;
    std::size_t index = 0;
  };
  // copy_changed for a value some of whose lists the caller vouches for:
  // the entries that a list at `vouched` (a path that may hold ANY) and its
  // copy in `out` both have are taken as equal, neither compared nor copied;
  // only the entries beyond them are. For lists that only ever grow at their
  // end between two stores, as the caller knows and the cache cannot check
  // without walking them. A path below the followed depth vouches for nothing.
  bool copy_changed(Value& out, const Value& source, std::span<const Step> vouched);
  // The same with a second vouched path (either may be empty).
  bool copy_changed(Value& out, const Value& source, std::span<const Step> vouched,
                    std::span<const Step> also_vouched);
  // copy_changed without a cache: for a value no cache follows.
  static bool copy_plain(Value& out, const Value& source);
  // Appends the encoding of `value`, the value this cache follows, byte for
  // byte as ValueCodec::encode gives it; the bytes of unchanged parts are
  // reused and those of new parts kept. False when some part cannot be
  // encoded (`out` then holds a part of it).
  bool append(std::string& out, const Value& value);
  // Appends the encoding of the part of `value` (the followed value) at
  // `path`, as append does for the whole; false when there is no such part.
  bool append_at(std::string& out, const Value& value, std::span<const Step> path);
  // The followed value changed otherwise: nothing kept is trusted.
  void forget() { _root = Part(); }

  // The smallest MessagePack headers, as the encoding itself writes them.
  static void append_map_header(std::string& out, std::size_t entries);
  static void append_array_header(std::string& out, std::size_t entries);

 private:
  struct Part {
    std::string key;    // the encoded key of a dictionary entry, once made
    std::string bytes;  // the encoded part, for parts kept whole; empty: not yet made
    std::vector<Part> parts;
  };
  // Where a walk stands on the vouched path: `on` while every step so far
  // matched, `rest` the steps still to go.
  struct Trail {
    static constexpr std::size_t PATHS = 2;
    std::array<std::span<const Step>, PATHS> rest{};
    std::array<bool, PATHS> on{};
    Trail key(std::string_view name) const;
    Trail index(std::size_t at) const;
    bool reached() const {
      for (std::size_t i = 0; i < PATHS; ++i) {
        if (on[i] && rest[i].empty()) return true;
      }
      return false;
    }
  };
  static bool copy(Value& out, const Value& source, Part& part, int depth, Trail trail);
  static bool append(std::string& out, const Value& value, Part& part, int depth);
  static void match_size(Part& part, const Value& value);
  // The entry of `value` that `step` names and its position; null when none.
  static const Value* child(const Value& value, const Step& step, std::size_t& index);
  static bool followed(const Value& value, int depth) {
    return depth < DEPTH && (value.is_object() || value.is_array());
  }

  Part _root;
};

}  // namespace velkor
