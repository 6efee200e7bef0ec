#include "platform/gfx/gl_context.h"

#include <SDL2/SDL.h>
#include <stdlib.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace kv::gfx {
namespace {

class SdlGlContext final : public GlContext {
 public:
  SdlGlContext(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
  ~SdlGlContext() override {
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
  }
  bool MakeCurrent() override { return SDL_GL_MakeCurrent(window_, context_) == 0; }
  bool HasWindow() const override { return true; }
  void DrawableSize(int* width, int* height) const override { SDL_GL_GetDrawableSize(window_, width, height); }
  void Swap() override { SDL_GL_SwapWindow(window_); }
  void SetSwapInterval(int interval) override { SDL_GL_SetSwapInterval(interval); }

 private:
  SDL_Window* window_;
  SDL_GLContext context_;
};

// The EGL display is initialised once per process and kept: terminating it
// while another context of the process still uses it is not safe.
EGLDisplay SurfacelessDisplay(std::string* error) {
  static EGLDisplay display = EGL_NO_DISPLAY;
  static bool tried = false;
  if (tried) {
    if (display == EGL_NO_DISPLAY && error) *error = "EGL surfaceless display unavailable";
    return display;
  }
  tried = true;
  EGLDisplay d = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (d == EGL_NO_DISPLAY) {
    if (error) *error = "eglGetPlatformDisplayEXT(surfaceless) failed";
    return EGL_NO_DISPLAY;
  }
  EGLint major = 0, minor = 0;
  if (!eglInitialize(d, &major, &minor)) {
    if (error) *error = "eglInitialize failed";
    return EGL_NO_DISPLAY;
  }
  display = d;
  return display;
}

class EglGlContext final : public GlContext {
 public:
  EglGlContext(EGLDisplay display, EGLContext context) : display_(display), context_(context) {}
  ~EglGlContext() override {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
  }
  bool MakeCurrent() override { return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE; }
  bool HasWindow() const override { return false; }
  void DrawableSize(int* width, int* height) const override { *width = *height = 0; }
  void Swap() override {}
  void SetSwapInterval(int) override {}

 private:
  EGLDisplay display_;
  EGLContext context_;
};

std::unique_ptr<GlContext> CreateSdl(SDL_Window* window, std::string* error) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    if (error) *error = std::string("SDL_GL_CreateContext failed: ") + SDL_GetError();
    return nullptr;
  }
  auto out = std::make_unique<SdlGlContext>(window, context);
  if (!out->MakeCurrent()) {
    if (error) *error = std::string("SDL_GL_MakeCurrent failed: ") + SDL_GetError();
    return nullptr;
  }
  return out;
}

std::unique_ptr<GlContext> CreateEgl(std::string* error) {
  EGLDisplay display = SurfacelessDisplay(error);
  if (display == EGL_NO_DISPLAY) return nullptr;
  if (!eglBindAPI(EGL_OPENGL_API)) {
    if (error) *error = "eglBindAPI(OpenGL) failed";
    return nullptr;
  }
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
    if (error) *error = "eglChooseConfig found no OpenGL config";
    return nullptr;
  }
  const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                   3,
                                   EGL_CONTEXT_MINOR_VERSION,
                                   3,
                                   EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                   EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                   EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
  if (context == EGL_NO_CONTEXT) {
    if (error) *error = "eglCreateContext (3.3 core) failed";
    return nullptr;
  }
  auto out = std::make_unique<EglGlContext>(display, context);
  if (!out->MakeCurrent()) {
    if (error) *error = "eglMakeCurrent (surfaceless) failed";
    return nullptr;
  }
  return out;
}

}  // namespace

void GlDriver_Prepare() {
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  setenv("MESA_GLSL_CACHE_DISABLE", "true", 0);  // the name older drivers read
}

std::unique_ptr<GlContext> GlContext::Create(SDL_Window* window, std::string* error) {
  GlDriver_Prepare();
  return window ? CreateSdl(window, error) : CreateEgl(error);
}

}  // namespace kv::gfx
