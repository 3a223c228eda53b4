#pragma once
// The desktop's INI files as the game writes them: a comment heading, the
// values before any section, then each section after a blank line.

#include <string>
#include <vector>

#include "platform/kept_text.h"

namespace mc {

inline std::string IniText(const std::string& heading, const std::vector<KeptValue>& values) {
  std::string text = heading;
  std::string section;
  for (const KeptValue& v : values) {
    if (v.section != section) {
      section = v.section;
      text += "\n[" + section + "]\n";
    }
    text += v.name + " = " + v.value + "\n";
  }
  return text;
}

}  // namespace mc
