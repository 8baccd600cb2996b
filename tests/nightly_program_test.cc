// The examples of the README, the manual and packaging/examples, run as
// written in a bare environment: the nightly run as cron and systemd run it,
// on the demo board, one night that ends with 0 and one that ends with 3; the
// quick start on the demo board; the DOSBox section's lines on the board that
// section describes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bbsdata/main_config_record.h"
#include "demo_bbs.h"
#include "program_run.h"
#include "support/emulator.h"
#include "support/temp_directory.h"

namespace vosket::testing {
namespace {

namespace fs = std::filesystem;

std::string SourceText(const std::string& relative) {
  std::ifstream in(fs::path(VOSKET_SOURCE_DIR) / relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Replaced(std::string text, const std::vector<std::pair<std::string, std::string>>& by) {
  for (const auto& [from, to] : by) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
      text.replace(at, from.size(), to);
    }
  }
  return text;
}

struct ShellResult {
  int Status = -1;
  std::string Output;  // standard output and standard error together
};

/// Runs `command` with /bin/sh, standard input from `input`.
ShellResult Shell(const std::string& command, const std::string& input = {}) {
  const TempDirectory capture;
  const fs::path in = capture.Path() / "in";
  capture.WriteFile("in", input);
  const std::string wrapped = "(" + command + ") <" + ShellQuoted(in.string()) + " >" +
                              ShellQuoted((capture.Path() / "out").string()) + " 2>&1; echo $? >" +
                              ShellQuoted((capture.Path() / "rc").string());
  if (std::system(wrapped.c_str()) == -1) ADD_FAILURE() << "cannot start a shell";
  return {std::stoi(capture.ReadFile("rc").value_or("-1")), capture.ReadFile("out").value_or("")};
}

/// The lines of the first block fenced with "```" + `language` after `heading`.
std::vector<std::string> FencedBlock(const std::string& text, const std::string& heading,
                                     const std::string& language) {
  const std::size_t section = text.find(heading);
  const std::size_t start = text.find("```" + language + "\n", section);
  if (section == std::string::npos || start == std::string::npos) return {};
  const std::size_t first = start + 4 + language.size();
  return Lines(text.substr(first, text.find("```", first) - first));
}

/// The lines between .EX and .EE after `after` in the manual, as the page shows them.
std::vector<std::string> ManualExample(const std::string& page, const std::string& after) {
  const std::size_t start = page.find(".EX\n", page.find(after));
  if (page.find(after) == std::string::npos || start == std::string::npos) return {};
  std::vector<std::string> lines =
      Lines(page.substr(start + 4, page.find(".EE", start) - start - 4));
  for (std::string& line : lines) {
    line = Replaced(line, {{"\\e", "\\"}, {"\\(aq", "'"}, {"\\(dq", "\""}, {"\\-", "-"}});
  }
  return lines;
}

/// A crontab: its variable lines and the command of its one job.
struct Crontab {
  std::vector<std::string> Variables;  // NAME=value
  std::string Command;                 // after the five time fields
};

Crontab ParseCrontab(const std::vector<std::string>& lines) {
  Crontab tab;
  for (const std::string& line : lines) {
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos && line.find(' ') > equals) {
      tab.Variables.push_back(line);
      continue;
    }
    std::size_t at = 0;
    for (int field = 0; field < 5; ++field) at = line.find_first_not_of(' ', line.find(' ', at));
    EXPECT_TRUE(tab.Command.empty()) << "one job only: " << line;
    tab.Command = line.substr(at);
  }
  return tab;
}

/// What cron hands /bin/sh -c and the job's standard input: "\%" is "%", the
/// first bare "%" ends the command, and each later one is a line end of the input.
std::pair<std::string, std::string> CronCommand(const std::string& line) {
  std::string command;
  std::string input;
  bool inInput = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    std::string& into = inInput ? input : command;
    if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '%') {
      into += '%';
      ++i;
    } else if (line[i] == '%') {
      if (inInput) {
        input += '\n';
      } else {
        inInput = true;
      }
    } else {
      into += line[i];
    }
  }
  if (inInput) input += '\n';
  return {command, input};
}

/// The words of a systemd command line or setting: blanks separate them,
/// quotes wrap one, C escapes and "%%" and "$$" stand for their characters.
std::vector<std::string> SystemdWords(const std::string& line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i == line.size()) break;
    char quote = 0;
    if (line[i] == '"' || line[i] == '\'') quote = line[i++];
    std::string word;
    for (; i < line.size(); ++i) {
      const char c = line[i];
      if (quote != 0 ? c == quote : (c == ' ' || c == '\t')) {
        if (quote != 0) ++i;
        break;
      }
      if (c == '\\' && i + 1 < line.size()) {
        const char escaped = line[++i];
        word += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped == 's' ? ' ' : escaped;
      } else if ((c == '%' || c == '$') && i + 1 < line.size() && line[i + 1] == c) {
        word += c;
        ++i;
      } else {
        EXPECT_TRUE(c != '%' && c != '$') << "a specifier or variable the test does not expand";
        word += c;
      }
    }
    words.push_back(word);
  }
  return words;
}

/// The values of `key` in a unit file, in their order.
std::vector<std::string> UnitSettings(const std::string& unit, const std::string& key) {
  std::vector<std::string> values;
  for (const std::string& line : Lines(unit)) {
    if (line.starts_with(key + "=")) values.push_back(line.substr(key.size() + 1));
  }
  return values;
}

/// The demo board, a log beside it, and the paths of the examples put on it:
/// the BBS's directory and drive C: are the board, the log is the test's.
class NightlyProgram : public ::testing::Test {
 protected:
  [[nodiscard]] std::string OnTheBoard(const std::string& text) const {
    const std::string board = board_.Root().string();
    return Replaced(
        text,
        {{"/srv/dos/BBS", board}, {"/srv/dos", board}, {"/var/log/vosket.log", Log().string()}});
  }
  [[nodiscard]] fs::path Log() const { return scratch_.Path() / "vosket.log"; }
  /// The bulletin directory taken away: the night stops with runtime error 3.
  void BreakTheBoard() const { fs::remove_all(board_.Root() / "TEXT"); }

  /// The service's ExecStart on the board, its program this build's.
  [[nodiscard]] std::vector<std::string> ServiceCommand() const {
    const std::vector<std::string> lines = UnitSettings(service_, "ExecStart");
    EXPECT_EQ(lines.size(), 1U);
    if (lines.empty()) return {};
    std::vector<std::string> words = SystemdWords(OnTheBoard(lines.front()));
    EXPECT_EQ(words.front(), "vosket");
    words.front() = ShellCommandFor(kVosketBinary).string();
    return words;
  }

  DemoBbs board_;
  TempDirectory scratch_;
  const std::string service_ = SourceText("packaging/examples/vosket-nightly.service");
  const std::string timer_ = SourceText("packaging/examples/vosket-nightly.timer");
};

TEST_F(NightlyProgram, CronLineAsWritten) {
  const std::vector<std::string> readme =
      FencedBlock(SourceText("README.md"), "## A nightly run from cron", "cron");
  ASSERT_FALSE(readme.empty()) << "README.md has no cron block in its cron section";
  // The manual gives the same crontab.
  EXPECT_EQ(ManualExample(SourceText("doc/vosket.1"), "A nightly run from cron."), readme);
  const Crontab tab = ParseCrontab(readme);
  ASSERT_FALSE(tab.Command.empty());
  const auto [command, input] = CronCommand(tab.Command);
  EXPECT_EQ(input, "") << "a bare % ends cron's command: " << tab.Command;

  // Cron's own environment and the crontab's variables, PATH finding the
  // program of this build first.
  const std::string programs = ShellCommandFor(kVosketBinary).parent_path().string();
  std::string environment = "env -i SHELL=/bin/sh HOME=" + ShellQuoted(scratch_.Path().string()) +
                            " LOGNAME=sysop PATH=/usr/bin:/bin";
  bool mailTo = false;
  for (const std::string& variable : tab.Variables) {
    std::string setting = variable;
    if (setting.starts_with("PATH=")) setting.insert(5, programs + ":");
    mailTo = mailTo || (setting.starts_with("MAILTO=") && setting.size() > 7);
    environment += " " + ShellQuoted(setting);
  }
  EXPECT_TRUE(mailTo) << "the crontab names no one to mail";
  const std::string job = "cd " + ShellQuoted(scratch_.Path().string()) + " && " + environment +
                          " /bin/sh -c " + ShellQuoted(OnTheBoard(command));

  // A night that ends with 0 mails nothing; its entry in the log starts with
  // the date and ends with the status.
  const ShellResult good = Shell(job, input);
  EXPECT_EQ(good.Output, "") << "cron would mail this";
  EXPECT_TRUE(fs::exists(board_.Root() / "TEXT" / "BULLET1.ASC"));
  const std::string firstNight = scratch_.ReadFile("vosket.log").value_or("");
  std::vector<std::string> log = Lines(firstNight);
  ASSERT_GE(log.size(), 3U) << firstNight;
  EXPECT_EQ(log.front().find("exit status"), std::string::npos) << log.front();
  EXPECT_NE(log.front().find("20"), std::string::npos) << "no date: " << log.front();
  EXPECT_TRUE(log.back().ends_with(": exit status 0")) << log.back();
  EXPECT_NE(log.back().find("20"), std::string::npos) << "no date: " << log.back();

  // A night that ends with 3 mails its status and the error; the log keeps
  // both nights.
  BreakTheBoard();
  const ShellResult bad = Shell(job, input);
  EXPECT_NE(bad.Output.find("exit status 3"), std::string::npos) << bad.Output;
  EXPECT_NE(bad.Output.find("Runtime error 3 at creating TEXT\\BULLET1.RIP"), std::string::npos)
      << bad.Output;
  const std::string both = scratch_.ReadFile("vosket.log").value_or("");
  EXPECT_TRUE(both.starts_with(firstNight));
  log = Lines(both.substr(firstNight.size()));
  ASSERT_GE(log.size(), 3U) << both;
  EXPECT_EQ(log.front().find("exit status"), std::string::npos) << log.front();
  EXPECT_TRUE(log.back().ends_with(": exit status 3")) << log.back();
}

TEST_F(NightlyProgram, SystemdUnitsVerified) {
  if (Shell("command -v systemd-analyze").Status != 0) {
    GTEST_SKIP() << "systemd-analyze is not installed, so the units cannot be verified here";
  }
  // The units as the SysOp installs them, but for the program's and the
  // board's place; the manual they name is the source's.
  scratch_.WriteFile(
      "units/vosket-nightly.service",
      Replaced(OnTheBoard(service_),
               {{"ExecStart=vosket ", "ExecStart=" + kVosketBinary.string() + " "}}));
  scratch_.WriteFile("units/vosket-nightly.timer", timer_);
  scratch_.WriteFile("man/man1/vosket.1", SourceText("doc/vosket.1"));
  const fs::path units = scratch_.Path() / "units";
  const ShellResult verified =
      Shell("MANPATH=" + ShellQuoted((scratch_.Path() / "man").string()) +
            " systemd-analyze verify " + ShellQuoted((units / "vosket-nightly.timer").string()) +
            " " + ShellQuoted((units / "vosket-nightly.service").string()));
  EXPECT_EQ(verified.Status, 0) << verified.Output;
  EXPECT_EQ(verified.Output, "");
  EXPECT_EQ(UnitSettings(service_, "Type"), std::vector<std::string>{"oneshot"});
}

TEST_F(NightlyProgram, SystemdServiceInABareEnvironment) {
  const std::vector<std::string> directories = UnitSettings(service_, "WorkingDirectory");
  ASSERT_EQ(directories.size(), 1U);
  // The environment systemd gives a service: its search path and the unit's
  // own variables.
  std::string command = "cd " + ShellQuoted(OnTheBoard(directories.front())) +
                        " && env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin";
  for (const std::string& setting : UnitSettings(service_, "Environment")) {
    for (const std::string& variable : SystemdWords(OnTheBoard(setting))) {
      command += " " + ShellQuoted(variable);
    }
  }
  for (const std::string& word : ServiceCommand()) command += " " + ShellQuoted(word);

  const ShellResult good = Shell(command);
  EXPECT_EQ(good.Status, 0) << good.Output;
  EXPECT_TRUE(fs::exists(board_.Root() / "TEXT" / "BULLET1.ASC"));
  EXPECT_NE(good.Output.find("Adding Pixel Queen to FrontDoor LastCall Info"), std::string::npos)
      << good.Output;

  BreakTheBoard();
  const ShellResult bad = Shell(command);
  EXPECT_EQ(bad.Status, 3) << bad.Output;
  EXPECT_NE(bad.Output.find("Runtime error 3 at creating TEXT\\BULLET1.RIP"), std::string::npos)
      << bad.Output;
}

TEST_F(NightlyProgram, LogrotateTakesTheRule) {
  if (Shell("command -v logrotate").Status != 0) {
    GTEST_SKIP() << "logrotate is not installed, so its rule cannot be tried here";
  }
  scratch_.WriteFile("vosket.log", "a night\n");
  scratch_.WriteFile("vosket.logrotate",
                     OnTheBoard(SourceText("packaging/examples/vosket.logrotate")));
  const ShellResult rotated =
      Shell("logrotate --force --state " + ShellQuoted((scratch_.Path() / "state").string()) + " " +
            ShellQuoted((scratch_.Path() / "vosket.logrotate").string()));
  EXPECT_EQ(rotated.Status, 0) << rotated.Output;
  EXPECT_EQ(rotated.Output, "");
  EXPECT_EQ(scratch_.ReadFile("vosket.log.1"), "a night\n");
}

/// The build's folder, which the README's commands call ../default from the demo board.
fs::path BuildDirectory() { return kVosketBinary.parent_path().parent_path().parent_path(); }

/// `lines` as one script that stops at the first command that fails.
std::string Script(const std::vector<std::string>& lines) {
  std::string script = "set -e\n";
  for (const std::string& line : lines) script += line + "\n";
  return script;
}

TEST(ExampleProgram, QuickStartAsWritten) {
  const std::vector<std::string> block =
      FencedBlock(SourceText("README.md"), "## Quick start on the demo BBS", "sh");
  ASSERT_GE(block.size(), 3U);
  // The demo script makes build/demo-bbs; a fresh demo board stands for it.
  EXPECT_TRUE(block[0].starts_with("bash scripts/demo.sh ")) << block[0];
  EXPECT_TRUE(block[1] == "cd build/demo-bbs") << block[1];
  const DemoBbs board;
  std::vector<std::string> lines = {"cd " + ShellQuoted(board.Root().string())};
  const bool preview = fs::exists(BuildDirectory() / "src/preview/vosket-preview");
  for (std::size_t i = 2; i < block.size(); ++i) {
    if (!preview && block[i].find("vosket-preview") != std::string::npos) continue;
    lines.push_back(Replaced(
        block[i], {{"../default/src/driver/vosket", ShellCommandFor(kVosketBinary).string()},
                   {"../default/src/preview/vosket-preview",
                    ShellCommandFor(BuildDirectory() / "src/preview/vosket-preview").string()},
                   {"../default/", BuildDirectory().string() + "/"}}));
  }
  const ShellResult run = Shell("env -i PATH=/usr/bin:/bin sh -c " + ShellQuoted(Script(lines)));
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_TRUE(fs::exists(board.Root() / "TEXT" / "BULLET1.ASC"));
  if (preview) {
    // The bulletin is shown as its screen, not as its colour codes.
    EXPECT_NE(run.Output.find("Top 15"), std::string::npos) << run.Output;
    EXPECT_EQ(run.Output.find("|16|11"), std::string::npos) << run.Output;
  }
}

/// The board of the DOSBox section: DOSBox mounts <dos> as C: with the BBS in
/// C:\BBS, whose KORVANTA.DAT names its directories on drive C:, and <cdrom>
/// as D: with the disc ARCHIVE1, whose bulletin the SysOp has prepared.
class DosBoxBoard : public ::testing::Test {
 protected:
  DosBoxBoard() {
    const ProgramResult made = RunProgram(kMakeDemoBbsBinary, dir_.Path(), {.Words = {"dos/BBS"}});
    EXPECT_EQ(made.ExitCode, 0) << made.Err;
    const std::string bytes = dir_.ReadFile("dos/BBS/KORVANTA.DAT").value_or("");
    MainConfigRecord config;
    EXPECT_EQ(bytes.size(), MainConfigRecord::kSize);
    std::copy(bytes.begin(), bytes.end(), config.Raw.begin());
    config.SetDataDirectory(R"(C:\BBS\DATA\)");
    config.SetBulletinDirectory(R"(C:\BBS\TEXT\)");
    dir_.WriteFile("dos/BBS/KORVANTA.DAT", std::string(config.Raw.begin(), config.Raw.end()));
    dir_.WriteFile("dos/BBS/TEXT/ARCHIVE1.ASC", "|11Tonight's disc: the archive\r\n");
    fs::create_directory(dir_.Path() / "cdrom");
  }

  /// Runs the commands as a script in a bare environment, the answers of
  /// CFG on standard input (the pause, the level, ten default names, the colours).
  [[nodiscard]] ShellResult Run(const std::vector<std::string>& commands) const {
    std::vector<std::string> lines;
    lines.reserve(commands.size());
    for (const std::string& command : commands) {
      lines.push_back(
          Replaced(command, {{"/srv/dos", (dir_.Path() / "dos").string()},
                             {"/srv/cdrom", (dir_.Path() / "cdrom").string()},
                             {" vosket ", " " + ShellCommandFor(kVosketBinary).string() + " "}}));
    }
    return Shell("env -i PATH=/usr/bin:/bin sh -c " + ShellQuoted(Script(lines)),
                 "n\n250\n\n\n\n\n\n\n\n\n\n\n11\n16\n");
  }

  void ExpectTheNightsBulletins(const ShellResult& run) const {
    EXPECT_EQ(run.Status, 0) << run.Output;
    for (const char* bulletin : {"BULLET1.ASC", "BULLET6.RIP", "CDROM.ASC"}) {
      EXPECT_TRUE(fs::exists(dir_.Path() / "dos/BBS/TEXT" / bulletin)) << bulletin;
    }
    EXPECT_EQ(dir_.ReadFile("dos/BBS/TEXT/CDROM.ASC"), "|11Tonight's disc: the archive\r\n");
  }

  TempDirectory dir_;
};

TEST_F(DosBoxBoard, ReadmeLinesAsWritten) {
  const std::vector<std::string> block =
      FencedBlock(SourceText("README.md"), "## Using it with DOSBox", "sh");
  ASSERT_FALSE(block.empty());
  ExpectTheNightsBulletins(Run(block));
}

TEST_F(DosBoxBoard, ManualLinesAsWritten) {
  const std::string page = SourceText("doc/vosket.1");
  std::vector<std::string> lines = ManualExample(page, "DOSBox mounts the host directory");
  const std::vector<std::string> cds = ManualExample(page, "and for the CD swapper");
  ASSERT_FALSE(lines.empty());
  ASSERT_FALSE(cds.empty());
  lines.insert(lines.end(), cds.begin(), cds.end());
  ExpectTheNightsBulletins(Run(lines));
}

}  // namespace
}  // namespace vosket::testing
