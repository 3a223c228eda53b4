/*
 * Finds the game's data folder and the player's XDG folders. FindDataFolder tries the binary's own
 * folder, then a folder reached by a relative path from it, and falls back to the binary's folder
 * when neither qualifies. A folder qualifies only if all three data subfolders exist. PlayerFolder
 * picks an XDG variable or a HOME fallback by the enum's position, then appends the game's folder
 * name.
 */
#include "platform/app_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace mc {

namespace {

// A folder holds the game's data when it has all three of its data folders.
bool HoldsGameData(const std::filesystem::path& folder) {
  std::error_code error;  // unreadable counts as absent
  for (const char* name : {"Levels", "Real", "Wierd"})
    if (!std::filesystem::is_directory(folder / name, error)) return false;
  return true;
}

}  // namespace

// At least one character is kept, so "/" stays "/" while "/a//" becomes "/a".
std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

DataFolder FindDataFolder(const std::string& binary_folder, const std::string& data_from_binary) {
  if (HoldsGameData(binary_folder)) return {WithoutTrailingSeparator(binary_folder), false};
  // lexically_normal folds ".." segments without touching the disk: "/usr/bin" with
  // "../share/game" gives "/usr/share/game".
  const std::filesystem::path installed = (std::filesystem::path(binary_folder) / data_from_binary).lexically_normal();
  if (HoldsGameData(installed)) return {WithoutTrailingSeparator(installed.string()), true};
  return {WithoutTrailingSeparator(binary_folder), false};
}

std::string PlayerFolder(XdgBase base) {
  struct Rule {
    const char* variable;
    const char* under_home;
  };
  static constexpr Rule kRules[] = {
      {"XDG_CONFIG_HOME", ".config"}, {"XDG_STATE_HOME", ".local/state"}, {"XDG_DATA_HOME", ".local/share"}};
  // The enum's value is used as the index, so kRules must list its entries in XdgBase's order:
  // kConfig, kState, kData.
  const Rule& rule = kRules[static_cast<int>(base)];
  // "/" and "/home/a/" end without their separator: "/mazecaster".
  const auto within = [](std::string folder) {
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder;
  };
  const char* set = std::getenv(rule.variable);
  if (set && set[0] == '/') return within(set) + "/mazecaster";
  const char* home = std::getenv("HOME");
  // An empty string means no player folder at all, and callers have to check for it.
  if (!home || home[0] != '/') return "";
  return within(home) + "/" + rule.under_home + "/mazecaster";
}

}  // namespace mc
