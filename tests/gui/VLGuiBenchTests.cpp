// The bench itself: a gesture the program cannot take, or a wait that runs out, ends the test
// case with a failure that says so (what follows would act on what is not there), and waits last
// as much longer as the build runs slower.
#include "gui/support/VLGuiBench.h"

using namespace VLTest;

namespace
{
    class VLGuiBenchTest : public EditorFixture
    {
    protected:
        // Why the call ended the test, or "" when it went on.
        static juce::String endOf (const std::function<void()>& call)
        {
            try
            {
                call();
            }
            catch (const TestEnded& e)
            {
                return e.what();
            }

            return {};
        }
    };
}

TEST_F (VLGuiBenchTest, aGestureTheProgramCannotTakeEndsTheTestAndHoldsNothing)
{
    // The samples panel is closed: its buttons are not showing.
    auto& hidden = *editor().samplesPanel->importButton;
    ASSERT_FALSE (hidden.isShowing());
    const juce::String notShowing = "mouse gesture on a component that is not showing: Import Audio";
    const juce::String noWindow = "where no window of the program lies";

    // Past the editor's right edge no window of the program lies.
    auto& logo = *editor().headerPanel->logoButton;
    const auto outside = logo.getLocalPoint (&editor(), juce::Point<float> ((float) editor().getWidth() + 40.0f, 10.0f));

    const struct
    {
        const char* name;
        std::function<void()> gesture;
        juce::String ending; // a part of the failure's text
    } cases[] = {
        { "click", [&] { click (hidden); }, notShowing },
        { "double click", [&] { doubleClick (hidden); }, notShowing },
        { "press", [&] { mouseDown (hidden, centreOf (hidden)); }, notShowing },
        { "move", [&] { mouseMove (hidden, centreOf (hidden)); }, notShowing },
        { "drag", [&] { drag (hidden, { 1.0f, 1.0f }, { 5.0f, 5.0f }); }, notShowing },
        { "wheel", [&] { wheel (hidden, centreOf (hidden), 1); }, notShowing },
        { "clicks at once", [&] { clicksAtOnce ({ { &logo, centreOf (logo) }, { &hidden, centreOf (hidden) } }); }, notShowing },
        { "click outside every window", [&] { click (logo, outside); }, noWindow },
        { "press outside every window", [&] { mouseDown (logo, outside); }, noWindow },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto ended = endOf (c.gesture);
        EXPECT_TRUE (ended.contains (c.ending)) << ended;
    }

    // Nothing was left pressed: the next click is a plain click.
    click (logo);
    finishAnimations();
    EXPECT_EQ (editor().currentExtraPanel, VLEditor::ExtraPanel::info);
}

TEST_F (VLGuiBenchTest, aWaitThatRunsOutEndsTheTestSayingWhatItWaitedFor)
{
    EXPECT_EQ (endOf ([] { pumpUntilOrEnd ([] { return false; }, "nothing", 20); }),
               "waited " + juce::String (scaledMs (20)) + " ms for nothing");
    EXPECT_EQ (endOf ([] { pumpUntilOrEnd ([] { return true; }, "anything", 20); }), "");
}

TEST (VLGuiBench, waitsLastAsMuchLongerAsTheBuildRunsSlower)
{
   #if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    EXPECT_GE (waitScale(), 4) << "a sanitizer build runs several times slower than a plain one";
   #else
    EXPECT_EQ (waitScale(), 1);
   #endif

    const auto start = juce::Time::getMillisecondCounter();
    EXPECT_FALSE (pumpUntil ([] { return false; }, 30));
    EXPECT_GE (juce::Time::getMillisecondCounter() - start, (juce::uint32) (30 * waitScale()));
}
