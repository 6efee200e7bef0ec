// The registration of the math family: one table in the order the built-in
// ids follow.
#include <cstdint>

#include "engine/core/builtin_function.h"
#include "engine/data/script/math_builtins.h"
#include "engine/data/script/math_routines.h"

namespace kv {

namespace {

using namespace math_routines;

constexpr int kAny = kBuiltinVariableArgs;

constexpr BuiltinRow kMathBuiltins[] = {
    // Type tests and arrays.
    {"is_bool", IsBool, 1, 0},
    {"is_real", IsReal, 1, 0},
    {"is_string", IsString, 1, 0},
    {"is_array", IsArray, 1, 0},
    {"is_undefined", IsUndefined, 1, 0},
    {"is_int32", IsInt32, 1, 0},
    {"is_int64", IsInt64, 1, 0},
    {"is_ptr", IsPtr, 1, 0},
    {"is_vec3", IsVec3, 1, 0},
    {"is_vec4", IsVec4, 1, 0},
    {"is_matrix", IsMatrix, 1, 0},
    {"typeof", TypeOf, 1, 0},
    {"array_length_1d", ArrayLength1D, 1, 0},
    {"array_length_2d", ArrayLength2D, 2, 0},
    {"array_height_2d", ArrayHeight2D, 1, 0},
    {"array_get", ArrayGet, 2, 0},
    {"array_set", ArraySet, 3, 0},
    {"array_set_pre", ArraySetPre, 3, 0},
    {"array_set_post", ArraySetPost, 3, 0},
    {"array_get_2D", ArrayGet2D, 3, 0},
    {"array_set_2D", ArraySet2D, 4, 0},
    {"array_set_2D_pre", ArraySet2DPre, 4, 0},
    {"array_set_2D_post", ArraySet2DPost, 4, 0},
    {"array_equals", ArrayEquals, 2, 0},
    {"array_create", ArrayCreate, kAny, 0},
    {"array_copy", ArrayCopy, 5, 0},
    // Random.
    {"random", Random, 1, 0},
    {"random_range", RandomRange, 2, 0},
    {"irandom", IRandom, 1, 0},
    {"irandom_range", IRandomRange, 2, 0},
    {"random_use_old_version", RandomUseOldVersion, 1, 0},
    {"random_set_seed", RandomSetSeedRoutine, 1, 0},
    {"random_get_seed", RandomGetSeedRoutine, 0, 0},
    {"randomize", Randomize, 0, 0},
    {"randomise", Randomize, 0, 0},
    // Rounding, powers, logarithms, trigonometry.
    {"abs", Abs, 1, 0},
    {"round", Round, 1, 0},
    {"floor", Floor, 1, 0},
    {"ceil", Ceil, 1, 0},
    {"sign", Sign, 1, 0},
    {"frac", Frac, 1, 0},
    {"sqrt", Sqrt, 1, 0},
    {"sqr", Sqr, 1, 0},
    {"exp", Exp, 1, 0},
    {"ln", Ln, 1, 0},
    {"log2", Log2, 1, 0},
    {"log10", Log10, 1, 0},
    {"sin", Sin, 1, 0},
    {"cos", Cos, 1, 0},
    {"tan", Tan, 1, 0},
    {"arcsin", ArcSin, 1, 0},
    {"arccos", ArcCos, 1, 0},
    {"arctan", ArcTan, 1, 0},
    {"arctan2", ArcTan2, 2, 0},
    {"dsin", DSin, 1, 0},
    {"dcos", DCos, 1, 0},
    {"dtan", DTan, 1, 0},
    {"darcsin", DArcSin, 1, 0},
    {"darccos", DArcCos, 1, 0},
    {"darctan", DArcTan, 1, 0},
    {"darctan2", DArcTan2, 2, 0},
    {"degtorad", DegToRad, 1, 0},
    {"radtodeg", RadToDeg, 1, 0},
    {"power", Power, 2, 0},
    {"logn", LogN, 2, 0},
    // Aggregates.
    {"min", Min, kAny, 0},
    {"max", Max, kAny, 0},
    {"min3", Min, 3, 0},
    {"max3", Max, 3, 0},
    {"mean", Mean, kAny, 0},
    {"median", Median, kAny, 0},
    {"choose", Choose, kAny, 0},
    {"clamp", Clamp, 3, 1},
    {"lerp", Lerp, 3, 1},
    // Conversions.
    {"real", Real, 1, 0},
    {"bool", Bool, 1, 0},
    {"string", String, 1, 0},
    {"int64", Int64, 1, 0},
    {"ptr", Ptr, 1, 0},
    {"string_format", StringFormat, 3, 0},
    // Strings.
    {"chr", Chr, 1, 0},
    {"ansi_char", AnsiChar, 1, 0},
    {"ord", Ord, 1, 0},
    {"string_length", StringLength, 1, 0},
    {"string_pos", StringPos, 2, 0},
    {"string_copy", StringCopy, 3, 0},
    {"string_char_at", StringCharAt, 2, 0},
    {"string_ord_at", StringOrdAt, 2, 0},
    {"string_byte_length", StringByteLength, 1, 0},
    {"string_byte_at", StringByteAt, 2, 0},
    {"string_set_byte_at", StringSetByteAt, 3, 0},
    {"string_delete", StringDelete, 3, 0},
    {"string_insert", StringInsert, 3, 0},
    {"string_lower", StringLower, 1, 0},
    {"string_upper", StringUpper, 1, 0},
    {"string_repeat", StringRepeat, 2, 0},
    {"string_letters", StringLetters, 1, 0},
    {"string_digits", StringDigits, 1, 0},
    {"string_lettersdigits", StringLettersDigits, 1, 0},
    {"string_replace", StringReplace, 3, 0},
    {"string_replace_all", StringReplaceAll, 3, 0},
    {"string_count", StringCount, 2, 0},
    {"string_hash_to_newline", StringHashToNewline, 1, 0},
    // Geometry and the epsilon.
    {"point_distance", PointDistance, 4, 0},
    {"point_direction", PointDirection, 4, 0},
    {"lengthdir_x", LengthdirX, 2, 0},
    {"lengthdir_y", LengthdirY, 2, 0},
    {"point_distance_3d", PointDistance3D, 6, 0},
    {"dot_product", DotProduct, 4, 0},
    {"dot_product_normalised", DotProductNormalised, 4, 0},
    {"dot_product_normalized", DotProductNormalised, 4, 0},
    {"dot_product_3d", DotProduct3D, 6, 0},
    {"dot_product_3d_normalised", DotProduct3DNormalised, 6, 0},
    {"dot_product_3d_normalized", DotProduct3DNormalised, 6, 0},
    {"math_set_epsilon", MathSetEpsilon, 1, 0},
    {"math_get_epsilon", MathGetEpsilon, 0, 0},
    {"angle_difference", AngleDifference, 2, 0},
};

static_assert(sizeof(kMathBuiltins) / sizeof(kMathBuiltins[0]) == 117);

}  // namespace

void InitMathFunctions() {
  RegisterBuiltinRows(kMathBuiltins);
}

}  // namespace kv
