// Forms, labels and buttons as native Win32 windows, through the wide calls: a top-level
// window of class "TForm1", STATIC labels and BUTTON push buttons, in the form's font.
#include "shell/window/forms.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/win/wide_text_win.h"
#include "shell/window/common_controls_win.h"
#include "shell/window/input_drain.h"
#include "shell/window/scale.h"

namespace shell {

// The form's window, its font, and its controls as they are placed again when the scale
// changes; its window procedure and its button's subclass.
struct TForm::Native {
  // A control and the description it was made from, placed again when the scale changes.
  struct Placed {
    HWND control;
    ControlDescription description;
    bool fits_caption;  // a label, which grows to show its whole caption
  };
  HWND window = nullptr;
  HFONT font = nullptr;
  TButton* button = nullptr;  // the control that has the focus while the form is active
  int min_width = 0, min_height = 0;  // the outer size at the present scale
  std::vector<Placed> placed;

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  static LRESULT CALLBACK ButtonProcedure(HWND button, UINT message, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR self);
  // Places one control of `form` at its scale.
  static void Place(TForm& form, HWND control, const ControlDescription& d, bool fits_caption);
  // Sizes the window, its font and its controls for `dpi`, and keeps it on its screen.
  static void Layout(TForm& form, unsigned dpi);
};

struct TLabel::Native {
  HWND control;
};

struct TButton::Native {
  HWND control;
  // Runs the click of `button` through its form.
  static void Dispatch(TButton& button);
};

namespace {

constexpr wchar_t kFormClass[] = L"TForm1";
constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kFormExStyle = 0;
constexpr int kIconResource = 1;  // the program's icon in its resources (program.rc.in)
// The face drawn at the design size, and its scalable twin of the same design for any other.
constexpr wchar_t kDesignFace[] = L"MS Sans Serif";
constexpr wchar_t kScalableFace[] = L"Microsoft Sans Serif";

// The frame's thickness around a client area at `dpi`, added to its rectangle.
RECT outer_of(RECT client, unsigned dpi) {
  using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto adjust_for_dpi = reinterpret_cast<AdjustForDpi>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
  if (!adjust_for_dpi || !adjust_for_dpi(&client, kFormStyle, FALSE, kFormExStyle, dpi))
    AdjustWindowRectEx(&client, kFormStyle, FALSE, kFormExStyle);
  return client;
}

// Registers the forms' window class once, with `procedure` as its window procedure.
void register_form_class(WNDPROC procedure) {
  static const bool registered = [procedure] {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = procedure;
    c.hInstance = instance;
    c.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    c.lpszClassName = kFormClass;
    c.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON, 0, 0,
                                            LR_DEFAULTSIZE | LR_SHARED));
    c.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
                                              GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    return RegisterClassExW(&c) != 0;
  }();
  if (!registered) throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "RegisterClassExW");
}

COLORREF color_of(TColor c) { return GetSysColor(c == TColor::clBtnFace ? COLOR_BTNFACE : COLOR_WINDOWTEXT); }

// The width and height `text` takes in `font`.
SIZE text_extent(HWND control, HFONT font, const std::wstring& text) {
  SIZE size{0, 0};
  HDC dc = GetDC(control);
  if (!dc) return size;
  HGDIOBJ old = SelectObject(dc, font);
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size;
}

// Moves the window, whose outer rectangle is `r`, into the work area of its screen; a
// window larger than the area keeps its top left corner in it.
void keep_on_screen(HWND window, RECT r) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &info)) return;
  const RECT& work = info.rcWork;
  LONG w = r.right - r.left, h = r.bottom - r.top;
  LONG x = std::max(work.left, std::min(r.left, work.right - w));
  LONG y = std::max(work.top, std::min(r.top, work.bottom - h));
  if (x != r.left || y != r.top) SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TForm* form_of(HWND window) { return reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

}  // namespace

LRESULT CALLBACK TForm::Native::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<TForm*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
    form->native_->window = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  TForm* form = form_of(window);
  if (!form) return DefWindowProcW(window, message, w, l);
  Native& native = *form->native_;
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(w) == BN_CLICKED && native.button && reinterpret_cast<HWND>(l) == native.button->native_->control) {
        TButton::Native::Dispatch(*native.button);
        return 0;
      }
      break;
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(w);
      SetTextColor(dc, color_of(form->description_.font.color));
      SetBkColor(dc, color_of(form->description_.color));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(l);
      limits->ptMinTrackSize = {native.min_width, native.min_height};
      return 0;
    }
    case WM_DPICHANGED: {
      // Moved to a screen of another resolution: the suggested place, the size of this one.
      const RECT* suggested = reinterpret_cast<const RECT*>(l);
      SetWindowPos(window, nullptr, suggested->left, suggested->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      Layout(*form, HIWORD(w));
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(w) != WA_INACTIVE && native.button) SetFocus(native.button->native_->control);
      return 0;
    case WM_SETFOCUS:
      if (native.button) SetFocus(native.button->native_->control);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      native.window = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, w, l);
}

// Enter and keypad Enter press the focused button as Space does; the character they make
// is swallowed, so that it does not sound the bell.
LRESULT CALLBACK TForm::Native::ButtonProcedure(HWND button, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                                                DWORD_PTR self) {
  bool plain = GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
  if (message == WM_KEYDOWN && w == VK_RETURN && plain) {
    TButton::Native::Dispatch(*reinterpret_cast<TButton*>(self));
    return 0;
  }
  if (message == WM_CHAR && w == L'\r') return 0;
  return def_subclass_proc(button, message, w, l);
}

TForm::TForm(const FormDescription& d)
    : description_(d), caption_(d.caption), scale_(1.0), native_(std::make_unique<Native>()) {
  register_form_class(Native::Procedure);
  // The form's position is its design's; its size is set for its screen's resolution below.
  HWND window = CreateWindowExW(kFormExStyle, kFormClass, ansi_to_wide(d.caption).c_str(), kFormStyle, d.left, d.top,
                                d.width, d.height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (!window) throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "CreateWindowExW");
  Native::Layout(*this, window_dpi(native_->window));
}

TForm::~TForm() {
  if (native_->window) DestroyWindow(native_->window);
  if (native_->font) DeleteObject(native_->font);
}

NativeWindow TForm::Window() const { return native_->window; }

int TForm::Scaled(int length) const { return scaled(length, scale_); }

namespace {

// The work area of the screen `window` stands on (empty when unknown).
RECT work_area_of(HWND window) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info)) return {0, 0, 0, 0};
  return info.rcWork;
}

}  // namespace

void TForm::Native::Layout(TForm& form, unsigned dpi) {
  Native& native = *form.native_;
  const FormDescription& d = form.description_;
  RECT work = work_area_of(native.window);
  form.scale_ = fitting_scale(dpi_scale(dpi), d.width, d.height, work.right - work.left, work.bottom - work.top);
  HFONT font = CreateFontW(-form.Scaled(design_pixels(d.font.height)), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                           form.scale_ == 1.0 ? kDesignFace : kScalableFace);
  if (font) {
    for (const Placed& p : native.placed) SendMessageW(p.control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (native.font) DeleteObject(native.font);
    native.font = font;
  }
  // The design's outer size holds a client area of the design's frame; that client area
  // grows with the scale, and gets the frame of this resolution around it.
  RECT design_frame = outer_of({0, 0, 0, 0}, kDesignDpi);
  int client_w = d.width - (design_frame.right - design_frame.left);
  int client_h = d.height - (design_frame.bottom - design_frame.top);
  RECT outer = outer_of({0, 0, form.Scaled(client_w), form.Scaled(client_h)}, dpi);
  native.min_width = outer.right - outer.left;
  native.min_height = outer.bottom - outer.top;
  SetWindowPos(native.window, nullptr, 0, 0, native.min_width, native.min_height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT now{};
  if (GetWindowRect(native.window, &now)) keep_on_screen(native.window, now);
  for (const Placed& p : native.placed) Place(form, p.control, p.description, p.fits_caption);
  InvalidateRect(native.window, nullptr, TRUE);
}

// Places one control at the form's scale; a label grows from its left and top to show its
// whole caption in the form's font.
void TForm::Native::Place(TForm& form, HWND control, const ControlDescription& d, bool fits_caption) {
  HFONT font = form.native_->font;
  int w = form.Scaled(d.width), h = form.Scaled(d.height);
  if (fits_caption) {
    SIZE text = text_extent(control, font, ansi_to_wide(d.caption));
    w = std::max(w, static_cast<int>(text.cx));
    h = std::max(h, static_cast<int>(text.cy));
  }
  SetWindowPos(control, nullptr, form.Scaled(d.left), form.Scaled(d.top), w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void TForm::Show() {
  HWND window = native_->window;
  ShowWindow(window, SW_SHOWDEFAULT);
  // A program just started by the user may take the foreground: its button has the keyboard.
  SetForegroundWindow(window);
  UpdateWindow(window);
  if (native_->button) SetFocus(native_->button->native_->control);
}

namespace {

HWND create_control(HWND parent, const wchar_t* kind, DWORD style, const std::string& caption) {
  HWND control = CreateWindowExW(0, kind, ansi_to_wide(caption).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                                 parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!control) throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "CreateWindowExW");
  return control;
}

}  // namespace

TLabel::TLabel(TForm& owner, const ControlDescription& d)
    : caption_(d.caption),
      native_(std::make_unique<Native>(
          create_control(owner.native_->window, L"STATIC", SS_LEFT | SS_NOPREFIX, d.caption))) {
  owner.native_->placed.push_back({native_->control, d, true});
  TForm::Native::Place(owner, native_->control, d, true);
}

TLabel::~TLabel() = default;

TButton::TButton(TForm& owner, const ControlDescription& d)
    : owner_(owner),
      caption_(d.caption),
      native_(std::make_unique<Native>(
          create_control(owner.native_->window, L"BUTTON", WS_TABSTOP | BS_DEFPUSHBUTTON, d.caption))) {
  HWND control = native_->control;
  owner.native_->placed.push_back({control, d, false});
  TForm::Native::Place(owner, control, d, false);
  set_window_subclass(control, TForm::Native::ButtonProcedure, 1, reinterpret_cast<DWORD_PTR>(this));
  // The first button has tab order 0: it has the focus whenever the form is active.
  if (!owner.native_->button) owner.native_->button = this;
}

TButton::~TButton() = default;

// The clicks and keys queued while the dialog ran (a double click's second click, say) are
// dropped, not handled once it ends; the button has the focus again if the form is active.
void TButton::Native::Dispatch(TButton& button) {
  if (!button.OnClick) return;
  button.owner_.RunClick([&button] { button.OnClick(&button); });
  drop_pending_input();
  HWND window = button.owner_.native_->window;
  if (window && GetActiveWindow() == window) SetFocus(button.native_->control);
}

}  // namespace shell
