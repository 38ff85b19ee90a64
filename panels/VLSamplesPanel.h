#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "look/VLCloseButtonTextLAF.h"
#include "look/VLHeaderButtonLAF.h"
#include "look/VLMidiDevicesTabsLAF.h"
#include "look/VLSamplePanelButtonLAF.h"
#include "VLDeferredRefresh.h"
#include "VLDelayedCall.h"
#include "VLInsetImageButton.h"

class VLManager;

// The sample browser beside the control panel, acting on one track. Its start view offers
// "Load Sample", "Import Audio", "Clear Sample" and "CLOSE"; "Load Sample" opens the browser
// view: the Factory and User libraries in two tabs, where a row's play button previews the
// file, a double-click loads it and a User row can be deleted. Imports copy a file into the
// User library on a worker and load it when they are done. Message thread only.
class VLSamplesPanel : public juce::Component, public juce::ListBoxModel
{
public:
    // The close and back buttons: their icons inset by 35 % of their height.
    using PanelButton = VLInsetImageButton;

    // One row of the list: name, play button and (User tab) remove button. The buttons act on
    // the row the item shows now, whichever that is after the list scrolled or changed.
    class SamplesListItem : public juce::Component
    {
    public:
        SamplesListItem();
        void resized() override;

        int row = -1;
        std::function<void (int row)> onPlay, onRemove;

        std::unique_ptr<juce::Label> nameLabel;
        std::unique_ptr<juce::DrawableButton> playButton;
        std::unique_ptr<juce::DrawableButton> removeButton;
    };

    // The tabs, telling the panel when the user picks the other library.
    class Tabs : public juce::TabbedComponent
    {
    public:
        Tabs();
        void currentTabChanged (int newIndex, const juce::String& name) override;

        std::function<void (int index)> onTabChanged;
    };

    class ImportSampleJob;
    class ImportSampleMessage;

    // What the panel, the worker and the result message of one import share. It lives as long
    // as any of them, so the worker never writes through a pointer into a deleted panel.
    struct Import
    {
        explicit Import (uint8_t t) : track (t) {}

        const uint8_t track;       // the track the import loads into, taken when it starts
        juce::String name;         // shown on the overlay and in an error: the file name without extension
        std::atomic<double> progress { 0.0 };
        std::atomic<bool> cancelled { false };
        std::atomic<bool> finished { false };
    };

    // The overlay over the panel while a slow import runs: file name, progress and "Cancel".
    class ImportPanel : public juce::Component, private juce::Timer
    {
    public:
        ImportPanel();
        ~ImportPanel() override;

        void paint (juce::Graphics& g) override;
        void resized() override;

        // Shows the import's progress from now on (none: no import runs).
        void setJob (std::shared_ptr<Import> import);

        std::shared_ptr<Import> job;
        juce::String fileName;
        std::unique_ptr<juce::ProgressBar> progressBar;
        std::unique_ptr<juce::TextButton> cancelButton;
        double progress = 0.0;

    private:
        void timerCallback() override;
    };

    explicit VLSamplesPanel (VLManager& manager);
    ~VLSamplesPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;
    juce::Component* refreshComponentForRow (int row, bool selected, juce::Component* existing) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent& e) override;

    // Lists the Factory (true) or User (false) library and shows it.
    void updateSamplesList (bool factory);
    // [message thread] The browser view (tabs, back and close buttons) or the start view.
    void showBrowser (bool show);

    // Starts importing the file at url into the User library and then into the panel's track.
    // Only a local file is read. "Import Audio" calls it with what the chooser returns.
    void importSample (const juce::URL& url);

    // Vertical centre of each track's sample button in this panel's coordinates (editor layout).
    std::array<int, 4> sampleButtonCentres {};
    // Called with the file name (without extension) when an import fails; set by the editor.
    std::function<void (juce::String)> onImportError;

    // How "Import Audio" asks for a file: opens the chooser and answers with its result (an
    // empty URL when cancelled). Tests answer in its place; no dialog opens under them.
    std::function<void (juce::FileChooser&, std::function<void (const juce::URL&)>)> chooseImportSource;
    // [import worker] Called after each block an import copies; tests hold an import here.
    std::function<void()> onImportBlockCopied;

    VLManager& manager;
    juce::Array<juce::File> files;
    uint8_t trackIndex = 0;
    bool showingFactory = true;

private:
    // Looks first: they outlive the children that use them.
    VLHeaderButtonLAF headerButtonLook;
    VLSamplePanelButtonLAF withIconLook { true }, withoutIconLook { false };
    VLCloseButtonTextLAF closeTextLook;
    VLMidiDevicesTabsLAF tabsLook;

public:
    std::unique_ptr<juce::TextButton> loadSampleButton;
    std::unique_ptr<juce::TextButton> importButton;
    std::unique_ptr<juce::TextButton> clearSampleButton;
    std::unique_ptr<Tabs> tabs;
    std::unique_ptr<juce::ListBox> samplesList;
    std::unique_ptr<juce::FileChooser> fileChooser;
    std::unique_ptr<juce::ThreadPool> importPool;
    std::unique_ptr<PanelButton> closeButton;
    std::unique_ptr<juce::TextButton> closeTextButton;
    std::unique_ptr<PanelButton> backButton;
    std::unique_ptr<ImportPanel> importPanel;
    // The panel's rounded body in the editor's coordinates, for its shadow.
    juce::Path outline;

private:
    void startImport();
    void previewRow (int row);
    void removeRow (int row);
    juce::File fileForRow (int row) const;
    // [message thread] The result of an import, from its message.
    void importFinished (const std::shared_ptr<Import>& import, const juce::File& destination, int status);
    void stopImport();

    // A row's remove button refreshes the list only once its click has returned.
    VLDeferredRefresh listRefresh { [this] { updateSamplesList (showingFactory); } };
    // Whether an import is still running when the overlay would be worth showing.
    VLDelayedCall overlayCheck;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLSamplesPanel)
};
