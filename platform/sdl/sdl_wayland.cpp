/*
 * Interposes libxkbcommon's per-level keysym lookup. The exported wrapper reads a key asked for in
 * XKB_LAYOUT_INVALID in layout 0, and passes every call on to the library's own function.
 * GuardsKeymapLookups says whether the global symbol resolves to that wrapper.
 */
#include "platform/sdl/sdl_wayland.h"

#include <dlfcn.h>
#include <xkbcommon/xkbcommon.h>

#include <type_traits>

namespace mc {

namespace {

using SymsByLevel = int (*)(xkb_keymap*, xkb_keycode_t, xkb_layout_index_t, xkb_level_index_t, const xkb_keysym_t**);

// libxkbcommon's own function, the next one the dynamic linker knows.
SymsByLevel Library() {
  // Resolved once, on the first call; RTLD_NEXT skips this object, so the wrapper never finds
  // itself.
  static const auto library = reinterpret_cast<SymsByLevel>(dlsym(RTLD_NEXT, "xkb_keymap_key_get_syms_by_level"));
  return library;
}

}  // namespace

bool GuardsKeymapLookups() {
  return dlsym(RTLD_DEFAULT, "xkb_keymap_key_get_syms_by_level") ==
         reinterpret_cast<void*>(&::xkb_keymap_key_get_syms_by_level);
}

}  // namespace mc

static_assert(std::is_same_v<xkb_keycode_t, unsigned> && std::is_same_v<xkb_layout_index_t, unsigned> &&
              std::is_same_v<xkb_level_index_t, unsigned> && std::is_same_v<xkb_keysym_t, unsigned>);

extern "C" int xkb_keymap_key_get_syms_by_level(xkb_keymap* keymap, unsigned key, unsigned layout, unsigned level,
                                                const unsigned** syms_out) {
  const mc::SymsByLevel library = mc::Library();
  // With no library function found, reports zero keysyms.
  if (!library) return 0;
  return library(keymap, key, layout == XKB_LAYOUT_INVALID ? 0 : layout, level, syms_out);
}
