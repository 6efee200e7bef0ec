// The window and widgets the dialog forms are made of (internal to
// platform/dialog): labels, edit fields, buttons and one list, drawn with
// the forms' glyph sheet, with keyboard focus and mouse hits.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/dialog/dialog_form.h"
#include "platform/dialog/text_edit.h"

namespace kv::dialogs {

enum class FormOutcome { Open, Confirmed, Cancelled };

constexpr int kActionOk = 1;
constexpr int kActionCancel = 2;
constexpr int kLineHeight = 15;

struct Widget {
  enum Kind { Label, Edit, Button, List } kind = Label;
  SDL_Rect rect{};
  int id = 0;                      // buttons: the action; edits and lists: their own
  std::vector<std::string> lines;  // label text, button caption (one line)
  TextEdit edit;                   // edits
  bool hidden = false;             // edits: shown as '*'
  bool centred = false;            // labels: each line centred
  int scrollPixels = 0;            // edits: the first pixel shown
  std::vector<std::string> items;  // list rows
  int selected = -1, top = 0;      // list
};

class Form {
 public:
  Form() = default;
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // Makes the window; false when SDL cannot.
  bool Create(const std::string& caption, int width, int height);
  Uint32 WindowId() const { return windowId_; }
  std::string Caption() const;
  FormOutcome outcome() const { return outcome_; }
  const FormAnswer& answer() const { return answer_; }

  // An event of this form's window.
  void Handle(const SDL_Event& e);
  void RenderIfNeeded();
  // Closes the form without an answer.
  void Cancel();

 protected:
  Widget& Add(Widget w);
  Widget* Find(int id);
  void Confirm(FormAnswer answer);
  void Focus(int widgetIndex);
  int FocusedIndex() const { return focus_; }
  void MarkDirty() { dirty_ = true; }
  int TextWidth(const std::string& text) const;
  std::vector<std::string> Wrap(const std::string& text, int width) const;
  int ListRows(const Widget& list) const { return (list.rect.h - 4) / (kLineHeight + 2); }
  void SelectRow(Widget& list, int row);

  // What the form does with its buttons, Enter outside a button, and its list.
  virtual void OnAction(int id) = 0;
  virtual void OnEnter() { OnAction(kActionOk); }
  // Escape and the close button.
  virtual void OnDismiss() { Cancel(); }
  virtual void OnListSelect(Widget&) {}
  virtual void OnListActivate(Widget&) {}

  std::vector<Widget> widgets_;

 private:
  void Render();
  void DrawText(int x, int y, const std::string& text, SDL_Color colour);
  void DrawWidget(Widget& w, bool focused);
  void DrawEdit(Widget& w, bool focused);
  void DrawList(const Widget& w, bool focused);
  void Key(const SDL_KeyboardEvent& k);
  void EditKey(Widget& w, const SDL_KeyboardEvent& k);
  void ListKey(Widget& w, const SDL_KeyboardEvent& k);
  void MouseDown(const SDL_MouseButtonEvent& b);
  void MouseUp(const SDL_MouseButtonEvent& b);
  void CycleFocus(int step);
  int HitTest(int x, int y) const;
  size_t EditOffsetAt(const Widget& w, int x) const;
  std::string Shown(const Widget& w) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* glyphs_ = nullptr;
  bool videoStarted_ = false;
  Uint32 windowId_ = 0;
  FormOutcome outcome_ = FormOutcome::Open;
  FormAnswer answer_;
  int focus_ = -1;
  int pressed_ = -1;  // the button the left mouse button went down on
  bool dirty_ = true;
};

// The window an event belongs to (0 when none).
Uint32 EventWindowId(const SDL_Event& e);
// Runs a made form until it is closed.
void RunModal(Form& form);

}  // namespace kv::dialogs
