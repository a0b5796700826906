#pragma once

namespace velkor {

namespace engine {
class Control;
class Label;
class Panel;
}  // namespace engine

// One cell of the shop's attribute band: its panel, title, value label
// ("Number"), round emblem and the hidden "Ульта · 100" tag. The large-card
// view re-lays them out; the band keeps only these references.
struct BandCell {
  engine::Panel* box = nullptr;
  engine::Label* title = nullptr;
  engine::Label* number = nullptr;
  engine::Control* icon = nullptr;
  engine::Label* ult = nullptr;
};

}  // namespace velkor
