/*
 * Keeps one maker for the whole program in a function-local static, built on first use, so
 * installing works even during static initialisation; make() answers null without one.
 */
#include "online/training_link.h"

#include <utility>

namespace velkor {

namespace {

TrainingLink::Maker& installed() {
  static TrainingLink::Maker maker;
  return maker;
}

}  // namespace

void TrainingLink::install(Maker maker) { installed() = std::move(maker); }
TrainingLink::Maker TrainingLink::installed_maker() { return installed(); }

bool TrainingLink::available() { return static_cast<bool>(installed()); }

std::unique_ptr<TrainingLink> TrainingLink::make() { return installed() ? installed()() : nullptr; }

}  // namespace velkor
