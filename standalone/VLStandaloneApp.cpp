/*
 * Runs the standalone application around one window whose holder owns the processor, the editor
 * and the audio device. initialise shows the holder's editor and only then installs the quit
 * signals, whose callback goes through systemRequestedQuit, so a quit request first waits for
 * modal pop-ups to close. shutdown writes the settings while the holder still exists, then
 * destroys the window and the signal handlers.
 */
#include "VLStandaloneApp.h"

#include "VLStandaloneHolder.h"
#include "editor/VLEditor.h"
#include "panels/VLBottomPanel.h"
#include "engine/VLProcessor.h"

VLStandaloneApp::VLStandaloneApp()
{
    // The shared code asks this to show the standalone-only parts of its panels.
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Standalone;
}

VLStandaloneApp::~VLStandaloneApp()
{
    mainWindow.reset();
}

const juce::String VLStandaloneApp::getApplicationName() { return "Korvanti"; }
const juce::String VLStandaloneApp::getApplicationVersion() { return "2.2.2"; }

void VLStandaloneApp::initialise (const juce::String&)
{
    auto window = std::make_unique<VLStandaloneWindow>();
    window->holder = std::make_unique<VLStandaloneHolder>();
    window->showEditor (*window->holder->editor);
    window->centreWithSize (window->getWidth(), window->getHeight());

    mainWindow = std::move (window);
    mainWindow->setVisible (true);

    quitSignals = std::make_unique<VLQuitSignals> ([this] { systemRequestedQuit(); });
}

void VLStandaloneApp::shutdown()
{
    // Skipped when initialise never built the window and holder; the holder still lives here, as
    // the next reset destroys it along with the window.
    if (mainWindow != nullptr && mainWindow->holder != nullptr)
        mainWindow->holder->savePluginState();

    mainWindow.reset();
    quitSignals.reset();
}

void VLStandaloneApp::systemRequestedQuit()
{
    dismissModalsThenQuit (&juce::JUCEApplicationBase::quit);
}

void VLStandaloneApp::dismissModalsThenQuit (std::function<void()> quit, int tryNumber)
{
    const bool hadModals = juce::ModalComponentManager::getInstance()->cancelAllModalComponents();

    // With 100 ms and 20 tries, tries 1 to 19 each schedule another, so a pop-up that never closes
    // delays quitting by about 1.9 s before try 20 quits anyway.
    if (hadModals && tryNumber < maxQuitTries)
    {
        juce::Timer::callAfterDelay (retryDelayMs, [quit = std::move (quit), tryNumber]() mutable {
            dismissModalsThenQuit (std::move (quit), tryNumber + 1);
        });
        return;
    }

    quit();
}

void VLStandaloneApp::resumed()
{
    // The files may have changed while the machine slept (another instance, a synced folder).
    if (mainWindow == nullptr || mainWindow->holder == nullptr)
        return;

    auto& holder = *mainWindow->holder;
    holder.manager->loadPresetsFromStorage();
    holder.manager->loadKitsFromStorage();

    if (holder.editor != nullptr)
        holder.editor->bottomPanel->assignedFastPresetChanged (0, 0);
}

#if JucePlugin_Build_Standalone && JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP
START_JUCE_APPLICATION (VLStandaloneApp)
#endif
