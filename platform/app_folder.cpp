#include "platform/app_folder.h"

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

std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

DataFolder FindDataFolder(const std::string& binary_folder, const std::string& data_from_binary) {
  if (HoldsGameData(binary_folder)) return {WithoutTrailingSeparator(binary_folder), false};
  const std::filesystem::path installed = (std::filesystem::path(binary_folder) / data_from_binary).lexically_normal();
  if (HoldsGameData(installed)) return {WithoutTrailingSeparator(installed.string()), true};
  return {WithoutTrailingSeparator(binary_folder), false};
}

}  // namespace mc
