#pragma once

#include <string>
#include <sys/types.h>

namespace editor_e2e
{
    // An X server for this process alone: Xvfb on a display number it picks
    // itself. Synthesized clicks move the one pointer of a display and a
    // window's pixels can only be read while nothing covers it, so these
    // tests keep off the display that other tests open windows on.
    class PrivateDisplay
    {
    public:
        PrivateDisplay (int width, int height);
        ~PrivateDisplay();

        bool isRunning() const noexcept { return server > 0; }

        // ":N" once running; otherwise why it is not.
        const std::string& getName() const noexcept { return name; }
        const std::string& getError() const noexcept { return error; }

    private:
        pid_t server = -1;
        std::string name, error;

        PrivateDisplay (const PrivateDisplay&) = delete;
        PrivateDisplay& operator= (const PrivateDisplay&) = delete;
    };
}
