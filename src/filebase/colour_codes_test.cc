#include "filebase/colour_codes.h"

#include <gtest/gtest.h>

namespace vosket {
namespace {

TEST(ColourCodes, PipeCodesTakeThreeCharactersCaretCodesTwo) {
  const struct {
    const char* name;
    const char* withoutPipes;
    const char* withoutBoth;
  } cases[] = {
      {"|09Games |15Area", "Games Area", "Games Area"},
      {"^3Mods^7 & Music", "^3Mods^7 & Music", "Mods & Music"},
      {"|14^1Mixed|07", "^1Mixed", "Mixed"},
      {"Ends in a pipe|1", "Ends in a pipe", "Ends in a pipe"},
      {"Ends in a caret^", "Ends in a caret^", "Ends in a caret"},
      // A "|" inside a code goes with it.
      {"A||09B", "A9B", "A9B"},
      {"Plain", "Plain", "Plain"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RemovePipeCodes(c.name), c.withoutPipes) << c.name;
    EXPECT_EQ(RemoveCaretCodes(RemovePipeCodes(c.name)), c.withoutBoth) << c.name;
  }
}

}  // namespace
}  // namespace vosket
