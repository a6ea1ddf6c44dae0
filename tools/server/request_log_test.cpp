/*
 * Runs DecodeForm over a table of bodies, covering order, escapes, empty parts and malformed
 * input.
 */
#include "tools/server/request_log.h"

#include <gtest/gtest.h>

using qvtools::RequestLog;

TEST(Server_Log, DecodesFormFieldsInOrder) {
  using F = RequestLog::Fields;
  struct Case { const char* body; F fields; };
  // In "flag&=x&&y=" the empty part between the two "&" is dropped, while an empty key or value is
  // kept.
  const Case cases[] = {
      {"b=2&a=1", {{"b", "2"}, {"a", "1"}}},
      {"text=two+words&k=%ED%95%9C", {{"text", "two words"}, {"k", "한"}}},
      {"v=a%26b%3Dc%2B", {{"v", "a&b=c+"}}},
      {"flag&=x&&y=", {{"flag", ""}, {"", "x"}, {"y", ""}}},
      {"bad=%zz%4", {{"bad", "%zz%4"}}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RequestLog::DecodeForm(c.body), c.fields) << c.body;
}
