#pragma once

#include <span>
#include <string>

#include "engine/panel_container.h"

namespace velkor::engine {

// The tooltip the GUI router shows: a themed panel ("TooltipPanel") holding
// a label ("TooltipLabel"). It takes no pointer events.
class TooltipPanel : public PanelContainer {
 public:
  explicit TooltipPanel(std::string name = "TooltipPanel");
  std::string_view class_name() const override { return "TooltipPanel"; }
  std::span<const std::string_view> theme_types() const override;

  const std::string& text() const { return _text; }
  void set_text(std::string text);
  std::string displayed_text() const override { return _text; }

 private:
  std::string _text;
};

}  // namespace velkor::engine
