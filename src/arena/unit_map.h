#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace velkor {

// Records keyed by unit id, kept in id order in one vector that keeps its
// room: the units of a duel come and go (summons, falls) without the heap
// once it has grown. Reads like the ordered map it replaces; a duel holds
// few units, so lookups search the vector.
template <typename V>
class UnitMap {
 public:
  using value_type = std::pair<int, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;
  static constexpr std::size_t ROOM = 64;  // units before the first growth

  UnitMap() { _items.reserve(ROOM); }

  V& operator[](int uid) {
    auto it = _lower(uid);
    if (it == _items.end() || it->first != uid) it = _items.insert(it, value_type(uid, V{}));
    return it->second;
  }
  iterator find(int uid) {
    const auto it = _lower(uid);
    return it != _items.end() && it->first == uid ? it : _items.end();
  }
  const_iterator find(int uid) const {
    const auto it = _lower(uid);
    return it != _items.end() && it->first == uid ? it : _items.end();
  }
  bool contains(int uid) const { return find(uid) != _items.end(); }
  V& at(int uid) {
    const auto it = find(uid);
    if (it == _items.end()) throw std::out_of_range("UnitMap::at");
    return it->second;
  }
  const V& at(int uid) const {
    const auto it = find(uid);
    if (it == _items.end()) throw std::out_of_range("UnitMap::at");
    return it->second;
  }

  std::size_t erase(int uid) {
    const auto it = find(uid);
    if (it == _items.end()) return 0;
    _items.erase(it);
    return 1;
  }
  iterator erase(const_iterator it) { return _items.erase(it); }
  void clear() { _items.clear(); }

  bool empty() const { return _items.empty(); }
  std::size_t size() const { return _items.size(); }
  iterator begin() { return _items.begin(); }
  iterator end() { return _items.end(); }
  const_iterator begin() const { return _items.begin(); }
  const_iterator end() const { return _items.end(); }

 private:
  iterator _lower(int uid) {
    return std::lower_bound(_items.begin(), _items.end(), uid,
                            [](const value_type& item, int key) { return item.first < key; });
  }
  const_iterator _lower(int uid) const {
    return std::lower_bound(_items.begin(), _items.end(), uid,
                            [](const value_type& item, int key) { return item.first < key; });
  }

  std::vector<value_type> _items;
};

}  // namespace velkor
