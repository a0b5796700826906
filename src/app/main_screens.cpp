// Presenting screens, and the title with its routes onward.
#include <cstdio>

#include "app/free_memory.h"
#include "app/main.h"
#include "app/phone_seams.h"
#include "arena/familiar_view.h"
#include "arena/figure_layers.h"
#include "battle/battle_engine.h"
#include "catalog/fork_paths.h"
#include "catalog/ultimate_paths.h"
#include "engine/color_rect.h"
#include "engine/scene_tree.h"
#include "engine/draw_command.h"
#include "engine/font_library.h"
#include "engine/text_cache.h"
#include "engine/tween.h"
#include "kit/asset_loader.h"
#include "kit/forge_art.h"
#include "kit/skill_painting.h"
#include "kit/skin_cache.h"
#include "kit/ui_kit.h"
#include "online/observatory.h"
#include "online/account_gate.h"
#include "online/home_server_node.h"
#include "online/online_screen.h"
#include "online/phone_home.h"
#include "online/title_screen.h"
#include "run/game_session.h"
#include "run/player_profile.h"
#include "run/run_save.h"
#include "shop/shop_screen.h"

namespace velkor {

using engine::Control;

ScreenFactory ScreenFactory::standard() {
  ScreenFactory factory;
  factory.title = [] { return std::make_unique<TitleScreen>(); };
  factory.online = [](NetLoop& loop) { return std::make_unique<OnlineScreen>(loop); };
  factory.phone_title = &PhoneSeams::phone_title;
  factory.touch_lab = &PhoneSeams::touch_lab;
  factory.account = [] { return std::make_unique<AccountGate>(); };
  factory.dismiss_room_code = [](Control& screen) {
    auto* online = dynamic_cast<OnlineScreen*>(&screen);
    return online != nullptr && online->dismiss_room_code();
  };
  // The back step of the screens that have one; the others take none.
  factory.mobile_back = [](Control& screen) {
    if (auto* shop = dynamic_cast<ShopScreen*>(&screen)) return shop->mobile_back();
    if (auto* home = dynamic_cast<PhoneHome*>(&screen)) {
      home->mobile_back();
      return true;
    }
    if (auto* lab = dynamic_cast<Observatory*>(&screen)) {
      lab->mobile_back();
      return true;
    }
    auto* online = dynamic_cast<OnlineScreen*>(&screen);
    if (online == nullptr) return false;
    online->mobile_back();
    return true;
  };
  factory.shop = [](GameSession& session, ShopExits exits) -> std::unique_ptr<Control> {
    auto shop = std::make_unique<ShopScreen>();
    shop->setup(session);
    ShopScreen& signals = *shop;
    if (exits.fight_requested) signals.fight_requested.connect(signals, std::move(exits.fight_requested));
    if (exits.shop_changed) signals.shop_changed.connect(signals, std::move(exits.shop_changed));
    if (exits.menu_requested) signals.menu_requested.connect(signals, std::move(exits.menu_requested));
    return shop;
  };
  factory.shop_failure = [](Control& screen, const std::string& text) {
    if (auto* shop = dynamic_cast<ShopScreen*>(&screen)) shop->_show_toast(text, false);
  };
  return factory;
}

void Main::_present(std::unique_ptr<Control> screen) {
  if (!screen || _root == nullptr) return;
  // Only the step from the shop into the arena plays the curtain.
  const bool to_arena = _current != nullptr && _current->class_name() == "ShopScreen" &&
                        screen->class_name() == "BattleScreen";
  if (_current != nullptr) {
    _current->queue_free();
    _current = nullptr;
  }
  if (_fade_tween) _fade_tween->stop();
  _fade_tween.reset();
  screen->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect);
  _current = _root->add_child(std::move(screen));
  if (to_arena) {
    _clear_fade();
    UiKit::reveal_arena(*_current);
    return;
  }
  _current->set_modulate(engine::Color(1, 1, 1, 0));
  auto rise = _current->create_tween();
  rise->tween_property(*_current, &Control::modulate, &Control::set_modulate, engine::Color(1, 1, 1, 1),
                       SCREEN_FADE_IN);
  if (_fade == nullptr) return;
  _fade->set_modulate(engine::Color(1, 1, 1, 1));
  _fade->set_mouse_filter(Control::MouseFilter::stop);
  _fade_tween = _fade->create_tween();
  _fade_tween->tween_property(*_fade, &Control::modulate, &Control::set_modulate, engine::Color(1, 1, 1, 0),
                       CURTAIN_FADE_OUT);
  _fade_tween->tween_callback(*this, [this] { _clear_fade(); });
}

void Main::missing_screen(std::string_view screen) {
  std::fprintf(stderr, "velkor: the %s screen is not part of this build\n", std::string(screen).c_str());
}

void Main::_release_run_pictures() {
  // A run loads the art of every hero, card, relic and familiar it meets, and the picture caches keep
  // them for the process: back on the title they are let go, so runs do not pile up memory. Widgets
  // still showing a picture keep their own reference; the next run loads what it meets again.
  AssetLoader::reset_cache();
  ForgeArt::reset_cache();
  SkillPainting::reset_cache();
  FamiliarView::reset_cache();
  SkinCache::reset();
  // The heroes' figure cuts.
  FigureLayers::clear_cuts();
  // The rendered lines of the run's texts too, and the font sizes they opened (measures, lines and
  // sizes are made again on demand).
  engine::TextCache::shared().clear();
  engine::FontLibrary::shared().close_sizes();
  // The old screen is freed at the end of this frame; the heap's free pages go back after it.
  _trim_in_frames = 2;
}

void Main::_return_free_memory() {
  // With the old screen gone and the title (or the account's gate before it) still up no duel of the
  // player's runs: the records the run's duels left for the next ones go, and so do the grown cards
  // and leveled heroes the duels were set up from (the next duel makes them again). A home server
  // hosting friends keeps its tables' duels from frame to frame, and those point into the tables.
  const bool between_runs = dynamic_cast<const TitleScreen*>(_current) != nullptr ||
                            dynamic_cast<const AccountGate*>(_current) != nullptr;
  engine::SceneTree* scene = tree();
  const bool serving = scene != nullptr && scene->root().find_child(HomeServerNode::NODE, false) != nullptr;
  if (between_runs && !serving) {
    BattleEngine::release_kept_records();
    ForkPaths::release_tables();
    UltimatePaths::release_hero_table();
  }
  // The old screen's drawing lists and theme answers were kept for the next widgets: the title needs
  // few of them.
  engine::DrawCommand::List::drop_pooled();
  engine::Control::drop_pooled_answers();
  if (scene != nullptr) scene->release_draw_room();
  FreeMemory::return_to_system();
}

void Main::_show_title() {
  if (_shutting_down) return;
  _session.reset();
  _release_run_pictures();
  if (_requires_account()) {
    _verified_nick.clear();
    _verified_device.clear();
    _access_page();
    return;
  }
  _render_title(Value(), make_dict());
}

void Main::_render_title(const Value& ranks, const Value& return_state) {
  if (_shutting_down) return;
  std::unique_ptr<TitleScreen> title;
  if (_phone && _factory.phone_title) {
    std::unique_ptr<PhoneHome> home = _factory.phone_title(*_net);
    // Both replace the screen that emitted them, so they run after the frame.
    home->restart_requested.connect(*this, [this] { call_deferred([this] { _show_title(); }); });
    home->update_required.connect(*this, [this] { call_deferred([this] { _access_page(true); }); });
    title = std::move(home);
  } else if (_phone) {
    missing_screen("phone title");
    if (_current != nullptr) return;
  }
  if (!title && !_factory.title) return missing_screen("title");
  if (!title) title = _factory.title();
  title->saved_game = RunSave::restore(save_path);
  title->account_nick = _verified_nick;
  title->return_state = return_state.is_object() ? return_state : make_dict();
  TitleScreen& shown = *title;
  connect_title(shown);
  _present(std::move(title));
  // A tile of the season badges opens the season pages of the online area.
  if (ranks.is_object()) {
    shown.show_season(ranks, _phone, [this](bool teams) { _start_online(false, true, false, teams); });
  }
  if (!_account_message.empty()) {
    shown.set_name_hint(_account_message);
    _account_message.clear();
  }
}

void Main::connect_title(TitleScreen& title) {
  title.online_requested.connect(*this, [this](bool cup) { _start_online(cup); });
  title.stats_requested.connect(*this, [this] { _start_online(false, true); });
  title.clan_requested.connect(*this, [this] { _start_online(false, false, true); });
  title.team_requested.connect(*this, [this](bool practice) { _start_team(practice); });
  title.exit_requested.connect(*this, [this] { _shutdown(); });
  title.play_requested.connect(*this, [this] { _start_new_run(); });
  title.resume_requested.connect(*this, [this] { _resume_run(); });
  // These replace the screen that emitted them, so they run after the frame.
  title.recheck_requested.connect(*this, [this] { call_deferred([this] { _show_title(); }); });
  title.android_profile_requested.connect(
      *this, [this] { call_deferred([this] { _start_online(false, true, false, false, true); }); });
  title.device_exit.connect(*this, [this] { call_deferred([this] { _manage_devices(); }); });
  title.account_exit.connect(*this, [this] { call_deferred([this] { _account_exit(); }); });
}

}  // namespace velkor
