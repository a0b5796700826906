#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/tagged_hash.h"
#include "core/value.h"

namespace velkor {

// The value hash of an array: 64-bit FNV-1a over a tagged encoding of each
// element, folded to 32 bits and finished with the MurmurHash3 finaliser.
// Every derived seed of the server and of every client comes from here, so the
// encoding is frozen by golden vectors:
//   integer, or a real holding an exact integer   'i' + 8 bytes little-endian
//   any other real                                'f' + its IEEE bits, 8 bytes LE
//   string                                        's' + byte length (8 bytes LE) + UTF-8 bytes
//   array                                         'a' + element count (8 bytes LE) + elements
//   boolean / null                                'b' + one byte 0 or 1 / 'n'
//   dictionary                                    'd' + entry count + (key as string, value) pairs
class ValueHash : private TaggedHash {
 public:
  // One element of a hashed array, for callers that hash a short literal list
  // without building a Value: ValueHash::of({seed, "duel", round}).
  class Item {
   public:
    template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    Item(T integer) : _kind(Kind::integer), _integer(static_cast<int64_t>(integer)) {}
    Item(double real) : _kind(Kind::real), _real(real) {}
    Item(const char* text) : _kind(Kind::text), _text(text) {}
    Item(std::string_view text) : _kind(Kind::text), _text(text) {}
    Item(const std::string& text) : _kind(Kind::text), _text(text) {}

   private:
    friend class ValueHash;
    enum class Kind { integer, real, text };
    Kind _kind;
    int64_t _integer = 0;
    double _real = 0.0;
    std::string_view _text;
  };

  // The hash of an array of plain values; a value that is no array hashes as
  // an array of one element.
  static int64_t of(const Value& array);
  static int64_t of(std::initializer_list<Item> items);

  // The incremental form behind both: add the elements, then finish.
  using TaggedHash::add_integer;
  using TaggedHash::add_text;
  void add_real(double real);
  void add_value(const Value& value) { add_value_tree(*this, value); }
  int64_t finish() const;

 private:
  template <class Hash>
  friend void add_value_tree(Hash& hash, const Value& value);
  using TaggedHash::add_bool;
  using TaggedHash::add_tag;
  using TaggedHash::add_word;
  // An unsigned number counts as the integer of the same bits.
  void add_unsigned(uint64_t number) { add_integer(static_cast<int64_t>(number)); }
};

}  // namespace velkor
