#pragma once

namespace engine {
class RectTransform;
}

namespace engine::ui {

// Layout rebuilds. A rebuild computes sizes children first and sets them parents first, the
// horizontal axis before the vertical one (a text's height depends on its width).
class LayoutRebuilder {
public:
    // Queues the layout holding rect for the next layout phase.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Lays out rect's subtree now.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // The topmost rectangle above rect (or rect) that arranges it: the root of its rebuild.
    static RectTransform& FindLayoutRoot(RectTransform& rect);
    // The pass itself; the UI system calls it with its guard raised.
    static void Rebuild(RectTransform& root);
};

}  // namespace engine::ui
