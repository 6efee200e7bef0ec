#include "platform/os/message_box.h"

#include <SDL.h>

#include <atomic>

namespace kv {

namespace {
std::atomic<SDL_Window*> g_mainWindow{nullptr};
}

void SetMainWindowForDialogs(void* sdlWindow) {
  g_mainWindow.store(static_cast<SDL_Window*>(sdlWindow));
}

bool MainWindowExists() { return g_mainWindow.load() != nullptr; }

void* MainWindowForDialogs() { return g_mainWindow.load(); }

MessageBoxResult ShowMessageBox(const char* title, const char* text, MessageBoxIcon icon,
                                MessageBoxButtons buttons) {
  Uint32 flags = SDL_MESSAGEBOX_ERROR;
  if (icon == MessageBoxIcon::Warning) flags = SDL_MESSAGEBOX_WARNING;
  if (icon == MessageBoxIcon::Information) flags = SDL_MESSAGEBOX_INFORMATION;

  enum { kOk = 1, kAbort = 3, kIgnore = 4, kYes = 6, kNo = 7 };
  SDL_MessageBoxButtonData data[2];
  int count = 0;
  switch (buttons) {
    case MessageBoxButtons::Ok:
      data[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                       kOk, "OK"};
      break;
    case MessageBoxButtons::Abort:
      data[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                       kAbort, "Abort"};
      break;
    case MessageBoxButtons::AbortIgnore:
      data[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kAbort, "Abort"};
      data[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kIgnore, "Ignore"};
      break;
    case MessageBoxButtons::YesNo:
      data[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYes, "Yes"};
      data[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNo, "No"};
      break;
  }

  SDL_MessageBoxData box{};
  box.flags = flags;
  box.window = g_mainWindow.load();
  box.title = title ? title : "";
  box.message = text ? text : "";
  box.numbuttons = count;
  box.buttons = data;

  int pressed = -1;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) return MessageBoxResult::NotShown;
  switch (pressed) {
    case kOk:
      return MessageBoxResult::Ok;
    case kAbort:
      return MessageBoxResult::Abort;
    case kIgnore:
      return MessageBoxResult::Ignore;
    case kYes:
      return MessageBoxResult::Yes;
    case kNo:
      return MessageBoxResult::No;
    default:
      // Closed without a button.
      if (buttons == MessageBoxButtons::YesNo) return MessageBoxResult::No;
      return buttons == MessageBoxButtons::Ok ? MessageBoxResult::Ok : MessageBoxResult::Abort;
  }
}

}  // namespace kv
