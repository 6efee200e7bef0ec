// Code objects, the code table and running code.
#include "engine/core/code.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/error_report.h"
#include "engine/core/function_table.h"
#include "engine/core/memory.h"

namespace kv {

namespace {

struct CodeState {
  CCode* listHead = nullptr;
  int listCount = 0;
  const CompiledFunctionRow* rows = nullptr;
  int rowCount = 0;
  int archiveCodeCount = 0;
  CCode** table = nullptr;
  int tableCount = 0;
  int tableCapacity = 0;
  bool executionEnabled = true;
  CodeInterpreterHooks interpreter;
  ExtensionCallHooks extensions;
  CodeErrorTextProvider errorText = nullptr;
  std::string lastError;
};

CodeState& State() {
  static CodeState state;
  return state;
}

// The code table's first capacity when the archive gives no code count.
constexpr int kMinimumCodeTableCapacity = 16;

bool GrowTable(CodeState& s) {
  int grown = s.tableCapacity > 0 ? (s.tableCapacity * 3 + 1) / 2 : s.archiveCodeCount;
  if (grown <= s.tableCapacity) grown = s.tableCapacity + kMinimumCodeTableCapacity;
  const size_t bytes = sizeof(CCode*) * static_cast<size_t>(grown);
  auto* table = static_cast<CCode**>(KV_REALLOC(s.table, bytes));
  if (table == nullptr) return false;
  for (int i = s.tableCapacity; i < grown; ++i) table[i] = nullptr;
  s.table = table;
  s.tableCapacity = grown;
  return true;
}

}  // namespace

CCode::CCode(int codeIndex, int flag) : index(codeIndex) {
  MakeReal(&constValue, 0.0);
  CodeState& s = State();
  if (Function_CompiledCodeMode()) {
    compiledRow = Code_CompiledFunctionRow(codeIndex);
    if (compiledRow != nullptr) name = compiledRow->name;
  }
  if (s.interpreter.load != nullptr) {
    const char* compiledName = name;
    s.interpreter.load(this, codeIndex);
    if (compiledName != nullptr && compiledName[0] != '\0') name = compiledName;
  }
  kind = flag == 1 ? CODE_KIND_RUNNABLE_FLAGGED : CODE_KIND_RUNNABLE;
  valid = true;
  if (codeIndex >= 0) {
    next = s.listHead;
    s.listHead = this;
    ++s.listCount;
  } else {
    detached = true;
  }
}

CCode::~CCode() {
  CodeState& s = State();
  if (!detached) {
    for (CCode** link = &s.listHead; *link != nullptr; link = &(*link)->next) {
      if (*link == this) {
        *link = next;
        --s.listCount;
        break;
      }
    }
  }
  if (s.interpreter.freeBuffer != nullptr) {
    if (vmBuffer != nullptr) s.interpreter.freeBuffer(vmBuffer);
    if (lineTable != nullptr) s.interpreter.freeBuffer(lineTable);
  }
  FreeValue(&constValue);
}

void CCode::SetConstant(const RValue* value) {
  kind = CODE_KIND_CONSTANT;
  AssignValue(&constValue, value);
}

CCode* Code_ListHead() { return State().listHead; }
int Code_ListCount() { return State().listCount; }

void Code_SetCompiledFunctionTable(const CompiledFunctionRow* rows, int count) {
  CodeState& s = State();
  s.rows = count > 0 ? rows : nullptr;
  s.rowCount = rows != nullptr && count > 0 ? count : 0;
}

const CompiledFunctionRow* Code_CompiledFunctionRow(int index) {
  const CodeState& s = State();
  return index >= 0 && index < s.rowCount ? &s.rows[index] : nullptr;
}

int Code_CompiledFunctionCount() { return State().rowCount; }

void Code_SetArchiveCodeCount(int count) { State().archiveCodeCount = count > 0 ? count : 0; }

int Code_Add(int codeIndex, int flag) {
  CodeState& s = State();
  if (s.tableCount >= s.tableCapacity && !GrowTable(s)) OutOfMemoryHandler(sizeof(CCode*) * static_cast<size_t>(s.tableCapacity) * 2);
  const bool codeAvailable = s.archiveCodeCount > 0 || Function_CompiledCodeMode();
  s.table[s.tableCount] = (codeAvailable && codeIndex != -1) ? new CCode(codeIndex, flag) : nullptr;
  return s.tableCount++;
}

CCode* Code_Get(int position) {
  const CodeState& s = State();
  return position >= 0 && position < s.tableCount ? s.table[position] : nullptr;
}

int Code_Count() { return State().tableCount; }

void Code_FreeTable() {
  CodeState& s = State();
  for (int i = 0; i < s.tableCount; ++i) delete s.table[i];
  MemFree(s.table);
  s.table = nullptr;
  s.tableCount = 0;
  s.tableCapacity = 0;
}

void Code_ResetState() {
  Code_FreeTable();
  CodeState& s = State();
  CodeState fresh;
  fresh.listHead = s.listHead;
  fresh.listCount = s.listCount;
  s = std::move(fresh);
}

void Code_SetInterpreterHooks(const CodeInterpreterHooks& hooks) { State().interpreter = hooks; }
const CodeInterpreterHooks& Code_InterpreterHooks() { return State().interpreter; }
void Code_SetExecutionEnabled(bool enabled) { State().executionEnabled = enabled; }
bool Code_ExecutionEnabled() { return State().executionEnabled; }
void Code_SetErrorTextProvider(CodeErrorTextProvider provider) { State().errorText = provider; }

const char* Code_ErrorText() {
  const CodeState& s = State();
  if (s.errorText != nullptr) {
    if (const char* text = s.errorText()) return text;
  }
  return s.lastError.c_str();
}

bool Code_Execute(CInstance* self, CInstance* other, CCode* code, RValue* result, int argc) {
  return Code_ExecuteArgs(self, other, code, result, argc, nullptr);
}

bool Code_ExecuteArgs(CInstance* self, CInstance* other, CCode* code, RValue* result, int argc, RValue* args) {
  CodeState& s = State();
  if (!s.executionEnabled) return true;
  ErrorPendingFlag() = false;
  if (code == nullptr) return true;
  switch (code->kind) {
    case CODE_KIND_RUNNABLE:
    case CODE_KIND_RUNNABLE_FLAGGED: {
      const CompiledFunctionRow* row = code->compiledRow;
      if (row != nullptr && row->event != nullptr) {
        row->event(self, other);
        return true;
      }
      if (row != nullptr && row->script != nullptr) {
        RValue scratch;
        MakeUndefined(&scratch);
        const int n = args != nullptr && argc > 0 ? argc : 0;
        std::vector<RValue*> pointers(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) pointers[static_cast<size_t>(i)] = &args[i];
        row->script(self, other, result != nullptr ? result : &scratch, n, n > 0 ? pointers.data() : nullptr);
        FreeValue(&scratch);
        return true;
      }
      if (code->vmBuffer == nullptr) return true;  // nothing to run
      s.lastError.clear();
      if (s.interpreter.execute == nullptr) {
        s.lastError = std::string("no interpreter: the bytecode of ") + (code->name ? code->name : "<unnamed code>") +
                      " cannot run in this runner";
        return false;
      }
      if (!s.interpreter.execute(code, self, other, result, args != nullptr ? argc : 0, args)) {
        s.lastError = "the interpreter failed to run the code";
        return false;
      }
      return true;
    }
    case CODE_KIND_CONSTANT:
      if (result != nullptr) {
        ClearValue(result);
        CopyValue(result, &code->constValue);
      }
      return true;
    default:
      return true;
  }
}

bool Code_ExecuteReporting(CInstance* self, CInstance* other, CCode* code, RValue* result, int argc) {
  if (Code_Execute(self, other, code, result, argc)) return true;
  ShowError(Code_ErrorText(), false);
  ErrorPendingFlag() = false;
  return false;
}

bool Code_ExecuteWithErrorResult(CInstance* self, CInstance* other, CCode* code, RValue* result, int argc) {
  if (Code_Execute(self, other, code, result, argc)) return true;
  if (result != nullptr) AssignString(result, "ERROR");
  return false;
}

void Code_ShutdownStub() {}

void Code_SetExtensionCallHooks(const ExtensionCallHooks& hooks) { State().extensions = hooks; }
const ExtensionCallHooks& Code_ExtensionCallHooks() { return State().extensions; }

RValue* CallExtensionById(CInstance* self, CInstance* other, RValue* result, int argc, int id, RValue** args) {
  const ExtensionCallHooks& hooks = State().extensions;
  if (id < kExtensionIdBase || hooks.functionKind == nullptr) return result;
  if (argc < 0 || args == nullptr) argc = 0;
  // Copies with counted references, so the callee may keep or release them.
  constexpr int kInline = 16;
  RValue inlineCopies[kInline];
  std::vector<RValue> heapCopies;
  RValue* copies = inlineCopies;
  if (argc > kInline) {
    heapCopies.resize(static_cast<size_t>(argc));
    copies = heapCopies.data();
  }
  for (int i = 0; i < argc; ++i) {
    if (args[i] != nullptr)
      CopyValue(&copies[i], args[i]);
    else
      MakeUndefined(&copies[i]);
  }
  const int index = id - kExtensionIdBase;
  switch (hooks.functionKind(index)) {
    case 0:
      if (hooks.callLibrary != nullptr) hooks.callLibrary(index, argc, copies, result);
      break;
    case 2:
      if (hooks.callDispatcher != nullptr) hooks.callDispatcher(id, self, other, argc, copies, result);
      break;
    default:
      break;
  }
  for (int i = 0; i < argc; ++i) ClearValue(&copies[i]);
  return result;
}

}  // namespace kv
