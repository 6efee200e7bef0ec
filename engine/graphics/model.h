// 3D models: a list of drawing commands (the same calls as the 3D primitive,
// vertex and solid built-ins, without their textures), kept in a numbered
// table of handles. A model is drawn at a position with a texture: the
// first draw for a texture replays the commands into a GraphicsRecorder,
// later draws only redraw that recording. Models save to and load from a
// small text format (model_format.h).
#pragma once
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/graphics_recorder.h"

namespace kv {

// Command kinds, in the order of their built-ins.
enum ModelCommandKind : int32_t {
  kModelPrimitiveBegin = 0,
  kModelPrimitiveEnd = 1,
  kModelVertex = 2,
  kModelVertexColour = 3,
  kModelVertexTexture = 4,
  kModelVertexTextureColour = 5,
  kModelVertexNormal = 6,
  kModelVertexNormalColour = 7,
  kModelVertexNormalTexture = 8,
  kModelVertexNormalTextureColour = 9,
  kModelBlock = 10,
  kModelCylinder = 11,
  kModelCone = 12,
  kModelEllipsoid = 13,
  kModelWall = 14,
  kModelFloor = 15,
  kModelKindCount = 16,
};

// A kind and ten 32-bit values: float32, except the integer fields of the
// kind (colours, the closed flag and steps), which hold int32 bits. Unused
// values are 0.
struct ModelCommand {
  int32_t kind = 0;
  uint32_t value[10] = {};

  float F(int i) const { return std::bit_cast<float>(value[i]); }
  int32_t I(int i) const { return static_cast<int32_t>(value[i]); }
  void SetF(int i, float f) { value[i] = std::bit_cast<uint32_t>(f); }
  void SetI(int i, int32_t n) { value[i] = static_cast<uint32_t>(n); }
};

// True when value i (0-based) of the kind holds an integer.
bool ModelCommand_IsIntField(int32_t kind, int i);

class D3DModel {
 public:
  D3DModel() = default;
  ~D3DModel() { Clear(); }
  D3DModel(const D3DModel&) = delete;
  D3DModel& operator=(const D3DModel&) = delete;

  void AddCommand(const ModelCommand& command);
  // Drops every command and every recording.
  void Clear();
  // Replaces the commands (recordings are dropped).
  void SetCommands(std::vector<ModelCommand> commands);
  const std::vector<ModelCommand>& Commands() const { return commands_; }

  // Draws at (x, y, z) with a texture argument (-1 none, a texture index or
  // a texture-page handle), recording first when no valid recording for
  // that texture exists.
  void Draw(float x, float y, float z, int64_t texture);

  // The recordings in creation order (tests, buffer release).
  const std::vector<std::unique_ptr<GraphicsRecorder>>& Recordings() const { return recordings_; }
  void ReleaseBuffers();

 private:
  GraphicsRecorder* Record(int64_t texture);

  std::vector<ModelCommand> commands_;
  std::vector<std::unique_ptr<GraphicsRecorder>> recordings_;
};

// --- the model table ---------------------------------------------------------

// A new empty model in the first free slot (else a new slot); its index.
int D3DModel_Create();
// The model of an index, or null for an index outside the table or a free slot.
D3DModel* D3DModel_Get(int32_t index);
// Frees the model; the slot becomes free. Bad indices do nothing.
void D3DModel_Destroy(int32_t index);
// Frees every model and the table (game end, tests).
void D3DModel_FreeAll();
// Drops the device buffers of every recording (before the device goes away).
void D3DModel_ReleaseAllBuffers();

// Registers the d3d_model_* built-ins.
void RegisterD3DModelBuiltins();

}  // namespace kv
