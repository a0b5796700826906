#pragma once

#include <string>
#include <string_view>

#include "engine/button.h"

namespace velkor {

// One school of the full layout's side column: a quiet button in the
// school's colour with its sigil, name, "n / 6" and six ticks grouped
// 2 + 2 + 2. The full form also shows the next tier's title once the row is
// at least 76 pixels tall and its text from 190 pixels, following every
// resize; the small form (two columns of rows) shows neither, nor the sigil.
class SchoolRow : public engine::Button {
 public:
  static constexpr double SUBTITLE_HEIGHT = 76.0;
  static constexpr double TEXT_HEIGHT = 190.0;

  SchoolRow(std::string school, int count, bool small);
  std::string_view class_name() const override { return "SchoolRow"; }

  // "Ещё %d  ·  <next tier's title>", or "Открыто  ·  <tier 6's title>" at 6.
  static std::string subtitle(std::string_view school, int count);
  // The tier the next cards lead to: 2, 4 or 6.
  static int next_tier(int count);

 protected:
  void on_resized() override;

 private:
  void _build(bool small);

  std::string _school;
  int _count = 0;
  engine::Control* _subtitle = nullptr;
  engine::Control* _text = nullptr;
};

}  // namespace velkor
