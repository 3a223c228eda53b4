#pragma once
// Text from outside the game (a file's line, a demo's, a setting's value)
// quoted in a message for the terminal or a box: a control byte is shown
// as \x1b, never passed on, so that a stranger's file cannot set a
// terminal's title, clear it or write its clipboard.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace mc {

// The text with its control bytes (C0, DEL, C1) and bytes that are not
// UTF-8 written as \xNN; a character whole or not at all.
inline std::string SafeText(std::string_view text, std::size_t most_characters = std::string_view::npos) {
  std::string safe;
  std::size_t characters = 0;
  const auto escape = [&safe](unsigned char byte) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02x", byte);
    safe += hex;
  };
  for (std::size_t i = 0; i < text.size() && characters < most_characters; ++characters) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7f) {
      escape(byte);
      ++i;
      continue;
    }
    if (byte < 0x80) {
      safe += text[i++];
      continue;
    }
    // A UTF-8 sequence: its length from the lead byte, each byte after a
    // continuation; U+0080 to U+009F are the C1 controls.
    const std::size_t length = byte >= 0xf0 && byte < 0xf5 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc2 ? 2 : 0;
    bool whole = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; whole && k < length; ++k) whole = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
    const bool c1 = whole && byte == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0;
    if (!whole || c1) {
      escape(byte);
      ++i;
      continue;
    }
    safe.append(text.substr(i, length));
    i += length;
  }
  return safe;
}

// The text in quotes for a message, its first 40 characters: enough to
// find the line, too few to flood the terminal.
inline std::string QuotedText(std::string_view text, std::size_t most_characters = 40) {
  return "'" + SafeText(text, most_characters) + "'";
}

}  // namespace mc
