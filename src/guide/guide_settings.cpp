// The settings page: the five volume channels, the effect and hint switches
// and a preview of the hero lines. Every change takes effect and is saved at
// once: the audio through the audio service, the shop hints in the plans file.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "battle/participant.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/check_box.h"
#include "engine/label.h"
#include "engine/slider.h"
#include "guide/guide.h"
#include "kit/audio_fx.h"
#include "kit/forge_art.h"
#include "kit/ui_kit.h"
#include "run/plans_file.h"
#include "screens/hero_speech.h"

namespace velkor {

using engine::Button;
using engine::Control;
using engine::Vec2;

namespace {

// Builds the settings page in three groups: volume sliders, switches with sample sounds, and a
// preview of hero lines. Values are read from AudioFX and _prefs while the controls are made, and
// each control's handler writes its change straight back. The sample buttons and the preview
// follow two of the switches through refresh_samples and refresh_hero_line, which _settings_page
// also calls to set the first state. Those calls must come after the fields they use, such as
// _sample_prompt and _next_hero, have been set.
constexpr Vec2 SETTINGS_PANEL{1320, 900};
constexpr Vec2 PREVIEW_SIZE{900, 120};

struct Channel {
  std::string_view key;
  std::string_view caption;
};
constexpr Channel CHANNELS[] = {
    {"master", "Общая"}, {"music", "Музыка"}, {"ui", "Интерфейс"}, {"battle", "Бой"}, {"ambient", "Атмосфера арены"},
};

struct Accent {
  std::string_view key;
  std::string_view caption;
};
constexpr Accent ACCENTS[] = {
    {"combo_ready", "Сбор сочетания"},
    {"combo_switch", "Смена бонуса"},
    {"combo_proc", "Сочетание в бою"},
    {"relic_proc", "Реликвия в бою"},
};

// Drops any fraction, so callers should pass whole percents: 28.9 would print as 28%.
std::string percent(double value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d%%", static_cast<int>(value));
  return text;
}

engine::BoxContainer* column_with_heading(engine::BoxContainer& row, std::string_view heading,
                                          std::string_view emblem) {
  auto column = UiKit::vbox(12);
  column->set_h_size_flags(engine::SizeFlags::expand_fill);
  auto head = UiKit::hbox(10);
  Control* holder = head->add_new<Control>("HeadingEmblem");
  holder->set_custom_minimum_size(Vec2(40, 40));
  ForgeArt::picture(*holder, emblem, engine::Rect2(Vec2(), Vec2(40, 40)));
  head->add_child(UiKit::display(heading, 24, UiKit::GOLD_2));
  column->add_child(std::move(head));
  column->add_child(UiKit::rule(UiKit::LINE, 1));
  return row.add_child(std::move(column));
}

}  // namespace

void Guide::_settings_page() {
  shrink_panel(SETTINGS_PANEL);
  title->set_text("Звук и эффекты");
  auto columns = UiKit::hbox(28);
  columns->set_name("SettingsColumns");
  engine::BoxContainer& row = *body->add_child(std::move(columns));

  engine::BoxContainer* volumes = column_with_heading(row, "Громкость каналов", "settings");
  for (const Channel& channel : CHANNELS) {
    auto line = UiKit::hbox(12);
    line->add_child(UiKit::label(channel.caption, 17, UiKit::TEXT))->set_custom_minimum_size(Vec2(190, 0));
    auto slider = std::make_unique<engine::Slider>(std::string("Volume_").append(channel.key));
    slider->set_range(0, 100, 1);
    // Levels run from 0 to 1 and the slider from 0 to 100. Rounding matters because 0.29 * 100 is
    // just under 29 in floating point, which percent would print as 28%. The no-signal setter
    // keeps the set-up from counting as a change.
    slider->set_value_no_signal(std::round(AudioFX::level(channel.key) * 100.0));
    slider->set_tooltip_text(std::string(channel.caption));
    slider->set_h_size_flags(engine::SizeFlags::expand_fill);
    engine::Slider* knob = line->add_child(std::move(slider));
    engine::Label* shown = line->add_child(UiKit::label(percent(knob->value()), 17, UiKit::MUTED));
    shown->set_name(std::string("Value_").append(channel.key));
    shown->set_custom_minimum_size(Vec2(64, 0));
    const std::string key(channel.key);
    // The label sits in the same row as the slider, so the two go together when the page is
    // cleared. Moving the slider to 35 stores 0.35 and shows 35%.
    knob->value_changed.connect(*this, [key, shown](double value) {
      AudioFX::set_level(key, value / 100.0);
      shown->set_text(percent(value));
    });
    volumes->add_child(std::move(line));
  }
  volumes->add_child(UiKit::filigree(362, 22));

  engine::BoxContainer* switches = column_with_heading(row, "Подсказки и эффекты", "stars");
  // Adds one check box and ties its colour and its effect to the toggle. The start state is set
  // before the handler is connected, so building the page neither saves a setting nor emits
  // plan_changed.
  const auto add_switch = [&](std::string_view name, std::string_view caption, bool on, std::function<void(bool)> changed) {
    auto box = std::make_unique<engine::CheckBox>(std::string(caption), std::string(name));
    box->set_checked(on);
    engine::CheckBox* shown = switches->add_child(std::move(box));
    const auto paint = [shown](bool state) { shown->set_color_override("font_color", state ? UiKit::GREEN : UiKit::TEXT); };
    paint(on);
    // The handler takes over changed, since the parameter ends with this call.
    shown->toggled.connect(*this, [paint, changed = std::move(changed)](bool state) {
      paint(state);
      changed(state);
    });
    return shown;
  };
  add_switch("ReducedEffects", "Меньше вспышек и движения камеры", AudioFX::reduced_effects(),
             [](bool on) { AudioFX::set_reduced_effects(on); })
      ->set_tooltip_text("Мягкие эффекты без тряски камеры. Цели ульт, урон и помощь останутся видны.");
  // The save, which is also given _prefs, comes before plan_changed goes out; GuideShopPort relays
  // that signal.
  add_switch("ShopHints", "Подсказки в магазине", PlansFile::hints(_prefs), [this](bool on) {
    (void)PlansFile::save_hints(on, plans_path, &_prefs);
    plan_changed.emit();
  });
  add_switch("HeroLines", "Текстовые реплики героев", AudioFX::quips_enabled(), [this](bool on) {
    AudioFX::set_quips_enabled(on);
    refresh_hero_line(on);
  });
  add_switch("Accents", "Звуки карт, сочетаний, реликвий и реплик", AudioFX::accents_enabled(), [this](bool on) {
    AudioFX::set_accents_enabled(on);
    refresh_samples(on);
  });
  switches->add_child(UiKit::rule(UiKit::LINE, 1));
  _sample_prompt = switches->add_child(UiKit::label("", 17, UiKit::MUTED));
  _sample_prompt->set_name("SamplePrompt");
  // Buttons from an earlier build of the page must not stay in the list, as refresh_samples goes
  // through every entry.
  _sample_buttons.clear();
  auto grid = UiKit::hbox(12);
  for (int half = 0; half < 2; ++half) {
    engine::BoxContainer* pair = grid->add_child(UiKit::vbox(10));
    // Two columns of two: half 0 takes accents 0 and 1, half 1 takes 2 and 3. The bounds are
    // fixed, so a fifth accent would need them changed to show up.
    for (int i = half * 2; i < half * 2 + 2; ++i) {
      const std::string key(ACCENTS[i].key);
      Button* sample = _button(*pair, std::string("▶   ").append(ACCENTS[i].caption), [key] { AudioFX::play_accent(key); },
                               UiKit::BLUE);
      sample->set_name(std::string("Sample_").append(key));
      _sample_buttons.push_back(sample);
    }
  }
  switches->add_child(std::move(grid));
  refresh_samples(AudioFX::accents_enabled());

  auto lines = UiKit::vbox(10);
  lines->set_name("HeroLineRow");
  auto area = std::make_unique<Control>("HeroLinePreview");
  area->set_custom_minimum_size(PREVIEW_SIZE);
  area->set_mouse_filter(MouseFilter::ignore);
  _sample_area = lines->add_child(std::move(area));
  auto controls = UiKit::hbox(16);
  _next_hero = _button(*controls, "Следующий герой  ›", [this] { _sample_line(true); }, UiKit::GOLD);
  _next_hero->set_name("NextHero");
  _hero_hint = controls->add_child(UiKit::label("", 16, UiKit::MUTED));
  _hero_hint->set_name("HeroLineHint");
  lines->add_child(std::move(controls));
  body->add_child(std::move(lines));
  refresh_hero_line(AudioFX::quips_enabled());
}

// A mute wins over the switch: the prompt names it first, and the buttons work only when accents
// are on and the sound isn't muted.
void Guide::refresh_samples(bool enabled) {
  if (_sample_prompt == nullptr) return;
  const bool muted = AudioFX::is_muted();
  _sample_prompt->set_text(muted     ? "В главном меню выключен звук"
                           : enabled ? "Послушать сигналы"
                                     : "Для прослушивания включите звуки сочетаний");
  for (Button* sample : _sample_buttons) sample->set_disabled(!enabled || muted);
}

// Turning the lines on shows one at once, with sound passed as false; turning them off dismisses
// the preview and disables the button.
void Guide::refresh_hero_line(bool enabled) {
  if (_next_hero == nullptr) return;
  _next_hero->set_disabled(!enabled);
  _hero_hint->set_text(enabled ? "Реплики видны в таверне, на арене и в итогах." : "Включите реплики для просмотра.");
  if (enabled) {
    _sample_line(false);
  } else {
    HeroSpeech::dismiss(*_sample_area);
  }
}

void Guide::_sample_line(bool sound) {
  if (_sample_area == nullptr) return;
  constexpr int HEROES = static_cast<int>(GameDatabase::HERO_ORDER.size());
  Participant hero;
  // The remainder picks the hero and the quotient the variant, so from index 0 each hero gives
  // variant 0 before any gives variant 1. If there were 4 heroes, index 5 would be the second hero
  // with variant 1.
  hero.hero_id = std::string(GameDatabase::HERO_ORDER[static_cast<std::size_t>(_sample_index % HEROES)]);
  const int variant = _sample_index / HEROES;
  // No time limit: the line stays until the next one replaces it.
  HeroSpeech::show_line(*_sample_area, hero, "pick", variant, engine::Rect2(Vec2(), PREVIEW_SIZE), 0.0, sound);
  // Advances on calls without sound too, so rebuilding the page with lines enabled moves on to the
  // next hero.
  ++_sample_index;
}

}  // namespace velkor
