#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace velkor {

// A queue taken from the front and inserted into anywhere (the arena's
// schedule): a vector with a moving head rather than a deque, since an entry
// larger than a deque's block would take the heap for every entry queued.
// The taken entries are dropped in one move when they make up half the
// room, which keeps the room steady once a duel has run a while.
template <typename T>
class HeadedQueue {
 public:
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  iterator begin() { return _items.begin() + static_cast<std::ptrdiff_t>(_head); }
  iterator end() { return _items.end(); }
  const_iterator begin() const { return _items.begin() + static_cast<std::ptrdiff_t>(_head); }
  const_iterator end() const { return _items.end(); }
  std::size_t size() const { return _items.size() - _head; }
  bool empty() const { return size() == 0; }
  T& front() { return _items[_head]; }
  const T& front() const { return _items[_head]; }
  T& operator[](std::size_t index) { return _items[_head + index]; }
  const T& operator[](std::size_t index) const { return _items[_head + index]; }

  iterator insert(const_iterator at, T entry) { return _items.insert(at, std::move(entry)); }
  void pop_front() {
    _items[_head++] = T{};  // lets go of what the entry held
    if (_head == _items.size()) {
      clear();
    } else if (_head * 2 >= _items.size()) {
      _items.erase(_items.begin(), _items.begin() + static_cast<std::ptrdiff_t>(_head));
      _head = 0;
    }
  }
  void clear() {
    _items.clear();
    _head = 0;
  }
  void reserve(std::size_t count) { _items.reserve(count); }

 private:
  std::vector<T> _items;
  std::size_t _head = 0;
};

}  // namespace velkor
