#pragma once

#include "core/scoped_install.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "battle/participant.h"

namespace velkor {

// What the replacement panel asks of the hero-stat owners: the hero's general
// figures after putting `incoming` (one star) at build index `at`, compared
// with the seat as it is, in the forecast's order. The program installs the
// implementation over the hero stats; tests install a fake. Each answer runs
// a silent set-up, so the panel asks once per tile.
class ReplacementForecast {
 public:
  struct Row {
    std::string label;
    std::string value;
    bool worse = false;  // tinted as a loss
  };

  virtual ~ReplacementForecast() = default;
  virtual std::vector<Row> rows(const Participant& p, std::span<const std::string> schools,
                                const std::string& incoming, int at) const = 0;

  // The forecast in use; null until installed (the panel then says nothing changes).
  static const ReplacementForecast* get() { return slot().get(); }
  static void install(std::shared_ptr<ReplacementForecast> forecast) { slot() = std::move(forecast); }
  static std::shared_ptr<ReplacementForecast> installed() { return slot(); }
  // `forecast` installed until the scope ends, then the one before it again.
  using Scope = ScopedInstall<std::shared_ptr<ReplacementForecast>, &ReplacementForecast::installed,
                              &ReplacementForecast::install>;

 private:
  static std::shared_ptr<ReplacementForecast>& slot() {
    static std::shared_ptr<ReplacementForecast> installed;
    return installed;
  }
};

}  // namespace velkor
