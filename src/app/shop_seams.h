#pragma once

namespace velkor {

// Connects the shop's ports to the pieces of the game that answer them: the
// guide's card figures, advice, duel facts and the overlay itself, and the
// heroes' speech. Called once at start-up.
class ShopSeams {
 public:
  ShopSeams() = delete;
  static void install();
};

}  // namespace velkor
