/*
 * Opens the branch dialog for a hero at a given level and checks its texts, the choice and
 * confirmation, focus, and the stage animation. The dialog draws its stage through a PathStageArt
 * kit; recording_art() supplies one that writes each call into a shared StageLog. Picks arrive
 * through the picked signal and are gathered in a list, so a missing or repeated pick shows. Time
 * moves only as the driver steps frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "engine/gui_fixture.h"
#include "engine/label.h"
#include "kit/fake_audio_service.h"
#include "shop/path_dialog.h"

namespace velkor {
namespace {

// A stage kit that records what the dialog asks of it.
struct StageLog {
  int strikes = 0;
  std::vector<double> seals;
  std::vector<double> companion_times;
  std::string figure_hero;
};

// The callbacks hold shared copies of the log, so it stays alive for as long as the dialog's kit
// can still write to it.
PathStageArt recording_art(const std::shared_ptr<StageLog>& log) {
  PathStageArt art;
  art.seal = [log](engine::Canvas&, engine::Vec2, std::string_view, engine::Color, double progress, double, bool) {
    log->seals.push_back(progress);
  };
  art.familiar = [log](engine::Canvas&, std::string_view, std::string_view, engine::Color, double time) {
    log->companion_times.push_back(time);
  };
  art.figure = [log](std::string_view hero) {
    log->figure_hero = std::string(hero);
    return std::make_unique<engine::Control>("Figure");
  };
  art.strike = [log](engine::Control&) { ++log->strikes; };
  return art;
}

class PathDialogTest : public engine::GuiFixture {
 protected:
  PathDialogTest() { audio = app.root().add_child(std::make_unique<FakeAudioService>()); }

  // The signal is connected after open(), so picks holds what is chosen from then on. The step
  // gives the dialog its first frame before a test reads it.
  PathDialog& open(std::string_view hero, int level, int branch, bool preview,
                   const std::vector<std::string>& blocked = {}) {
    auto made = std::make_unique<PathDialog>(recording_art(log));
    dialog = app.root().add_child(std::move(made));
    dialog->open(hero, level, branch, preview, blocked);
    dialog->picked.connect([this](int b) { picks.push_back(b); });
    driver.step();
    return *dialog;
  }
  std::string text(std::string_view name) {
    auto* found = dynamic_cast<engine::Label*>(dialog->find_child(name));
    return found != nullptr ? found->text() : std::string("<none>");
  }
  std::string in_card(int branch, std::string_view name) {
    auto* found = dynamic_cast<engine::Label*>(dialog->card(branch)->find_child(name));
    return found != nullptr ? found->text() : std::string("<none>");
  }
  std::string branch(std::string_view hero, int b) { return GameDatabase::path_info(hero, b).name; }

  FakeAudioService* audio = nullptr;
  std::shared_ptr<StageLog> log = std::make_shared<StageLog>();
  PathDialog* dialog = nullptr;
  std::vector<int> picks;
};

TEST_F(PathDialogTest, LevelThreeOffersTheFreeChoiceAndConfirmsOnce) {
  open("ignis", 3, 0, false);
  EXPECT_EQ(dialog->z_index(), PathDialog::Z);
  EXPECT_EQ(text("PathStatus"), "Бесплатно   ·   Один раз за матч");
  EXPECT_EQ(text("PathNote"), "После подтверждения изменить выбор нельзя.");
  engine::Button* confirm = dialog->confirm_button();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->name(), "BranchConfirm");
  EXPECT_EQ(confirm->text(), "Выберите ветку");
  EXPECT_TRUE(confirm->is_disabled());
  EXPECT_EQ(in_card(1, "HeroSection"), "Сразу   ·   Герой");
  EXPECT_EQ(in_card(2, "Footer"), "Выбрать «" + branch("ignis", 2) + "»");
  EXPECT_TRUE(dynamic_cast<engine::Button*>(dialog->find_child("Back"))->has_focus());

  // Choosing a card is separate from confirming it: the press enables the button, strikes the
  // stage once and sets its school, but picks nothing yet.
  dialog->card(2)->pressed.emit();
  EXPECT_EQ(dialog->current(), 2);
  EXPECT_EQ(in_card(2, "Footer"), "Выбрано");
  EXPECT_EQ(confirm->text(), "Подтвердить «" + branch("ignis", 2) + "»");
  EXPECT_FALSE(confirm->is_disabled());
  EXPECT_EQ(log->strikes, 1);
  EXPECT_EQ(dialog->stage()->school(), "lightning");

  // Three confirmations in a row, two by button and one by call, must give a single pick.
  confirm->pressed.emit();
  confirm->pressed.emit();
  dialog->confirm();
  EXPECT_EQ(picks, std::vector<int>{2});
  EXPECT_TRUE(dialog->is_queued_for_deletion());
}

TEST_F(PathDialogTest, WhileReadyTheBranchesCanOnlyBeCompared) {
  // In preview mode a card can still be pressed, which changes its footer, but there is no confirm
  // button, and confirm() neither emits picked nor closes the dialog.
  open("ignis", 4, 0, true);
  EXPECT_EQ(text("PathStatus"), "Только просмотр");
  EXPECT_EQ(text("PathNote"), "Выбор временно недоступен. Ветки можно сравнить.");
  EXPECT_EQ(dialog->find_child("BranchConfirm"), nullptr);
  EXPECT_EQ(in_card(1, "Footer"), "Примерить");
  EXPECT_EQ(in_card(2, "Footer"), "Примерить");
  dialog->card(1)->pressed.emit();
  EXPECT_EQ(in_card(1, "Footer"), "Предпросмотр");
  dialog->confirm();
  EXPECT_TRUE(picks.empty());
  EXPECT_FALSE(dialog->is_queued_for_deletion());
}

TEST_F(PathDialogTest, AChosenBranchIsFixedAndTheOtherFaded) {
  // Branch 2 is passed in as already chosen, so the stage begins with the seal open and no strike
  // is played. Card 1 cannot take the focus, and pressing it leaves the current branch as it is.
  open("ignis", 4, 2, false);
  EXPECT_EQ(text("PathStatus"), "Выбор завершён");
  EXPECT_EQ(text("PathNote"), "Ветка «" + branch("ignis", 2) + "» закреплена за героем до конца матча.");
  EXPECT_EQ(in_card(2, "Footer"), "Действующая ветка");
  EXPECT_EQ(in_card(1, "Footer"), "Выбор закрыт");
  EXPECT_FLOAT_EQ(dialog->card(1)->modulate().a, 0.65f);
  EXPECT_FLOAT_EQ(dialog->card(2)->modulate().a, 1.0f);
  EXPECT_EQ(dialog->card(1)->focus_mode(), engine::Control::FocusMode::none);
  EXPECT_DOUBLE_EQ(dialog->stage()->seal_progress(), PathStage::SEAL_OPEN);
  dialog->card(1)->pressed.emit();
  EXPECT_EQ(dialog->current(), 2);
  EXPECT_EQ(log->strikes, 0);
}

TEST_F(PathDialogTest, HeroSelectPreviewAtLevelOne) {
  open("ignis", 1, 0, true);
  EXPECT_EQ(text("PathStatus"), "Предпросмотр");
  EXPECT_EQ(text("PathNote"), "На уровне 3 бесплатно выберите одну ветку до конца матча.");
  auto* hero = dynamic_cast<engine::Label*>(dialog->card(1)->find_child("HeroSection"));
  // The heading depends on the hero's level: at level 1 it names level 3 as the one to reach,
  // while at level 3 it says that the hero part takes effect at once.
  EXPECT_EQ(hero->text(), "Уровень 3   ·   Герой");
  // Uppercase is a flag on the label, so text() still returns the mixed-case string compared
  // above.
  EXPECT_TRUE(hero->is_uppercase());
  EXPECT_EQ(in_card(2, "CompanionSection"), "Уровень 5   ·   Спутник");
  EXPECT_EQ(in_card(1, "Footer"), "Примерить");
  EXPECT_EQ(text("HeroCombat"), "Дальний бой   ·   Ур. 1");
  EXPECT_EQ(text("CompanionLevel2"), "Ур. 2     78 здоровья   ·   11 атаки");
  EXPECT_EQ(text("CompanionLevel4"), "Ур. 4   115 здоровья   ·   16 атаки");
  EXPECT_EQ(log->figure_hero, "ignis");
}

TEST_F(PathDialogTest, ABlockedSchoolIsMarkedOnItsCard) {
  open("ignis", 3, 0, false, {"fire", "ice"});
  EXPECT_EQ(in_card(1, "Availability"), "В магазине нет карт школы");
  EXPECT_EQ(in_card(2, "Availability"), "Карты доступны в магазине");
}

TEST_F(PathDialogTest, LevelFiveNamesTheCompanionAtOnce) {
  open("morwen", 5, 0, false);
  EXPECT_EQ(in_card(1, "CompanionSection"), "Сразу   ·   Спутник с ур. 5");
  EXPECT_EQ(in_card(1, "Bond"), "+40% к атаке");
  // The bonus is applied to the companion's own figure: 16 × 1.4 = 22.4. The health line of branch
  // 2 works the same way, 143.75 × 1.6 = 230.
  EXPECT_EQ(in_card(1, "BondChange"), "Атака   16 → 22,4");
  EXPECT_EQ(in_card(2, "BondChange"), "Здоровье   143,75 → 230");
  EXPECT_EQ(in_card(2, "Effect"), "+25% к атаке и HP призывов");
}

TEST_F(PathDialogTest, ExampleLinesUseTheHerosNumbers) {
  struct Case {
    const char* hero;
    int branch;
    const char* line;
  };
  // The lines rest on different sums. The interval of ignis is divided, 1.1 / 1.14 ≈ 0.96, while
  // the companion's attack is multiplied, 16 × 1.25 = 20.
  const std::vector<Case> cases = {
      {"ignis", 1, "Пример урона   100 → 108"},
      {"morwen", 1, "Пример урона   100 → 113"},
      {"ignis", 2, "Интервал   1,1 с → 0,96 с"},
      {"kage", 1, "Шанс крита   24% → 36%"},
      {"morwen", 2, "Атака спутника на ур. 4   16 → 20"},
  };
  for (const Case& c : cases) EXPECT_EQ(PathDialog::_example(c.hero, c.branch), c.line) << c.hero << c.branch;
  // Numbers are written with a decimal comma and, in these cases, at most two places without
  // trailing zeros: 55.2 gives 55,2 and 0.9649 gives 0,96.
  EXPECT_EQ(PathDialog::_digits(48), "48");
  EXPECT_EQ(PathDialog::_digits(48 * 1.15), "55,2");
  EXPECT_EQ(PathDialog::_digits(1.1 / 1.14), "0,96");
  EXPECT_EQ(PathDialog::_digits(143.75), "143,75");
  EXPECT_EQ(PathDialog::_mechanic("velkor"), "Каждый бой герой начинает с запасом маны. Для ульты нужно 100.");
}

TEST_F(PathDialogTest, EscapeClosesWithoutAChoiceBeforeTheScreenSeesIt) {
  // Plays the screen beneath the dialog and counts the key presses that reach it. A count of zero
  // means that the dialog consumed Escape.
  struct Below : engine::Control {
    int keys = 0;
    void unhandled_input(engine::InputEvent& event) override {
      if (event.kind == engine::InputEvent::Kind::key && event.pressed) ++keys;
    }
  };
  auto* below = add<Below>();
  below->set_process_unhandled_input(true);
  open("ignis", 3, 0, false);
  dialog->card(1)->pressed.emit();
  driver.key(engine::Key::escape);
  EXPECT_TRUE(dialog->is_queued_for_deletion());
  EXPECT_TRUE(picks.empty());
  EXPECT_EQ(below->keys, 0);
}

TEST_F(PathDialogTest, BackClosesAndTheFocusRingWraps) {
  open("ignis", 3, 0, false);
  auto* back = dynamic_cast<engine::Button*>(dialog->find_child("Back"));
  // The focus order is Back, card 1, card 2, confirm and round to Back again. Both directions are
  // checked where the ring closes.
  EXPECT_EQ(back->focus_next(), dialog->card(1));
  EXPECT_EQ(dialog->card(2)->focus_next(), dialog->confirm_button());
  EXPECT_EQ(dialog->confirm_button()->focus_next(), back);
  EXPECT_EQ(back->focus_previous(), dialog->confirm_button());
  EXPECT_EQ(back->focus_neighbor(engine::Side::right), dialog->card(1));
  back->pressed.emit();
  EXPECT_TRUE(dialog->is_queued_for_deletion());
  EXPECT_TRUE(picks.empty());
}

TEST_F(PathDialogTest, SealOpensToHalfAndTheCompanionClockIsCapped) {
  open("ignis", 3, 0, false);
  EXPECT_EQ(dialog->stage()->school(), "");
  dialog->card(1)->pressed.emit();
  EXPECT_DOUBLE_EQ(dialog->stage()->seal_progress(), 0.0);
  // The seal grows by 0.78 per second, so 0.25 s gives 0.195. Another second would bring it to
  // 0.975, but before confirmation it stops at 0.5.
  driver.run_for(0.25, 0.05);
  EXPECT_NEAR(dialog->stage()->seal_progress(), 0.78 * 0.25, 1e-6);
  driver.run_for(1.0, 0.05);
  EXPECT_DOUBLE_EQ(dialog->stage()->seal_progress(), 0.5);
  const double before = dialog->stage()->companion_clock();
  // A single long frame of 0.5 s moves the companion clock by MAX_STEP and no more, so a stall
  // does not make the companion jump.
  driver.step(0.5);
  EXPECT_NEAR(dialog->stage()->companion_clock() - before, PathStage::MAX_STEP, 1e-9);
  record_drawing();
  driver.step();
  EXPECT_FALSE(log->seals.empty());
  EXPECT_FALSE(log->companion_times.empty());
}

TEST_F(PathDialogTest, ReducedEffectsShowTheSealHalfOpenAndNoStrike) {
  // With reduced effects the seal takes its half-open value at the press instead of growing, and
  // the companion clock stands still.
  audio->reduced = true;
  open("ignis", 3, 0, false);
  dialog->card(2)->pressed.emit();
  EXPECT_EQ(log->strikes, 0);
  EXPECT_DOUBLE_EQ(dialog->stage()->seal_progress(), 0.5);
  const double before = dialog->stage()->companion_clock();
  driver.run_for(0.5);
  EXPECT_DOUBLE_EQ(dialog->stage()->companion_clock(), before);
}

TEST_F(PathDialogTest, WithoutTheFigureKitThereIsNoFigure) {
  // Built without a kit and outside the fixture's open(), so picked is not connected here.
  // Choosing a branch must still work when there is no figure.
  auto made = std::make_unique<PathDialog>();
  dialog = app.root().add_child(std::move(made));
  dialog->open("ignis", 3, 0, false, {});
  driver.step();
  EXPECT_EQ(dialog->stage()->figure(), nullptr);
  dialog->card(1)->pressed.emit();
  EXPECT_EQ(dialog->current(), 1);
}

}  // namespace
}  // namespace velkor
