#include "locale_charset.h"

#include <strings.h>

#include <cstring>
#include <initializer_list>

bool NamesUtf8(const char* localeName) {
  if (localeName == nullptr) return false;
  const char* dot = std::strchr(localeName, '.');
  if (dot == nullptr) return false;
  const char* charset = dot + 1;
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
