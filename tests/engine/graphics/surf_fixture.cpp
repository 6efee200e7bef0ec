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
  std::vector<RValue> values(args.size() + 1);
  for (size_t i = 0; i < args.size(); ++i) {
    MakeUndefined(&values[i]);
    if (const double* d = std::get_if<double>(&args[i].value)) MakeReal(&values[i], *d);
    if (const std::string* s = std::get_if<std::string>(&args[i].value)) MakeString(&values[i], s->c_str());
    if (const auto* a = std::get_if<std::vector<double>>(&args[i].value))
      Array_MakeFromReals(values[i], a->data(), static_cast<int>(a->size()));
  }
  std::vector<RValue*> pointers;
  for (RValue& v : values) pointers.push_back(&v);
  RValue result{};
  MakeUndefined(&result);
  const int index = Builtin_FindIndex(name);
  EXPECT_GE(index, 0) << name << " is not registered";
  Result out;
  if (index < 0) return out;
  CallBuiltinByIndex(nullptr, nullptr, &result, static_cast<int>(args.size()), index, pointers.data());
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
  for (RValue& v : values) FreeValue(&v);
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
