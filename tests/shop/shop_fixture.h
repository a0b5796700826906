/*
 * Prepares what a shop test needs before a screen exists: the data folder and start arguments, a
 * recording audio service, the fake neighbours and a started run. A test then adjusts the session
 * and calls open(), which puts a screen on the root and steps the driver once. Afterwards it reads
 * the results through helpers such as toast() and sounds(), which need that screen or the audio
 * log.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/temp_folder.h"
#include "base/user_args.h"
#include "engine/button.h"
#include "engine/gui_fixture.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "fakes/fake_awakening.h"
#include "fakes/fake_build_overlay.h"
#include "fakes/fake_card_growth.h"
#include "fakes/fake_first_move.h"
#include "fakes/fake_guide.h"
#include "fakes/fake_hero_speech.h"
#include "fakes/fake_path_dialog.h"
#include "fakes/fake_relic_draft.h"
#include "fakes/fake_round_card.h"
#include "fakes/fake_shop_advice.h"
#include "kit/fake_audio_service.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "shop/large_cards.h"
#include "shop/purchase_trail.h"
#include "shop/shop_screen.h"
#include "shop/shop_services.h"

namespace velkor {

// A shop screen on the headless root over a fresh run, with every neighbour
// installed as a fake that records its calls, the audio service recording
// every sound, and a data folder of its own (the plans file).
class ShopFixture : public engine::GuiFixture {
 protected:
  using Sent = std::vector<std::pair<std::string, Value>>;

  ShopFixture() {
    setenv("VELKOR_DATA_DIR", data.path().c_str(), 1);
    // The arguments are shared by the whole process, so the destructor empties them again for the
    // tests that follow.
    UserArgs::set(std::vector<std::string>{"--legacy-shop"});
    audio = app.root().add_child(std::make_unique<FakeAudioService>());
    ShopServices services;
    services.round_card = round_card;
    services.shop_advice = advice;
    services.hero_speech = speech;
    services.first_move = first_move;
    services.awakening = std::make_shared<FakeAwakening>();
    services.card_growth = std::make_shared<FakeCardGrowth>();
    services.guide_facts = [](const DuelRecord& record) { return "Бой " + std::to_string(record.round); };
    // Each factory captures its own shared pointer to the log. The test can thus read the calls
    // even after the screen that owned the fake is gone.
    services.make_guide = [log = guide] { return std::make_unique<FakeGuide>(log); };
    services.make_relic_draft = [log = draft] { return std::make_unique<FakeRelicDraft>(log); };
    services.make_build_overlay = [log = overlay] { return std::make_unique<FakeBuildOverlay>(log); };
    services.make_path_dialog = [log = paths] { return std::make_unique<FakePathDialog>(log); };
    fakes.emplace(std::move(services));
    game.setup_new_run(5, "Тест");
    game.start_run("ignis");
  }
  ~ShopFixture() override {
    UserArgs::set(std::vector<std::string>{});
  }

  ShopScreen& open(bool online = false) {
    auto made = std::make_unique<ShopScreen>();
    if (online) {
      // The callback writes into the fixture's `sent`, so entries from several online screens
      // gather there until a test clears it.
      made->online_action = [this](const std::string& verb, const Value& value) { sent.emplace_back(verb, value); };
    }
    made->setup(game);
    screen = app.root().add_child(std::move(made));
    driver.step();
    return *screen;
  }
  TournamentSeat& player() { return game.participants[static_cast<std::size_t>(game.player_id)]; }
  std::string toast() const {
    // A hidden panel counts as no toast, even if the label still holds its last text.
    return screen->_toast_panel->is_visible() ? screen->_toast_label->text() : std::string();
  }
  engine::Color toast_color() const { return screen->_toast_label->font_color(); }
  // The sounds played so far, as "name volume pitch".
  std::vector<std::string> sounds() const {
    std::vector<std::string> out;
    for (const std::string& entry : *audio->log) {
      if (entry.rfind("sfx ", 0) != 0) continue;
      // Finds the second-last space, which cuts off the last two fields. An entry "sfx deny -7 1 a
      // b" gives "deny -7 1", since the first four characters are skipped too.
      const auto gap = entry.rfind(' ', entry.rfind(' ') - 1);
      out.push_back(entry.substr(4, gap - 4));
    }
    return out;
  }
  void clear_log() { audio->log->clear(); }
  // Waits out the buy debounce.
  void later(double seconds = 0.35) { driver.run_for(seconds); }

  TempFolder data;
  GameSession game;
  // Not owning: the root holds the screen. After queue_free() and a step it must not be used until
  // open() sets it again.
  ShopScreen* screen = nullptr;
  FakeAudioService* audio = nullptr;
  Sent sent;
  std::shared_ptr<FakeFirstMove> first_move = std::make_shared<FakeFirstMove>();
  std::shared_ptr<FakeRoundCard> round_card = std::make_shared<FakeRoundCard>();
  std::shared_ptr<FakeShopAdvice> advice = std::make_shared<FakeShopAdvice>();
  std::shared_ptr<FakeHeroSpeech> speech = std::make_shared<FakeHeroSpeech>();
  std::shared_ptr<FakeGuide::Log> guide = std::make_shared<FakeGuide::Log>();
  std::shared_ptr<FakeRelicDraft::Log> draft = std::make_shared<FakeRelicDraft::Log>();
  std::shared_ptr<FakePathDialog::Log> paths = std::make_shared<FakePathDialog::Log>();
  std::shared_ptr<FakeBuildOverlay::Log> overlay = std::make_shared<FakeBuildOverlay::Log>();
  // Optional, because the scope can be made only after the constructor has filled in the services.
  // Declared last, it is destroyed before the fakes and logs above.
  std::optional<ShopServices::Scope> fakes;
};

}  // namespace velkor
