#pragma once

#include <string>
#include <vector>

#include "screens/stat_change.h"

namespace velkor {

// What buying or upgrading a card changes, in one of three forms: a stat
// quote (rows, tag, note), a two-path quote (`routes`, each a stat quote
// with its echo `school`), or the replacement notice (title and note only).
struct StatQuote {
  std::string id;
  std::string title;
  std::string tag;                 // "" for none
  std::vector<StatChange> rows;    // in the order of StatForecast::ordered
  std::string note;                // "Характеристики не изменятся" when a stat quote has no rows
  std::vector<StatQuote> routes;   // the two paths of a two-star card
  std::string school;              // a route's echo school, "" when none

  friend bool operator==(const StatQuote&, const StatQuote&) = default;
};

}  // namespace velkor
