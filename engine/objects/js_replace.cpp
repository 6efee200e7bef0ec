// The replacement text builder.
#include "engine/objects/js_replace.h"

#include <cstring>

#include "engine/core/args.h"
#include "engine/core/memory.h"
#include "engine/core/script_ref.h"
#include "engine/objects/js_call.h"
#include "engine/objects/js_object.h"

namespace kv {

void BuilderAppendBytes(TextBuilder* b, const char* bytes, int n) {
  if (n <= 0) return;
  char* w = BuilderReserve(b, n);
  std::memcpy(w, bytes, static_cast<size_t>(n));
  b->length += n;
  b->buffer[b->length] = '\0';
}

void JS_BuildReplacement(TextBuilder* out, bool isCallable, const RValue* replacement, const RValue* subject, int start,
                         const std::vector<MatchRecord>& records) {
  const char* s = JS_StringText(subject);
  if (s == nullptr) s = "";
  const int len = static_cast<int>(std::strlen(s));
  std::string templateText;
  if (!isCallable) {
    TextBuilder t{nullptr, 0, 0};
    BuilderAppendValue(&t, replacement);
    templateText = t.buffer != nullptr ? t.buffer : "";
    BuilderFree(&t);
  }
  int pos = start;
  for (const MatchRecord& record : records) {
    if (record.pieces.empty()) continue;
    const MatchPiece& whole = record.pieces[0];
    BuilderAppendBytes(out, s + pos, whole.start - pos);
    if (isCallable) {
      std::vector<RValue> args(record.pieces.size() + 2);
      for (size_t i = 0; i < record.pieces.size(); ++i) MakeString(&args[i], record.pieces[i].text.c_str());
      MakeReal(&args[record.pieces.size()], whole.start);
      args[record.pieces.size() + 1] = *subject;
      RValue r;
      MakeReal(&r, 0);
      Method_Call(JsRuntime().global, &r, static_cast<CScriptRef*>(replacement->obj), static_cast<int>(args.size()),
                  args.data());
      for (size_t i = 0; i < record.pieces.size(); ++i) FreeValue(&args[i]);
      BuilderAppendValue(out, &r);
      FreeValue(&r);
    } else {
      const int count = static_cast<int>(record.pieces.size());
      for (size_t i = 0; i < templateText.size(); ++i) {
        const char c = templateText[i];
        if (c != '$') {
          BuilderAppendBytes(out, &c, 1);
          continue;
        }
        if (i + 1 >= templateText.size()) {
          BuilderAppendText(out, "$");
          break;
        }
        const char next = templateText[i + 1];
        if (next == '$') {
          BuilderAppendText(out, "$");
        } else if (next == '&') {
          BuilderAppendText(out, whole.text.c_str());
        } else if (next == '\'') {
          BuilderAppendBytes(out, s + whole.end, len - whole.end);
        } else if (next == '`') {
          BuilderAppendBytes(out, s + start, whole.start - start);
        } else if (next >= '0' && next <= '9') {
          int n = next - '0';
          if (count >= 10 && i + 2 < templateText.size() && templateText[i + 2] >= '0' && templateText[i + 2] <= '9') {
            n = n * 10 + (templateText[i + 2] - '0');
            ++i;
          }
          if (n < count) BuilderAppendText(out, record.pieces[static_cast<size_t>(n)].text.c_str());
        } else {
          BuilderAppendBytes(out, templateText.data() + i, 2);
        }
        ++i;
      }
    }
    pos = whole.end;
  }
  BuilderAppendBytes(out, s + pos, len - pos);
}

}  // namespace kv
