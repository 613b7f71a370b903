// The toolkit's handle of a shown window, as the forms hand it to the boxes placed over it:
// a Win32 window handle on Windows, an FLTK window elsewhere.
#pragma once

#ifdef _WIN32
struct HWND__;
namespace shell {
using NativeWindow = HWND__*;
}
#else
class Fl_Window;
namespace shell {
using NativeWindow = Fl_Window*;
}
#endif
