#pragma once

#include <cstddef>
#include <string>

namespace velkor {

// The room of the texts of battle events that were drained and read, kept
// by the thread for the next events it records: a shown duel's events then
// write their names over kept room instead of asking the heap for each. A
// text lent is empty; only its capacity comes from an earlier one. Threads
// that never give texts back (a silent duel, whose events are never drained)
// lend nothing and pay one look at an empty list per text.
class EventTextRoom {
 public:
  static constexpr std::size_t MOST_TEXTS = 1024;  // kept by a thread, at most
  static constexpr std::size_t MOST_BYTES = 256;   // a text with more room is let go

  // Gives the empty `text` the room of a kept text, when one is kept and
  // `text` has less.
  static void lend(std::string& text);
  // Keeps the room of `text` (which is left empty), when it is worth keeping
  // (heap room of at least what the thread readied, at most MOST_BYTES) and
  // there is space.
  static void give_back(std::string& text);
  // Keeps at least `count` texts of `bytes` room ready on this thread, and
  // from then on keeps only texts given back with that much room: a text
  // whose room was swapped for a smaller one would otherwise be lent to a
  // longer name and grow on the heap.
  static void reserve(std::size_t count, std::size_t bytes);
  // The texts this thread keeps.
  static std::size_t kept();
};

}  // namespace velkor
