#include "engine/runner/startup/graphics_wiring.h"

#include "engine/graphics/d3d_state.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/gr_view_area.h"
#include "engine/graphics/matrix.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/surface.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/loop/loop_services.h"

namespace kv {
namespace {

// The 3D, matrix and light built-ins come in groups chosen by the archive's
// runtime generation, known once the general header is read.
void D3DFamily() { InitD3DFunctions(Loader_Header().LayerEra()); }

void SetViewArea(int x, int y, int width, int height, float angle) {
  GR_SetViewArea(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                 static_cast<float>(height), angle);
}

// At the start of every step the device gets every cached state again, so
// a state changed behind the cache's back (a driver, a reset) cannot stay.
void ResendRenderStates() {
  if (GR_Device() != nullptr) RenderStates().ForceFlush();
}

}  // namespace

void Runner_InstallGraphicsFamilies() {
  GraphicsServices& g = GR_Services();
  g.freeAllSurfaces = Surface_FreeAll;
  g.setViewArea = SetViewArea;
  // The view and projection of the view area go through the matrix slots,
  // which keep the products and the shaders' copy up to date.
  GR_SetViewMatrixSetter(GR_SetMatrixFromView);
  BuiltinFamilies_Add("Function_Surface", InitSurfaceFunctions);
  BuiltinFamilies_Add("Function_Shader", InitShaderFunctions);
  BuiltinFamilies_Add("Function_D3D", D3DFamily);
  Loop_Services().renderStateReset = ResendRenderStates;
}

}  // namespace kv
