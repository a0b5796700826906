// Renders every factory of the kit once, with the bundled fonts, into a PNG
// for people to look at (build/<preset>/tests/kit/kit_gallery.png). Nothing
// is compared against it: software rendering differs from the GPU's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/font_library.h"
#include "engine/gui_fixture.h"
#include "engine/sdl_render_backend.h"
#include "engine/testing/layout_audit.h"
#include "kit/audio_fx.h"
#include "kit/ui_kit.h"
#include "review_root.h"

namespace velkor {
namespace {

using engine::Control;
using engine::HAlign;
using engine::Vec2;

// The folder comes from the same helper the other contact sheets use, so the pictures end up side
// by side.
std::filesystem::path gallery_path() {
  const std::filesystem::path folder = test::review_root();
  return folder / "kit_gallery.png";
}

class UiKitGallery : public engine::GuiFixture {
 protected:
  // The bundled fonts take the place of the fake one, so the picture shows real letters and the
  // layout check measures real text widths. They are set before the theme is built.
  UiKitGallery() {
    engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
    engine::Theme::set_fallback_bold_font(engine::FontLibrary::shared().body(700));
    engine::Theme::set_project_default(UiKit::build_theme());
  }
  // The fallback fonts are static and outlive this fixture; tests that run later in the same
  // process expect the fake font's measures.
  ~UiKitGallery() override {
    engine::Theme::set_fallback_font(engine::fake_font());
    engine::Theme::set_fallback_bold_font(engine::fake_font());
  }
};

// Returns the column to the caller, who passes it on to the row. The formatted values inside show
// the formatter's special cases: a negative amount with grouped digits, a decimal comma in 25,6%
// and a time cut to 02:05.
std::unique_ptr<Control> text_column() {
  auto column = UiKit::vbox(10);
  column->add_child(UiKit::title("Турнир восьми"));
  column->add_child(UiKit::display("Таверна у арены", 40));
  column->add_child(UiKit::caption("Золото и жизни"));
  column->add_child(UiKit::label("Обычный текст, размер 16"));
  column->add_child(UiKit::label("Крупный текст, размер 28", 28, UiKit::GOLD_2));
  column->add_child(UiKit::label("Потери: " + UiKit::fmt_int(-45000) + " монет", 18, UiKit::RED));
  column->add_child(UiKit::label("Шанс " + UiKit::pct(0.256, 1) + "   ·   время " + UiKit::fmt_time(125.7), 18,
                                 UiKit::GREEN));
  auto wrapped = UiKit::label("Длинная строка, которая переносится по словам, когда не помещается в ширину панели.",
                              16, UiKit::MUTED, HAlign::left, true);
  // A wrapping label needs a width to break its lines at. The height stays 0, so it can follow
  // from the number of lines.
  wrapped->set_custom_minimum_size(Vec2(420, 0));
  column->add_child(std::move(wrapped));
  // Escaping makes the bracketed word appear as written; otherwise the rich label would take it
  // for a tag.
  auto rich = UiKit::rich("[b]Жирный[/b] и [color=#63e4ca]цветной[/color] текст " +
                          engine::RichLabel::escape("[ник]"));
  rich->set_custom_minimum_size(Vec2(420, 30));
  column->add_child(std::move(rich));
  column->add_child(UiKit::rule());
  auto badges = UiKit::hbox();
  badges->add_child(UiKit::badge("Новое"));
  badges->add_child(UiKit::badge("Редкий", UiKit::BLUE));
  badges->add_child(UiKit::badge("Куплено", UiKit::GREEN));
  column->add_child(std::move(badges));
  column->add_child(UiKit::progress(5, 10));
  column->add_child(UiKit::progress(2, 10, 3, UiKit::GOLD));
  return column;
}

std::unique_ptr<Control> button_column() {
  auto column = UiKit::vbox(12);
  column->add_child(UiKit::button("В бой"));
  column->add_child(UiKit::button("Подтвердить", UiKit::GREEN, 56, 20, true));
  column->add_child(UiKit::button("Сведения", UiKit::BLUE));
  column->add_child(UiKit::quiet_button("Назад"));
  // The disabled look is a state and not a factory of its own, so the button is switched off by
  // hand to get into the picture.
  auto disabled = UiKit::button("Недоступно");
  disabled->set_disabled(true);
  column->add_child(std::move(disabled));
  column->add_child(AudioFX::music_button());
  return column;
}

// The panels grow around their labels, except where a minimum size is set to make room for the
// corner ornaments.
std::unique_ptr<Control> panel_column() {
  auto column = UiKit::vbox(16);
  column->add_child(UiKit::caption("Панели"));
  auto plain = UiKit::panel();
  plain->add_child(UiKit::label("Обычная панель"));
  column->add_child(std::move(plain));
  auto glass = UiKit::glass_panel(UiKit::BLUE);
  glass->add_child(UiKit::label("Стеклянная панель"));
  column->add_child(std::move(glass));
  auto framed = UiKit::glass_panel(UiKit::GOLD, 24);
  framed->set_custom_minimum_size(Vec2(420, 200));
  framed->add_child(UiKit::label("С орнаментом по углам", 20, UiKit::GOLD_2, HAlign::center));
  column->add_child(std::move(framed));
  auto corners = UiKit::panel(UiKit::BG_2, UiKit::LINE, 14, 12);
  // This panel has no child to give it a size, so the minimum is what makes it visible.
  corners->set_custom_minimum_size(Vec2(300, 150));
  // Works on the panel through a reference, so it comes before the panel is moved into the column.
  UiKit::trim(*corners, UiKit::PURPLE);
  column->add_child(std::move(corners));
  return column;
}

TEST_F(UiKitGallery, WritesEveryFactoryToAPictureForReview) {
  // Recording has to be on before the frame is drawn, since the renderer below replays this
  // canvas.
  engine::Canvas& canvas = record_drawing();
  auto* page = add<engine::ColorRect>(UiKit::BG);
  page->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect);
  auto row = UiKit::hbox(48);
  row->add_child(text_column());
  // add_child hands back the added column, so its minimum width can be set after ownership has
  // moved to the row.
  row->add_child(button_column())->set_custom_minimum_size(Vec2(300, 0));
  row->add_child(UiKit::hsep_spacer());
  row->add_child(panel_column());
  auto* framed = page->add_child(UiKit::full_margin(std::move(row), 48));
  framed->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect);
  // One step lays out the page and draws it. Without it there would be nothing to render and no
  // sizes to check.
  driver.step();

  const engine::Image frame = engine::SdlRenderBackend::render(canvas, app.tree());
  ASSERT_FALSE(frame.is_empty()) << "the software renderer drew nothing";
  // The check gets the rendered frame as well as the nodes, so it has to follow the rendering.
  const auto faults = engine::testing::LayoutAudit().run(*page, &frame);
  // Only an expectation, so the picture is still saved when the layout has faults, and people can
  // see them in it.
  EXPECT_TRUE(faults.empty()) << engine::testing::LayoutAudit::describe(faults);
  // A page without texts would pass the layout check with nothing to complain about; this count
  // rules that out.
  ASSERT_GT(engine::testing::LayoutAudit::text_count(*page), 10) << "the gallery shows its factories' texts";
  const std::filesystem::path path = gallery_path();
  ASSERT_EQ(frame.save_png(path), Error::ok) << path;
}

}  // namespace
}  // namespace velkor
