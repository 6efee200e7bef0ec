// The runner's own small dialog windows: a message (a text and OK), a
// question (a text, Yes and No), a text form (a prompt, one line of text, OK
// and Cancel), a login form (a user name and a hidden password) and a file
// picker (the folders and the files of a folder that match a filter,
// a file name, OK and Cancel). Each is an SDL window of its own, drawn with
// SDL's software renderer and the font the engine hands over
// (Forms_SetFontSource); the edit fields take typing, Backspace, Delete, the
// arrow keys, Home, End, Ctrl+V (paste) and Ctrl+C (copy, not for hidden
// fields). Enter confirms, Escape and the window's close button cancel, Tab
// moves between the fields and buttons.
//
// A form is modal (Form_Run...: the call returns when the user closed it;
// the keyboard is the form's meanwhile, mouse input meant for other windows
// is dropped and their window events wait for the next pump) or modeless (Form_Open...: the call returns at
// once; the message pump hands the form its events through
// Forms_DispatchEvent and the answer arrives through a callback).
//
// Forms are shown only on a real display; with SDL's offscreen or dummy
// video drivers Forms_Available is false and every call answers "not
// shown". Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

union SDL_Event;

namespace kv::dialogs {

struct GlyphRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// A glyph sheet: 0xAARRGGBB pixels (white art on transparent) and the
// rectangle of each character from `first` on; other characters show '?'.
struct FormFont {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  int first = 32;
  std::vector<GlyphRect> glyphs;
};

// Where the forms take their font from; asked once, when the first form
// opens. Without a source the forms work but show no text.
void Forms_SetFontSource(FormFont (*source)());

// True when a form can be shown: the video subsystem starts on a display
// that a user can see.
bool Forms_Available();

// A message, or a question when `question` is set. A question's Escape and
// close button answer "no"; a message's count as OK.
struct MessageFormRequest {
  std::string caption;
  std::string message;  // wrapped; CR, LF and CR LF break lines
  bool question = false;
};

struct TextFormRequest {
  std::string caption;
  std::string prompt;  // wrapped; CR, LF and CR LF break lines
  std::string text;    // what the field starts with
};

struct LoginFormRequest {
  std::string caption = "Login";
  std::string userName;
  std::string password;
};

struct FileFormRequest {
  std::string caption;
  std::string filter;       // "Name|*.a;*.b|Other|*.c"
  std::string folder;       // the folder it opens in; empty: the current one
  std::string fileName;     // what the name field starts with
  bool save = false;        // save: the folder must exist, replacing asks twice
  std::string defaultExtension;  // save: added to a name without one
};

// The "Code Error" form: the error text in a read-only box that scrolls,
// and the buttons Abort, Ignore (when `canIgnore`), Copy (the text to the
// clipboard) and Clear (forgets the text). Enter presses the focused button
// (Abort at first); Escape and the close button ignore when that is
// allowed, else abort.
struct ErrorFormRequest {
  std::string caption = "Code Error";
  std::string text;  // CR LF, CR or LF break lines
  bool canIgnore = true;
};

// `confirmed` is OK or Yes (for the error form: Abort); `text` is the typed text, the user name or the
// chosen file's full path.
struct FormAnswer {
  bool confirmed = false;
  std::string text;
  std::string password;
};

// Modal forms; nothing when the form cannot be shown.
std::optional<FormAnswer> Form_RunMessage(const MessageFormRequest& request);
std::optional<FormAnswer> Form_RunText(const TextFormRequest& request);
std::optional<FormAnswer> Form_RunLogin(const LoginFormRequest& request);
std::optional<FormAnswer> Form_RunFile(const FileFormRequest& request);
std::optional<FormAnswer> Form_RunError(const ErrorFormRequest& request);

// Modeless forms; false when the form cannot be shown. `done` runs once,
// from Forms_DispatchEvent, when the user closes the form.
using FormDone = std::function<void(const FormAnswer&)>;
bool Form_OpenMessage(const MessageFormRequest& request, FormDone done);
bool Form_OpenText(const TextFormRequest& request, FormDone done);
bool Form_OpenLogin(const LoginFormRequest& request, FormDone done);

// Gives an event to the open modeless forms: true when it was one of
// theirs (the caller then passes it on to nobody else).
bool Forms_DispatchEvent(const SDL_Event& event);
int Forms_OpenCount();
// Closes every modeless form without an answer (the main window goes).
void Forms_CloseAll();

// The window title of the open modeless form, or "" (diagnostics, tests).
std::string Forms_OpenCaption();

}  // namespace kv::dialogs
