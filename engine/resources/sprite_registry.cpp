// The sprite registry.
#include "engine/resources/sprite_registry.h"

#include "engine/core/name_map.h"
#include "engine/world/resource_table.h"

namespace kv {

namespace {

struct SpriteState {
  ResourceTable<CSprite> table;
  std::unique_ptr<NameMap> names = std::make_unique<NameMap>();
};

SpriteState& S() {
  // Never destroyed: sprites may hold textures, and the texture table may
  // already be gone when statics are torn down at exit.
  static SpriteState& state = *new SpriteState;
  return state;
}

void Adopt(int index) {
  SpriteState& s = S();
  CSprite* sprite = s.table.Get(index);
  if (sprite == nullptr) return;
  sprite->index = index;
  sprite->registryName = s.table.NamePointer(index);
  if (sprite->registryName != nullptr) s.names->Insert(sprite->registryName, index);
}

// The name map has no removal: it is rebuilt from the filled slots.
void RebuildNames() {
  SpriteState& s = S();
  s.names = std::make_unique<NameMap>();
  for (int i = 0; i < s.table.Count(); ++i) {
    const char* n = s.table.NamePointer(i);
    if (s.table.Exists(i) && n != nullptr) s.names->Insert(n, i);
  }
}

}  // namespace

int Sprite_Count() { return S().table.Count(); }
CSprite* Sprite_Get(int index) { return S().table.Get(index); }
bool Sprite_Exists(int index) { return S().table.Exists(index); }
const char* Sprite_GetName(int index) { return S().table.GetName(index); }
int Sprite_Find(const char* name) { return name == nullptr ? -1 : S().names->Find(name, -1); }

void Sprite_ResetSlots(int count) {
  S().table.Reset(count);
  S().names = std::make_unique<NameMap>();
}

CSprite* Sprite_SetSlot(int index, const char* name) {
  const bool hadName = S().table.NamePointer(index) != nullptr;
  S().table.Set(index, std::make_unique<CSprite>(), name);
  if (hadName) RebuildNames();  // the slot's old name was in the map
  Adopt(index);
  return S().table.Get(index);
}

int Sprite_AddNew() {
  const int n = S().table.Append(std::make_unique<CSprite>(), "__newsprite%d");
  Adopt(n);
  return n;
}

int Sprite_Duplicate(int index) {
  CSprite* source = Sprite_Get(index);
  if (source == nullptr) return -1;
  const int n = Sprite_AddNew();
  CSprite* copy = Sprite_Get(n);
  copy->CopyFrom(*source);
  // An archive sprite's copy reads its frames back so that it can be edited.
  copy->ConvertToBitmapForm();
  return n;
}

bool Sprite_Assign(int destination, int source) {
  SpriteState& s = S();
  if (!s.table.Exists(source) || destination < 0 || destination >= s.table.Count()) return false;
  if (destination == source) return true;
  if (!s.table.Exists(destination)) {
    s.table.Set(destination, std::make_unique<CSprite>(), s.table.NamePointer(destination));
    RebuildNames();
    Adopt(destination);
  }
  s.table.Get(destination)->CopyFrom(*s.table.Get(source));
  return true;
}

bool Sprite_Delete(int index) {
  if (!S().table.Delete(index)) return false;
  RebuildNames();
  return true;
}

void Sprite_FreeAll() { Sprite_ResetSlots(0); }

}  // namespace kv
