/*
 * Checks how command line arguments are sorted into known, unknown and unexpected ones. The first
 * tests call GameSwitches in process; the later ones run the game and server programs and compare
 * exit code, standard output and error output. Throughout, a notice has to point at the bad
 * argument without repeating a value that may be private. The dedicated server can be reached from
 * two programs, so its tests run the same arguments through both.
 */
#include "app/game_switches.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/program_run.h"
#include "base/project_settings.h"

namespace velkor {
namespace {

using test::ProgramRun;

// Both programs are named by macros at compile time, so the program tests run those exact files.
const std::string GAME = VELKOR_GAME_PROGRAM;
const std::string SERVER = VELKOR_SERVER_PROGRAM;

TEST(GameSwitches, NamesEveryArgumentItDoesNotKnowWithoutItsValue) {
  EXPECT_TRUE(GameSwitches::notices({"--help", "--version", "--server"}).empty());
  // The client's, the launcher's and the store's own switches are the game's too.
  EXPECT_TRUE(GameSwitches::notices({"--url=wss://play.example.org", "--velkor-launched", "--touch-match",
                                     "--touch-preview", "--legacy-shop", "--sz_pers_id=123",
                                     "--sz_token=0123456789abcdef"})
                  .empty());
  struct Case {
    std::string arg;
    std::string notice;
  };
  const std::string tail = " ignored (velkor --help lists the switches)";
  // The notice depends on the argument's shape. A readable switch name is quoted up to its "=", so
  // --fulscreen=1 is reported as --fulscreen. Where the name cannot be told cleanly from the
  // value, as in "-x:s3cr3t" or a name with a space, only the position is given. An argument
  // without a leading dash is called unexpected instead of an unknown switch.
  const Case cases[] = {
      {"--fulscreen=1", "velkor: unknown switch --fulscreen" + tail},
      {"--launcher-token=s3cr3t-Value", "velkor: unknown switch --launcher-token" + tail},
      {"--url", "velkor: unknown switch --url" + tail},  // the switch wants its value
      {"--sz_token", "velkor: unknown switch --sz_token" + tail},
      {"--odd switch=s3cr3t", "velkor: unknown switch at argument 1" + tail},
      {"-x:s3cr3t", "velkor: unknown switch at argument 1" + tail},
      {"s3cr3t", "velkor: unexpected argument 1" + tail},
  };
  // Each argument is passed alone, which is why the positions in the table are all 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    EXPECT_EQ(GameSwitches::notices({c.arg}), std::vector<std::string>{c.notice});
  }
  // Positions count from 1 over the whole command line, known switches included: "map" is argument
  // 2 although --touch-match before it gives no notice. The notices keep the order of the
  // arguments.
  const std::vector<std::string> both = GameSwitches::notices({"--touch-match", "map", "--x=s3cr3t"});
  EXPECT_EQ(both, (std::vector<std::string>{"velkor: unexpected argument 2" + tail, "velkor: unknown switch --x" + tail}));
  for (const std::string& line : both) EXPECT_EQ(line.find("s3cr3t"), std::string::npos);
}

TEST(GameSwitches, HelpListsEverySwitch) {
  const std::string help = GameSwitches::help_text();
  EXPECT_TRUE(help.starts_with(GameSwitches::version_line() + "\nUsage: velkor [switch...]\n")) << help;
  for (const GameSwitches::Switch& entry : GameSwitches::table()) {
    // The line break and indent before the name and the space after it make this match a list
    // entry. A name that is only mentioned in another entry's text, or that begins a longer name,
    // does not count.
    EXPECT_NE(help.find("\n  " + std::string(entry.name) + " "), std::string::npos) << entry.name;
  }
}

TEST(GameProgram, AnswersHelpAndVersionOnTheStandardOutput) {
  const std::string version = std::string(ProjectSettings::TITLE) + " " + ProjectSettings::version();
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // Given both switches, the program answers with the help text alone, although --version comes
  // first.
  const Case cases[] = {
      {{"--version"}, version + "\n"},
      {{"--help"}, GameSwitches::help_text() + "\n"},
      {{"--version", "--help"}, GameSwitches::help_text() + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ProgramRun run = ProgramRun::of(GAME, c.args);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }
}

// Without a display the game says so in its own words only, after naming
// the switches it ignored, and still ends well: there is nothing to show.
TEST(GameProgram, NamesUnknownSwitchesAndStartsAnyway) {
  // The same token goes in under a known switch and under an unknown one, so both the silent path
  // and the path that writes a notice are checked for leaking it.
  const std::string token = "0123456789abcdefSECRET";
  const ProgramRun run =
      ProgramRun::of(GAME, {"--launcher-token=abc", "--fullscreen", "--sz_pers_id=12", "--sz_token=" + token,
                            "--other-token=" + token});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, "");
  // Only the beginning is compared, because the reason after the last colon depends on the
  // machine. The two --sz_ switches are known and so have no line here.
  const std::string notices =
      "velkor: unknown switch --launcher-token ignored (velkor --help lists the switches)\n"
      "velkor: unknown switch --fullscreen ignored (velkor --help lists the switches)\n"
      "velkor: unknown switch --other-token ignored (velkor --help lists the switches)\n"
      "velkor: no display to open the game window on: ";
  EXPECT_TRUE(run.err.starts_with(notices)) << run.err;
  EXPECT_EQ(run.err.find("XDG_RUNTIME_DIR"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(token), std::string::npos) << "the store token never reaches the error output";
  // This is the value given to --launcher-token, whose name does appear in the notices.
  EXPECT_EQ(run.err.find("abc"), std::string::npos);
}

// Both ways of starting the dedicated server read the same switches.
TEST(ServerProgram, RefusesWhatItCannotReadOnBothEntries) {
  const std::string refusal =
      "Switch --port needs its value after \"=\", as in --port=9000. Use --bind=<IP> --port=<1..65535>\n";
  // The port is given as two arguments, a form the server does not accept, and the game must
  // refuse it in the same words once --server sends it down the server's road.
  for (const auto& [program, args] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {SERVER, {"--port", "9000"}}, {GAME, {"--server", "--port", "9000"}}}) {
    SCOPED_TRACE(program);
    const ProgramRun run = ProgramRun::of(program, args);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, refusal);
  }
}

TEST(ServerProgram, AnswersHelpAndVersionOnBothEntries) {
  const std::string version = std::string(ProjectSettings::TITLE) + " " + ProjectSettings::version() +
                              " dedicated server, rules 1.9.9\n";
  for (const std::string& program : {SERVER, GAME}) {
    SCOPED_TRACE(program);
    // The game acts as the server only with --server in front, while the server program needs
    // nothing extra; the expected answers are the same.
    const std::vector<std::string> server = program == GAME ? std::vector<std::string>{"--server"}
                                                            : std::vector<std::string>{};
    std::vector<std::string> args = server;
    args.push_back("--version");
    ProgramRun run = ProgramRun::of(program, args);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, version);
    args = server;
    args.push_back("--help");
    run = ProgramRun::of(program, args);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_TRUE(run.out.starts_with(version + "Usage: velkor-server [switch...]")) << run.out;
    EXPECT_NE(run.out.find("  --port=<1..65535>"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

}  // namespace
}  // namespace velkor
