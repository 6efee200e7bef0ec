#include "engine/graphics/graphics_reset.h"

#include "engine/data/data_reset.h"
#include "engine/graphics/archive_records.h"
#include "engine/graphics/buffer_surface.h"
#include "engine/graphics/d3d_state.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_embedded_images.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_image_decode.h"
#include "engine/graphics/gr_primitive.h"
#include "engine/graphics/gr_primitive_3d.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/gr_state_mapping.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_texture_page.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/gr_transform.h"
#include "engine/graphics/gr_vertex_format.h"
#include "engine/graphics/gr_view_area.h"
#include "engine/graphics/graphics_recorder.h"
#include "engine/graphics/light.h"
#include "engine/graphics/matrix.h"
#include "engine/graphics/model.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/vertex_buffer.h"

namespace kv {

void Graphics_ResetState() {
  // What holds device objects goes while the device still exists.
  D3DModel_FreeAll();
  VertexBuffers_DeleteAll();
  VertexBuffer_SetValidating(true);
  VertexFormat_ResetState();
  Surface_ResetState();
  Shader_Clear();
  Shader_ForgetSelection();
  GR_Texture_ClearTable();
  GR_D3D_FreeAllTextures();
  if (GR_Device() != nullptr) GR_D3D_Shutdown();
  GR_ResetTextureSwapCount();
  GR_PageEntry_ClearHandles();
  ArchiveGraphics_Clear();
  ArchiveTextures_SetHooks(ArchiveTextureHooks{});
  GR_Batch_ResetState();
  GR_Targets_Reset();

  GR_State() = GR_DeviceState{};
  GR_SetDeviceFactory(nullptr);
  ApplicationActive() = true;
  GR_SurfaceDepthSwitch() = true;
  RenderStates().ResetToDefaults();
  GR_RenderGlobalState() = GR_RenderGlobals{};
  GR_DeviceStateFlags() = GR_DeviceFlags{};
  Draw_ResetState();
  GR_ResetMatrices();
  GR_Lights() = LightState{};
  GR_3D() = GR_3DState{};
  GR_ViewArea_Reset();
  GR_D3D_ResetTransforms();
  GR_D3D_ForgetViewport();
  GR_Frame_ResetState();
  GR_3D_StreamReset();
  GR_3D_SetPrimitiveSink(nullptr);
  PNG_ReleaseReader();
  GR_EmbeddedImages_Init(nullptr);

  SetGraphicsServices(GraphicsServices{});
  Draw_SetPathHook(nullptr);
  GR_SetExtraImageDecoder(nullptr);
  BufferSurface_SetVertexBufferLookup(nullptr);
  GraphicsRecorder_SetActive(nullptr);
}

void Graphics_Reset() {
  Graphics_ResetState();
  Data_Reset();
}

}  // namespace kv
