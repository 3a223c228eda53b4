/*
 * Converts between the editor's one-byte-a-cell grid and level pictures, and turns rule reports
 * into JSON for the page. PictureOf paints each cell in its legend colour. OpenPicture reads a
 * picture back column by column, marks the start, and gathers the rule findings the grid cannot
 * show as notes. FindingsJson builds its text with JsonString, which escapes every string it
 * writes.
 */
#include "tools/editor/editor_grid.h"

#include <cstdio>

#include "core/cell_map.h"
#include "core/level.h"

namespace mc::editor {

namespace {

// The start mark is checked first because it is not a map code. Any other code outside the exit
// and the wall range, floor included, gets the open colour.
ColorRef ColorOfMark(std::uint8_t mark) {
  if (mark == kStartMark) return legend::kStart;
  if (mark == cell::kExit) return legend::kExit;
  if (mark >= cell::kFirstWall && mark <= cell::kLastWall) return legend::kWalls[mark - cell::kFirstWall];
  return legend::kOpen;
}

}  // namespace

Picture PictureOf(const Grid& grid) {
  Picture picture(grid.side, grid.side);
  for (int y = 0; y < grid.side; ++y)
    for (int x = 0; x < grid.side; ++x) picture.At(x, y) = FromColorRef(ColorOfMark(grid.At(x, y)));
  return picture;
}

Expected<Opened, std::string> OpenPicture(const Picture& picture) {
  // The game refuses only what does not fit its Byte counters.
  if (picture.width < 1 || picture.width > kMaxLevelSide)
    return Fail("the picture is " + std::to_string(picture.width) + " pixels wide; a level is 1 to " +
                std::to_string(kMaxLevelSide) + " pixels wide (one pixel a cell)");
  Opened opened;
  Grid& grid = opened.grid;
  // The grid is square on the picture's width. Rows below that square are never read, and rows the
  // picture lacks stay floor.
  grid = Grid(picture.width);
  int start_x = -1, start_y = -1;
  // Column by column, as the game reads it: the last green cell is the start.
  for (int x = 0; x < grid.side; ++x)
    for (int y = 0; y < grid.side; ++y) {
      // For example, a 6 x 4 picture leaves rows 4 and 5 of its 6 x 6 grid as floor.
      if (y >= picture.height) continue;  // the game reads no colour there: floor
      const ColorRef color = ToColorRef(picture.At(x, y));
      grid.At(x, y) = CellCodeOfColor(color).value_or(cell::kOpen);
      // x runs in the outer loop, so a later green cell replaces an earlier one. With greens at
      // (2, 5) and (3, 1), the start is (3, 1). Every green cell first takes its own cell code, or
      // floor.
      if (color == legend::kStart) start_x = x, start_y = y;
    }
  if (start_x >= 0) grid.At(start_x, start_y) = kStartMark;

  // What the grid cannot keep, as the rules say it.
  levels::SightOptions no_sight;
  no_sight.enabled = false;
  // Sight lines are turned off because only colour, height and start findings are kept below.
  const levels::LevelReport report = levels::CheckLevel(picture, no_sight);
  for (const levels::Finding& f : report.findings) {
    if (f.rule != levels::Rule::kColour && f.rule != levels::Rule::kHeight && f.rule != levels::Rule::kStart) continue;
    // A start finding with no position is left out here; a finding with x < 0 otherwise gets no
    // coordinate prefix.
    if (f.rule == levels::Rule::kStart && f.x < 0) continue;  // no start at all: the checks say so on the grid
    std::string note = f.x >= 0 ? "(" + std::to_string(f.x) + ", " + std::to_string(f.y) + "): " : "";
    opened.notes.push_back(note + f.text);
  }
  return opened;
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string FindingsJson(const levels::LevelReport& report) {
  std::string out = "{\"errors\":" + std::to_string(report.Errors()) + ",\"advice\":" + std::to_string(report.Advice()) +
                    ",\"findings\":[";
  bool first = true;
  for (const levels::Finding& f : report.findings) {
    // A comma goes before every finding except the first, so an empty report gives "findings":[].
    if (!first) out += ',';
    first = false;
    out += "{\"severity\":";
    out += f.severity == levels::Severity::kError ? "\"error\"" : "\"advice\"";
    out += ",\"rule\":" + JsonString(levels::RuleName(f.rule));
    out += ",\"x\":" + std::to_string(f.x) + ",\"y\":" + std::to_string(f.y);
    out += ",\"text\":" + JsonString(f.text) + "}";
  }
  return out + "]}";
}

}  // namespace mc::editor
