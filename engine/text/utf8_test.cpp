/*
 * Checks decoding against fixed byte sequences, both valid and malformed, and encoding by a round
 * trip.
 */
#include "engine/text/utf8.h"

#include <gtest/gtest.h>

namespace engine::text {
namespace {

TEST(Text_Utf8, DecodesEveryLengthAndRoundTrips) {
  // One character each of 1, 2, 3 and 4 bytes, so ten bytes become four code points.
  const std::string s = "A\u00E9\uD55C\U0001F600";
  const std::u32string cps = DecodeUtf8(s);
  ASSERT_EQ(cps, (std::u32string{U'A', 0xE9, 0xD55C, 0x1F600}));
  EXPECT_EQ(EncodeUtf8(cps), s);
}

TEST(Text_Utf8, MalformedInputBecomesReplacementAndResumes) {
  struct Case { std::string in; std::u32string out; };
  // The x after an escape is not a hex digit and so ends it; a letter from a to f would be read as
  // part of the escape.
  const Case cases[] = {
      {"\x80x", {kReplacementChar, U'x'}},             // stray continuation
      {"\xE2\x82x", {kReplacementChar, U'x'}},         // truncated, resumes at x
      {"\xC0\xAF", {kReplacementChar}},                // overlong slash
      {"\xED\xA0\x80", {kReplacementChar}},            // surrogate
      {"\xF4\x90\x80\x80", {kReplacementChar}},        // past U+10FFFF
      {"ab\xE2", {U'a', U'b', kReplacementChar}},      // cut at the end
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.in), c.out) << testing::PrintToString(c.in);
}

}  // namespace
}  // namespace engine::text
