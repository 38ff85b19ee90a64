// The control panel's layout: the figures at 1024 x 768, nothing overlapping at either size.
#include "VLControlTestSupport.h"

using namespace VLTest;
using namespace VLTest::Control;
using R = juce::Rectangle<int>;

// The panel's own rectangle is in editor coordinates, 70 pixels down at full width; every child
// rectangle after it is relative to the panel.
TEST (VLControlPanelLayout, placesEveryControlByTheFiguresAt1024x768)
{
    EditorHarness harness;
    auto& p = panel (harness.editor());
    ASSERT_EQ (p.getBounds(), R (0, 70, 1024, 324));

    EXPECT_EQ (p.rangeBar.getBounds(), R (68, 288, 888, 27));
    EXPECT_EQ (p.shiftLeftButton.getBounds(), R (5, 279, 42, 42));
    EXPECT_EQ (p.shiftRightButton.getBounds(), R (977, 279, 42, 42));

    // Five selectors 34 pixels apart with a height of 30, so 4-pixel gaps between them; for j = 4
    // the top is 91 + 136 = 227 and the bottom 257.
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ (p.trackSelectorButtons[(size_t) j].getBounds(), R (25, 91 + 34 * j, 74, 30)) << j;
    // The sample buttons start at 125, one 34-pixel row below the first selector, so sample button
    // k shares the row of selector k + 1 and the save/load kit at y 91 shares the row of selector
    // 0.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (p.sampleButtons[(size_t) k].getBounds(), R (102, 125 + 34 * k, 176, 30)) << k;

    EXPECT_EQ (p.saveLoadKit.getBounds(), R (102, 91, 176, 30));
    EXPECT_EQ (p.dicePanel.getBounds(), R (311, 107, 403, 166));
    // diceArea is a plain rectangle, compared directly; the 50-pixel dice button lies inside its
    // 56-pixel square.
    EXPECT_EQ (p.diceArea, R (484, 23, 56, 56));
    EXPECT_EQ (p.diceButton.getBounds(), R (488, 26, 50, 50));
    EXPECT_EQ (p.lockButton.getBounds(), R (430, 38, 26, 26));
    EXPECT_EQ (p.resetButton.getBounds(), R (568, 37, 26, 26));
    EXPECT_EQ (p.sequenceLengthSwitch.getBounds(), R (25, 38, 129, 30));
    EXPECT_EQ (p.midiExportButton.getBounds(), R (901, 38, 87, 30));
    EXPECT_EQ (p.thumbnailView.getBounds(), R (747, 91, 118, 59));
    EXPECT_EQ (p.infinityButton.getBounds(), R (901, 95, 46, 48));
    EXPECT_EQ (p.infinityStepper.getBounds(), R (972, 91, 20, 54));
    EXPECT_EQ (p.shuffleSlider.getBounds(), R (747, 174, 141, 33));
    EXPECT_EQ (p.quantizationBox.getBounds(), R (894, 174, 95, 33));
    // The slider runs from x 747 to 945 and the label from 944 to 991, so the two share one pixel
    // column, which the overlap test below allows.
    EXPECT_EQ (p.volumeSlider.getBounds(), R (747, 241, 198, 11));
    EXPECT_EQ (p.volumeLabel.getBounds(), R (944, 241, 47, 11));
}

TEST (VLControlPanelLayout, nothingOverlapsOrLeavesThePanelAtEitherSize)
{
    for (const bool collapsed : { false, true })
    {
        SCOPED_TRACE (collapsed ? "820 x 615" : "1024 x 768");
        // The flag given to the harness picks the smaller size; both sizes get exactly the same
        // checks.
        EditorHarness harness ({ collapsed });
        auto& p = panel (harness.editor());
        // Local bounds, because each control's getBounds is relative to the panel, not to the
        // editor.
        const auto area = p.getLocalBounds();

        std::vector<juce::Component*> controls { &p.sequenceLengthSwitch, &p.diceButton, &p.lockButton, &p.resetButton,
                                                 &p.dicePanel, &p.rangeBar, &p.thumbnailView, &p.shiftLeftButton, &p.shiftRightButton, &p.saveLoadKit,
                                                 &p.shuffleSlider, &p.volumeSlider, &p.volumeLabel, &p.quantizationBox,
                                                 &p.infinityButton, &p.infinityStepper, &p.midiExportButton };
        for (auto& b : p.trackSelectorButtons)
            controls.push_back (&b);
        for (auto& b : p.sampleButtons)
            controls.push_back (&b);

        // Each pair is checked once, a later index against an earlier one; the index printed on
        // failure is the control's place in this list.
        for (size_t i = 0; i < controls.size(); ++i)
        {
            const auto bounds = controls[i]->getBounds();
            // An empty rectangle intersects nothing, so without this check a control with no size
            // would pass every overlap test.
            EXPECT_FALSE (bounds.isEmpty()) << i;
            EXPECT_TRUE (area.contains (bounds)) << i << " " << bounds.toString();

            for (size_t j = i + 1; j < controls.size(); ++j)
            {
                // The volume bar reaches a pixel or two under the left end of its right-aligned label.
                if (controls[i] == &p.volumeSlider && controls[j] == &p.volumeLabel)
                {
                    // At 1024 x 768 the slider's right edge is 945 and the label's left edge 944,
                    // a difference of 1.
                    EXPECT_LE (p.volumeSlider.getRight() - p.volumeLabel.getX(), 2);
                    continue;
                }
                EXPECT_FALSE (bounds.intersects (controls[j]->getBounds()))
                    << i << " " << bounds.toString() << " and " << j << " " << controls[j]->getBounds().toString();
            }
        }

        // Inside the dice panel: the columns, the current stepper and the steps stepper beside it.
        auto& dice = p.dicePanel;
        // These rectangles are in the dice panel's own coordinates, so they are checked against
        // its local bounds.
        for (size_t i = 0; i < 5; ++i)
        {
            EXPECT_TRUE (dice.getLocalBounds().contains (dice.modeButtons[i].getBounds())) << i;
            EXPECT_TRUE (dice.getLocalBounds().contains (dice.diceSteppers[i].getBounds())) << i;
            if (i > 0)
            {
                // No gap and no overlap: each mode button starts exactly where the one before it
                // ends.
                EXPECT_EQ (dice.modeButtons[i].getX(), dice.modeButtons[i - 1].getRight()) << i;
            }
        }
        EXPECT_TRUE (dice.getLocalBounds().contains (dice.stepsStepper.getBounds()));
        // The steps stepper stands beside the second aspect stepper and must not cover it.
        EXPECT_FALSE (dice.stepsStepper.getBounds().intersects (dice.diceSteppers[1].getBounds()));
    }
}
