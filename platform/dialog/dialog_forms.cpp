// The text, login and file forms, and the open modeless forms.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "platform/dialog/dialog_form.h"
#include "platform/dialog/file_listing.h"
#include "platform/dialog/form_window.h"

namespace kv::dialogs {

namespace {

namespace fs = std::filesystem;

constexpr int kMargin = 12;
constexpr int kFieldHeight = 22;
constexpr int kButtonWidth = 80, kButtonHeight = 24;

Widget LabelAt(int x, int y, int width, std::vector<std::string> lines) {
  Widget w;
  w.kind = Widget::Label;
  w.rect = {x, y, width, std::max(1, static_cast<int>(lines.size())) * kLineHeight};
  w.lines = std::move(lines);
  return w;
}

Widget EditAt(int id, SDL_Rect rect, const std::string& text, bool hidden = false) {
  Widget w;
  w.kind = Widget::Edit;
  w.id = id;
  w.rect = rect;
  w.edit.SetText(text);
  w.hidden = hidden;
  return w;
}

Widget ButtonAt(int id, SDL_Rect rect, const std::string& caption) {
  Widget w;
  w.kind = Widget::Button;
  w.id = id;
  w.rect = rect;
  w.lines = {caption};
  return w;
}

// OK and Cancel at the bottom right of a form `width` wide, at `y`.
void AddOkCancel(std::vector<Widget>& widgets, int width, int y) {
  widgets.push_back(ButtonAt(kActionOk, {width - kMargin - 2 * kButtonWidth - 8, y, kButtonWidth, kButtonHeight}, "OK"));
  widgets.push_back(ButtonAt(kActionCancel, {width - kMargin - kButtonWidth, y, kButtonWidth, kButtonHeight}, "Cancel"));
}

// --- message and question -------------------------------------------------------------

class MessageForm : public Form {
 public:
  static constexpr int kWidth = 420;

  explicit MessageForm(const MessageFormRequest& r) : caption_(r.caption) {
    int y = kMargin + 4;
    Widget text = LabelAt(kMargin, y, kWidth - 2 * kMargin, Wrap(r.message, kWidth - 2 * kMargin));
    text.centred = r.question;
    y += text.rect.h + 16;
    widgets_.push_back(std::move(text));
    if (r.question) {
      // Yes is the default button: it answers like OK.
      widgets_.push_back(ButtonAt(kActionOk, {kWidth / 4 - kButtonWidth / 2, y, kButtonWidth, kButtonHeight}, "Yes"));
      widgets_.push_back(
          ButtonAt(kActionCancel, {3 * kWidth / 4 - kButtonWidth / 2, y, kButtonWidth, kButtonHeight}, "No"));
    } else {
      widgets_.push_back(ButtonAt(kActionOk, {kWidth - kMargin - kButtonWidth, y, kButtonWidth, kButtonHeight}, "OK"));
    }
    height_ = y + kButtonHeight + kMargin;
  }
  bool Show() { return Create(caption_, kWidth, height_); }

 protected:
  void OnAction(int id) override {
    if (id == kActionOk) Confirm(FormAnswer{});
    if (id == kActionCancel) Cancel();
  }

 private:
  std::string caption_;
  int height_ = 0;
};

// --- text ---------------------------------------------------------------------------

class TextForm : public Form {
 public:
  static constexpr int kWidth = 420;
  static constexpr int kField = 10;

  explicit TextForm(const TextFormRequest& r) : caption_(r.caption) {
    int y = kMargin;
    Widget prompt = LabelAt(kMargin, y, kWidth - 2 * kMargin, Wrap(r.prompt, kWidth - 2 * kMargin));
    y += prompt.rect.h + 8;
    widgets_.push_back(std::move(prompt));
    widgets_.push_back(EditAt(kField, {kMargin, y, kWidth - 2 * kMargin, kFieldHeight}, r.text));
    y += kFieldHeight + 14;
    AddOkCancel(widgets_, kWidth, y);
    height_ = y + kButtonHeight + kMargin;
  }
  bool Show() { return Create(caption_, kWidth, height_); }

 protected:
  void OnAction(int id) override {
    if (id == kActionOk) {
      FormAnswer a;
      a.text = Find(kField)->edit.text();
      Confirm(std::move(a));
    } else if (id == kActionCancel) {
      Cancel();
    }
  }

 private:
  std::string caption_;
  int height_ = 0;
};

// --- login --------------------------------------------------------------------------

class LoginForm : public Form {
 public:
  static constexpr int kWidth = 360;
  static constexpr int kUser = 10, kPassword = 11;

  explicit LoginForm(const LoginFormRequest& r) : caption_(r.caption) {
    const int fieldX = 96, fieldWidth = kWidth - fieldX - kMargin;
    widgets_.push_back(LabelAt(kMargin, 16, fieldX - kMargin, {"Username"}));
    widgets_.push_back(EditAt(kUser, {fieldX, 12, fieldWidth, kFieldHeight}, r.userName));
    widgets_.push_back(LabelAt(kMargin, 46, fieldX - kMargin, {"Password"}));
    widgets_.push_back(EditAt(kPassword, {fieldX, 42, fieldWidth, kFieldHeight}, r.password, true));
    AddOkCancel(widgets_, kWidth, 80);
  }
  bool Show() { return Create(caption_, kWidth, 80 + kButtonHeight + kMargin); }

 protected:
  void OnAction(int id) override {
    if (id == kActionOk) {
      FormAnswer a;
      a.text = Find(kUser)->edit.text();
      a.password = Find(kPassword)->edit.text();
      Confirm(std::move(a));
    } else if (id == kActionCancel) {
      Cancel();
    }
  }

 private:
  std::string caption_;
};

// --- file ---------------------------------------------------------------------------

class FileForm : public Form {
 public:
  static constexpr int kWidth = 560;
  static constexpr int kName = 10, kList = 11, kFilter = 12;
  static constexpr int kListRows = 14;

  explicit FileForm(const FileFormRequest& r)
      : caption_(r.caption.empty() ? (r.save ? "Save As" : "Open") : r.caption),
        filters_(FileListing_FilterPairs(r.filter)),
        save_(r.save),
        defaultExtension_(r.defaultExtension) {
    std::error_code ec;
    fs::path start = r.folder.empty() ? fs::current_path(ec) : fs::path(r.folder);
    std::string name = r.fileName;
    const fs::path named(r.fileName);
    if (named.has_parent_path() && fs::is_directory(named.parent_path(), ec)) {
      start = named.parent_path();
      name = named.filename().string();
    }
    if (!fs::is_directory(start, ec)) start = fs::current_path(ec);
    folder_ = fs::absolute(start, ec).lexically_normal().string();

    const int fieldX = 110, fieldWidth = kWidth - fieldX - kMargin;
    lookIn_ = static_cast<int>(widgets_.size());
    widgets_.push_back(LabelAt(kMargin, kMargin, kWidth - 2 * kMargin, {""}));
    const int listY = kMargin + kLineHeight + 8;
    const int listHeight = kListRows * (kLineHeight + 2) + 4;
    const int nameY = listY + listHeight + 10;
    // The name field comes first in the focus order: typing goes there.
    widgets_.push_back(EditAt(kName, {fieldX, nameY, fieldWidth, kFieldHeight}, name));
    Widget list;
    list.kind = Widget::List;
    list.id = kList;
    list.rect = {kMargin, listY, kWidth - 2 * kMargin, listHeight};
    widgets_.push_back(std::move(list));
    widgets_.push_back(LabelAt(kMargin, nameY + 4, fieldX - kMargin, {"File name:"}));
    const int filterY = nameY + kFieldHeight + 8;
    widgets_.push_back(LabelAt(kMargin, filterY + 4, fieldX - kMargin, {"Files of type:"}));
    widgets_.push_back(ButtonAt(kFilter, {fieldX, filterY, fieldWidth, kFieldHeight}, filters_[0].first));
    const int statusY = filterY + kFieldHeight + 10;
    status_ = static_cast<int>(widgets_.size());
    widgets_.push_back(LabelAt(kMargin, statusY, kWidth - 2 * kMargin, {""}));
    const int buttonsY = statusY + kLineHeight + 10;
    AddOkCancel(widgets_, kWidth, buttonsY);
    height_ = buttonsY + kButtonHeight + kMargin;
    Refresh();
  }
  bool Show() { return Create(caption_, kWidth, height_); }

 protected:
  void OnAction(int id) override {
    switch (id) {
      case kActionOk: Accept(Find(kName)->edit.text()); break;
      case kActionCancel: Cancel(); break;
      case kFilter:
        filter_ = (filter_ + 1) % filters_.size();
        Find(kFilter)->lines = {filters_[filter_].first};
        pattern_.clear();
        Refresh();
        break;
      default: break;
    }
  }
  void OnEnter() override { Accept(Find(kName)->edit.text()); }
  void OnListSelect(Widget& list) override {
    const ListedEntry* e = Selected(list);
    if (e != nullptr && !e->folder) Find(kName)->edit.SetText(e->name);
  }
  void OnListActivate(Widget& list) override {
    const ListedEntry* e = Selected(list);
    if (e == nullptr) return;
    if (e->folder) {
      Navigate(fs::path(folder_) / e->name);
    } else {
      Accept(e->name);
    }
  }

 private:
  const ListedEntry* Selected(const Widget& list) const {
    if (list.selected < 0 || list.selected >= static_cast<int>(entries_.size())) return nullptr;
    return &entries_[static_cast<size_t>(list.selected)];
  }

  void Status(const std::string& text) {
    widgets_[static_cast<size_t>(status_)].lines = {text};
    MarkDirty();
  }

  void Navigate(const fs::path& folder) {
    std::error_code ec;
    const fs::path next = fs::weakly_canonical(folder, ec);
    if (ec || !fs::is_directory(next, ec)) return;
    folder_ = next.string();
    pendingReplace_.clear();
    Refresh();
  }

  void Refresh() {
    entries_ = FileListing_Read(folder_, pattern_.empty() ? filters_[filter_].second : pattern_);
    Widget& list = *Find(kList);
    list.items.clear();
    for (const ListedEntry& e : entries_) list.items.push_back(e.folder ? e.name + "/" : e.name);
    list.selected = -1;
    list.top = 0;
    // The folder's path, its start cut off when it does not fit.
    Widget& label = widgets_[static_cast<size_t>(lookIn_)];
    std::string shown = "Look in: " + folder_;
    std::string tail = folder_;
    while (TextWidth(shown) > label.rect.w && tail.size() > 1) {
      tail.erase(0, 1);
      shown = "Look in: ..." + tail;
    }
    label.lines = {shown};
    Status("");
  }

  void Accept(const std::string& name) {
    if (name.empty()) {
      const Widget& list = *Find(kList);
      const ListedEntry* e = Selected(list);
      if (e != nullptr && e->folder) Navigate(fs::path(folder_) / e->name);
      return;
    }
    if (name.find_first_of("*?") != std::string::npos) {  // a pattern typed as the name filters the list
      pattern_ = name;
      Find(kName)->edit.SetText("");
      Refresh();
      return;
    }
    fs::path path(name);
    if (!path.is_absolute()) path = fs::path(folder_) / path;
    path = path.lexically_normal();
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
      Navigate(path);
      Find(kName)->edit.SetText("");
      return;
    }
    if (!save_) {
      if (!fs::exists(path, ec)) {
        Status("The file " + path.filename().string() + " does not exist.");
        return;
      }
    } else {
      if (!path.has_extension() && !defaultExtension_.empty()) path += "." + defaultExtension_;
      if (!fs::is_directory(path.parent_path(), ec)) {
        Status("The folder " + path.parent_path().string() + " does not exist.");
        return;
      }
      if (fs::exists(path, ec) && pendingReplace_ != path.string()) {
        pendingReplace_ = path.string();
        Status(path.filename().string() + " already exists. Press OK again to replace it.");
        return;
      }
    }
    FormAnswer a;
    a.text = path.string();
    Confirm(std::move(a));
  }

  std::string caption_;
  std::vector<std::pair<std::string, std::string>> filters_;
  size_t filter_ = 0;
  std::string pattern_;  // a pattern typed into the name field, over the filter's
  bool save_ = false;
  std::string defaultExtension_;
  std::string folder_;
  std::vector<ListedEntry> entries_;
  std::string pendingReplace_;
  int lookIn_ = 0, status_ = 0;
  int height_ = 0;
};

// --- code error ---------------------------------------------------------------------

class ErrorForm : public Form {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kAbort = 20, kIgnore = 21, kCopy = 22, kClear = 23, kText = 24;
  static constexpr int kRows = 22;

  explicit ErrorForm(const ErrorFormRequest& r) : caption_(r.caption), text_(r.text), canIgnore_(r.canIgnore) {
    const int listHeight = kRows * (kLineHeight + 2) + 4;
    const int buttonsY = kMargin + listHeight + 10;
    // The buttons come first in the focus order: Abort has it at the start.
    int x = kMargin;
    for (const auto& [id, caption] : {std::pair{kAbort, "Abort"}, {kIgnore, "Ignore"}, {kCopy, "Copy"},
                                      {kClear, "Clear"}}) {
      if (id == kIgnore && !canIgnore_) continue;
      widgets_.push_back(ButtonAt(id, {x, buttonsY, kButtonWidth, kButtonHeight}, caption));
      x += kButtonWidth + 8;
    }
    Widget box;
    box.kind = Widget::List;
    box.id = kText;
    box.rect = {kMargin, kMargin, kWidth - 2 * kMargin, listHeight};
    box.items = Wrap(text_, box.rect.w - 12);
    widgets_.push_back(std::move(box));
    height_ = buttonsY + kButtonHeight + kMargin;
  }
  bool Show() { return Create(caption_, kWidth, height_); }

 protected:
  void OnAction(int id) override {
    switch (id) {
      case kAbort: Confirm(FormAnswer{}); break;
      case kIgnore: Cancel(); break;
      case kCopy: SDL_SetClipboardText(text_.c_str()); break;
      case kClear: {
        text_.clear();
        Widget& box = *Find(kText);
        box.items = {" "};
        box.selected = -1;
        box.top = 0;
        MarkDirty();
        break;
      }
      default: break;
    }
  }
  void OnEnter() override { OnAction(kAbort); }
  void OnDismiss() override { OnAction(canIgnore_ ? kIgnore : kAbort); }

 private:
  std::string caption_;
  std::string text_;
  bool canIgnore_ = true;
  int height_ = 0;
};

// --- running ------------------------------------------------------------------------

template <class F, class R>
std::optional<FormAnswer> RunForm(const R& request) {
  F form(request);
  if (!form.Show()) return std::nullopt;
  RunModal(form);
  if (form.outcome() != FormOutcome::Confirmed) return FormAnswer{};
  return form.answer();
}

struct OpenForm {
  std::unique_ptr<Form> form;
  FormDone done;
};

std::vector<OpenForm>& OpenForms() {
  static std::vector<OpenForm> forms;
  return forms;
}

template <class F, class R>
bool OpenModeless(const R& request, FormDone done) {
  auto form = std::make_unique<F>(request);
  if (!form->Show()) return false;
  OpenForms().push_back({std::move(form), std::move(done)});
  return true;
}

}  // namespace

std::optional<FormAnswer> Form_RunMessage(const MessageFormRequest& request) {
  return RunForm<MessageForm>(request);
}
std::optional<FormAnswer> Form_RunText(const TextFormRequest& request) { return RunForm<TextForm>(request); }
std::optional<FormAnswer> Form_RunLogin(const LoginFormRequest& request) { return RunForm<LoginForm>(request); }
std::optional<FormAnswer> Form_RunFile(const FileFormRequest& request) { return RunForm<FileForm>(request); }
std::optional<FormAnswer> Form_RunError(const ErrorFormRequest& request) { return RunForm<ErrorForm>(request); }

bool Form_OpenMessage(const MessageFormRequest& request, FormDone done) {
  return OpenModeless<MessageForm>(request, std::move(done));
}

bool Form_OpenText(const TextFormRequest& request, FormDone done) {
  return OpenModeless<TextForm>(request, std::move(done));
}

bool Form_OpenLogin(const LoginFormRequest& request, FormDone done) {
  return OpenModeless<LoginForm>(request, std::move(done));
}

bool Forms_DispatchEvent(const SDL_Event& event) {
  const Uint32 id = EventWindowId(event);
  if (id == 0) return false;
  std::vector<OpenForm>& forms = OpenForms();
  for (auto it = forms.begin(); it != forms.end(); ++it) {
    if (it->form->WindowId() != id) continue;
    it->form->Handle(event);
    if (it->form->outcome() == FormOutcome::Open) {
      it->form->RenderIfNeeded();
      return true;
    }
    OpenForm closed = std::move(*it);
    forms.erase(it);
    const FormAnswer answer = closed.form->outcome() == FormOutcome::Confirmed ? closed.form->answer() : FormAnswer{};
    closed.form.reset();  // the window goes before the answer is handed on
    if (closed.done) closed.done(answer);
    return true;
  }
  return false;
}

int Forms_OpenCount() { return static_cast<int>(OpenForms().size()); }

void Forms_CloseAll() { OpenForms().clear(); }

std::string Forms_OpenCaption() { return OpenForms().empty() ? std::string() : OpenForms().front().form->Caption(); }

}  // namespace kv::dialogs
