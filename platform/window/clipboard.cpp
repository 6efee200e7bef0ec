#include "platform/window/clipboard.h"

#include <SDL.h>

namespace kv::window {

namespace {
bool VideoRunning() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

bool Clipboard_HasText() { return VideoRunning() && SDL_HasClipboardText() == SDL_TRUE; }

std::string Clipboard_GetText() {
  if (!VideoRunning()) return {};
  char* text = SDL_GetClipboardText();
  std::string copy = text != nullptr ? text : "";
  SDL_free(text);
  return copy;
}

void Clipboard_SetText(const char* text) {
  if (text == nullptr || !VideoRunning()) return;
  // SDL empties the clipboard for an empty text.
  SDL_SetClipboardText(text);
}

}  // namespace kv::window
