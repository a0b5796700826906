// The live damage panel's rebuild: the battle screen rebuilds an open live
// panel about every 0.22 s while the duel runs, so one rebuild with twelve
// sources, laid out with the bundled fonts and the old content freed, must
// stay within 2 ms (release build).
#include <benchmark/benchmark.h>

#include <string>

#include "core/value.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/theme.h"
#include "kit/ui_kit.h"
#include "screens/dps_panel.h"

namespace {

using velkor::Value;
using namespace velkor::engine;

constexpr int SOURCES = 12;
constexpr const char* SCHOOLS[] = {"fire", "ice", "poison", "shadow", "light", "lightning", "necro", "blood"};

Value side(const std::string& name, const std::string& hero_id, bool rituals) {
  Value record = velkor::make_dict();
  record["name"] = name;
  record["hero_id"] = hero_id;
  record["hero_name"] = "Герой " + name;
  record["hero_hp"] = 212.4;
  record["hero_max_hp"] = 640.0;
  record["alive"] = true;
  record["has_rituals"] = rituals;
  record["spell_charge"] = 63.5;
  record["healing"] = 180.0;
  record["hps"] = 4.1;
  record["shield_absorbed"] = 95.0;
  record["poison_damage"] = 44.0;
  record["hero_hp_loss"] = 388.0;
  record["sources"] = velkor::make_array();
  for (int i = 0; i < SOURCES; ++i) {
    Value source = velkor::make_dict();
    source["key"] = std::string("card_").append(std::to_string(i));
    source["name"] = std::string("Заклинание долгого имени №").append(std::to_string(i + 1));
    source["school"] = SCHOOLS[i % 8];
    source["damage"] = 300.0 - 17.0 * i;
    source["hp_loss"] = 260.0 - 15.0 * i;
    source["absorbed"] = 12.0;
    source["healing"] = i % 3 == 0 ? 40.0 : 0.0;
    source["shield_absorbed"] = i % 4 == 0 ? 30.0 : 0.0;
    record["sources"].push_back(source);
  }
  return record;
}

void BM_LiveDamagePanelRebuild(benchmark::State& state) {
  HeadlessApp app;
  GuiRouter gui(app.tree(), &app.display());
  Theme::set_project_default(velkor::UiKit::build_theme());
  Value summary = velkor::make_dict();
  summary["duration"] = 31.6;
  summary["winner_side"] = -1;
  summary["my_side"] = 0;
  summary["sides"] = velkor::make_array();
  summary["sides"].push_back(side("Ярослава", "ignis", false));
  summary["sides"].push_back(side("Остромир", "vlad", true));

  auto* panel = app.root().add_child(std::make_unique<velkor::DpsPanel>());
  panel->set_position({1340, 120});
  panel->set_size({460, 860});
  panel->configure(true, "УРОН И ЛЕЧЕНИЕ");
  panel->set_summary(summary);  // fonts opened and texts cached once, as in a running game
  app.step(1.0 / 60.0);
  for (auto _ : state) {
    panel->set_summary(summary);
    panel->ensure_layout();
    app.step(0.0);  // frees the content the rebuild replaced
  }
  Theme::set_project_default(nullptr);
}
BENCHMARK(BM_LiveDamagePanelRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
