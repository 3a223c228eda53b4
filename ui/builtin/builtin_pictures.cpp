/*
 * Each function passes on, unchanged, the byte span from its detail accessor: the title JPEG, the
 * icon and the view background BMP.
 */
#include "ui/builtin_pictures.h"

#include "embedded_files.h"

namespace mc::builtin {

std::span<const std::uint8_t> TitlePictureJpeg() { return detail::title_jpeg(); }
std::span<const std::uint8_t> IconPicture() { return detail::icon_bmp(); }
std::span<const std::uint8_t> ViewBackgroundBmp() { return detail::view_background_bmp(); }

}  // namespace mc::builtin
