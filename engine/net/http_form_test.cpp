/*
 * Compares the form and path escapes with exact expected text, including multi-byte UTF-8, an
 * empty value and an empty form.
 */
#include "engine/net/http_form.h"

#include <gtest/gtest.h>

using engine::HttpForm;

TEST(Net_Form, EscapesLikeAnHtmlForm) {
  struct Case { const char* text; const char* encoded; };
  const Case cases[] = {
      {"abcXYZ019", "abcXYZ019"},
      {"*-._", "*-._"},
      {"a b", "a+b"},
      {"a&b=c", "a%26b%3Dc"},
      {"1+1%", "1%2B1%25"},
      {"한국어", "%ED%95%9C%EA%B5%AD%EC%96%B4"},
      {"/?#~'\n", "%2F%3F%23%7E%27%0A"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(HttpForm::Escape(c.text), c.encoded) << c.text;
}

TEST(Net_Form, KeepsFieldOrderAndWritesIntegersAsDecimal) {
  HttpForm form;
  form.AddField("package_name", "com.example");
  form.AddField("os", "android");
  form.AddField("code", 42);
  // Too large for a 32-bit int, so this takes the long long overload and has to keep its sign and
  // every digit.
  form.AddField("time", -1700000000000LL);
  form.AddField("text", "a b&c");
  EXPECT_EQ(form.Encode(), "package_name=com.example&os=android&code=42&time=-1700000000000&text=a+b%26c");
  EXPECT_EQ(HttpForm().Encode(), "");
}

TEST(Net_Form, EscapesPathsForAddresses) {
  EXPECT_EQ(engine::EscapeUrlPath("sounds/인사 말~1.wav"), "sounds/%EC%9D%B8%EC%82%AC%20%EB%A7%90~1.wav");
  // In a path a raw "?" or "#" would end the path part, so both must come out escaped.
  EXPECT_EQ(engine::EscapeUrlPath("a+b&c?d#e"), "a%2Bb%26c%3Fd%23e");
}
