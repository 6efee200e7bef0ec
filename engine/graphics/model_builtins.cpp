// The d3d_model_* built-ins: the model table, the commands, drawing and
// the text format in files (through the save area) and buffers.
#include <string>
#include <vector>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/model.h"
#include "engine/graphics/model_format.h"
#include "engine/base/atomic_write.h"
#include "engine/base/file_io.h"
#include "engine/base/file_system.h"
#include "engine/base/save_area.h"

namespace kv {
namespace {

D3DModel* ModelArg(RValue* a) { return D3DModel_Get(ArgToInt32(a, 0)); }

// Appends a command whose values are the arguments from 1 on, read as the
// matching d3d_* built-in reads them (floats, int32 colours and steps, a
// bool closed flag).
void Add(RValue* a, int32_t kind, int count) {
  D3DModel* m = ModelArg(a);
  if (!m) return;
  ModelCommand c;
  c.kind = kind;
  for (int i = 0; i < count; ++i) {
    const bool closedFlag = (kind == kModelCylinder || kind == kModelCone) && i == 8;
    if (closedFlag) c.SetI(i, ArgToBool(a, i + 1) ? 1 : 0);
    else if (ModelCommand_IsIntField(kind, i)) c.SetI(i, ArgToInt32(a, i + 1));
    else c.SetF(i, ArgToFloat(a, i + 1));
  }
  m->AddCommand(c);
}

KV_BUILTIN(F_create) { Result_Real(result, D3DModel_Create()); }
KV_BUILTIN(F_destroy) { D3DModel_Destroy(ArgToInt32(args, 0)); }
KV_BUILTIN(F_clear) {
  if (D3DModel* m = ModelArg(args)) m->Clear();
}

KV_BUILTIN(F_load) {
  Result_Real(result, 0);
  D3DModel* m = ModelArg(args);
  if (!m) return;
  const char* name = ArgToString(args, 1);
  std::string path;
  if (name && LoadSave_SaveFileExists(name)) path = LoadSave_MapSavePath(name);
  else if (name && LoadSave_BundleFileExists(name)) path = LoadSave_MapReadPath(name);
  if (path.empty()) {
    GR_Log("d3d_model_load - unable to find file %s\n", name ? name : "");
    return;
  }
  Result_Real(result, 1);
  const std::optional<FileBytes> bytes = LoadSave_ReadFile(path);
  if (!bytes) {
    GR_Log("d3d_model_load - unable to read file %s\n", name);
    return;
  }
  std::vector<ModelCommand> commands;
  std::string reason;
  if (!Model_Parse(bytes->data(), bytes->size(), &commands, &reason)) {
    GR_Log("d3d_model_load - %s in file %s; model left unchanged\n", reason.c_str(), name);
    return;
  }
  m->SetCommands(std::move(commands));
}

KV_BUILTIN(F_save) {
  D3DModel* m = ModelArg(args);
  const char* name = ArgToString(args, 1);
  if (!m || !name) return;
  const std::string path = LoadSave_MapSavePath(name);
  if (path.empty()) return;  // refused (the mapping reports it)
  File_CreatePathDirectories(path);
  const std::string text = Model_FileText(m->Commands());
  std::string error;
  if (!AtomicWriteFile(path, text.data(), text.size(), &error))
    GR_Log("d3d_model_save - could not write file %s (%s)\n", name, error.c_str());
}

KV_BUILTIN(F_load_buffer) {
  D3DModel* m = ModelArg(args);
  if (!m) return;
  GR_Log("Calling d3d_model_load_buffer\n");
  const int32_t index = ArgToInt32(args, 1);
  Buffer* b = Buffer_Get(index);
  if (!b) {
    GR_Log("d3d_model_load_buffer - buffer %d does not exist; model left unchanged\n", index);
    return;
  }
  const int32_t used = b->UsedSize();
  std::vector<ModelCommand> commands;
  std::string reason;
  if (!Model_Parse(b->Data(), used > 0 && b->Data() ? static_cast<size_t>(used) : 0, &commands, &reason)) {
    GR_Log("d3d_model_load_buffer - %s in buffer %d; model left unchanged\n", reason.c_str(), index);
    return;
  }
  m->SetCommands(std::move(commands));
}

KV_BUILTIN(F_save_buffer) {
  D3DModel* m = ModelArg(args);
  if (!m) return;
  Buffer* b = Buffer_Get(ArgToInt32(args, 1));
  if (!b) return;
  for (const std::string& line : Model_BufferLines(m->Commands())) b->WriteString(line.c_str());
  b->Seek(BUFFER_SEEK_START, 0);
}

KV_BUILTIN(F_draw) {
  if (D3DModel* m = ModelArg(args)) m->Draw(ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToIntOrPointer(args, 4));
}

KV_BUILTIN(F_primitive_begin) { Add(args, kModelPrimitiveBegin, 1); }
KV_BUILTIN(F_primitive_end) { Add(args, kModelPrimitiveEnd, 0); }
KV_BUILTIN(F_vertex) { Add(args, kModelVertex, 3); }
KV_BUILTIN(F_vertex_colour) { Add(args, kModelVertexColour, 5); }
KV_BUILTIN(F_vertex_texture) { Add(args, kModelVertexTexture, 5); }
KV_BUILTIN(F_vertex_texture_colour) { Add(args, kModelVertexTextureColour, 7); }
KV_BUILTIN(F_vertex_normal) { Add(args, kModelVertexNormal, 6); }
KV_BUILTIN(F_vertex_normal_colour) { Add(args, kModelVertexNormalColour, 8); }
KV_BUILTIN(F_vertex_normal_texture) { Add(args, kModelVertexNormalTexture, 8); }
KV_BUILTIN(F_vertex_normal_texture_colour) { Add(args, kModelVertexNormalTextureColour, 10); }
KV_BUILTIN(F_block) { Add(args, kModelBlock, 8); }
KV_BUILTIN(F_cylinder) { Add(args, kModelCylinder, 10); }
KV_BUILTIN(F_cone) { Add(args, kModelCone, 10); }
KV_BUILTIN(F_ellipsoid) { Add(args, kModelEllipsoid, 9); }
KV_BUILTIN(F_wall) { Add(args, kModelWall, 8); }
KV_BUILTIN(F_floor) { Add(args, kModelFloor, 8); }

}  // namespace

void RegisterD3DModelBuiltins() {
  static const BuiltinRow kModelBuiltins[] = {
      {"d3d_model_create", F_create, 0, 1},
      {"d3d_model_destroy", F_destroy, 1, 1},
      {"d3d_model_clear", F_clear, 1, 1},
      {"d3d_model_load", F_load, 2, 1},
      {"d3d_model_save", F_save, 2, 1},
      {"d3d_model_load_buffer", F_load_buffer, 2, 1},
      {"d3d_model_save_buffer", F_save_buffer, 2, 1},
      {"d3d_model_draw", F_draw, 5, 1},
      {"d3d_model_primitive_begin", F_primitive_begin, 2, 1},
      {"d3d_model_primitive_end", F_primitive_end, 1, 1},
      {"d3d_model_vertex", F_vertex, 4, 1},
      {"d3d_model_vertex_color", F_vertex_colour, 6, 1},
      {"d3d_model_vertex_colour", F_vertex_colour, 6, 1},
      {"d3d_model_vertex_texture", F_vertex_texture, 6, 1},
      {"d3d_model_vertex_texture_color", F_vertex_texture_colour, 8, 1},
      {"d3d_model_vertex_texture_colour", F_vertex_texture_colour, 8, 1},
      {"d3d_model_vertex_normal", F_vertex_normal, 7, 1},
      {"d3d_model_vertex_normal_color", F_vertex_normal_colour, 9, 1},
      {"d3d_model_vertex_normal_colour", F_vertex_normal_colour, 9, 1},
      {"d3d_model_vertex_normal_texture", F_vertex_normal_texture, 9, 1},
      {"d3d_model_vertex_normal_texture_color", F_vertex_normal_texture_colour, 11, 1},
      {"d3d_model_vertex_normal_texture_colour", F_vertex_normal_texture_colour, 11, 1},
      {"d3d_model_block", F_block, 9, 1},
      {"d3d_model_cylinder", F_cylinder, 11, 1},
      {"d3d_model_cone", F_cone, 11, 1},
      {"d3d_model_ellipsoid", F_ellipsoid, 10, 1},
      {"d3d_model_wall", F_wall, 9, 1},
      {"d3d_model_floor", F_floor, 9, 1},
  };
  RegisterBuiltinRows(kModelBuiltins);
}

}  // namespace kv
