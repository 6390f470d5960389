/*
 * Copies and pastes through SDL or, with no video subsystem, through _text; SetText fills _text in
 * both cases.
 */
#include "engine/device/Clipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine::device {

Clipboard::Clipboard(Engine&) {}

bool Clipboard::UsesSystemClipboard() const {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

void Clipboard::SetText(const std::string& text) {
    _text = text;
    if (UsesSystemClipboard() && SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("could not set the system clipboard: ") + SDL_GetError());
    }
}

std::string Clipboard::GetText() const {
    if (!UsesSystemClipboard()) return _text;
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    // SDL_GetClipboardText hands over its own allocation, which must go back through SDL_free;
    // null is fine there.
    SDL_free(text);
    return copy;
}

}  // namespace engine::device
