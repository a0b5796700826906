#pragma once

#include <type_traits>

#include "core/trackable.h"

namespace velkor::engine {

class Node;

// A weak handle to a node (or any Trackable): null once it is freed.
template <typename T>
class NodeRef {
 public:
  NodeRef() = default;
  NodeRef(T* target) { reset(target); }  // NOLINT(google-explicit-constructor): a handle reads like a pointer
  NodeRef& operator=(T* target) {
    reset(target);
    return *this;
  }

  void reset(T* target = nullptr) {
    _target = target;
    _watch = target ? static_cast<const Trackable*>(target)->watch() : Trackable::Watch();
  }
  T* get() const { return _watch.expired() ? nullptr : _target; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* _target = nullptr;
  Trackable::Watch _watch;
};

}  // namespace velkor::engine
