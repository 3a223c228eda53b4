// The guard between SDL and libxkbcommon: a virtual keyboard's key read
// before the compositor has named a layout.

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon.h>

#include <memory>

#include "platform/sdl/sdl_wayland.h"

namespace mc {
namespace {

// The shape of keymap wtype hands the compositor: one nameless layout, a
// key code of its own for each key it types.
constexpr const char* kVirtualKeymap = R"xkb(xkb_keymap {
xkb_keycodes "(unnamed)" { minimum = 8; maximum = 255; <K1> = 9; <K2> = 10; };
xkb_types "(unnamed)" { include "complete" };
xkb_compatibility "(unnamed)" { include "complete" };
xkb_symbols "(unnamed)" { key <K1> {[ s ]}; key <K2> {[ Tab ]}; };
};
)xkb";

TEST(KeymapGuard, SdlsLookupsGoThroughIt) { EXPECT_TRUE(GuardsKeymapLookups()); }

TEST(KeymapGuard, AKeyBeforeAnyLayoutIsReadInTheFirst) {
  const std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context(xkb_context_new(XKB_CONTEXT_NO_FLAGS),
                                                                          xkb_context_unref);
  ASSERT_TRUE(context);
  const std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> keymap(
      xkb_keymap_new_from_string(context.get(), kVirtualKeymap, XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS),
      xkb_keymap_unref);
  ASSERT_TRUE(keymap);
  struct Case { xkb_keycode_t key; xkb_layout_index_t layout; int count; xkb_keysym_t symbol; };
  const Case cases[] = {
      {9, XKB_LAYOUT_INVALID, 1, XKB_KEY_s},    // the keyboard entered with S down, no modifiers event yet
      {10, XKB_LAYOUT_INVALID, 1, XKB_KEY_Tab},
      {9, 0, 1, XKB_KEY_s},                     // a named layout goes through unchanged
      {11, 0, 0, 0},                            // a code the keymap does not have
  };
  for (const Case& c : cases) {
    const xkb_keysym_t* symbols = nullptr;
    ASSERT_EQ(xkb_keymap_key_get_syms_by_level(keymap.get(), c.key, c.layout, 0, &symbols), c.count) << c.key;
    if (c.count > 0) {
      EXPECT_EQ(symbols[0], c.symbol) << c.key;
    }
  }
}

}  // namespace
}  // namespace mc
