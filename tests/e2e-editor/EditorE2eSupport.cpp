/*
 * Gives the end-to-end editor tests message-loop waiting, mapping from design coordinates to
 * window pixels, reference snapshots of each view, and the EditorOnScreen driver. A separate tool
 * draws the snapshots once per process. EditorOnScreen opens the editor through the hosted plug-in
 * and finds the plug-in's own window two levels below the host's. It captures that window until it
 * matches a snapshot, and clicks controls at their scaled centres. open sets the window that
 * waitForView, click and close work on, so it comes first.
 */
#include "EditorE2eSupport.h"
#include "support/MessageLoop.h"

#include <valgrind/valgrind.h>

#include <chrono>
#include <map>
#include <unistd.h>

namespace editor_e2e
{
    bool underValgrind()
    {
        return RUNNING_ON_VALGRIND != 0;
    }

    bool runMessagesUntil (const std::function<bool()>& condition, int timeoutMs)
    {
        // Under Valgrind every timeout stretches twentyfold, for example from 5000 ms to 100000
        // ms.
        if (underValgrind())
            timeoutMs *= 20;

        return MessageLoop::runMessagesUntil (condition, std::chrono::milliseconds (timeoutMs));
    }

    void runMessagesFor (int milliseconds)
    {
        // Runs messages until the deadline passes. The extra 1000 ms on the timeout lets the
        // deadline end the wait rather than the timeout; the result is ignored.
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
        runMessagesUntil ([end] { return juce::Time::getMillisecondCounter() >= end; },
                          milliseconds + 1000);
    }

    // Scales and truncates each of x, y, width and height on its own, as the editor does. With
    // editorWidth 1000, x 570 maps to 393 and width 170 to 117, giving a centre at x 393 + 58 =
    // 451.
    juce::Point<int> centreInWindow (DesignRect r)
    {
        // The editor scales each value on its own, truncating.
        const juce::Rectangle<int> scaled (editorWidth * r.x / 1448, editorHeight * r.y / 1086,
                                           editorWidth * r.width / 1448, editorHeight * r.height / 1086);
        return scaled.getCentre();
    }

    const char* nameOf (View view)
    {
        switch (view)
        {
            case View::oscillators: return "oscillators";
            case View::volumeEnvelope: return "volume_envelope";
            case View::pitchEnvelope: return "pitch_envelope";
            case View::effects: return "effects";
        }

        // Reached only for a value outside the four views.
        return "";
    }

    // Runs the snapshot tool on the first call only, through a function-local static, and keeps
    // all four views' pictures for every later call. If the tool fails, one test failure is
    // recorded and every entry stays empty, so waitForView then reports that there is no snapshot.
    const juce::Image& snapshotOf (View view)
    {
        static const auto snapshots = [] {
            // Filled in advance with all four views, so at() below finds an entry even when the
            // tool fails.
            std::map<View, juce::Image> images { { View::oscillators, {} }, { View::volumeEnvelope, {} }, { View::pitchEnvelope, {} }, { View::effects, {} } };

            // A folder of this process's own: test processes run side by side,
            // and one must never read pictures another is still writing.
            const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                    .getChildFile ("zyrvane-snapshots-" + juce::String (getpid()))
                                    .getNonexistentChildFile ("run", {});

            juce::ChildProcess tool;

            // The tool gets the folder path and two minutes to finish. A failure to start, a
            // timeout or a nonzero exit all count as failure.
            if (! tool.start (juce::StringArray { ZYRVANE_SNAPSHOT_TOOL, folder.getFullPathName() },
                              juce::ChildProcess::wantStdErr)
                || ! tool.waitForProcessToFinish (120000) || tool.getExitCode() != 0)
            {
                ADD_FAILURE() << "the snapshot tool failed: " << tool.readAllProcessOutput();
                return images;
            }

            for (auto v : { View::oscillators, View::volumeEnvelope, View::pitchEnvelope, View::effects })
            {
                // Opaque, like the screen, so the two compare pixel by pixel.
                const auto picture = juce::ImageFileFormat::loadFrom (folder.getChildFile (juce::String (nameOf (v)) + ".png"));
                // A missing or unreadable file leaves an invalid image for that view.
                images[v] = picture.isValid() ? picture.convertedToFormat (juce::Image::RGB) : juce::Image();
            }

            // Removes this process's whole snapshot folder once the pictures are in memory.
            folder.getParentDirectory().deleteRecursively();
            return images;
        }();

        return snapshots.at (view);
    }

    // Counts pixels where any channel differs by more than 12 and divides by the pixel count. An
    // invalid image, a size mismatch or a format other than RGB returns 1.0, the worst share, so
    // the caller sees no match.
    double shareOfDifferentPixels (const juce::Image& a, const juce::Image& b)
    {
        if (! a.isValid() || ! b.isValid() || a.getBounds() != b.getBounds()
            || a.getFormat() != juce::Image::RGB || b.getFormat() != juce::Image::RGB)
            return 1.0;

        constexpr int tolerance = 12;
        const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);
        juce::int64 different = 0;

        for (int y = 0; y < a.getHeight(); ++y)
        {
            for (int x = 0; x < a.getWidth(); ++x)
            {
                // Both images are known to be RGB here, so each pixel pointer can be read as a
                // PixelRGB.
                const auto* ca = reinterpret_cast<const juce::PixelRGB*> (pa.getPixelPointer (x, y));
                const auto* cb = reinterpret_cast<const juce::PixelRGB*> (pb.getPixelPointer (x, y));

                if (std::abs (ca->getRed() - cb->getRed()) > tolerance
                    || std::abs (ca->getGreen() - cb->getGreen()) > tolerance
                    || std::abs (ca->getBlue() - cb->getBlue()) > tolerance)
                    ++different;
            }
        }

        return (double) different / ((double) a.getWidth() * a.getHeight());
    }

    //==============================================================================
    EditorOnScreen::EditorOnScreen (HostedPlugin& p, ScreenProbe& s)
        : plugin (p), screen (s)
    {
    }

    ::testing::AssertionResult EditorOnScreen::open()
    {
        // The host opens the editor at windowPosition.
        auto* editor = plugin.openEditor (windowPosition);

        if (editor == nullptr)
            return ::testing::AssertionFailure() << "the host got no editor from the plug-in";

        auto* peer = editor->getPeer();

        if (peer == nullptr)
            return ::testing::AssertionFailure() << "the host's editor is not on the desktop";

        // On X11 the peer's native handle is the host window's ID.
        const auto top = (XWindowId) (juce::pointer_sized_uint) peer->getNativeHandle();

        // The host's editor window holds the window that JUCE's hosting hands
        // to the view; once attached, the plug-in makes its own window inside
        // that one, and shows and sizes it through the message loop.
        const bool shown = runMessagesUntil ([&] {
            // Looks two levels below the host's top window. The window found is kept even before
            // it has the right size, so a failure can report its bounds.
            const auto inner = screen.windowNestedBelow (top, 2);

            if (! inner.has_value())
                return false;

            window = *inner;
            const auto bounds = screen.shownBounds (window);
            return bounds.has_value() && bounds->getWidth() == editorWidth && bounds->getHeight() == editorHeight;
        });

        if (! shown)
        {
            // A window of 0 means no nested window was ever found, so no bounds are read.
            const auto bounds = window != 0 ? screen.shownBounds (window) : std::nullopt;
            return ::testing::AssertionFailure() << "the plug-in's window was not shown at 1000 by 750"
                                                 << (bounds.has_value() ? " (it is " + bounds->toString().toStdString() + ")" : std::string());
        }

        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult EditorOnScreen::close()
    {
        // Closing goes through the host, like a real host closing its editor.
        plugin.closeEditor();

        // The plug-in must have dropped its editor at once, before any messages run.
        if (plugin.getEditor() != nullptr)
            return ::testing::AssertionFailure() << "the host still has an editor";

        // The host destroys its window at once; the plug-in's window goes
        // with it, whatever the plug-in does.
        if (! runMessagesUntil ([&] { return ! screen.exists (window); }))
            return ::testing::AssertionFailure() << "the plug-in's window outlived the host's editor";

        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult EditorOnScreen::waitForView (View view)
    {
        // The first use of snapshotOf runs the snapshot tool, which can take up to two minutes.
        const auto& expected = snapshotOf (view);

        if (! expected.isValid())
            return ::testing::AssertionFailure() << "no snapshot of the " << nameOf (view) << " view";

        juce::Image shown;
        double different = 1.0;

        // Captures again and again until under 0.2 percent of pixels differ. For a 1000 by 750
        // window that allows up to 1499 differing pixels.
        const bool matched = runMessagesUntil ([&] {
            shown = screen.capture (window);
            different = shareOfDifferentPixels (shown, expected);
            return different < 0.002;
        });

        if (matched)
            return ::testing::AssertionSuccess();

        // On failure the last capture is saved as a PNG in the working directory, named after the
        // view.
        const auto file = juce::File::getCurrentWorkingDirectory()
                              .getChildFile (juce::String ("editor_e2e_shown_") + nameOf (view) + ".png");

        if (shown.isValid())
        {
            // FileOutputStream appends to an existing file, so an older capture is deleted first.
            file.deleteFile();
            juce::FileOutputStream stream (file);
            juce::PNGImageFormat().writeImageToStream (shown, stream);
        }

        return ::testing::AssertionFailure() << "the window does not show the " << nameOf (view) << " view: "
                                             << juce::String (different * 100.0, 2) << "% of its pixels differ (capture in "
                                             << file.getFullPathName() << ")";
    }

    // Does nothing when the window is not shown.
    void EditorOnScreen::click (DesignRect control)
    {
        if (const auto bounds = screen.shownBounds (window))
        {
            // The control's scaled centre is an offset from the window's top left corner on
            // screen.
            screen.click (bounds->getPosition() + centreInWindow (control));

            // Off the window, so no control is drawn under the pointer.
            screen.movePointer (bounds->getBottomRight() + juce::Point<int> (20, 20));
        }
    }
}
