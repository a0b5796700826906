#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

namespace velkor {

// Keeps the nodes of a map's expired entries, values and all, for the next
// keys written: a map whose entries come and go every few seconds (notices,
// feed lines) then stops allocating once it has held its largest count, and
// the strings in a reused value keep their room. A reused value holds what
// its last key left there, so `slot`'s callers write every field. Only
// `room` nodes are kept; a map that outgrows them just erases the rest.
template <typename Map>
class SpareNodes {
 public:
  explicit SpareNodes(std::size_t room = 4) { _nodes.reserve(room); }

  // The entry of `key`, made from a kept node when the map has none.
  typename Map::mapped_type& slot(Map& map, const typename Map::key_type& key) {
    if (const auto found = map.find(key); found != map.end()) return found->second;
    if (_nodes.empty()) return map[key];
    typename Map::node_type node = std::move(_nodes.back());
    _nodes.pop_back();
    node.key() = key;
    return map.insert(std::move(node)).position->second;
  }

  // Takes `it` out of the map, keeping its node while there is room; the
  // iterator after it.
  typename Map::iterator retire(Map& map, typename Map::iterator it) {
    if (_nodes.size() == _nodes.capacity()) return map.erase(it);
    const auto next = std::next(it);
    _nodes.push_back(map.extract(it));
    return next;
  }

  // Takes every entry out of the map, keeping their nodes while there is room.
  void retire_all(Map& map) {
    for (auto it = map.begin(); it != map.end();) it = retire(map, it);
  }

  // Makes nodes until `count` are kept (its room grown to fit), each value
  // readied by `ready` (a text's room reserved, say): set-up work, so that
  // the entries written later never allocate.
  template <typename Ready>
  void keep(std::size_t count, Ready ready) {
    if (_nodes.capacity() < count) _nodes.reserve(count);
    while (_nodes.size() < count) {
      Map made;
      ready(made[typename Map::key_type{}]);
      _nodes.push_back(made.extract(made.begin()));
    }
  }

  std::size_t kept() const { return _nodes.size(); }

 private:
  std::vector<typename Map::node_type> _nodes;
};

}  // namespace velkor
