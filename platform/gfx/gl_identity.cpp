#include "platform/gfx/gl_identity.h"

#include <SDL2/SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace kv::gfx {

namespace {
bool ContextIsCurrent() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GL_GetCurrentContext() != nullptr) return true;
  return eglGetCurrentContext() != EGL_NO_CONTEXT;
}
std::string Text(GLenum name) {
  const char* text = reinterpret_cast<const char*>(glGetString(name));
  return text != nullptr ? text : "";
}
}  // namespace

bool Gl_CurrentIdentity(std::string* renderer, std::string* vendor) {
  renderer->clear();
  vendor->clear();
  if (!ContextIsCurrent()) return false;
  *renderer = Text(GL_RENDERER);
  *vendor = Text(GL_VENDOR);
  return !renderer->empty() || !vendor->empty();
}

}  // namespace kv::gfx
