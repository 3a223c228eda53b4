#pragma once
// What the fuzz targets run on each input, shared by the libFuzzer programs
// and by the replay test that runs the committed corpus and findings on
// every build. Each returns 0; a broken rule prints what broke and aborts,
// which is what libFuzzer reports as a finding.

#include <cstddef>
#include <cstdint>
#include <string>

namespace mc::fuzz {

// The bytes as a level picture file: loaded as the game loads it
// (SdlPictureFiles::LoadPicture), made a level (MakeLevelState), and played
// for a few frames (RunFrame) on the headless machine with arrows held.
int LevelPicture(const std::uint8_t* data, std::size_t size);

// The bytes as a wall picture file, loaded the same way and used as the
// wall textures of a shipped level, whose frames are drawn and presented.
int WallPicture(const std::uint8_t* data, std::size_t size);

// A map and a ray in the bytes, marched fast (MarchRay) and literally; the
// two must agree. The layout, missing bytes read as 0:
//   byte 0        the map's side less one, modulo 16 (1 to 16 cells)
//   byte 1        bit 0 set: the step comes from a table angle
//   side x side   cells, column by column: below 128 open, else code b - 127
//   4 + 4 bytes   start x and y in map units, little-endian, wrapped into
//                 the map (cell 0 reaches down to -1,199,999)
//   2 + 2 bytes   the step dx and dy, little-endian; or, with bit 0, one
//                 2-byte ray angle, taken as the renderer takes it
int March(const std::uint8_t* data, std::size_t size);

// The bytes as a demo from a stranger: read and checked as a replay reads
// it (OutlineDemo), and when it passes, replayed at full speed through the
// whole game headless on the shipped data. A replay ends with status 0 or
// 1, and a departure names its line and quotes only the start of what it
// found.
int Demo(const std::uint8_t* data, std::size_t size);

// The bytes as a command line: the arguments after the program's name,
// split at each zero byte. What the game accepts holds only values the
// game can play with; anything else is refused with status 2.
int CommandLine(const std::uint8_t* data, std::size_t size);

// Where the shipped levels and textures are; set once, before the first
// input. An empty folder makes the targets use textures of their own.
void SetAssetsFolder(const std::string& folder);

}  // namespace mc::fuzz
