// Writes the seed corpus of every fuzzer from the project's own writers:
//   fuzz_corpus_writer <fuzz/corpus>
// Each seed is a real, valid input as the game or the server writes it.
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <vector>
#include <iostream>

#include "base/deflate.h"
#include "base/settings_file.h"
#include "base/value_codec.h"
#include "battle/battle_engine.h"
#include "engine/image.h"
#include "net/protocol.h"
#include "run/duel_journal.h"
#include "run/game_session.h"
#include "run/practice_stats.h"
#include "run/run_save.h"
#include "server/checkpoint_file.h"
#include "server/table_journal.h"

namespace fs = std::filesystem;
using namespace velkor;

namespace {

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put(const fs::path& root, const std::string& target, const std::string& name, std::string_view bytes) {
  fs::create_directories(root / target);
  std::ofstream(root / target / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string as_string(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// A run a few rounds in, with duels in its history, its next shop open.
GameSession played_run(int rounds) {
  GameSession game;
  game.setup_new_run(11, "Сидер");
  game.start_run("ignis");
  for (int round = 0; round < rounds; ++round) {
    (void)game.buy_offer(0);
    std::unique_ptr<BattleEngine> duel = game.create_player_battle();
    if (duel) {
      duel->silent = true;
      game.finish_round(duel->simulate_to_end());
    }
    if (!game.advance_round()) break;  // the save is written while a shop is open
  }
  return game;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: fuzz_corpus_writer <corpus folder>\n";
    return 2;
  }
  const fs::path root = argv[1];
  const fs::path scratch = fs::temp_directory_path() / "velkor_corpus_writer";
  fs::create_directories(scratch);

  // The run save at its start and a few rounds in.
  for (int rounds : {0, 2}) {
    GameSession game = played_run(rounds);
    const fs::path file = scratch / "run_save.json";
    if (RunSave::write(game, file) != Error::ok) {
      std::cerr << "the run save of round " << game.round << " could not be written\n";
      return 1;
    }
    const std::string text = read_file(file);
    put(root, "run_save", "round_" + std::to_string(rounds) + ".json", text);
    put(root, "json", "run_save_" + std::to_string(rounds) + ".json", text);
    put(root, "inflate", "run_save_" + std::to_string(rounds) + ".deflate",
        as_string(Deflate::compress({reinterpret_cast<const uint8_t*>(text.data()), text.size()})));
    Value value;
    if (ValueCodec::parse_json(text, value) == Error::ok) {
      put(root, "msgpack", "run_save_" + std::to_string(rounds) + ".bin", as_string(ValueCodec::encode(value)));
    }

    // The duel journal and the practice statistics of the same duels.
    Value entries = make_array();
    for (const DuelRecord& duel : game.history) {
      Value entry = duel.to_value();
      entry["online"] = false;
      entries.push_back(entry);
      (void)PracticeStats::store_record(PracticeStats::duel(entry), scratch / "practice.json");
    }
    if (!entries.empty()) {
      if (DuelJournal::write(entries, scratch / "journal.json") != Error::ok) return 1;
      put(root, "practice_stats", "journal.json", read_file(scratch / "journal.json"));
      put(root, "practice_stats", "practice.json", read_file(scratch / "practice.json"));
    }
  }

  // A settings file with every kind of value.
  SettingsFile settings;
  (void)settings.set("audio", "master", 0.8);
  (void)settings.set("audio", "muted", false);
  (void)settings.set("online", "server", "wss://example.invalid:8787");
  (void)settings.set("plans", "cards", Value::array({"fire_ember", "ice_shard"}));
  (void)settings.set("plans", "seen", Value::object({{"stormfire", 3}}));
  if (settings.save(scratch / "settings.cfg") != Error::ok) return 1;
  put(root, "settings_file", "settings.cfg", read_file(scratch / "settings.cfg"));

  // The greeting and a hello, as a client sends them.
  Value hello = Protocol::greeting();
  hello["type"] = "hello";
  hello["token"] = std::string(64, 'a');
  hello["nick"] = "Сидер";
  put(root, "greeting", "hello.json", ValueCodec::to_json(hello));
  put(root, "json", "hello.json", ValueCodec::to_json(hello));
  put(root, "msgpack", "hello.bin", as_string(ValueCodec::encode(hello)));

  // Server frames as the client link reads them, cut apart by "\xff\xfe".
  const auto frames = [](const std::vector<Value>& packets) {
    std::string joined;
    for (const Value& packet : packets) {
      if (!joined.empty()) joined.append("\xff\xfe");
      joined.append(Protocol::encode_server_frame(packet));
    }
    return joined;
  };
  const Value lobby{{"type", "lobby"}, {"status", "idle"}, {"rating", 1000}};
  const Value match{{"type", "match"}, {"id", "m1"}, {"turn", 3}, {"phase", "shop"}, {"time_left", 20.5}};
  const Value clock{{"type", "clock"}, {"id", "m1"}, {"turn", 3}, {"time_left", 12.0}, {"paused", false}};
  const Value season{{"type", "season"}, {"solo", Value{{"rating", 1200}}}};
  const Value storage{{"type", "error"}, {"code", std::string(Protocol::CODE_STORAGE)}};
  const Value reject{{"type", "reject"}, {"message", "Сервер закрыт"}, {"code", "closed"}};
  put(root, "client_packet", "lobby_match_clock.bin", frames({lobby, match, clock}));
  put(root, "client_packet", "season_and_pause.bin", frames({match, season, storage, clock}));
  put(root, "client_packet", "reject.bin", frames({reject}));

  // Requests of a signed-in player, one frame each, as the client writes them.
  const std::vector<std::pair<std::string, Value>> requests = {
      {"hello", hello},
      {"sync", Value{{"type", "sync"}}},
      {"join", Value{{"type", "join"}, {"mode", "solo"}}},
      {"party_create", Value{{"type", "party_create"}, {"team", true}}},
      {"party_enter", Value{{"type", "party_enter"}, {"code", "ABC123"}}},
      {"action", Value{{"type", "action"}, {"verb", "buy"}, {"value", 2}, {"nonce", "n1"}}},
      {"report_name", Value{{"type", "report_name"}, {"kind", "player"}, {"name", "Кто-то"}, {"ref", "0123"}}},
      {"progress_equip", Value{{"type", "progress_equip"}, {"slot", "banner"}, {"id", "x"}}},
      {"season", Value{{"type", "season"}}},
  };
  for (const auto& [name, request] : requests) {
    put(root, "server_request", name + ".bin", Protocol::encode_client_frame(request));
  }

  // A server checkpoint and a journal of two table records behind it.
  Value state = make_dict();
  state["version"] = "1.9.9";
  state["generation"] = "fuzz-generation";
  state["accounts"] = Value::object({{"a1", Value::object({{"nick", "Сидер"}, {"rating", 1000}})}});
  state["tables"] = make_dict();
  if (CheckpointFile::write(scratch / "velkor_server.bin", state) != Error::ok) return 1;
  // The fuzzers of framed files take a first byte: even for the file as it is,
  // odd for a payload they frame themselves.
  put(root, "checkpoint", "velkor_server.bin", "\x00" + read_file(scratch / "velkor_server.bin"));
  put(root, "checkpoint", "state_payload.bin", "\x01" + as_string(ValueCodec::encode(state)));
  put(root, "msgpack", "checkpoint_state.bin", as_string(ValueCodec::encode(state)));

  const fs::path wal = scratch / "velkor_server.bin.wal";
  TableJournal journal;
  journal.rotate(wal, "fuzz-generation");
  Value table = make_dict();
  table["id"] = "t1";
  table["round"] = 1;
  if (!journal.append(wal, Value::object({{"t1", table}}))) return 1;
  table["round"] = 2;
  if (!journal.append(wal, Value::object({{"t1", table}}))) return 1;
  put(root, "table_journal", "two_records.wal", "\x00" + read_file(wal));
  Value record = make_dict();
  record["generation"] = "fuzz-generation";
  record["sequence"] = 1;
  record["tables"] = Value::object({{"t1", table}});
  put(root, "table_journal", "record_payload.bin", "\x01" + as_string(ValueCodec::encode(record)));

  // Small pictures as the engine saves them, and as WebP through the art
  // build's own encoder (cwebp) when it is installed.
  engine::Image picture(24, 16, engine::Color(0.2f, 0.4f, 0.8f, 0.5f));
  for (int x = 0; x < 24; ++x) picture.set_pixel(x, x % 16, engine::Color(1, 0.8f, 0.2f, 1));
  const fs::path png = scratch / "picture.png";
  if (picture.save_png(png) == Error::ok) put(root, "image", "picture.png", read_file(png));
  if (picture.save_jpeg(scratch / "picture.jpg", 80) == Error::ok) {
    put(root, "image", "picture.jpg", read_file(scratch / "picture.jpg"));
  }
  const fs::path webp = scratch / "picture.webp";
  const std::string encode = "cwebp -quiet " + png.string() + " -o " + webp.string();
  if (std::system(encode.c_str()) == 0 && fs::exists(webp)) put(root, "image", "picture.webp", read_file(webp));

  fs::remove_all(scratch);
  std::cout << "corpus written to " << root << "\n";
  return 0;
}
