// An OpenGL 3.3 core context: on an SDL window (made with SDL_WINDOW_OPENGL)
// or, with no window, on an EGL surfaceless display for headless use.
#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace kv::gfx {

class GlContext {
 public:
  virtual ~GlContext() = default;
  // nullptr (with `error` set) when no 3.3 core context can be made.
  static std::unique_ptr<GlContext> Create(SDL_Window* window, std::string* error);

  virtual bool MakeCurrent() = 0;
  virtual bool HasWindow() const = 0;
  virtual void DrawableSize(int* width, int* height) const = 0;
  virtual void Swap() = 0;
  virtual void SetSwapInterval(int interval) = 0;
};

// Before the driver is first loaded (an OpenGL window, a context): turns
// the driver's on-disk shader cache off for this process unless the user
// chose otherwise. A shader text the cache has seen is not compiled again
// and then gives no compiler log, and the log decides whether a shader is
// usable: with the cache the same text would fail on one run and pass on
// the next.
void GlDriver_Prepare();

}  // namespace kv::gfx
