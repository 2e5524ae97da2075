/*
 * Starts a private Xvfb server as a child process for the tests, learns its display number over a
 * pipe, and stops it on destruction. The constructor forks and execs Xvfb in the child while the
 * parent reads the number; on any failure it sets error and leaves name unset.
 */
#include "PrivateDisplay.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace editor_e2e
{
    PrivateDisplay::PrivateDisplay (int width, int height)
    {
        int ready[2];

        if (pipe (ready) != 0)
        {
            error = std::string ("pipe: ") + std::strerror (errno);
            return;
        }

        // For width 1000 and height 750 this is "1000x750x24", a 24-bit screen.
        const auto screen = std::to_string (width) + "x" + std::to_string (height) + "x24";
        const auto displayFd = std::to_string (ready[1]);

        const pid_t child = fork();

        if (child == 0)
        {
            close (ready[0]);

            // The server's chatter would bury the test output.
            const int devNull = open ("/dev/null", O_WRONLY);
            dup2 (devNull, STDOUT_FILENO);
            dup2 (devNull, STDERR_FILENO);

            // -displayfd: the server takes a free display number and writes
            // it to the pipe once it accepts connections, so parallel test
            // processes never race for a number.
            execlp ("Xvfb", "Xvfb", "-displayfd", displayFd.c_str(), "-screen", "0", screen.c_str(),
                    "-nolisten", "tcp", "-noreset", static_cast<char*> (nullptr));
            // Only reached if execlp failed; _exit skips the parent's cleanup in the forked copy.
            _exit (127);
        }

        // With no writer left in the parent, a child that dies silently gives end of file instead
        // of the full 30-second wait.
        close (ready[1]);

        if (child < 0)
        {
            error = std::string ("fork: ") + std::strerror (errno);
            close (ready[0]);
            return;
        }

        server = child;

        std::string number;
        pollfd waitForServer { ready[0], POLLIN, 0 };

        // Reads byte by byte up to the newline: "99\n" gives name ":99".
        while (poll (&waitForServer, 1, 30000) > 0)
        {
            char c = 0;

            if (read (ready[0], &c, 1) != 1 || c == '\n')
                break;

            number += c;
        }

        close (ready[0]);

        // Kills and reaps the child so none is left behind; server -1 makes the destructor skip
        // it.
        if (number.empty())
        {
            error = "Xvfb did not start (is it installed?)";
            kill (server, SIGTERM);
            waitpid (server, nullptr, 0);
            server = -1;
            return;
        }

        name = ":" + number;
    }

    PrivateDisplay::~PrivateDisplay()
    {
        if (server > 0)
        {
            kill (server, SIGTERM);
            waitpid (server, nullptr, 0);
        }
    }
}
