/*
 * Checks how UTF-8 is recognised in a locale name, and which of three settings supplies that name.
 * Both functions accept null.
 */
#include "locale_charset.h"

#include <gtest/gtest.h>

namespace {

TEST(LocaleCharsetTest, TheCharacterSetIsReadFromTheLocaleName) {
  struct Case {
    const char* Name;
    bool Utf8;
  };
  // The character set must match as a whole, whatever its case and with or without the hyphen:
  // @euro after it is ignored, an x is not.
  const Case cases[] = {
      {"C.UTF-8", true},
      {"en_US.utf8", true},
      {"de_DE.UTF-8@euro", true},
      {"C", false},
      {"POSIX", false},
      {"en_US", false},
      {"de_DE.ISO-8859-1", false},
      {"fr_FR.UTF-8x", false},
      {"", false},
      {nullptr, false},
      {"UTF-8", true},
      {"utf8", true},
      {"utf-8", true},
      {"UTF-8x", false},
      {"ISO-8859-1", false},
      {"UTF", false},
  };
  for (const Case& c : cases) EXPECT_EQ(NamesUtf8(c.Name), c.Utf8) << (c.Name ? c.Name : "null");
}

TEST(LocaleCharsetTest, LcAllThenLcCtypeThenLangAndEmptyCountsAsUnset) {
  EXPECT_STREQ(CharacterLocale("C", "C.UTF-8", "C.UTF-8"), "C");
  EXPECT_STREQ(CharacterLocale("", "C.UTF-8", "C"), "C.UTF-8");
  EXPECT_STREQ(CharacterLocale(nullptr, nullptr, "C.UTF-8"), "C.UTF-8");
  // Null, not an empty string, is the answer when nothing is set.
  EXPECT_EQ(CharacterLocale(nullptr, "", nullptr), nullptr);
}

}  // namespace
