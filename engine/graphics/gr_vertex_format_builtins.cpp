// The vertex_format_ family of script built-ins.
#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/graphics/gr_vertex_format.h"

namespace kv {
namespace {

void F_begin(RValue& result, CInstance*, CInstance*, int argc, RValue*) {
  MakeReal(&result, vertex_format_begin(argc));
}
void F_position(RValue&, CInstance*, CInstance*, int, RValue*) { vertex_format_add_position(); }
void F_position3d(RValue&, CInstance*, CInstance*, int, RValue*) { vertex_format_add_position_3d(); }
void F_normal(RValue&, CInstance*, CInstance*, int, RValue*) { vertex_format_add_normal(); }
void F_colour(RValue&, CInstance*, CInstance*, int, RValue*) { vertex_format_add_colour(); }
void F_texcoord(RValue&, CInstance*, CInstance*, int, RValue*) { vertex_format_add_textcoord(); }
void F_custom(RValue&, CInstance*, CInstance*, int, RValue* args) {
  vertex_format_add_custom(ArgToInt32(args, 0), ArgToInt32(args, 1));
}
void F_end(RValue& result, CInstance*, CInstance*, int, RValue*) {
  double id = vertex_format_end();
  if (id >= 0) MakeReal(&result, id);
}
void F_delete(RValue&, CInstance*, CInstance*, int, RValue* args) { vertex_format_delete(ArgToUInt32(args, 0)); }

}  // namespace

void InitVertexFormatFunctions() {
  RegisterBuiltin("vertex_format_begin", F_begin, 0, 1);
  RegisterBuiltin("vertex_format_add_position", F_position, 0, 1);
  RegisterBuiltin("vertex_format_add_position_3d", F_position3d, 0, 1);
  RegisterBuiltin("vertex_format_add_normal", F_normal, 0, 1);
  RegisterBuiltin("vertex_format_add_colour", F_colour, 0, 1);
  RegisterBuiltin("vertex_format_add_color", F_colour, 0, 1);
  RegisterBuiltin("vertex_format_add_textcoord", F_texcoord, 0, 1);
  RegisterBuiltin("vertex_format_add_texcoord", F_texcoord, 0, 1);
  RegisterBuiltin("vertex_format_add_custom", F_custom, 2, 1);
  RegisterBuiltin("vertex_format_end", F_end, 0, 1);
  RegisterBuiltin("vertex_format_delete", F_delete, 1, 1);
}

}  // namespace kv
