#include "platform/dialog/form_window.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/os/message_box.h"

namespace kv::dialogs {

namespace {

FormFont (*g_fontSource)() = nullptr;

const FormFont& Font() {
  static FormFont font;
  static bool asked = false;
  if (!asked && g_fontSource != nullptr) {
    font = g_fontSource();
    asked = true;
  }
  return font;
}

constexpr SDL_Color kBlack{0, 0, 0, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kFace{240, 240, 240, 255};
constexpr SDL_Color kButtonFace{225, 225, 225, 255};
constexpr SDL_Color kBorder{128, 128, 128, 255};
constexpr SDL_Color kAccent{48, 112, 192, 255};
constexpr SDL_Color kGreyRow{200, 200, 200, 255};
constexpr int kFallbackAdvance = 7;

void SetColour(SDL_Renderer* r, SDL_Color c) { SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a); }

void Frame(SDL_Renderer* r, const SDL_Rect& rect, SDL_Color fill, SDL_Color border, int thickness) {
  SetColour(r, fill);
  SDL_RenderFillRect(r, &rect);
  SetColour(r, border);
  for (int i = 0; i < thickness; ++i) {
    const SDL_Rect edge{rect.x + i, rect.y + i, rect.w - 2 * i, rect.h - 2 * i};
    SDL_RenderDrawRect(r, &edge);
  }
}

const GlyphRect* GlyphOf(uint32_t code) {
  const FormFont& f = Font();
  const auto index = [&f](uint32_t c) -> long { return static_cast<long>(c) - f.first; };
  long i = index(code);
  if (i < 0 || i >= static_cast<long>(f.glyphs.size())) i = index('?');
  if (i < 0 || i >= static_cast<long>(f.glyphs.size())) return nullptr;
  return &f.glyphs[static_cast<size_t>(i)];
}

int Advance(uint32_t code) {
  const GlyphRect* g = GlyphOf(code);
  return g != nullptr ? g->width : kFallbackAdvance;
}

bool Contains(const SDL_Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

bool Focusable(const Widget& w) { return w.kind != Widget::Label; }

}  // namespace

void Forms_SetFontSource(FormFont (*source)()) { g_fontSource = source; }

namespace {

// With the video subsystem running: a display a user can see.
bool VisibleDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0 &&
         SDL_GetNumVideoDisplays() > 0;
}

}  // namespace

bool Forms_Available() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const bool usable = VisibleDisplay();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return usable;
}

Uint32 EventWindowId(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT: return e.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return e.key.windowID;
    case SDL_TEXTINPUT: return e.text.windowID;
    case SDL_TEXTEDITING: return e.edit.windowID;
    case SDL_MOUSEMOTION: return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID;
    case SDL_MOUSEWHEEL: return e.wheel.windowID;
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
    case SDL_DROPBEGIN:
    case SDL_DROPCOMPLETE: return e.drop.windowID;
    default: return 0;
  }
}

Form::~Form() {
  if (glyphs_ != nullptr) SDL_DestroyTexture(glyphs_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Form::Create(const std::string& caption, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  videoStarted_ = true;
  if (!VisibleDisplay()) return false;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  auto* owner = static_cast<SDL_Window*>(MainWindowForDialogs());
  if (owner != nullptr) {
    int ox = 0, oy = 0, ow = 0, oh = 0;
    SDL_GetWindowPosition(owner, &ox, &oy);
    SDL_GetWindowSize(owner, &ow, &oh);
    x = ox + (ow - width) / 2;
    y = oy + (oh - height) / 2;
  }
  window_ = SDL_CreateWindow(caption.c_str(), x, y, width, height, SDL_WINDOW_ALWAYS_ON_TOP);
  if (window_ == nullptr) return false;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) return false;
  windowId_ = SDL_GetWindowID(window_);
  if (owner != nullptr) SDL_SetWindowModalFor(window_, owner);
  const FormFont& font = Font();
  if (!font.pixels.empty() && font.width > 0 && font.height > 0) {
    glyphs_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, font.width,
                                font.height);
    if (glyphs_ != nullptr) {
      SDL_UpdateTexture(glyphs_, nullptr, font.pixels.data(), font.width * 4);
      SDL_SetTextureBlendMode(glyphs_, SDL_BLENDMODE_BLEND);
    }
  }
  for (size_t i = 0; i < widgets_.size(); ++i) {
    if (Focusable(widgets_[i])) {
      focus_ = static_cast<int>(i);
      break;
    }
  }
  SDL_StartTextInput();
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  Render();
  return true;
}

std::string Form::Caption() const { return window_ != nullptr ? SDL_GetWindowTitle(window_) : ""; }

Widget& Form::Add(Widget w) {
  widgets_.push_back(std::move(w));
  return widgets_.back();
}

Widget* Form::Find(int id) {
  for (Widget& w : widgets_) {
    if (w.kind != Widget::Label && w.id == id) return &w;
  }
  return nullptr;
}

void Form::Confirm(FormAnswer answer) {
  answer.confirmed = true;
  answer_ = std::move(answer);
  outcome_ = FormOutcome::Confirmed;
}

void Form::Cancel() {
  answer_ = FormAnswer{};
  outcome_ = FormOutcome::Cancelled;
}

void Form::Focus(int widgetIndex) {
  if (widgetIndex >= 0 && widgetIndex < static_cast<int>(widgets_.size()) && Focusable(widgets_[widgetIndex])) {
    focus_ = widgetIndex;
    dirty_ = true;
  }
}

int Form::TextWidth(const std::string& text) const {
  int width = 0;
  for (size_t at = 0; at < text.size();) width += Advance(Utf8Next(text, &at));
  return width;
}

std::vector<std::string> Form::Wrap(const std::string& text, int width) const {
  std::vector<std::string> lines;
  std::string paragraph;
  auto flush = [&](const std::string& p) {
    std::string line;
    size_t at = 0;
    while (at <= p.size()) {
      size_t space = p.find(' ', at);
      if (space == std::string::npos) space = p.size();
      const std::string word = p.substr(at, space - at);
      const std::string joined = line.empty() ? word : line + " " + word;
      if (TextWidth(joined) <= width || line.empty()) {
        line = joined;
      } else {
        lines.push_back(line);
        line = word;
      }
      // A word wider than the line is cut between characters.
      while (TextWidth(line) > width && line.size() > 1) {
        size_t cut = 0, next = 0;
        while (next < line.size()) {
          size_t probe = next;
          Utf8Next(line, &probe);
          if (TextWidth(line.substr(0, probe)) > width && cut > 0) break;
          cut = next = probe;
        }
        lines.push_back(line.substr(0, cut));
        line = line.substr(cut);
      }
      at = space + 1;
    }
    lines.push_back(line);
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c) ++i;
      flush(paragraph);
      paragraph.clear();
    } else {
      paragraph += c;
    }
  }
  flush(paragraph);
  return lines;
}

void Form::SelectRow(Widget& list, int row) {
  if (list.items.empty()) {
    list.selected = -1;
    list.top = 0;
    return;
  }
  list.selected = std::clamp(row, 0, static_cast<int>(list.items.size()) - 1);
  const int rows = std::max(1, ListRows(list));
  if (list.selected < list.top) list.top = list.selected;
  if (list.selected >= list.top + rows) list.top = list.selected - rows + 1;
  dirty_ = true;
}

// --- events ---------------------------------------------------------------------

void Form::Handle(const SDL_Event& e) {
  if (outcome_ != FormOutcome::Open) return;
  switch (e.type) {
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) OnDismiss();
      dirty_ = true;
      break;
    case SDL_TEXTINPUT:
      if (focus_ >= 0 && widgets_[focus_].kind == Widget::Edit) {
        widgets_[focus_].edit.Insert(e.text.text);
        dirty_ = true;
      }
      break;
    case SDL_KEYDOWN:
      Key(e.key);
      break;
    case SDL_MOUSEBUTTONDOWN:
      MouseDown(e.button);
      break;
    case SDL_MOUSEBUTTONUP:
      MouseUp(e.button);
      break;
    case SDL_MOUSEWHEEL:
      for (Widget& w : widgets_) {
        if (w.kind != Widget::List) continue;
        const int maxTop = std::max(0, static_cast<int>(w.items.size()) - ListRows(w));
        w.top = std::clamp(w.top - e.wheel.y * 3, 0, maxTop);
        dirty_ = true;
      }
      break;
    default:
      break;
  }
}

void Form::Key(const SDL_KeyboardEvent& k) {
  const SDL_Keycode key = k.keysym.sym;
  if (key == SDLK_ESCAPE) {
    OnDismiss();
    return;
  }
  if (key == SDLK_TAB) {
    CycleFocus((k.keysym.mod & KMOD_SHIFT) != 0 ? -1 : 1);
    return;
  }
  Widget* focused = focus_ >= 0 ? &widgets_[focus_] : nullptr;
  if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
    if (focused != nullptr && focused->kind == Widget::Button) {
      OnAction(focused->id);
    } else if (focused != nullptr && focused->kind == Widget::List) {
      OnListActivate(*focused);
    } else {
      OnEnter();
    }
    dirty_ = true;
    return;
  }
  if (focused == nullptr) return;
  if (focused->kind == Widget::Button && key == SDLK_SPACE) {
    OnAction(focused->id);
  } else if (focused->kind == Widget::Edit) {
    EditKey(*focused, k);
  } else if (focused->kind == Widget::List) {
    ListKey(*focused, k);
  }
  dirty_ = true;
}

void Form::EditKey(Widget& w, const SDL_KeyboardEvent& k) {
  const bool control = (k.keysym.mod & KMOD_CTRL) != 0;
  switch (k.keysym.sym) {
    case SDLK_BACKSPACE: w.edit.Backspace(); break;
    case SDLK_DELETE: w.edit.Delete(); break;
    case SDLK_LEFT: w.edit.Left(); break;
    case SDLK_RIGHT: w.edit.Right(); break;
    case SDLK_HOME: w.edit.Home(); break;
    case SDLK_END: w.edit.End(); break;
    case SDLK_v:
      if (control && SDL_HasClipboardText()) {
        char* text = SDL_GetClipboardText();
        if (text != nullptr) {
          w.edit.Insert(text);
          SDL_free(text);
        }
      }
      break;
    case SDLK_c:
      if (control && !w.hidden) SDL_SetClipboardText(w.edit.text().c_str());
      break;
    default: break;
  }
}

void Form::ListKey(Widget& w, const SDL_KeyboardEvent& k) {
  const int rows = std::max(1, ListRows(w));
  int row = w.selected;
  switch (k.keysym.sym) {
    case SDLK_UP: row = row - 1; break;
    case SDLK_DOWN: row = row + 1; break;
    case SDLK_PAGEUP: row = row - rows; break;
    case SDLK_PAGEDOWN: row = row + rows; break;
    case SDLK_HOME: row = 0; break;
    case SDLK_END: row = static_cast<int>(w.items.size()) - 1; break;
    default: return;
  }
  SelectRow(w, row);
  OnListSelect(w);
}

void Form::CycleFocus(int step) {
  const int n = static_cast<int>(widgets_.size());
  for (int i = 1; i <= n; ++i) {
    const int at = ((focus_ + step * i) % n + n) % n;
    if (Focusable(widgets_[at])) {
      Focus(at);
      return;
    }
  }
}

int Form::HitTest(int x, int y) const {
  for (size_t i = 0; i < widgets_.size(); ++i) {
    if (Focusable(widgets_[i]) && Contains(widgets_[i].rect, x, y)) return static_cast<int>(i);
  }
  return -1;
}

size_t Form::EditOffsetAt(const Widget& w, int x) const {
  const std::string shown = Shown(w);
  int pixel = w.rect.x + 4 - w.scrollPixels;
  size_t at = 0, shownAt = 0;
  while (shownAt < shown.size()) {
    size_t next = shownAt;
    const int advance = Advance(Utf8Next(shown, &next));
    if (x < pixel + advance / 2) break;
    pixel += advance;
    shownAt = next;
    Utf8Next(w.edit.text(), &at);  // one character of the text per character shown
  }
  return at;
}

void Form::MouseDown(const SDL_MouseButtonEvent& b) {
  if (b.button != SDL_BUTTON_LEFT) return;
  const int hit = HitTest(b.x, b.y);
  if (hit < 0) return;
  Focus(hit);
  Widget& w = widgets_[hit];
  if (w.kind == Widget::Button) {
    pressed_ = hit;
  } else if (w.kind == Widget::Edit) {
    w.edit.MoveTo(EditOffsetAt(w, b.x));
  } else if (w.kind == Widget::List) {
    const int row = w.top + (b.y - w.rect.y - 2) / (kLineHeight + 2);
    if (row >= 0 && row < static_cast<int>(w.items.size())) {
      SelectRow(w, row);
      OnListSelect(w);
      if (b.clicks >= 2) OnListActivate(w);
    }
  }
  dirty_ = true;
}

void Form::MouseUp(const SDL_MouseButtonEvent& b) {
  if (b.button != SDL_BUTTON_LEFT) return;
  const int pressed = pressed_;
  pressed_ = -1;
  if (pressed >= 0 && HitTest(b.x, b.y) == pressed) OnAction(widgets_[pressed].id);
  dirty_ = true;
}

// --- drawing ----------------------------------------------------------------------

std::string Form::Shown(const Widget& w) const {
  if (!w.hidden) return w.edit.text();
  std::string stars;
  for (size_t at = 0; at < w.edit.text().size();) {
    Utf8Next(w.edit.text(), &at);
    stars += '*';
  }
  return stars;
}

void Form::DrawText(int x, int y, const std::string& text, SDL_Color colour) {
  if (glyphs_ != nullptr) SDL_SetTextureColorMod(glyphs_, colour.r, colour.g, colour.b);
  for (size_t at = 0; at < text.size();) {
    const uint32_t code = Utf8Next(text, &at);
    const GlyphRect* g = GlyphOf(code);
    if (g == nullptr) {
      x += kFallbackAdvance;
      continue;
    }
    if (glyphs_ != nullptr && code != ' ') {
      const SDL_Rect source{g->x, g->y, g->width, g->height};
      const SDL_Rect target{x, y, g->width, g->height};
      SDL_RenderCopy(renderer_, glyphs_, &source, &target);
    }
    x += g->width;
  }
}

void Form::DrawEdit(Widget& w, bool focused) {
  Frame(renderer_, w.rect, kWhite, focused ? kAccent : kBorder, 1);
  const std::string shown = Shown(w);
  // The cursor's pixel, kept inside the field by scrolling.
  size_t shownCursor = 0;
  for (size_t at = 0, s = 0; at < w.edit.cursor() && s < shown.size();) {
    Utf8Next(w.edit.text(), &at);
    Utf8Next(shown, &s);
    shownCursor = s;
  }
  const int inner = w.rect.w - 8;
  const int cursorPixel = TextWidth(shown.substr(0, shownCursor));
  int& scroll = w.scrollPixels;
  if (cursorPixel - scroll > inner) scroll = cursorPixel - inner;
  if (cursorPixel < scroll) scroll = cursorPixel;
  const SDL_Rect clip{w.rect.x + 2, w.rect.y + 2, w.rect.w - 4, w.rect.h - 4};
  SDL_RenderSetClipRect(renderer_, &clip);
  const int textY = w.rect.y + (w.rect.h - kLineHeight) / 2 + 1;
  DrawText(w.rect.x + 4 - scroll, textY, shown, kBlack);
  if (focused) {
    SetColour(renderer_, kBlack);
    const int cx = w.rect.x + 4 - scroll + cursorPixel;
    SDL_RenderDrawLine(renderer_, cx, textY - 1, cx, textY + kLineHeight - 2);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void Form::DrawList(const Widget& w, bool focused) {
  Frame(renderer_, w.rect, kWhite, focused ? kAccent : kBorder, 1);
  const SDL_Rect clip{w.rect.x + 1, w.rect.y + 1, w.rect.w - 2, w.rect.h - 2};
  SDL_RenderSetClipRect(renderer_, &clip);
  const int rows = ListRows(w);
  for (int r = 0; r < rows; ++r) {
    const int index = w.top + r;
    if (index >= static_cast<int>(w.items.size())) break;
    const int y = w.rect.y + 2 + r * (kLineHeight + 2);
    SDL_Color colour = kBlack;
    if (index == w.selected) {
      const SDL_Rect row{w.rect.x + 2, y, w.rect.w - 4, kLineHeight + 2};
      SetColour(renderer_, focused ? kAccent : kGreyRow);
      SDL_RenderFillRect(renderer_, &row);
      if (focused) colour = kWhite;
    }
    DrawText(w.rect.x + 6, y + 1, w.items[static_cast<size_t>(index)], colour);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void Form::DrawWidget(Widget& w, bool focused) {
  switch (w.kind) {
    case Widget::Label:
      for (size_t i = 0; i < w.lines.size(); ++i) {
        const int x = w.centred ? w.rect.x + (w.rect.w - TextWidth(w.lines[i])) / 2 : w.rect.x;
        DrawText(x, w.rect.y + static_cast<int>(i) * kLineHeight, w.lines[i], kBlack);
      }
      break;
    case Widget::Edit:
      DrawEdit(w, focused);
      break;
    case Widget::List:
      DrawList(w, focused);
      break;
    case Widget::Button: {
      const bool isDefault = w.id == kActionOk;
      Frame(renderer_, w.rect, kButtonFace, focused || isDefault ? kAccent : kBorder, focused ? 2 : 1);
      const std::string& caption = w.lines.empty() ? std::string() : w.lines[0];
      DrawText(w.rect.x + (w.rect.w - TextWidth(caption)) / 2, w.rect.y + (w.rect.h - kLineHeight) / 2 + 1,
               caption, kBlack);
      break;
    }
  }
}

void Form::Render() {
  if (renderer_ == nullptr) return;
  SetColour(renderer_, kFace);
  SDL_RenderClear(renderer_);
  for (size_t i = 0; i < widgets_.size(); ++i) DrawWidget(widgets_[i], static_cast<int>(i) == focus_);
  SDL_RenderPresent(renderer_);
  dirty_ = false;
}

void Form::RenderIfNeeded() {
  if (dirty_ && outcome_ == FormOutcome::Open) Render();
}

// --- loops ---------------------------------------------------------------------------

void RunModal(Form& form) {
  std::vector<SDL_Event> waiting;  // window and device events of other windows
  while (form.outcome() == FormOutcome::Open) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, 100) == 0) continue;
    const Uint32 id = EventWindowId(e);
    if (id != 0 && id == form.WindowId()) {
      form.Handle(e);
      form.RenderIfNeeded();
      continue;
    }
    if (Forms_DispatchEvent(e)) continue;
    switch (e.type) {
      case SDL_QUIT:
        form.Cancel();  // the process is asked to end: the form answers cancelled
        waiting.push_back(e);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
      case SDL_TEXTINPUT:
        // The keyboard belongs to the form while it is up, also in the
        // moment before the toolkit has moved its focus to it.
        form.Handle(e);
        form.RenderIfNeeded();
        break;
      case SDL_TEXTEDITING:
      case SDL_MOUSEMOTION:
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEWHEEL:
        break;  // the other windows take no input while the form is up
      default:
        waiting.push_back(e);
        break;
    }
  }
  for (SDL_Event& e : waiting) SDL_PushEvent(&e);
}

}  // namespace kv::dialogs
