// Event records and code objects made from archive code numbers.
#include "engine/world/event_record.h"

#include "engine/core/code.h"

namespace kv {

namespace {
CodeEntryNameProvider g_names = nullptr;

void NameCode(CCode* code, int codeIndex) {
  if (code == nullptr || code->name != nullptr || g_names == nullptr) return;
  code->name = g_names(codeIndex);
}
}  // namespace

void SetCodeEntryNameProvider(CodeEntryNameProvider provider) { g_names = provider; }

CCode* MakeArchiveCode(int codeIndex) {
  CCode* code = new CCode(codeIndex, 0);
  NameCode(code, codeIndex);
  return code;
}

int AddArchiveCode(int codeIndex) {
  const int position = Code_Add(codeIndex, 0);
  NameCode(Code_Get(position), codeIndex);
  return position;
}

CEvent::~CEvent() { delete code; }

bool CEvent::Prepare(bool codeAvailable) {
  if (!codeAvailable) return true;
  name = "";
  delete code;
  code = codeIndex >= 0 ? MakeArchiveCode(codeIndex) : nullptr;
  return true;
}

}  // namespace kv
