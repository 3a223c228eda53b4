#pragma once
// A name written into a line of text where some characters would end it or
// change its meaning: each of those, and '%' itself, is written as %XX.
// Reading decodes only those, so a text written before a character needed
// escaping, with a '%' of its own followed by anything else, reads as it
// stands.

#include <cstdio>
#include <string>
#include <string_view>

namespace mc {

inline bool NeedsEscape(char c, std::string_view special) { return c == '%' || special.find(c) != std::string_view::npos; }

inline std::string EscapedWord(std::string_view text, std::string_view special) {
  std::string word;
  for (const char c : text) {
    if (!NeedsEscape(c, special)) {
      word += c;
      continue;
    }
    char escape[4];
    std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned char>(c));
    word += escape;
  }
  return word;
}

inline std::string UnescapedWord(std::string_view word, std::string_view special) {
  const auto hex = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
  std::string text;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] == '%' && i + 2 < word.size() && hex(word[i + 1]) >= 0 && hex(word[i + 2]) >= 0) {
      const char c = static_cast<char>(hex(word[i + 1]) * 16 + hex(word[i + 2]));
      if (NeedsEscape(c, special)) {
        text += c;
        i += 2;
        continue;
      }
    }
    text += word[i];
  }
  return text;
}

}  // namespace mc
