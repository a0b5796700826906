#pragma once

#include <string>

namespace velkor {

// A periodic school-tier or relic effect of a side.
struct PeriodicEffect {
  std::string id;
  std::string name;
  std::string school;
  double interval = 0.0;
  double timer = 0.0;  // seconds until the next firing
  std::string kind;
  std::string source_key;
  std::string color;
  std::string visual;
  std::string label;  // "Синергия: " and the name: what its cast and damage are shown as
};

}  // namespace velkor
