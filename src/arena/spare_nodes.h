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

  std::size_t kept() const { return _nodes.size(); }

 private:
  std::vector<typename Map::node_type> _nodes;
};

}  // namespace velkor
