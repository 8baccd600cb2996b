#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "preview/bulletin_picture.h"

namespace vosket {
namespace {

struct Bulletin {
  std::string Name;
  BulletinKind Kind;
  std::string Bytes;
};

/// A Top-15 text screen: a double frame in the bulletin colour prefix, 15 rows and the date line.
std::string TopFifteenScreen() {
  std::string text = "          |16|11\xC9" + std::string(47, '\xCD') + "\xBB\r\n";
  text += "          |16|11\xBA      Top 15 Message Posters on This BBS       \xBA\r\n";
  text += "          |16|11\xCC" + std::string(47, '\xCD') + "\xB9\r\n";
  for (int row = 1; row <= 15; ++row) {
    text += "          |16|11\xBA " + std::string(row < 10 ? " " : "") + std::to_string(row) +
            ". A user name here                  455 Posts  \xBA\r\n";
  }
  text += "          |16|11\xC8" + std::string(47, '\xCD') + "\xBC\r\n";
  text += "          |16|10   This information is current as of 3/7/2025\r\n%PA\r\n";
  return text;
}

std::string TopFifteenScript() {
  std::string script =
      "!|*\r\n!|e\r\n!|c08\r\n!|S0708\r\n!|R320KBE6V\r\n!|F330L08\r\n!|c01\r\n!|R2S0AB46L\r\n"
      "!|S0701\r\n!|F2T0B01\r\n!|Y03000100\r\n!|c1Q\r\n!|@3Z09Top 15 Message Posters\r\n"
      "!|c1M\r\n!|@350O" +
      std::string(30, '\xCD') + "\r\n!|c1O\r\n!|Y02000500\r\n";
  for (int row = 1; row <= 15; ++row) script += "!|@3C1A 1) A user name here      455 Msgs\r\n";
  script +=
      "!|1B150N0207PI030E00090801010U0F08000000\r\n!|Y01000100\r\n"
      "!|1UC95100002900<> Q <>Q\r\n!|1UC96900001R00<> ? <>?\r\n!|G0012\r\n!|#\r\n";
  return script;
}

/// A graph: 19 rows of exactly 80 columns in changing colours, no line ends.
std::string GraphScreen() {
  std::string text = "\x1b[40m\x1b[2J";
  for (int row = 0; row < 19; ++row) {
    for (int column = 0; column < 80; column += 10) {
      text += "\x1b[0;" + std::to_string(30 + (row + column) % 8) + ";47m\xDA\xC4\xC4\xC4\xBF 12.5";
    }
  }
  return text + "\x1b[0m";
}

// As many bulletins as the demo BBS has after a nightly run.
const std::vector<Bulletin>& DemoBulletins() {
  static const std::vector<Bulletin> kBulletins = [] {
    std::vector<Bulletin> bulletins;
    for (int word = 1; word <= 6; ++word) {
      bulletins.push_back({"T.ASC", BulletinKind::PipeColour, TopFifteenScreen()});
      bulletins.push_back({"T.RIP", BulletinKind::Rip, TopFifteenScript()});
    }
    for (int graph = 1; graph <= 3; ++graph) {
      bulletins.push_back({"G.ANS", BulletinKind::Ansi, GraphScreen()});
      bulletins.push_back({"G.ASC", BulletinKind::PipeColour, GraphScreen()});
    }
    return bulletins;
  }();
  return kBulletins;
}

void BM_DemoBoardBulletins(benchmark::State& state) {
  for (auto _ : state) {
    for (const Bulletin& bulletin : DemoBulletins()) {
      benchmark::DoNotOptimize(DrawBulletin(bulletin.Name, bulletin.Kind, bulletin.Bytes));
    }
  }
}
BENCHMARK(BM_DemoBoardBulletins)->Unit(benchmark::kMillisecond);

/// A user list of `users` lines.
std::string UserList(int users) {
  std::string list = "                            User List\r\n\r\n";
  for (int user = 1; user <= users; ++user) {
    list +=
        "  " + std::to_string(user) + "  A user name here           Somewhere, ST  03/07/25\r\n";
  }
  return list;
}

// The tallest picture that is drawn, and the 65,535-user list, which is refused.
void BM_UserList(benchmark::State& state) {
  const std::string list = UserList(static_cast<int>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(DrawBulletin("USERS.LST", BulletinKind::List, list));
}
BENCHMARK(BM_UserList)->Arg(1990)->Arg(65535)->Unit(benchmark::kMillisecond);

/// RIPscrip scripts of the size given that ask for the most drawing: text at
/// a scale of 1295 (each glyph larger than the screen), or the screen filled
/// again and again.
std::string HeavyScript(std::size_t bytes, bool scaledText) {
  std::string script = "!";
  while (script.size() < bytes) {
    script += scaledText ? "|Y0000ZZ00|@0000" + std::string(200, '\xDB') : "|F0A0A0F|e";
  }
  return script + "\r\n";
}

// The 219-byte and 64 KiB scaled texts, and 64 MiB of fills, the most a
// bulletin may hold.
void BM_HeavyRipScript(benchmark::State& state) {
  const std::string script =
      HeavyScript(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(DrawBulletin("H.RIP", BulletinKind::Rip, script));
}
BENCHMARK(BM_HeavyRipScript)
    ->Args({200, 1})
    ->Args({64 << 10, 1})
    ->Args({64 << 20, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vosket
