/*
 * Picks the first non-empty of three locale names and tells from its text alone whether its
 * character set is UTF-8.
 */
#include "locale_charset.h"

#include <strings.h>

#include <cstring>
#include <initializer_list>

bool NamesUtf8(const char* localeName) {
  if (localeName == nullptr) return false;
  // "language.charset@modifier", or on macOS the character set alone ("UTF-8")
  const char* dot = std::strchr(localeName, '.');
  const char* charset = dot != nullptr ? dot + 1 : localeName;
  // Searched from the character set on, so "de_DE@euro" without a dot leaves "de_DE", five
  // characters that match neither spelling.
  const char* modifier = std::strchr(charset, '@');
  const size_t length =
      modifier != nullptr ? static_cast<size_t>(modifier - charset) : std::strlen(charset);
  return (length == 5 && strncasecmp(charset, "UTF-8", 5) == 0) ||
         (length == 4 && strncasecmp(charset, "utf8", 4) == 0);
}

const char* CharacterLocale(const char* lcAll, const char* lcCtype, const char* lang) {
  for (const char* name : {lcAll, lcCtype, lang})
    if (name != nullptr && *name != '\0') return name;
  return nullptr;
}
