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

}  // namespace kv::gfx
