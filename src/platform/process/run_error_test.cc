/*
 * Pins the exact text of RunErrorLine, with and without a host path.
 */
#include "platform/process/run_error.h"

#include <gtest/gtest.h>

namespace vosket {
namespace {

TEST(RunErrorLine, NamesNumberPlaceAndHostPath) {
  EXPECT_EQ(RunErrorLine({2, "opening DATA\\USERS.DAT", "/srv/bbs/DATA/USERS.DAT"}),
            "Runtime error 2 at opening DATA\\USERS.DAT [/srv/bbs/DATA/USERS.DAT]");
  // An empty HostPath leaves out the brackets and the space before them.
  EXPECT_EQ(RunErrorLine({100, "reading the keyboard: input ended", ""}),
            "Runtime error 100 at reading the keyboard: input ended");
}

}  // namespace
}  // namespace vosket
