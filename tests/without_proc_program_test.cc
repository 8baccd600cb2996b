// The built program on a host without /proc (a container or a chroot that
// mounts none): each run in a mount namespace of its own, where /proc is an
// empty file system, writes and shows exactly what the same run writes and
// shows with /proc, as root and as another user: the whole nightly run, FL
// after FO included, and CDS with the label given and with the label of a
// device mounted as the CD.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "demo_bbs.h"
#include "support/board_tree.h"
#include "support/temp_directory.h"

namespace vosket::testing {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

const std::vector<std::string> kNightlyRun = {"M",
                                              "C",
                                              "DLK",
                                              "DL",
                                              "ULK",
                                              "UL",
                                              "CG",
                                              "PG1",
                                              "PG2",
                                              "USERS",
                                              "USER-",
                                              "USER+",
                                              "PH-",
                                              "PH+",
                                              "BDAY",
                                              "SEX",
                                              "NUMS",
                                              "FO:A",
                                              "FL:ALLFILE.CFG",
                                              "FD:FD\\LASTCALL.FD",
                                              "YD:FD\\FD.LOG-YESTRDAY",
                                              "SM:5,3",
                                              "CDS"};

/// Why this machine cannot give a run a mount namespace without /proc;
/// empty when it can.
std::string NamespaceUnavailable() {
  if (kSanitized) {
    return "the address sanitizer's own runtime reads /proc, so this build cannot run without it "
           "(the in-process whole run without /proc covers it)";
  }
  if (::geteuid() != 0) return "only root may give a run a mount namespace of its own";
  if (!fs::exists("/usr/bin/unshare")) return "unshare (util-linux) is missing";
  const int status = std::system(
      "unshare --mount --propagation private -- sh -c 'mount -t tmpfs none /proc' >/dev/null 2>&1");
  if (status != 0) return "this machine cannot make a mount namespace (unshare --mount failed)";
  return {};
}

/// The command a run is started under: a mount namespace of its own in
/// which the shell commands `mounts` run first, then, with `hideProc`, an
/// empty file system covers /proc, and the program runs under `user`.
std::string InNamespace(const std::string& mounts, bool hideProc, const std::string& user) {
  std::string script = mounts;
  if (hideProc) script += "mount -t tmpfs none /proc && ";
  script += "exec " + user + " \"$@\"";
  return "unshare --mount --propagation private -- sh -c '" + script + "' sh";
}

/// Lets everyone write the board, so that another user's run can change
/// what root's run changes.
void OpenToEveryone(const fs::path& root) {
  fs::permissions(root, fs::perms::all);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    fs::permissions(entry.path(), entry.is_directory() ? fs::perms::all : fs::perms(0666));
  }
}

struct Outcome {
  ProgramResult Run;
  BoardTree Files;
};

/// Whose run it is: root's, or another user's.
struct RunAs {
  std::string Name;
  bool AnotherUser;
};

const RunAs kUsers[] = {{"root", false}, {"another user", true}};

class WithoutProcProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    unavailable_ = NamespaceUnavailable();
    if (!unavailable_.empty()) GTEST_SKIP() << unavailable_;
    if (!anotherUser_.Unavailable().empty()) GTEST_SKIP() << anotherUser_.Unavailable();
  }

  /// `words` on a fresh demo board in a namespace of its own where `mounts`
  /// (with {BBS} for the board's folder) are made, with or without /proc.
  [[nodiscard]] Outcome RunOnFreshBoard(const RunAs& as, const std::vector<std::string>& words,
                                        std::vector<std::string> environment,
                                        const std::string& mounts, bool hideProc) const {
    const DemoBbs bbs;
    OpenToEveryone(bbs.Root());
    std::string board = mounts;
    for (std::size_t at = board.find("{BBS}"); at != std::string::npos; at = board.find("{BBS}")) {
      board.replace(at, 5, bbs.Root().string());
    }
    environment.push_back("VOSKET_DRIVE_D=" + (bbs.Root() / "CD").string());
    const ProgramCall call{
        .Words = words,
        .Environment = environment,
        .Under = InNamespace(board, hideProc, as.AnotherUser ? anotherUser_.Under() : ""),
    };
    Outcome outcome{
        RunProgram(as.AnotherUser ? anotherUser_.Binary() : kVosketBinary, bbs.Root(), call), {}};
    outcome.Files = ReadTree(bbs.Root());
    return outcome;
  }

  /// Runs the words with /proc and without it, and compares.
  void ExpectTheSameWithoutProc(const std::vector<std::string>& words,
                                const std::vector<std::string>& environment,
                                const std::string& mounts = {}) const {
    for (const RunAs& as : kUsers) {
      SCOPED_TRACE(as.Name);
      const Outcome withProc = RunOnFreshBoard(as, words, environment, mounts, false);
      const Outcome without = RunOnFreshBoard(as, words, environment, mounts, true);
      EXPECT_EQ(without.Run.ExitCode, withProc.Run.ExitCode) << without.Run.Err;
      EXPECT_EQ(without.Run.Out, withProc.Run.Out);
      EXPECT_EQ(without.Run.Err, withProc.Run.Err);
      EXPECT_TRUE(without.Files == withProc.Files)
          << OldOrNewFaults(withProc.Files, withProc.Files, without.Files);
      if (!as.AnotherUser) {
        EXPECT_EQ(withProc.Run.ExitCode, 0) << withProc.Run.Err;
      }
    }
  }

  AnotherUser anotherUser_;
  std::string unavailable_;
};

TEST_F(WithoutProcProgram, TheNightlyRunWritesWhatItWritesWithProc) {
  ExpectTheSameWithoutProc(kNightlyRun, {"VOSKET_LABEL_D=PHOTOS"});
}

/// A boot sector that labels a FAT volume "PHOTOS", as a formatter writes it.
std::string PhotosBootSector() {
  std::string sector(512, '\0');
  sector.replace(0, 11, "\xEB\x3C\x90MSWIN4.1");
  sector[12] = 0x02;                    // 512 bytes per sector
  sector[13] = 4;                       // sectors per cluster
  sector[14] = 1;                       // reserved sectors
  sector[16] = 2;                       // FATs
  sector[18] = 0x02;                    // 512 root entries
  sector[22] = static_cast<char>(200);  // sectors per FAT
  sector[0x26] = 0x29;                  // the extended boot signature
  sector.replace(0x2B, 11, "PHOTOS     ");
  sector.replace(0x36, 8, "FAT16   ");
  sector[510] = 0x55;
  sector[511] = static_cast<char>(0xAA);
  return sector;
}

TEST_F(WithoutProcProgram, TheCdSwapperReadsTheLabelOfTheMountedDeviceAsWithProc) {
  if (!fs::exists("/usr/sbin/mke2fs") && !fs::exists("/sbin/mke2fs")) {
    GTEST_SKIP() << "mke2fs (e2fsprogs) is missing, so no device with a label can be made";
  }
  // An ext2 file system holding the CD's files; ext2 leaves its first KiB to
  // a boot loader, so the device reads as a FAT volume labelled PHOTOS too.
  const TempDirectory images;
  fs::permissions(images.Path(), fs::perms(0755));
  const DemoBbs demo;
  const fs::path image = images.Path() / "photos.img";
  const std::string make = "mke2fs -q -F -t ext2 -d '" + (demo.Root() / "CD").string() + "' '" +
                           image.string() + "' 1024 >/dev/null 2>&1";
  ASSERT_EQ(std::system(make.c_str()), 0) << make;
  {
    std::fstream file(image, std::ios::in | std::ios::out | std::ios::binary);
    file.write(PhotosBootSector().data(), 512);
  }
  const std::string mounts = "mount -o loop,ro '" + image.string() + "' '{BBS}/CD' && ";
  const std::string tryMount = InNamespace(
      "mount -o loop,ro '" + image.string() + "' '" + images.Path().string() + "' && ", false, "");
  if (std::system((tryMount + " true >/dev/null 2>&1").c_str()) != 0) {
    GTEST_SKIP() << "this machine cannot mount an image (no loop devices, or no ext2)";
  }
  ExpectTheSameWithoutProc({"CDS"}, {}, mounts);
  // Root reads the device, and so its label; another user may not.
  const Outcome root = RunOnFreshBoard(kUsers[0], {"CDS"}, {}, mounts, true);
  EXPECT_NE(root.Run.Out.find("The Label for Drive D:\\ is > PHOTOS"), std::string::npos)
      << root.Run.Out;
  EXPECT_TRUE(root.Files.contains("TEXT/CDROM.ANS"));
}

}  // namespace
}  // namespace vosket::testing
