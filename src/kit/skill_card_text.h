#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "catalog/skill_record.h"
#include "core/scoped_install.h"
#include "kit/headline_metric.h"

namespace velkor {

// The texts a skill card's shop faces show besides its offer state: the
// timing line and the effect text, made readable at line ends.
class SkillCardText {
 public:
  // The guide's one-line metrics of a headline record; the guide installs it
  // at start-up. Without it a card owned at two or three stars keeps its desc.
  using MetricsHook = std::function<std::string(const HeadlineMetric&)>;
  static void set_metrics_hook(MetricsHook hook);
  static MetricsHook installed_metrics_hook();
  // `hook` installed until the scope ends, then the one before it again.
  using MetricsScope =
      ScopedInstall<MetricsHook, &SkillCardText::installed_metrics_hook, &SkillCardText::set_metrics_hook>;

  SkillCardText() = delete;

  static std::string timing(const SkillRecord& record);
  // The effect text: the readout's rows and headline when one row is a total,
  // the guide's metrics when owned above one star, else the record's desc;
  // then made readable.
  static std::string effect(const SkillRecord& record, const HeadlineMetric& readout);
  // Keeps units and short words from being split from their neighbours at a
  // line end (no-break spaces and word joiners).
  static std::string readable_effect(std::string_view text);
};

}  // namespace velkor
