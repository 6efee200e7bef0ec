// The vertex_format_ family of script built-ins.
#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/graphics/gr_vertex_format.h"

namespace kv {
namespace {

KV_BUILTIN(F_begin) {
  Result_Real(result, vertex_format_begin(argc));
}
KV_BUILTIN(F_position) { vertex_format_add_position(); }
KV_BUILTIN(F_position3d) { vertex_format_add_position_3d(); }
KV_BUILTIN(F_normal) { vertex_format_add_normal(); }
KV_BUILTIN(F_colour) { vertex_format_add_colour(); }
KV_BUILTIN(F_texcoord) { vertex_format_add_textcoord(); }
KV_BUILTIN(F_custom) {
  vertex_format_add_custom(ArgToInt32(args, 0), ArgToInt32(args, 1));
}
KV_BUILTIN(F_end) {
  double id = vertex_format_end();
  if (id >= 0) Result_Real(result, id);
}
KV_BUILTIN(F_delete) { vertex_format_delete(ArgToUInt32(args, 0)); }

}  // namespace

void InitVertexFormatFunctions() {
  static constexpr BuiltinRow kVertexFormatBuiltins[] = {
      {"vertex_format_begin", F_begin, 0, 1},
      {"vertex_format_add_position", F_position, 0, 1},
      {"vertex_format_add_position_3d", F_position3d, 0, 1},
      {"vertex_format_add_normal", F_normal, 0, 1},
      {"vertex_format_add_colour", F_colour, 0, 1},
      {"vertex_format_add_color", F_colour, 0, 1},
      {"vertex_format_add_textcoord", F_texcoord, 0, 1},
      {"vertex_format_add_texcoord", F_texcoord, 0, 1},
      {"vertex_format_add_custom", F_custom, 2, 1},
      {"vertex_format_end", F_end, 0, 1},
      {"vertex_format_delete", F_delete, 1, 1},
  };
  RegisterBuiltinRows(kVertexFormatBuiltins);
}

}  // namespace kv
