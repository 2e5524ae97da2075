#include <X11/Xlib.h>

namespace EditorTest
{
    namespace
    {
        int ignoreXError (Display*, XErrorEvent*) { return 0; }
    }

    // A plug-in leaves X error handling to its host, and Xlib's default
    // handler ends the process. On a bare X server (no window manager) the
    // framework sets window-manager properties whose atoms do not exist, so
    // the tests, standing in for the host, let such errors pass as hosts do.
    void letXErrorsPassAsAHostWould()
    {
        XSetErrorHandler (ignoreXError);
    }
}
