#pragma once
// The sixteen wall textures: 500 x 100 pictures of five 100 x 100 bands,
// band 0 for near walls, bands 1 to 4 pre-filtered and darker for walls
// farther away, each about 6% darker than the one before. Every band
// repeats across its width: column 99 meets column 0 of the next cell's face
// without a seam. The exit (texture 8) is its own mirror image, as the
// renderer draws the faces on some sides mirrored.

#include "platform/picture.h"
#include "tools/gen/image.h"

namespace mc::gen {

enum class TextureSet { kReal, kWierd };

inline constexpr int kBandSide = 100;
inline constexpr int kBands = 5;

// Band 0 alone, 100 x 100: texture n (1 to 8) of a set.
Image TextureFace(TextureSet set, int n);
// All five bands side by side, 500 x 100.
Picture MakeTexture(TextureSet set, int n);
// The five bands from a band-0 face.
Image BandsFrom(const Image& face);

// What each texture shows, for the contact sheets and docs/levels-and-editor.md.
const char* TextureName(TextureSet set, int n);

}  // namespace mc::gen
