#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/control.h"

namespace velkor {

class SeasonView;

// The picture of one sky look: a night field whose stars and constellation
// lines follow from the look's id, so each look reads the same every time.
// A locked look is drawn dimmed.
class SkyView : public engine::Control {
 public:
  // Opens the season page's look section and previews the sky look `id`
  // (goal `index` of the month) there; nothing is sent.
  static void try_on(SeasonView& view, int64_t index, const std::string& id);

  SkyView();
  std::string_view class_name() const override { return "SkyView"; }
  void configure(std::string_view id, int64_t index, bool unlocked);
  void draw(engine::Canvas& canvas) override;

  const std::string& look() const { return _id; }

 private:
  std::string _id;
  int64_t _index = 0;
  bool _unlocked = false;
};

}  // namespace velkor
