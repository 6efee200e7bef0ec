// The gpu_* built-ins and their registration.
#include "engine/graphics/gpu_state_builtins.h"

#include <cstring>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/matrix_array.h"

namespace kv {
namespace {

CRenderStateManager& RS() { return RenderStates(); }

uint32_t FloatBits(float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  return v;
}

float BitsFloat(uint32_t v) {
  float f;
  std::memcpy(&f, &v, 4);
  return f;
}

// Shows `message` (not fatal) and returns true when argc differs from want.
bool WrongCount(int argc, int want, const char* message) {
  if (argc == want) return false;
  GR_ShowError(message);
  return true;
}

bool ValidStage(int stage) { return stage >= 0 && stage < kSamplerStages; }

// The values of a call that takes n numbers either as n arguments or as one
// array: null (after the count or the array message) when neither fits. An
// array must hold exactly n values, or at least n when `atLeast`. Missing
// array cells read as 0.
class ValueList {
 public:
  ValueList(int argc, RValue* args, int n, bool atLeast, const char* countMessage, const char* arrayMessage) {
    if (argc == n) {
      values_ = args;
      return;
    }
    if (argc != 1 || !Array_IsArray(&args[0])) {
      GR_ShowError(countMessage);
      return;
    }
    const int length = Array_Length(&args[0]);
    if (length < n || (!atLeast && length != n)) {
      GR_ShowError(arrayMessage);
      return;
    }
    for (int i = 0; i < n; ++i) MakeReal(&copies_[i], Array_RealAt(&args[0], i));
    values_ = copies_;
  }
  explicit operator bool() const { return values_ != nullptr; }
  RValue* Args() const { return values_; }

 private:
  RValue copies_[4] = {};
  RValue* values_ = nullptr;
};

void Reals(RValue& r, const double* v, int n) { Array_MakeFromReals(r, v, n); }

// --- setters ---------------------------------------------------------------

void SetInt(RValue& r, int argc, RValue* a, int id, const char* message) {
  Result_Real(r, -1);
  if (WrongCount(argc, 1, message)) return;
  RS().SetRenderState(id, static_cast<uint32_t>(ArgToInt32(a, 0)));
}

void SetBool(RValue& r, int argc, RValue* a, int id, const char* message) {
  Result_Real(r, -1);
  if (WrongCount(argc, 1, message)) return;
  RS().SetRenderState(id, ArgToBool(a, 0) ? 1 : 0);
}

void SetBlend(uint32_t src, uint32_t dest, uint32_t srcAlpha, uint32_t destAlpha, bool separate) {
  CRenderStateManager& rs = RS();
  rs.SetRenderState(kRS_SrcBlend, src);
  rs.SetRenderState(kRS_DestBlend, dest);
  rs.SetRenderState(kRS_SrcBlendAlpha, srcAlpha);
  rs.SetRenderState(kRS_DestBlendAlpha, destAlpha);
  rs.SetRenderState(kRS_SepAlphaEnable, separate ? 1 : 0);
}

// How a sampler setter turns its value argument into the cached value.
enum class SamplerValue { kInt, kFloatBits };

uint32_t SamplerArg(RValue* a, int i, SamplerValue kind) {
  return kind == SamplerValue::kFloatBits ? FloatBits(ArgToFloat(a, i)) : static_cast<uint32_t>(ArgToInt32(a, i));
}

void SetSamplerAll(RValue& r, int argc, RValue* a, int state, SamplerValue kind, const char* message) {
  Result_Real(r, -1);
  if (WrongCount(argc, 1, message)) return;
  const uint32_t v = SamplerArg(a, 0, kind);
  for (int s = 0; s < kSamplerStages; ++s) RS().SetSamplerState(s, state, v);
}

void SetSamplerExt(RValue& r, int argc, RValue* a, int state, SamplerValue kind, const char* message) {
  Result_Real(r, -1);
  if (WrongCount(argc, 2, message)) return;
  const int stage = ArgToInt32(a, 0);
  const uint32_t v = SamplerArg(a, 1, kind);
  if (ValidStage(stage)) RS().SetSamplerState(stage, state, v);
}

KV_BUILTIN(F_set_blendenable) {
  SetInt(result, argc, args, kRS_AlphaBlendEnable,
         "gpu_set_blendenable() - wrong number of parameters (takes a single true\false parameter)");
}
KV_BUILTIN(F_set_ztestenable) {
  SetInt(result, argc, args, kRS_ZEnable,
         "gpu_set_ztestenable() - wrong number of parameters (takes a single true\false parameter)");
}
KV_BUILTIN(F_set_zfunc) { SetInt(result, argc, args, kRS_ZFunc, "gpu_set_zfunc() - should be passed a single parameter"); }
KV_BUILTIN(F_set_zwriteenable) {
  SetBool(result, argc, args, kRS_ZWriteEnable,
          "gpu_set_zwriteenable() - wrong number of parameters (takes a single true\false parameter)");
}
KV_BUILTIN(F_set_fog) {
  Result_Real(result, -1);
  ValueList v(argc, args, 4, false, "gpu_set_fog() - wrong number of parameters (parameters are (enable, color, start, end))",
              "gpu_set_fog() - invalid array (must be 4 values)");
  if (!v) return;
  RValue* p = v.Args();
  const int32_t enable = ArgToInt32(p, 0);
  const uint32_t colour = static_cast<uint32_t>(ArgToInt32(p, 1));
  const float start = ArgToFloat(p, 2), end = ArgToFloat(p, 3);
  RS().SetRenderState(kRS_FogEnable, static_cast<uint32_t>(enable));
  GR_RenderGlobals& g = GR_RenderGlobalState();
  g.fogEnable = enable != 0;
  if (enable == 0) return;
  // Script colour 0xBBGGRR to 0xFFRRGGBB.
  const uint32_t argb = 0xFF000000u | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
  RS().SetRenderState(kRS_FogColour, argb);
  RS().SetRenderState(kRS_FogStart, FloatBits(start));
  RS().SetRenderState(kRS_FogEnd, FloatBits(end));
  // Kept beside the cache so that a device reset brings the same fog back.
  g.fogColour = argb;
  g.fogStart = start;
  g.fogEnd = end;
}
KV_BUILTIN(F_set_cullmode) {
  SetInt(result, argc, args, kRS_CullMode, "gpu_set_cullmode() - should be passed a single parameter");
}
KV_BUILTIN(F_set_blendmode) {
  Result_Real(result, -1);
  if (WrongCount(argc, 1, "gpu_set_blendmode() - should be passed a single parameter")) return;
  uint32_t src = 5, dest = 6;  // normal: source alpha, inverse source alpha
  switch (ArgToInt32(args, 0)) {
    case 1: dest = 2; break;              // add: one
    case 2: dest = 4; break;              // max: inverse source colour
    case 3: src = 1, dest = 4; break;     // subtract: zero, inverse source colour
    default: break;
  }
  SetBlend(src, dest, src, dest, false);
}
KV_BUILTIN(F_set_blendmode_ext) {
  Result_Real(result, -1);
  ValueList v(argc, args, 2, true, "gpu_set_blendmode_ext() - should be passed two parameters",
              "gpu_set_blendmode_ext() - invalid array (must be 2 values)");
  if (!v) return;
  const uint32_t src = static_cast<uint32_t>(ArgToInt32(v.Args(), 0));
  const uint32_t dest = static_cast<uint32_t>(ArgToInt32(v.Args(), 1));
  SetBlend(src, dest, src, dest, false);
}
KV_BUILTIN(F_set_blendmode_ext_sepalpha) {
  Result_Real(result, -1);
  ValueList v(argc, args, 4, false, "gpu_set_blendmode_ext_sepalpha() - should be passed four parameters",
              "gpu_set_blendmode_ext_sepalpha() - invalid array (must be 4 values)");
  if (!v) return;
  uint32_t f[4];
  for (int i = 0; i < 4; ++i) f[i] = static_cast<uint32_t>(ArgToInt32(v.Args(), i));
  SetBlend(f[0], f[1], f[2], f[3], true);
}
KV_BUILTIN(F_set_colourwriteenable) {
  Result_Real(result, -1);
  ValueList v(argc, args, 4, false, "gpu_set_colourwriteenable() - should be passed four parameters",
              "gpu_set_colourwriteenable() - invalid array (must be 4 values)");
  if (!v) return;
  uint32_t mask = 0;
  for (int i = 0; i < 4; ++i)
    if (ArgToInt32(v.Args(), i) != 0) mask |= 1u << i;
  RS().SetRenderState(kRS_ColourWriteEnable, mask);
}
KV_BUILTIN(F_set_alphatestenable) {
  SetBool(result, argc, args, kRS_AlphaTestEnable,
          "gpu_set_alphatestenable() - wrong number of parameters (takes a single true\false parameter)");
}
KV_BUILTIN(F_set_alphatestref) {
  SetInt(result, argc, args, kRS_AlphaRef, "gpu_set_alphatestref() - should be passed a single parameter");
}
KV_BUILTIN(F_set_alphatestfunc) {
  SetInt(result, argc, args, kRS_AlphaFunc, "gpu_set_alphatestfunc() - should be passed a single parameter");
}
// Filtering and addressing go through the stage helpers, which keep the
// per-stage flags that texture_get_interpolation and friends read in step.
KV_BUILTIN(F_set_texfilter) {
  Result_Real(result, -1);
  if (WrongCount(argc, 1, "gpu_set_texfilter() - should be passed a single parameter")) return;
  const bool on = ArgToBool(args, 0);
  for (int s = 0; s < kSamplerStages; ++s) GR_SetStageInterpolation(s, on);
}
KV_BUILTIN(F_set_texfilter_ext) {
  Result_Real(result, -1);
  if (WrongCount(argc, 2, "gpu_set_texfilter_ext() - incorrect number of parameters, should be (stage,linear)")) return;
  const int stage = ArgToInt32(args, 0);
  const bool on = ArgToBool(args, 1);
  if (ValidStage(stage)) GR_SetStageInterpolation(stage, on);
}
KV_BUILTIN(F_set_texrepeat) {
  Result_Real(result, -1);
  if (WrongCount(argc, 1, "gpu_set_texrepeat() - should be passed a single parameter")) return;
  const bool on = ArgToBool(args, 0);
  for (int s = 0; s < kSamplerStages; ++s) GR_SetStageRepeat(s, on);
}
KV_BUILTIN(F_set_texrepeat_ext) {
  Result_Real(result, -1);
  if (WrongCount(argc, 2, "gpu_set_texrepeat_ext() - incorrect number of parameters, should be (stage,repeat)")) return;
  const int stage = ArgToInt32(args, 0);
  const bool on = ArgToBool(args, 1);
  if (ValidStage(stage)) GR_SetStageRepeat(stage, on);
}
KV_BUILTIN(F_set_mip_filter) {
  SetSamplerAll(result, argc, args, kSS_MipFilter, SamplerValue::kInt, "gpu_set_texmipfilter() - should be passed a single parameter");
}
KV_BUILTIN(F_set_mip_filter_ext) {
  SetSamplerExt(result, argc, args, kSS_MipFilter, SamplerValue::kInt,
                "gpu_set_texmipfilter_ext() - incorrect number of parameters, should be (stage,filter)");
}
KV_BUILTIN(F_set_mip_bias) {
  SetSamplerAll(result, argc, args, kSS_MipBias, SamplerValue::kFloatBits,
                "gpu_set_texmipbias() - should be passed a single parameter");
}
KV_BUILTIN(F_set_mip_bias_ext) {
  SetSamplerExt(result, argc, args, kSS_MipBias, SamplerValue::kFloatBits,
                "gpu_set_texmipbias_ext() - incorrect number of parameters, should be (stage,bias)");
}
KV_BUILTIN(F_set_min_mip) {
  SetSamplerAll(result, argc, args, kSS_MinMip, SamplerValue::kFloatBits, "gpu_set_texminmip() - should be passed a single parameter");
}
KV_BUILTIN(F_set_min_mip_ext) {
  SetSamplerExt(result, argc, args, kSS_MinMip, SamplerValue::kFloatBits,
                "gpu_set_texminmip_ext() - incorrect number of parameters, should be (stage,minmip)");
}
KV_BUILTIN(F_set_max_mip) {
  SetSamplerAll(result, argc, args, kSS_MaxMip, SamplerValue::kFloatBits, "gpu_set_texmaxmip() - should be passed a single parameter");
}
KV_BUILTIN(F_set_max_mip_ext) {
  SetSamplerExt(result, argc, args, kSS_MaxMip, SamplerValue::kFloatBits,
                "gpu_set_texmaxmip_ext() - incorrect number of parameters, should be (stage,maxmip)");
}
bool AnisoInRange(int32_t v) {
  if (v >= 1 && v <= 16) return true;
  GR_Log("gpu_set_tex_max_aniso() - value must be between 1 and 16\n");
  return false;
}
KV_BUILTIN(F_set_max_aniso) {
  Result_Real(result, -1);
  if (WrongCount(argc, 1, "gpu_set_texmaxaniso() - should be passed a single parameter")) return;
  const int32_t v = ArgToInt32(args, 0);
  if (!AnisoInRange(v)) return;
  for (int s = 0; s < kSamplerStages; ++s) RS().SetSamplerState(s, kSS_MaxAniso, static_cast<uint32_t>(v));
}
KV_BUILTIN(F_set_max_aniso_ext) {
  Result_Real(result, -1);
  if (WrongCount(argc, 2, "gpu_set_texmaxaniso_ext() - incorrect number of parameters, should be (stage,maxaniso)"))
    return;
  const int stage = ArgToInt32(args, 0);
  const int32_t v = ArgToInt32(args, 1);
  if (!AnisoInRange(v)) return;
  if (ValidStage(stage)) RS().SetSamplerState(stage, kSS_MaxAniso, static_cast<uint32_t>(v));
}
KV_BUILTIN(F_set_mip_enable) {
  SetSamplerAll(result, argc, args, kSS_MipEnable, SamplerValue::kInt,
                "gpu_set_texmipenable() - should be passed a single parameter");
}
KV_BUILTIN(F_set_mip_enable_ext) {
  SetSamplerExt(result, argc, args, kSS_MipEnable, SamplerValue::kInt,
                "gpu_set_texmipenable_ext() - incorrect number of parameters, should be (stage,mipenable)");
}

// --- getters ---------------------------------------------------------------

// How a getter turns a cached value into its result.
enum class Read { kUint, kBool, kFloat, kIsOne, kIsZero };

double Convert(uint32_t v, Read how) {
  switch (how) {
    case Read::kBool: return v != 0 ? 1 : 0;
    case Read::kFloat: return BitsFloat(v);
    case Read::kIsOne: return v == 1 ? 1 : 0;
    case Read::kIsZero: return v == 0 ? 1 : 0;
    case Read::kUint: break;
  }
  return v;
}

void GetRender(RValue& r, int argc, int id, Read how, const char* message) {
  if (WrongCount(argc, 0, message)) return Result_Real(r, 0);
  Result_Real(r, Convert(RS().GetRenderState(id), how));
}

// Stage 0 of a sampler state.
void GetSampler(RValue& r, int argc, int state, Read how, double fallback, const char* message) {
  if (WrongCount(argc, 0, message)) return Result_Real(r, fallback);
  Result_Real(r, Convert(RS().GetSamplerState(0, state), how));
}

// The stage named by the one argument.
void GetSamplerExt(RValue& r, int argc, RValue* a, int state, Read how, double fallback, const char* message) {
  if (WrongCount(argc, 1, message)) return Result_Real(r, fallback);
  const int stage = ArgToInt32(a, 0);
  Result_Real(r, ValidStage(stage) ? Convert(RS().GetSamplerState(stage, state), how) : fallback);
}

// gpu_set_blendmode's modes by their factors; -1 for any other set.
int BlendModeOf(uint32_t src, uint32_t dest) {
  if (src == 5 && dest == 2) return 1;
  if (src == 5 && dest == 4) return 2;
  if (src == 5 && dest == 6) return 0;
  if (src == 1 && dest == 4) return 3;
  return -1;
}

KV_BUILTIN(F_get_blendenable) {
  GetRender(result, argc, kRS_AlphaBlendEnable, Read::kBool, "gpu_get_blendenable() - shouldn't take any arguments");
}
KV_BUILTIN(F_get_ztestenable) {
  GetRender(result, argc, kRS_ZEnable, Read::kBool, "gpu_get_ztestenable() - shouldn't take any arguments");
}
KV_BUILTIN(F_get_zfunc) { GetRender(result, argc, kRS_ZFunc, Read::kUint, "gpu_get_zfunc() - shouldn't take any arguments"); }
KV_BUILTIN(F_get_zwriteenable) {
  GetRender(result, argc, kRS_ZWriteEnable, Read::kBool, "gpu_get_zwriteenable() - shouldn't take any arguments");
}
KV_BUILTIN(F_get_fog) {
  const CRenderStateManager& rs = RS();
  const double v[4] = {rs.GetRenderState(kRS_FogEnable) != 0 ? 1.0 : 0.0,
                       static_cast<double>(rs.GetRenderState(kRS_FogColour)),
                       BitsFloat(rs.GetRenderState(kRS_FogStart)), BitsFloat(rs.GetRenderState(kRS_FogEnd))};
  Reals(result, v, 4);
}
KV_BUILTIN(F_get_cullmode) {
  GetRender(result, argc, kRS_CullMode, Read::kUint, "gpu_get_cullmode() - shouldn't take any arguments");
}
KV_BUILTIN(F_get_blendmode) {
  if (WrongCount(argc, 0, "gpu_get_blendmode() - shouldn't take any arguments")) return Result_Real(result, -1);
  const CRenderStateManager& rs = RS();
  const uint32_t src = rs.GetRenderState(kRS_SrcBlend), dest = rs.GetRenderState(kRS_DestBlend);
  const bool same = src == rs.GetRenderState(kRS_SrcBlendAlpha) && dest == rs.GetRenderState(kRS_DestBlendAlpha);
  Result_Real(result, same ? BlendModeOf(src, dest) : -1);
}
KV_BUILTIN(F_get_blendmode_ext) {
  if (WrongCount(argc, 0, "gpu_get_blendmode_ext() - shouldn't take any arguments")) return Result_Real(result, -1);
  const double v[2] = {static_cast<double>(RS().GetRenderState(kRS_SrcBlend)),
                       static_cast<double>(RS().GetRenderState(kRS_DestBlend))};
  Reals(result, v, 2);
}
KV_BUILTIN(F_get_blendmode_ext_sepalpha) {
  if (WrongCount(argc, 0, "gpu_get_blendmode_ext_sepalpha() - shouldn't take any arguments")) return Result_Real(result, -1);
  const int ids[4] = {kRS_SrcBlend, kRS_DestBlend, kRS_SrcBlendAlpha, kRS_DestBlendAlpha};
  double v[4];
  for (int i = 0; i < 4; ++i) v[i] = RS().GetRenderState(ids[i]);
  Reals(result, v, 4);
}
KV_BUILTIN(F_get_blendmode_src) {
  GetRender(result, argc, kRS_SrcBlend, Read::kUint, "gpu_get_blendmode_src() - shouldn't take any arguments");
}
KV_BUILTIN(F_get_blendmode_dest) {
  GetRender(result, argc, kRS_DestBlend, Read::kUint, "gpu_get_blendmode_dest() - shouldn't take any arguments");
}
KV_BUILTIN(F_get_blendmode_srcalpha) {
  GetRender(result, argc, kRS_SrcBlendAlpha, Read::kUint, "gpu_get_blendmode_srcalpha() - shouldn't take any arguments");
}
KV_BUILTIN(F_get_blendmode_destalpha) {
  GetRender(result, argc, kRS_DestBlendAlpha, Read::kUint, "gpu_get_blendmode_destalpha() - shouldn't take any arguments");
}
KV_BUILTIN(F_get_colourwriteenable) {
  if (WrongCount(argc, 0, "gpu_get_colorwriteenable_r() - shouldn't take any arguments")) return Result_Real(result, 0);
  const uint32_t mask = RS().GetRenderState(kRS_ColourWriteEnable);
  double v[4];
  for (int i = 0; i < 4; ++i) v[i] = (mask >> i) & 1;
  Reals(result, v, 4);
}
KV_BUILTIN(F_get_alphatestenable) {
  GetRender(result, argc, kRS_AlphaTestEnable, Read::kBool, "gpu_get_alphatestenable() - shouldn't take any arguments");
}
KV_BUILTIN(F_get_alphatestref) {
  GetRender(result, argc, kRS_AlphaRef, Read::kUint, "gpu_get_alphatestref() - shouldn't take any arguments");
}
KV_BUILTIN(F_get_alphatestfunc) {
  GetRender(result, argc, kRS_AlphaFunc, Read::kUint, "gpu_get_alphatestfunc() - shouldn't take any arguments");
}
KV_BUILTIN(F_get_texfilter) {
  GetSampler(result, argc, kSS_MagFilter, Read::kIsOne, 0, "gpu_get_texfilter() - shouldn't take any arguments");
}
KV_BUILTIN(F_get_texfilter_ext) {
  GetSamplerExt(result, argc, args, kSS_MagFilter, Read::kIsOne, 0,
                "gpu_get_texfilter_ext() - wrong number of arguments - should take stage index");
}
KV_BUILTIN(F_get_texrepeat) {
  GetSampler(result, argc, kSS_AddressU, Read::kIsZero, 0, "gpu_get_texrepeat() - shouldn't take any arguments");
}
KV_BUILTIN(F_get_texrepeat_ext) {
  GetSamplerExt(result, argc, args, kSS_AddressU, Read::kIsZero, 0,
                "gpu_get_texrepeat_ext() - wrong number of arguments - should take stage index");
}
KV_BUILTIN(F_get_mip_filter) {
  GetSampler(result, argc, kSS_MipFilter, Read::kUint, -1, "gpu_get_texmipfilter() - shouldn't take any arguments");
}
KV_BUILTIN(F_get_mip_filter_ext) {
  GetSamplerExt(result, argc, args, kSS_MipFilter, Read::kUint, -1,
                "gpu_get_texmipfilter_ext() - incorrect number of parameters, should take stage index");
}
KV_BUILTIN(F_get_mip_bias) {
  GetSampler(result, argc, kSS_MipBias, Read::kFloat, -1, "gpu_get_texmipbias() - shouldn't take any parameters");
}
KV_BUILTIN(F_get_mip_bias_ext) {
  GetSamplerExt(result, argc, args, kSS_MipBias, Read::kFloat, -1,
                "gpu_get_texmipbias_ext() - incorrect number of parameters, should take stage index");
}
KV_BUILTIN(F_get_min_mip) {
  GetSampler(result, argc, kSS_MinMip, Read::kFloat, -1, "gpu_get_texminmip() - shouldn't take any parameters");
}
KV_BUILTIN(F_get_min_mip_ext) {
  GetSamplerExt(result, argc, args, kSS_MinMip, Read::kFloat, -1,
                "gpu_get_texminmip_ext() - incorrect number of parameters, should take stage index");
}
KV_BUILTIN(F_get_max_mip) {
  GetSampler(result, argc, kSS_MaxMip, Read::kFloat, -1, "gpu_get_texmaxmip() - shouldn't take any parameters");
}
KV_BUILTIN(F_get_max_mip_ext) {
  GetSamplerExt(result, argc, args, kSS_MaxMip, Read::kFloat, -1, "gpu_get_texmaxmip_ext() - should take stage index");
}
KV_BUILTIN(F_get_max_aniso) {
  GetSampler(result, argc, kSS_MaxAniso, Read::kUint, -1, "gpu_get_texmaxaniso() - shouldn't take any parameters");
}
KV_BUILTIN(F_get_max_aniso_ext) {
  GetSamplerExt(result, argc, args, kSS_MaxAniso, Read::kUint, -1, "gpu_get_texmaxaniso_ext() - should take stage index");
}
KV_BUILTIN(F_get_mip_enable) {
  GetSampler(result, argc, kSS_MipEnable, Read::kUint, -1, "gpu_get_texmipenable() - shouldn't take any parameters");
}
KV_BUILTIN(F_get_mip_enable_ext) {
  GetSamplerExt(result, argc, args, kSS_MipEnable, Read::kUint, -1, "gpu_get_texmipenable_ext() - should take stage index");
}

// --- stack and snapshots ---------------------------------------------------

KV_BUILTIN(F_push_state) { RS().PushState(); }
KV_BUILTIN(F_pop_state) { RS().PopState(); }
KV_BUILTIN(F_get_state) { Result_Real(result, GpuState_Snapshot()); }
KV_BUILTIN(F_set_state) {
  Result_Real(result, -1);
  if (WrongCount(argc, 1, "gpu_set_state() - wrong number of arguments - should take ds_map")) return;
  if (!GpuState_Apply(ArgToInt32(args, 0))) GR_ShowError("gpu_set_state() - ds_map index is invalid");
}

const BuiltinRow kGpuStateBuiltins[] = {
    {"gpu_set_blendenable", F_set_blendenable, 1, 1},
    {"gpu_set_ztestenable", F_set_ztestenable, 1, 1},
    {"gpu_set_zfunc", F_set_zfunc, 1, 1},
    {"gpu_set_zwriteenable", F_set_zwriteenable, 1, 1},
    {"gpu_set_fog", F_set_fog, -1, 1},
    {"gpu_set_cullmode", F_set_cullmode, 1, 1},
    {"gpu_set_blendmode", F_set_blendmode, 1, 1},
    {"gpu_set_blendmode_ext", F_set_blendmode_ext, -1, 1},
    {"gpu_set_blendmode_ext_sepalpha", F_set_blendmode_ext_sepalpha, -1, 1},
    {"gpu_set_colourwriteenable", F_set_colourwriteenable, -1, 1},
    {"gpu_set_colorwriteenable", F_set_colourwriteenable, -1, 1},
    {"gpu_set_alphatestenable", F_set_alphatestenable, 1, 1},
    {"gpu_set_alphatestref", F_set_alphatestref, 1, 1},
    {"gpu_set_alphatestfunc", F_set_alphatestfunc, 1, 1},
    {"gpu_set_texfilter", F_set_texfilter, 1, 1},
    {"gpu_set_tex_filter", F_set_texfilter, 1, 1},
    {"gpu_set_texfilter_ext", F_set_texfilter_ext, 2, 1},
    {"gpu_set_tex_filter_ext", F_set_texfilter_ext, 2, 1},
    {"gpu_set_texrepeat", F_set_texrepeat, 1, 1},
    {"gpu_set_tex_repeat", F_set_texrepeat, 1, 1},
    {"gpu_set_texrepeat_ext", F_set_texrepeat_ext, 2, 1},
    {"gpu_set_tex_repeat_ext", F_set_texrepeat_ext, 2, 1},
    {"gpu_set_tex_mip_filter", F_set_mip_filter, 1, 1},
    {"gpu_set_tex_mip_filter_ext", F_set_mip_filter_ext, 2, 1},
    {"gpu_set_tex_mip_bias", F_set_mip_bias, 1, 1},
    {"gpu_set_tex_mip_bias_ext", F_set_mip_bias_ext, 2, 1},
    {"gpu_set_tex_min_mip", F_set_min_mip, 1, 1},
    {"gpu_set_tex_min_mip_ext", F_set_min_mip_ext, 2, 1},
    {"gpu_set_tex_max_mip", F_set_max_mip, 1, 1},
    {"gpu_set_tex_max_mip_ext", F_set_max_mip_ext, 2, 1},
    {"gpu_set_tex_max_aniso", F_set_max_aniso, 1, 1},
    {"gpu_set_tex_max_aniso_ext", F_set_max_aniso_ext, 2, 1},
    {"gpu_set_tex_mip_enable", F_set_mip_enable, 1, 1},
    {"gpu_set_tex_mip_enable_ext", F_set_mip_enable_ext, 2, 1},
    {"gpu_get_blendenable", F_get_blendenable, 0, 1},
    {"gpu_get_ztestenable", F_get_ztestenable, 0, 1},
    {"gpu_get_zfunc", F_get_zfunc, 0, 1},
    {"gpu_get_zwriteenable", F_get_zwriteenable, 0, 1},
    {"gpu_get_fog", F_get_fog, 0, 1},
    {"gpu_get_cullmode", F_get_cullmode, 0, 1},
    {"gpu_get_blendmode", F_get_blendmode, 0, 1},
    {"gpu_get_blendmode_ext", F_get_blendmode_ext, 0, 1},
    {"gpu_get_blendmode_ext_sepalpha", F_get_blendmode_ext_sepalpha, 0, 1},
    {"gpu_get_blendmode_src", F_get_blendmode_src, 0, 1},
    {"gpu_get_blendmode_dest", F_get_blendmode_dest, 0, 1},
    {"gpu_get_blendmode_srcalpha", F_get_blendmode_srcalpha, 0, 1},
    {"gpu_get_blendmode_destalpha", F_get_blendmode_destalpha, 0, 1},
    {"gpu_get_colourwriteenable", F_get_colourwriteenable, 0, 1},
    {"gpu_get_colorwriteenable", F_get_colourwriteenable, 0, 1},
    {"gpu_get_alphatestenable", F_get_alphatestenable, 0, 1},
    {"gpu_get_alphatestref", F_get_alphatestref, 0, 1},
    {"gpu_get_alphatestfunc", F_get_alphatestfunc, 0, 1},
    {"gpu_get_texfilter", F_get_texfilter, 0, 1},
    {"gpu_get_tex_filter", F_get_texfilter, 0, 1},
    {"gpu_get_texfilter_ext", F_get_texfilter_ext, 1, 1},
    {"gpu_get_tex_filter_ext", F_get_texfilter_ext, 1, 1},
    {"gpu_get_texrepeat", F_get_texrepeat, 0, 1},
    {"gpu_get_tex_repeat", F_get_texrepeat, 0, 1},
    {"gpu_get_texrepeat_ext", F_get_texrepeat_ext, 1, 1},
    {"gpu_get_tex_repeat_ext", F_get_texrepeat_ext, 1, 1},
    {"gpu_get_tex_mip_filter", F_get_mip_filter, 0, 1},
    {"gpu_get_tex_mip_filter_ext", F_get_mip_filter_ext, 1, 1},
    {"gpu_get_tex_mip_bias", F_get_mip_bias, 0, 1},
    {"gpu_get_tex_mip_bias_ext", F_get_mip_bias_ext, 1, 1},
    {"gpu_get_tex_min_mip", F_get_min_mip, 0, 1},
    {"gpu_get_tex_min_mip_ext", F_get_min_mip_ext, 1, 1},
    {"gpu_get_tex_max_mip", F_get_max_mip, 0, 1},
    {"gpu_get_tex_max_mip_ext", F_get_max_mip_ext, 1, 1},
    {"gpu_get_tex_max_aniso", F_get_max_aniso, 0, 1},
    {"gpu_get_tex_max_aniso_ext", F_get_max_aniso_ext, 1, 1},
    {"gpu_get_tex_mip_enable", F_get_mip_enable, 0, 1},
    {"gpu_get_tex_mip_enable_ext", F_get_mip_enable_ext, 1, 1},
    {"gpu_push_state", F_push_state, 0, 1},
    {"gpu_pop_state", F_pop_state, 0, 1},
    {"gpu_get_state", F_get_state, 0, 1},
    {"gpu_set_state", F_set_state, 1, 1},
};

}  // namespace

void RegisterGpuStateBuiltins() {
  RegisterBuiltinRows(kGpuStateBuiltins);
}

}  // namespace kv
