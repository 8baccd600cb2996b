/*
 * Runs pipe-colour texts through the converter and compares the exact bytes that come out, first
 * as whole texts and then cut into pieces.
 */
#include "preview/pipe_codes.h"

#include <gtest/gtest.h>

#include <string>

namespace vosket {
namespace {

TEST(PipeCodes, EachCodeBecomesTheSgrOfBothColours) {
  // Each row gets a fresh converter, so it starts from colour 7 on 0. The rows with two codes show
  // that one colour is kept while the other changes, and the last ones show bars and digits that
  // form no code.
  const struct {
    const char* pipes;
    const char* ansi;
  } cases[] = {
      {"plain text", "plain text"},
      {"|00A", "\x1b[0;30;40mA"},
      {"|01", "\x1b[0;34;40m"},
      {"|04", "\x1b[0;31;40m"},
      {"|06", "\x1b[0;33;40m"},
      {"|07", "\x1b[0;37;40m"},
      {"|08", "\x1b[0;1;30;40m"},
      {"|09", "\x1b[0;1;34;40m"},
      {"|11", "\x1b[0;1;36;40m"},
      {"|12", "\x1b[0;1;31;40m"},
      {"|14", "\x1b[0;1;33;40m"},
      {"|15", "\x1b[0;1;37;40m"},
      {"|16|11\xC9", "\x1b[0;37;40m\x1b[0;1;36;40m\xC9"},
      {"|17|03", "\x1b[0;37;44m\x1b[0;36;44m"},
      {"|20|14X", "\x1b[0;37;41m\x1b[0;1;33;41mX"},
      {"|23", "\x1b[0;37;47m"},
      {"|17A|12B", "\x1b[0;37;44mA\x1b[0;1;31;44mB"},
      {"|24x|99y", "xy"},
      {"|123", "\x1b[0;1;31;40m3"},
      {"||12", "|\x1b[0;1;31;40m"},
      {"|1x |x1 | 1", "|1x |x1 | 1"},
      {"100|", "100|"},
      {"a|1", "a|1"},
      {"%PA", "%PA"},
  };
  for (const auto& c : cases) EXPECT_EQ(PipeCodesToAnsi(c.pipes), c.ansi) << c.pipes;
}

TEST(PipeCodes, ACodeCutBetweenPiecesIsFinishedByTheNext) {
  // Cuts the code 12 after the bar and after its first digit; both must give the same result as
  // the uncut text.
  for (const char* first : {"ab|", "ab|1"}) {
    PipeCodeConverter converter;
    std::string ansi = converter.Convert(first);
    ansi += converter.Convert(std::string(first).ends_with("|") ? "12c" : "2c");
    ansi += converter.Finish();
    EXPECT_EQ(ansi, "ab\x1b[0;1;31;40mc") << first;
  }
  PipeCodeConverter converter;
  // Here no further piece comes, so Finish has to hand back the two characters held.
  std::string ansi = converter.Convert("x|0");
  ansi += converter.Finish();
  EXPECT_EQ(ansi, "x|0");
}

}  // namespace
}  // namespace vosket
