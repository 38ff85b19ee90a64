// Clicks that reach the window must be taken: ones the framework's display connection has
// already read when the event loop looks for them, and the application window's close button
// while a message pop-up holds the editor.
#include "gui/support/VLGuiBench.h"
#include "gui/sequencer/VLSequencerTestSupport.h"

#include "editor/VLTrackStepView.h"
#include "editor/VLTrackView.h"
#include "editor/VLXEventDrain.h"
#include "standalone/VLStandaloneWindow.h"

using namespace VLTest;

namespace
{
    // The application's window around the editor, its close button only counted.
    struct CountingWindow : VLStandaloneWindow
    {
        explicit CountingWindow (juce::Component& editor)
        {
            showEditor (editor);
            setTopLeftPosition (0, 0);
            setVisible (true);
            pumpUntil ([this] { return isShowing() && getPeer() != nullptr; });
        }

        ~CountingWindow() override { pumpFor (scaledMs (20)); }

        void closeButtonPressed() override { ++closes; }

        juce::Button& closeButton() { return *getCloseButton(); }

        int closes = 0;
    };

    class WindowInput : public EditorFixture
    {
    protected:
        VLTrack& track() { return manager().getTrack (0); }
        VLTrackStepView& cell() { return *editor().sequencerPanel->rows[0]->cells[3]; }

        // A left click at the centre of c, read into Xlib's queue by a round trip of the message
        // thread (here the pointer's place; a paint waiting for its completion does the same),
        // so that the socket the event loop watches is quiet. Returns when the click was sent.
        juce::uint32 clickAndStrand (juce::Component& c)
        {
            finishAnimations();
            pumpFor (scaledMs (100));

            sendClickUnread (c, c.getLocalBounds().toFloat().getCentre());
            (void) juce::Desktop::getMousePosition();
            EXPECT_GT (VLXEventDrain::eventsWaiting(), 0) << "the click's events wait in the connection's queue";
            return juce::Time::getMillisecondCounter();
        }

        static juce::uint32 since (juce::uint32 sent) { return juce::Time::getMillisecondCounter() - sent; }
    };
}

TEST_F (WindowInput, aClickReadDuringARoundTripTogglesTheStepPromptlyAsOneGesture)
{
    ASSERT_FALSE (track().steps[3].active);
    const int before = manager().undoManager.position;

    const auto sent = clickAndStrand (cell());
    ASSERT_FALSE (track().steps[3].active);

    EXPECT_TRUE (pumpUntil ([&] { return track().steps[3].active; }, scaledMs (2000))) << "the click is taken";
    EXPECT_LT (since (sent), (juce::uint32) scaledMs (500));
    EXPECT_EQ (snapshotsSince (manager().undoManager, before), 1);
}

TEST_F (WindowInput, aCloseClickReadDuringARoundTripIsTakenPromptly)
{
    CountingWindow window (editor());

    const auto sent = clickAndStrand (window.closeButton());
    ASSERT_EQ (window.closes, 0);

    EXPECT_TRUE (pumpUntil ([&] { return window.closes > 0; }, scaledMs (2000))) << "the click is taken";
    EXPECT_LT (since (sent), (juce::uint32) scaledMs (500));
    EXPECT_EQ (window.closes, 1);
}

// The pop-up holds the editor under it, not the title bar around it: the close button still asks
// to quit (quitting then closes the pop-up first).
TEST_F (WindowInput, theCloseButtonStaysLiveOverAPopUpThatStillHoldsTheEditor)
{
    CountingWindow window (editor());
    editor().controlPanel->onSampleLoadError ("Broken.wav");
    ASSERT_EQ (juce::Component::getNumCurrentlyModalComponents(), 1);
    finishAnimations();

    click (cell());
    EXPECT_FALSE (track().steps[3].active) << "the editor stays held";

    click (window.closeButton());
    EXPECT_EQ (window.closes, 1);
    EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 1) << "the window only asked to quit";
}
