#pragma once

#include <string>
#include <vector>

namespace velkor {

// One offline computer rival. The member defaults are what the rivals' rules
// read for a profile that does not set a key (online seats carry a default one).
struct AiProfile {
  std::string name;
  std::string title = "Соперник";
  std::string hero;                    // the rival's preferred hero id
  std::string style = "value";         // "tempo", "greed", "synergy", "necro", "value", "hunter"
  std::vector<std::string> preferred;  // three school keys
  int reserve = 0;                     // gold kept back
  double reroll = 0.0;                 // chance of a paid refresh when no offer suits
  double synergy_focus = 0.5;          // weight of owned cards of a school when scoring an offer
  int buys = 2;                        // base purchases per round

  bool empty() const { return name.empty(); }
};

}  // namespace velkor
