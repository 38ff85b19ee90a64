#include "look/VLFonts.h"
#include "look/VLImages.h"

#include <gtest/gtest.h>

// The framework's GUI shutdown (the last plug-in instance going) must release the shared
// typefaces and drawables while the framework still stands, and a restart builds them again.
TEST (VLSharedResourcesLifetime, releasedWithTheFrameworkGuiAndRebuiltAfter)
{
    const auto keptFont = VLFonts::wavehausBold (24.0f, 0.1f);
    VLImages::images();
    ASSERT_NE (VLFonts::getInstanceWithoutCreating(), nullptr);
    ASSERT_NE (VLImages::getInstanceWithoutCreating(), nullptr);

    juce::DeletedAtShutdown::deleteAll();

    EXPECT_EQ (VLFonts::getInstanceWithoutCreating(), nullptr);
    EXPECT_EQ (VLImages::getInstanceWithoutCreating(), nullptr);

    // A font copied out before keeps its typeface alive.
    EXPECT_GT (keptFont.getStringWidthFloat ("KORVANTI"), 0.0f);

    EXPECT_EQ (VLFonts::wavehausBook (24.0f, 0.1f).getTypefaceName(), "League Spartan");
    EXPECT_FALSE (VLImages::images().settings->getDrawableBounds().isEmpty());
}
