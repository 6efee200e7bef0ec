#include "tests/engine/graphics/surf_fixture.h"

#include "engine/core/builtin_function.h"
#include "engine/graphics/d3d_state.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_view_area.h"
#include "engine/graphics/light.h"
#include "engine/graphics/matrix.h"
#include "engine/graphics/matrix_array.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/surface.h"

namespace kv::test {

Result CallBuiltin(const char* name, const std::vector<Arg>& args) {
  RValue result = test_support::CallBuiltinNamed(name, args);
  Result out;
  switch (KindOf(&result)) {
    case KIND_NUMBER:
    case KIND_BOOL:
      out.number = true;
      out.real = result.real;
      break;
    case KIND_ARRAY:
      out.isArray = true;
      for (int i = 0; i < Array_Length(&result); ++i) out.array.push_back(Array_RealAt(&result, i));
      break;
    case KIND_STRING:
      out.text = StringValueText(&result) ? StringValueText(&result) : "";
      break;
    case KIND_PTR:
      out.isPointer = true;
      out.pointer = static_cast<int64_t>(reinterpret_cast<intptr_t>(result.ptr));
      break;
    default: break;
  }
  FreeValue(&result);
  return out;
}

void RegisterScriptGraphics(bool majorVersion2) {
  GR_SetViewMatrixSetter(GR_SetMatrixFromView);  // as the runner wires it
  InitSurfaceFunctions();
  InitShaderFunctions();
  InitD3DFunctions(majorVersion2);
  Capture().errors.clear();
  Capture().log.clear();
}

void RegisterScriptGraphicsAgain(bool majorVersion2) {
  Builtin_FreeTable();
  RegisterScriptGraphics(majorVersion2);
}

ShaderRecord MakeShaderRecord(const std::string& name, const std::string& vertex, const std::string& fragment,
                              bool hlslOnly) {
  ShaderRecord r;
  r.name = name;
  r.type = hlslOnly ? 3 : 1;
  const int first = hlslOnly ? 4 : 0;
  r.sources[static_cast<size_t>(first)] = vertex;
  r.sources[static_cast<size_t>(first + 1)] = fragment;
  r.present[static_cast<size_t>(first)] = r.present[static_cast<size_t>(first + 1)] = true;
  r.attributes = {"in_Position", "in_Colour", "in_TextureCoord"};
  return r;
}

}  // namespace kv::test
