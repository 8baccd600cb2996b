#include "words/command_words.h"

#include <gtest/gtest.h>

namespace vosket {
namespace {

TEST(CommandWords, WordArgumentDropsTheKeyword) {
  const struct {
    const char* word;
    std::size_t removed;
    const char* argument;
  } cases[] = {
      {"MOD:GAMES", 4, "GAMES"},
      {"MOD:", 4, ""},
      {"MOD", 4, ""},
      {"FD:C:\\X", 3, "C:\\X"},
      {"FDC:\\X", 3, ":\\X"},
      {"FOXA", 3, "A"},
      {"FOO", 3, ""},
      {"FLCFG", 3, "FG"},
      {"SM", 3, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WordArgument(c.word, c.removed), c.argument) << c.word;
}

TEST(CommandWords, ActivityArgumentSplitsAtTheFirstAndLastDash) {
  const struct {
    const char* argument;
    const char* path;
    const char* output;
  } cases[] = {
      {"C:\\FD\\FD.LOG-YESTRDAY", "C:\\FD\\FD.LOG", "YESTRDAY"},
      {"A-B-C", "A", "C"},
      {"-OUT", "", "OUT"},
      {"PATH-", "PATH", ""},
      {"NODASH", "NODASH", ""},
  };
  for (const auto& c : cases) {
    const ActivityArguments split = SplitActivityArgument(c.argument);
    EXPECT_EQ(split.Path, c.path) << c.argument;
    EXPECT_EQ(split.Output, c.output) << c.argument;
  }
}

TEST(CommandWords, ShortMessageArgumentSplitsAtTheFirstComma) {
  const struct {
    const char* argument;
    const char* user;
    const char* message;
  } cases[] = {
      {"12,3", "12", "3"}, {"12,3,4", "12", "3,4"}, {",3", "", "3"},
      {"12,", "12", ""},   {"12", "", "12"},        {"", "", ""},
  };
  for (const auto& c : cases) {
    const ShortMessageArguments split = SplitShortMessageArgument(c.argument);
    EXPECT_EQ(split.User, c.user) << c.argument;
    EXPECT_EQ(split.Message, c.message) << c.argument;
  }
}

TEST(CommandWords, ShortMessageTakesItsUserAndLineFromTheWord) {
  const struct {
    const char* word;
    const char* user;
    const char* line;
  } cases[] = {
      {"SM:12,3", "12", "3"}, {"SM:12,3,4", "12", "3,4"}, {"SM:12", "", "SM:12"},
      {"SM", "", "SM"},       {"SMX,2", "", "2"},
  };
  for (const auto& c : cases) {
    const ShortMessageArguments texts = ShortMessageTexts(c.word);
    EXPECT_EQ(texts.User, c.user) << c.word;
    EXPECT_EQ(texts.Message, c.line) << c.word;
  }
  EXPECT_EQ(ShortMessageNumber("12"), 12);
  EXPECT_EQ(ShortMessageNumber("SM:12"), 0);
}

TEST(CommandWords, ShortMessageRecipientIsAUserRecordSixteenBitsCanNumber) {
  EXPECT_TRUE(IsShortMessageRecipient(0, 40));
  EXPECT_TRUE(IsShortMessageRecipient(39, 40));
  EXPECT_FALSE(IsShortMessageRecipient(40, 40));
  EXPECT_FALSE(IsShortMessageRecipient(-1, 40));
  EXPECT_TRUE(IsShortMessageRecipient(32767, 40000));
  EXPECT_FALSE(IsShortMessageRecipient(32768, 40000));
}

}  // namespace
}  // namespace vosket
