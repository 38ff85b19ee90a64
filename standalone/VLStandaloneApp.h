#pragma once

#include <functional>
#include <memory>

#include <juce_gui_extra/juce_gui_extra.h>

#include "VLQuitSignals.h"
#include "VLStandaloneWindow.h"

// The standalone application: one window with the editor, its own audio device and
// transport, and the settings file written at shutdown.
class VLStandaloneApp : public juce::JUCEApplication
{
public:
    VLStandaloneApp();
    ~VLStandaloneApp() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;
    void resumed() override;

    // Quitting first asks every modal pop-up to close and tries again after retryDelayMs
    // while there were any; a pop-up that will not close keeps the application only for
    // maxQuitTries tries, then it quits all the same (shutdown still writes the settings).
    static constexpr int retryDelayMs = 100;
    static constexpr int maxQuitTries = 20;

    // [message thread] One try of quitting; quit ends the application.
    static void dismissModalsThenQuit (std::function<void()> quit, int tryNumber = 1);

    std::unique_ptr<VLStandaloneWindow> mainWindow;

private:
    std::unique_ptr<VLQuitSignals> quitSignals;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLStandaloneApp)
};
