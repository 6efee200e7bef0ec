// The OpenGL device's entry point and the primitive-count rule shared by
// every device.
#include "platform/gfx/gl_device_impl.h"

namespace kv::gfx {

int PrimitiveCountFor(PrimitiveType type, int n) {
  switch (type) {
    case PrimitiveType::PointList: return n;
    case PrimitiveType::LineList: return n / 2;
    case PrimitiveType::LineStrip: return n - 1;
    case PrimitiveType::TriangleList: return n / 3;
    case PrimitiveType::TriangleStrip:
    case PrimitiveType::TriangleFan: return n - 2;
  }
  return 0;
}

std::unique_ptr<Device> CreateGlDevice(const GlDeviceOptions& options, std::string* error) {
  std::unique_ptr<GlContext> context = GlContext::Create(options.window, error);
  if (!context) return nullptr;
  auto device = std::make_unique<gl::GlDevice>(std::move(context));
  if (!device->Init(options, error)) return nullptr;
  return device;
}

}  // namespace kv::gfx
