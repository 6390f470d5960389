/*
 * Checks that without SDL video the clipboard holds its text inside the engine: it starts empty,
 * gives back the exact UTF-8 text it was given, and a later engine sees nothing of it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/device/Clipboard.h"
#include "engine/loop/Engine.h"

namespace engine::device {
namespace {

TEST(ClipboardTest, HeadlessKeepsTheTextInMemoryPerEngine) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "tests run headless";
    {
        Engine engine;
        auto& clipboard = engine.GetSystem<Clipboard>();
        EXPECT_FALSE(clipboard.UsesSystemClipboard());
        EXPECT_EQ(clipboard.GetText(), "");
        clipboard.SetText("ID: 0123456789abcdef İ");
        EXPECT_EQ(clipboard.GetText(), "ID: 0123456789abcdef İ");
    }
    Engine fresh;
    EXPECT_EQ(fresh.GetSystem<Clipboard>().GetText(), "");
}

}  // namespace
}  // namespace engine::device
