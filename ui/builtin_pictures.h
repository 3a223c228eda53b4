#pragma once
// The three pictures built into the game, as the bytes of their
// files, embedded at build time from ui/builtin/ (target mazecaster_builtin).
// The files are made by tools/gen (assetgen); nothing is read from disk at
// run time.

#include <cstdint>
#include <span>

namespace mc::builtin {

// The title picture: a 640 x 480 baseline JPEG (JFIF) with three colour
// components. Decode with SDL_image (IMG_LoadJPG_RW / IMG_Load_RW).
std::span<const std::uint8_t> TitlePictureJpeg();

// The icon: a 32 x 32 BMP of 32 bits a pixel with an alpha channel
// (BITMAPV4 header, BI_BITFIELDS, as SDL_SaveBMP writes it). Every pixel is
// either one of the 16 colours of the standard 16-colour palette at alpha
// 255 or fully transparent (alpha 0): the alpha channel is the transparency
// mask. SDL_LoadBMP_RW or IMG_Load_RW read it with its alpha, ready for
// SDL_SetWindowIcon.
std::span<const std::uint8_t> IconPicture();

// The view background: a 320 x 240 uncompressed BMP of 24 bits a pixel, the
// view's sky-to-floor gradient (rows 0-4 (119, 43, 26), then linear to (179, 179, 179)
// at row 239).
std::span<const std::uint8_t> ViewBackgroundBmp();

}  // namespace mc::builtin
