// font_texture_page_size: one setting with font_set_dynamic_texture_size.
#include "engine/core/builtin_variable_values.h"
#include "engine/core/builtin_variables.h"
#include "engine/resources/fonts/font_builtins.h"

namespace kv {
namespace {

bool Get_font_texture_page_size(CInstance*, int, RValue* out) {
  return Var_PutNumber(out, Font_DynamicTextureSize());
}
bool Set_font_texture_page_size(CInstance*, int, RValue* v) {
  Font_SetDynamicTextureSize(ValueToInt32(v));
  return true;
}

const BuiltinVariableRow kRows[] = {
    {"font_texture_page_size", Get_font_texture_page_size, Set_font_texture_page_size},
};

}  // namespace

int FontVariables_Install() { return BuiltinVariable_InstallRows(kRows); }

}  // namespace kv
