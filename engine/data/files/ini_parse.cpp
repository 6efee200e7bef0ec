// The ini text parser (see ini_file.h for the format).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/files/ini_file.h"

namespace kv {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsCommentStart(char c) { return c == '#' || c == ';'; }
bool IsSpaceOrComment(char c) { return IsBlank(c) || IsCommentStart(c); }

class IniParser {
 public:
  IniParser(std::string_view text, std::vector<IniSection>& sections) : text_(text), sections_(sections) {}

  void Run() {
    if (text_.size() >= 3 && static_cast<unsigned char>(text_[0]) == 0xEF &&
        static_cast<unsigned char>(text_[1]) == 0xBB && static_cast<unsigned char>(text_[2]) == 0xBF) {
      pos_ = 3;
    }
    if (!ParseSection()) return;
    while (pos_ < text_.size()) {
      switch (ParseKey()) {
        case KeyResult::kKey:
        case KeyResult::kDropped:
          break;
        case KeyResult::kEnd:
          return;
        case KeyResult::kNone:
          if (pos_ >= text_.size() || text_[pos_] != '[') return;
          if (!ParseSection()) return;
          break;
      }
    }
  }

 private:
  enum class KeyResult { kKey, kDropped, kNone, kEnd };

  bool AtEnd() const { return pos_ >= text_.size(); }

  // Counts a line end at the cursor: LF, or a CR that no LF follows.
  void StepOver() {
    const char c = text_[pos_++];
    if (c == '\n' || (c == '\r' && (AtEnd() || text_[pos_] != '\n'))) ++line_;
  }

  void SkipSpace() {
    while (!AtEnd() && IsSpaceOrComment(text_[pos_])) {
      if (IsCommentStart(text_[pos_])) {
        while (!AtEnd() && text_[pos_] != '\n') ++pos_;
        if (!AtEnd()) StepOver();
      } else {
        StepOver();
      }
    }
  }

  // A new section from the next "[...]"; false when there is no '[' or its
  // ']' is missing (the parse ends).
  bool ParseSection() {
    SkipSpace();
    const size_t open = text_.find('[', pos_);
    if (open == std::string_view::npos) {
      pos_ = text_.size();
      return false;
    }
    const size_t close = text_.find(']', open + 1);
    if (close == std::string_view::npos) {
      pos_ = text_.size();
      return false;
    }
    sections_.push_back(IniSection{std::string(text_.substr(open + 1, close - open - 1)), {}});
    pos_ = close + 1;
    return true;
  }

  KeyResult ParseKey() {
    SkipSpace();
    if (AtEnd() || text_[pos_] == '[') return KeyResult::kNone;
    const size_t equals = text_.find('=', pos_);
    if (equals == std::string_view::npos) {
      pos_ = text_.size();
      return KeyResult::kEnd;
    }
    size_t nameEnd = equals;
    while (nameEnd > pos_ && IsSpaceOrComment(text_[nameEnd - 1])) --nameEnd;
    std::string name(text_.substr(pos_, nameEnd - pos_));

    const int lineBefore = line_;
    pos_ = equals + 1;
    SkipSpace();
    if (line_ != lineBefore) return KeyResult::kDropped;

    std::string value;
    if (!AtEnd() && (text_[pos_] == '"' || text_[pos_] == '\'')) {
      const char quote = text_[pos_++];
      const size_t start = pos_;
      while (!AtEnd() && text_[pos_] != quote && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
      value.assign(text_.substr(start, pos_ - start));
      while (!AtEnd() && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;  // rest of the line
    } else {
      const size_t start = pos_;
      while (!AtEnd() && text_[pos_] != '\r' && text_[pos_] != '\n' && !IsCommentStart(text_[pos_])) ++pos_;
      size_t end = pos_;
      while (end > start && (text_[end - 1] == ' ' || text_[end - 1] == '\t')) --end;
      value.assign(text_.substr(start, end - start));
    }
    sections_.back().keys.push_back(IniKey{std::move(name), std::move(value)});
    return KeyResult::kKey;
  }

  std::string_view text_;
  std::vector<IniSection>& sections_;
  size_t pos_ = 0;
  int line_ = 0;
};

}  // namespace

void Ini_ParseText(std::string_view text, std::vector<IniSection>& sections) { IniParser(text, sections).Run(); }

}  // namespace kv
