#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/canvas.h"
#include "engine/control.h"
#include "engine/engine_defaults.h"
#include "engine/fake_font.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/recording_backend.h"
#include "engine/testing/ui_driver.h"
#include "engine/theme.h"

namespace velkor::engine {

// A control whose content asks for a given minimum; it counts how often it
// was measured (creating one must not measure it).
class MeasuredControl : public Control {
 public:
  explicit MeasuredControl(std::string name = {}, Vec2 content = {})
      : Control(std::move(name)), _content(content) {}
  void set_content(Vec2 content) {
    _content = content;
    update_minimum_size();
  }
  int measures = 0;

 protected:
  Vec2 content_minimum_size() const override {
    ++const_cast<MeasuredControl*>(this)->measures;
    return _content;
  }

 private:
  Vec2 _content;
};

// Stands in for wrapped text: `cells` cells of `cell` size flow in rows as
// wide as the control, so its minimum height follows its width.
class FlowBlock : public Control {
 public:
  FlowBlock(int cells, Vec2 cell) : _cells(cells), _cell(cell) {}
  int rows_at(double width) const {
    const int per_row = std::max(1, static_cast<int>(width / _cell.x));
    return (_cells + per_row - 1) / per_row;
  }

 protected:
  Vec2 content_minimum_size() const override {
    return {_cell.x, rows_at(size().x > 0.0 ? size().x : _cell.x * _cells) * _cell.y};
  }
  void on_resized() override { update_minimum_size(); }

 private:
  int _cells;
  Vec2 _cell;
};

static_assert(HeadlessApp::DEFAULT_DELTA == EngineDefaults::TEST_DELTA, "tests step at the frozen delta");

// The fake font every control test measures with (0.5 x size per code
// point, 0.25 x size per space, ascent 0.8, descent 0.2, line skip 1.2).
inline const std::shared_ptr<const Font>& fake_font() {
  static const std::shared_ptr<const Font> font = std::make_shared<FakeFont>();
  return font;
}

// A headless app with the GUI router installed and a driver, for the
// controls' tests; text is measured with the fake font. Controls are added
// under the root with add().
class GuiFixture : public ::testing::Test {
 protected:
  GuiFixture() : gui(app.tree(), &app.display()), driver(app) {
    Theme::set_fallback_font(fake_font());
    Theme::set_fallback_bold_font(fake_font());
  }
  ~GuiFixture() override { Theme::set_project_default(nullptr); }

  template <typename T, typename... A>
  T* add(A&&... args) {
    return app.root().add_child(std::make_unique<T>(std::forward<A>(args)...));
  }
  template <typename T, typename... A>
  T* add_to(Node& parent, A&&... args) {
    return parent.add_child(std::make_unique<T>(std::forward<A>(args)...));
  }
  // A control at a fixed rectangle of the canvas (or of its parent).
  template <typename T = Control>
  T* place(Node& parent, std::string name, Rect2 rect) {
    T* control = add_to<T>(parent);
    control->set_name(std::move(name));
    control->set_position(rect.position);
    control->set_size(rect.size);
    return control;
  }
  void layout() { gui.update_layout(); }
  // Frames from now on record their drawing; answers the canvas.
  Canvas& record_drawing() {
    auto canvas = std::make_unique<Canvas>(std::make_unique<RecordingBackend>());
    Canvas& out = *canvas;
    app.set_painter(std::move(canvas));
    return out;
  }
  // What `item` drew in the last frame that redrew it.
  static const DrawCommand::List& drawn(const CanvasItem& item) {
    static const DrawCommand::List none;
    const DrawCommand::List* list = Canvas::commands_of(item);
    return list ? *list : none;
  }

  HeadlessApp app;
  GuiRouter gui;
  testing::UiDriver driver;
};

}  // namespace velkor::engine
