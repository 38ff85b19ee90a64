/*
 * Tests dismissModalsThenQuit, which quits at once when nothing is modal and otherwise asks the
 * modal components to close and then tries again after retryDelayMs, up to maxQuitTries times.
 * PopUp is a desktop component put into modal state. Its stubborn form enters modal state again
 * from its own dismissal callback, so it never stays gone.
 */
#include "support/VLTestHelpers.h"

#include "standalone/VLStandaloneApp.h"

using namespace VLTest;

namespace
{
    // A pop-up on the desktop, modal like the editor's message pop-ups.
    struct PopUp : juce::Component
    {
        PopUp()
        {
            setBounds (100, 100, 200, 100);
            addToDesktop (0);
            setVisible (true);
        }

        // One that comes straight back whenever it is sent away.
        void enterStubbornly()
        {
            // Each dismissal is counted, and while stubborn is set the pop-up comes straight back
            // as modal.
            enterModalState (false, juce::ModalCallbackFunction::create ([this] (int) {
                ++dismissed;
                if (stubborn)
                    enterStubbornly();
            }));
        }

        int dismissed = 0;
        bool stubborn = true;
    };

    double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }
}

TEST (StandaloneQuit, WithoutPopUpsQuitsAtOnce)
{
    bool quit = false;
    VLStandaloneApp::dismissModalsThenQuit ([&] { quit = true; });
    EXPECT_TRUE (quit);
}

TEST (StandaloneQuit, APopUpClosesFirstAndTheApplicationQuitsAbout100msLater)
{
    PopUp popUp;
    popUp.enterModalState (false);
    ASSERT_TRUE (popUp.isCurrentlyModal());

    double quitAt = 0.0;
    const auto asked = nowMs();
    VLStandaloneApp::dismissModalsThenQuit ([&] { quitAt = nowMs(); });

    EXPECT_FALSE (popUp.isCurrentlyModal()) << "the pop-up is asked to close at once";
    // The quit callback has not run yet.
    EXPECT_EQ (quitAt, 0.0) << "but the application waits for it to be gone";

    ASSERT_TRUE (pumpUntil ([&] { return quitAt > 0.0; }, 10000));
    // Half the delay as a lower bound, because timers can fire early.
    EXPECT_GE (quitAt - asked, VLStandaloneApp::retryDelayMs / 2) << "the framework's timers are not exact";
    EXPECT_LT (quitAt - asked, 20.0 * VLStandaloneApp::retryDelayMs) << "one retry, not many (generous for a busy machine)";
}

// A pop-up that will not leave keeps the application only for a bounded number of tries.
TEST (StandaloneQuit, APopUpThatWillNotCloseDelaysQuittingOnlyForAWhile)
{
    PopUp popUp;
    popUp.enterStubbornly();

    bool quit = false;
    const auto asked = nowMs();
    VLStandaloneApp::dismissModalsThenQuit ([&] { quit = true; });

    ASSERT_TRUE (pumpUntil ([&] { return quit; }, 60000)) << "the application must quit in the end";
    // At least maxQuitTries minus one retry delays must have passed, with 50 ms of slack.
    EXPECT_GE (nowMs() - asked, (VLStandaloneApp::maxQuitTries - 1) * VLStandaloneApp::retryDelayMs - 50);
    EXPECT_GE (popUp.dismissed, VLStandaloneApp::maxQuitTries - 1) << "each try asked it to close";

    // Made to stay closed and dismissed, then the loop is pumped so its callback runs before the
    // pop-up is destroyed.
    popUp.stubborn = false;
    popUp.exitModalState (0);
    pumpFor (50);
}
