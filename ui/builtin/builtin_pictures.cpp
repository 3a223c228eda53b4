#include "ui/builtin_pictures.h"

namespace mc::builtin {

namespace detail {
extern const std::uint8_t title_jpeg[];
extern const std::size_t title_jpeg_size;
extern const std::uint8_t icon_bmp[];
extern const std::size_t icon_bmp_size;
extern const std::uint8_t view_background_bmp[];
extern const std::size_t view_background_bmp_size;
}  // namespace detail

std::span<const std::uint8_t> TitlePictureJpeg() { return {detail::title_jpeg, detail::title_jpeg_size}; }
std::span<const std::uint8_t> IconPicture() { return {detail::icon_bmp, detail::icon_bmp_size}; }
std::span<const std::uint8_t> ViewBackgroundBmp() {
  return {detail::view_background_bmp, detail::view_background_bmp_size};
}

}  // namespace mc::builtin
