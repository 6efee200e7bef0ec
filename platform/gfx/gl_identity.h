// What the OpenGL driver says about the adapter behind the current context.
#pragma once
#include <string>

namespace kv::gfx {

// GL_RENDERER and GL_VENDOR of the context current on this thread (an SDL
// or an EGL context). False, with both cleared, when none is current.
bool Gl_CurrentIdentity(std::string* renderer, std::string* vendor);

}  // namespace kv::gfx
