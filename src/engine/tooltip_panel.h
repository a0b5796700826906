#pragma once

#include <span>
#include <string>

#include "engine/panel_container.h"

namespace velkor::engine {

class Label;

// The tooltip the GUI router shows: a themed panel (type "TooltipPanel")
// holding a label (type variation "TooltipLabel"); "\n" breaks lines. It
// takes no pointer events.
class TooltipPanel : public PanelContainer {
 public:
  explicit TooltipPanel(std::string name = "TooltipPanel");
  std::string_view class_name() const override { return "TooltipPanel"; }
  std::span<const std::string_view> theme_types() const override;

  const std::string& text() const;
  void set_text(std::string text);
  std::string displayed_text() const override { return text(); }
  Label& label() const { return *_label; }

 private:
  Label* _label;
};

}  // namespace velkor::engine
