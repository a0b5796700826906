// The local 3 × 3 practice played whole through its own poll and submit.
#include "team/team_training.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "run/practice_stats.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;

class TeamTrainingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run side by side out of each other's
    // statistics files.
    folder = fs::temp_directory_path() / ("velkor_team_training_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    // The injected fault lives outside the fixture: a test that stops early would otherwise leave
    // later writes failing.
    FileIO::clear_fault();
    fs::remove_all(folder);
  }

  fs::path stats(std::string_view name) const { return folder / std::string(name); }

  // Plays the match to its end: the player takes its turns' keyed hero,
  // readies at once in every shop and continues after every result.
  // `each_round` runs once the results of a round are shown.
  template <class EachRound>
  static void play(TeamTraining& practice, EachRound each_round) {
    // The step limit ends the loop if a match stalls, so callers must still check that the phase
    // is "finished".
    for (int step = 0; step < 200000 && practice.table()->phase() != "finished"; ++step) {
      const TeamTable& table = *practice.table();
      if (table.phase() == "hero" && table.draft_seat() == TeamTraining::PLAYER) {
        practice.submit("hero", Value(table.auto_hero(TeamTraining::PLAYER)));
      } else if (table.phase() == "shop" && !get_bool(table.seat(TeamTraining::PLAYER), "ready", false)) {
        const Value reply = practice.submit("ready", Value(0));
        // "ready" can be refused while a relic is still to be chosen. Taking the first one offered
        // is enough: the seat is still not ready, so the next step tries "ready" again.
        if (!get_bool(reply["answer"], "ok", false)) practice.submit("relic", Value(get_array(table.seat(0), "relics")[0]));
      } else if (table.phase() == "results") {
        // Runs before CONTINUE, while the results still stand. Callers count rounds by these
        // calls, so CONTINUE has to leave the results at once.
        each_round();
        practice.submit(TeamTraining::CONTINUE, Value(0));
      } else {
        practice.poll(0.25);
      }
    }
  }

  // Counts the "team" rows among the ledger's recent ones; a file that gives no ledger counts as
  // 0.
  static std::size_t team_rows(const fs::path& file) {
    const std::optional<PracticeLedger> ledger = PracticeStats::read(file);
    if (!ledger) return 0;
    std::size_t rows = 0;
    for (const PracticeRow& row : ledger->recent) rows += row.mode == "team" ? 1 : 0;
    return rows;
  }

  fs::path folder;
  // No test here moves this clock; match time passes only through the seconds given to poll.
  Clock clock = Clock::manual();
};

TEST_F(TeamTrainingTest, StartSeatsThePlayerWithFiveComputerSeatsOnATrainingTable) {
  TeamTraining practice(clock, stats("a.json"), [](std::string_view) {});
  const Value snap = practice.start("Ника", 77);
  EXPECT_EQ(get_string(snap, "type", ""), "match");
  EXPECT_EQ(get_string(snap, "id", ""), "training-77");
  EXPECT_EQ(get_int(snap, "player_id", -1), 0);
  EXPECT_TRUE(get_bool(snap, "teams", false));
  EXPECT_TRUE(get_bool(snap, "training", false));
  EXPECT_EQ(get_array(snap, "health"), Value::array({100, 100}));
  ASSERT_EQ(get_array(snap, "participants").size(), 6u);
  EXPECT_EQ(get_string(snap["participants"][0], "name", ""), "Ника");
  // Without animation the computer seats before the player have picked.
  const TeamTable& table = *practice.table();
  // Either the draft has stopped at the player's turn, or the seat is negative because nobody is
  // left to pick.
  EXPECT_TRUE(table.draft_seat() == TeamTraining::PLAYER || table.draft_seat() < 0);
}

TEST_F(TeamTrainingTest, AnimatedComputerSeatsPickAsTimePasses) {
  TeamTraining practice(clock, stats("a.json"), [](std::string_view) {});
  practice.start("Ника", 5, true);
  const TeamTable& table = *practice.table();
  // Seed 5's draft: find a computer turn and watch it wait, then pick.
  while (table.draft_seat() == TeamTraining::PLAYER) practice.submit("hero", Value(table.auto_hero(0)));
  // Copied, since draft_seat moves on once this seat has picked. Above 0 means a computer seat: 0
  // is the player and a negative value no turn at all.
  const int seat = table.draft_seat();
  ASSERT_GT(seat, 0);
  EXPECT_FALSE(table.picked(seat));
  EXPECT_NE(get_string(practice.poll(0.25), "type", ""), "match");
  EXPECT_FALSE(table.picked(seat));
  Value seen;
  // The first 0.25 s brought no pick; up to eight more polls allow 2 s. The loop stops right after
  // the pick, so `seen` holds the answer of the very poll that made it.
  for (int k = 0; k < 8 && !table.picked(seat); ++k) seen = practice.poll(0.25);
  EXPECT_TRUE(table.picked(seat));
  EXPECT_EQ(get_string(seen, "type", ""), "match");
}

TEST_F(TeamTrainingTest, PollAnswersNothingAClockOrASnapshotOnATurnChange) {
  TeamTraining practice(clock, stats("a.json"), [](std::string_view) {});
  practice.start("Ника", 11);
  const TeamTable& table = *practice.table();
  while (table.phase() == "hero") {
    if (table.draft_seat() == 0) practice.submit("hero", Value(table.auto_hero(0)));
    else practice.poll(0.25);
  }
  ASSERT_EQ(table.phase(), "shop");
  // Time adds up across polls: 0.1 s answers nothing, and 0.15 s more makes 0.25 and brings a
  // clock record.
  EXPECT_TRUE(practice.poll(0.1).empty());
  const Value clock_record = practice.poll(0.15);
  EXPECT_EQ(get_string(clock_record, "type", ""), "clock");
  EXPECT_TRUE(get_bool(clock_record, "teams", false));
  // Practice turns down both team requests, and the refusal comes back as a message inside the
  // reply's "answer".
  const Value reply = practice.submit("support_request", Value(true));
  EXPECT_EQ(get_string(reply["answer"], "message", ""), "Запрос недоступен");
  EXPECT_EQ(get_string(practice.submit("share_opening", Value("")).at("answer"), "message", ""), "Отметка недоступна");
}

TEST_F(TeamTrainingTest, AWholeMatchRepeatsFromItsSeedAndStoresEachRoundOnce) {
  std::vector<Value> archives;
  for (int run = 0; run < 2; ++run) {
    // Each run gets its own file, so the row count below covers one match only.
    const fs::path file = stats("run" + std::to_string(run) + ".json");
    TeamTraining practice(clock, file, [](std::string_view) {});
    practice.start("Ника", 2024);
    play(practice, [] {});
    const TeamTable& table = *practice.table();
    ASSERT_EQ(table.phase(), "finished");
    EXPECT_GE(table.winner(), 0);
    const Value& archive = get_array(table.d, "archive");
    // The practice's own count and the rows read back from disk must both match the archive; a
    // round lost or written twice would break one of them.
    EXPECT_EQ(practice.stored(), archive.size());
    EXPECT_EQ(team_rows(file), archive.size());
    // Kept outside the loop because the practice and its table end with each pass.
    archives.push_back(archive);
  }
  EXPECT_EQ(archives[0], archives[1]);
}

TEST_F(TeamTrainingTest, AFailedStatisticsWriteWarnsAndIsRetriedAtTheNextSnapshot) {
  const fs::path file = stats("s.json");
  std::vector<std::string> warnings;
  TeamTraining practice(clock, file, [&](std::string_view line) { warnings.emplace_back(line); });
  practice.start("Ника", 31);
  int rounds = 0;
  std::size_t stored_before = 0;
  std::size_t stored_while_failing = 0;
  // A round's row is written before this callback sees its results. A fault set in round 2
  // therefore spares rows 1 and 2 and hits row 3.
  play(practice, [&] {
    ++rounds;
    // Round 3's row is written when its results are first shown: that one
    // write fails, and the next snapshot writes it.
    if (rounds == 2) {
      stored_before = practice.stored();
      FileIO::inject_fault(FileIO::FaultPoint::rename);
    }
    if (rounds == 3) {
      // Read before the fault is cleared, while row 3 is still missing: the count stays at 2.
      stored_while_failing = practice.stored();
      FileIO::clear_fault();
    }
  });
  // With fewer than three rounds the fault would never have met a write, and the checks below
  // would mean nothing.
  ASSERT_GE(rounds, 3);
  EXPECT_EQ(stored_before, 2u);
  EXPECT_EQ(stored_while_failing, 2u);
  // One failed write gives one warning; the later retry succeeds without adding another.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings.front(), "Не удалось сохранить статистику тренировки 3 × 3");
  const TeamTable& table = *practice.table();
  // The failed round went in later, and no round twice.
  EXPECT_EQ(practice.stored(), get_array(table.d, "archive").size());
  EXPECT_EQ(team_rows(file), get_array(table.d, "archive").size());
}

}  // namespace
}  // namespace velkor
