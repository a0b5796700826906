#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/battle_moment.h"
#include "core/value.h"

namespace velkor {

// A summary's moments, packed: each moment's numbers by value and its texts as
// spans of one buffer of the list's own. A duel's journal names the same few
// labels and names over and over, and most summaries are thrown away unread
// or written out once; so a list costs two allocations however many moments
// it holds, and a `BattleMoment` is put together only when one is read.
//
// Reads like a read-only vector of moments whose items are made on access:
// `front()`, `operator[]` and the iterators answer a `BattleMoment` by value.
class MomentList {
 public:
  // A text as the list keeps it: `size` letters from `at` of its buffer.
  struct Span {
    uint32_t at = 0;
    uint32_t size = 0;
  };
  // One moment, its texts by span.
  struct Packed {
    double time = 0.0;
    double amount = 0.0;
    std::optional<int64_t> display_hp;
    MomentType type = MomentType::relic;
    int side = 0;
    Span source;
    Span source_key;
    Span school;
    Span subject;
    Span detail;
    Span suffix;
    Span read_text;
  };

  class Iterator {
   public:
    // The moment `->` points at lives as long as the expression that asked.
    class Arrow {
     public:
      explicit Arrow(BattleMoment moment) : _moment(std::move(moment)) {}
      const BattleMoment* operator->() const { return &_moment; }

     private:
      BattleMoment _moment;
    };

    using iterator_concept = std::bidirectional_iterator_tag;
    using iterator_category = std::input_iterator_tag;
    using value_type = BattleMoment;
    using difference_type = std::ptrdiff_t;
    using reference = BattleMoment;
    using pointer = Arrow;

    Iterator() = default;
    Iterator(const MomentList* list, std::size_t index) : _list(list), _index(index) {}
    BattleMoment operator*() const { return (*_list)[_index]; }
    Arrow operator->() const { return Arrow((*_list)[_index]); }
    Iterator& operator++() {
      ++_index;
      return *this;
    }
    Iterator operator++(int) {
      Iterator was = *this;
      ++_index;
      return was;
    }
    Iterator& operator--() {
      --_index;
      return *this;
    }
    Iterator operator--(int) {
      Iterator was = *this;
      --_index;
      return was;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a._index == b._index; }

   private:
    const MomentList* _list = nullptr;
    std::size_t _index = 0;
  };
  using value_type = BattleMoment;
  using size_type = std::size_t;
  using const_iterator = Iterator;
  using const_reverse_iterator = std::reverse_iterator<Iterator>;

  // Room for `moments` moments and `letters` letters of their texts.
  void reserve(std::size_t moments, std::size_t letters);
  // Copies `text` into the buffer; moments added by `add` name it by the span.
  Span keep(std::string_view text);
  void add(const Packed& moment) { _moments.push_back(moment); }
  // A new blank moment to fill in place; `keep` may be called meanwhile.
  Packed& add() { return _moments.emplace_back(); }
  // Copies the moment, its texts included.
  void push_back(const BattleMoment& moment);
  void clear();

  std::size_t size() const { return _moments.size(); }
  bool empty() const { return _moments.empty(); }
  // The moment's fields, its texts viewing the list's buffer: valid until the
  // list next changes.
  BattleMoment::View view(std::size_t index) const;
  BattleMoment operator[](std::size_t index) const;
  BattleMoment front() const { return (*this)[0]; }
  BattleMoment back() const { return (*this)[size() - 1]; }
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, size()); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

  // The array of the moments' records, as `BattleMoment::to_value` writes each.
  Value to_value() const;

 private:
  std::string_view _text(Span span) const { return std::string_view(_letters.data() + span.at, span.size); }

  std::vector<Packed> _moments;
  std::string _letters;
};

}  // namespace velkor
