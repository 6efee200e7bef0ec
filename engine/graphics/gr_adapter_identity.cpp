#include "engine/graphics/gr_adapter_identity.h"

#include "platform/gfx/gfx_display.h"
#include "platform/gfx/gl_identity.h"

namespace kv {

int32_t GR_GetAdapterDeviceId(int monitor, std::string* out) {
  out->clear();
  if (monitor < 0 || monitor >= static_cast<int>(gfx::EnumerateDisplays().size())) return kGR_Fail;
  std::string renderer, vendor;
  if (!gfx::Gl_CurrentIdentity(&renderer, &vendor)) return kGR_Fail;
  *out = renderer + " / " + vendor;
  return kGR_Ok;
}

int32_t GR_GetAdapterVideoMemory(int monitor, int32_t* out) {
  *out = 0;
  std::string id;
  GR_GetAdapterDeviceId(monitor, &id);  // no driver reports the memory behind it
  return kGR_Fail;
}

}  // namespace kv
