/*
 * Compares SaveToJson with literal JSON, so a change in member order, spacing or number format
 * fails.
 */
#include <gtest/gtest.h>

#include "module/core/push_data.h"

namespace Pavix::Module::Test {

TEST(Module_PushData, JsonIsTheSixMembersInOrderByteForByte) {
  struct Row { Core::PushData data; const char* json; };
  // The second row covers an escaped quote and newline, unescaped Korean text and a fractional
  // duration.
  const Row rows[] = {
      {{"key", "title", "contents", 60, 30, false},
       R"({"key":"key","title":"title","contents":"contents","duration":60.0,"renewTime":30.0,"isTest":false})"},
      {{"k\"1", "제목", "a\nb", 0.5f, 86400, true},
       R"({"key":"k\"1","title":"제목","contents":"a\nb","duration":0.5,"renewTime":86400.0,"isTest":true})"},
  };
  for (const Row& r : rows) EXPECT_EQ(r.data.SaveToJson(), r.json);
}

}  // namespace Pavix::Module::Test
