#pragma once

#include <cstddef>
#include <utility>

#include "core/value.h"

namespace velkor {

// Containers with room made for what a record built piece by piece will hold.
// A dictionary must make its room first: growing copies every entry rather
// than moving it (its keys are const), nested records included, so a record
// whose large lists come early would be copied whole at every doubling.
inline Value make_dict(std::size_t keys) {
  Value dict = Value::object();
  dict.get_ref<Value::object_t&>().reserve(keys);
  return dict;
}

inline Value make_array(std::size_t items) {
  Value array = Value::array();
  array.get_ref<Value::array_t&>().reserve(items);
  return array;
}

// Builds a dictionary whose keys are distinct by construction, appending each
// entry in order without the search `record[key] = …` makes for an existing
// key. For records written often and large, such as a duel's summary.
class DictBuilder {
 public:
  explicit DictBuilder(std::size_t keys) : _dict(make_dict(keys)) {}

  template <class T>
  DictBuilder& add(const char* key, T&& value) {
    _dict.get_ref<Value::object_t&>().emplace_back(key, std::forward<T>(value));
    return *this;
  }
  Value take() { return std::move(_dict); }

 private:
  Value _dict;
};

}  // namespace velkor
