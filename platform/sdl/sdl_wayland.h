#pragma once
// What SDL 2.26 gets wrong on Wayland and the game mends from outside.

namespace mc {

// Whether SDL's keymap look-ups reach the game's guard below rather than
// libxkbcommon directly: the guard is linked into the game and exported,
// so the dynamic linker binds SDL's calls to it.
bool GuardsKeymapLookups();

}  // namespace mc

// SDL 2.26 reads a key of a virtual keyboard (wtype, an on-screen or a
// remote desktop's keyboard) in the layout the compositor's last modifiers
// event named. A keyboard that enters the window with a key already down
// comes before any such event, and SDL then asks for layout
// XKB_LAYOUT_INVALID, which libxkbcommon 1.5 indexes without a check: the
// game died with SIGSEGV on the key that brought the keyboard. The guard
// reads such a key in layout 0, the one a fresh keyboard starts in and the
// one the modifiers event that follows names; every other call goes
// through unchanged.
extern "C" int xkb_keymap_key_get_syms_by_level(struct xkb_keymap* keymap, unsigned key, unsigned layout,
                                                unsigned level, const unsigned** syms_out);
