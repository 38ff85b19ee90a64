/*
 * Builds the MIDI settings panel and keeps its controls in step with the MIDI manager. The
 * constructor picks its rows from the host: the audio-device box and the MIDI-inputs tab only
 * under the standalone wrapper, and the plug-in MIDI output row only under some plug-in wrappers.
 * Every combo box reports to one comboBoxChanged, which tells the boxes apart by identity or, for
 * the recycled mapping rows, by a "CC<row>" component ID, and passes the choice to the MIDI
 * manager. The manager's listener callbacks and the Reset and Clear buttons re-read its values
 * into the boxes and rows. The audio-device box packs each device's type index into its item id
 * through deviceIdStride.
 */
#include "VLSettingsPanel.h"

#include <functional>

#include "VLListRows.h"
#include "VLPanelLayout.h"
#include "engine/VLManager.h"
#include "look/VLColours.h"
#include "look/VLFonts.h"
#include "look/VLLook.h"
#include "standalone/VLStandaloneHolder.h"

namespace
{
    // The channel box gets "OMNI" at id 1 and channel n at id n + 1, so its item index is the
    // value the MIDI manager stores: 0 for OMNI, n for channel n.
    constexpr int numChannels = 16;
    // How long the plug-in output box waits before it shows its value, in hosts that are not given
    // it at once.
    constexpr int pluginOutputDelayMs = 50;

   #if JUCE_MAC
    constexpr bool macBuild = true;
   #else
    constexpr bool macBuild = false;
   #endif

    using VLLook::share;

    // Each settings row's caption: white, left-aligned text, with no change notification sent.
    void setUpRowLabel (juce::Label& label, const juce::String& text)
    {
        label.setText (text, juce::dontSendNotification);
        label.setColour (juce::Label::textColourId, VLColours::whiteText);
        label.setJustificationType (juce::Justification::centredLeft);
    }
}

//==============================================================================
VLSettingsPanel::MidiMappingsListItem::MidiMappingsListItem (VLSettingsPanel& panel)
{
    // Clicks on the row's empty parts go to the list, while its children, such as the controller
    // box, still get their own clicks.
    setInterceptsMouseClicks (false, true);

    VLListRows::setUpNameLabel (commandLabel);
    commandLabel.setColour (juce::Label::textColourId, VLColours::whiteText);
    addAndMakeVisible (commandLabel);

    // Item id 1 is "-", meaning no controller, and controller cc gets id cc + 2, so its item index
    // is cc + 1. For example, CC7 has id 9 and index 8; comboBoxChanged subtracts 1 from the index
    // to get the controller back.
    ccBox.addItem ("-", 1);
    for (int cc = 0; cc < VLMidiManager::numControllers; ++cc)
        ccBox.addItem ("CC" + juce::String (cc), cc + 2);
    ccBox.setSelectedId (1, juce::dontSendNotification);
    // The box uses a look-and-feel owned by the panel, so the destructor below clears it before
    // the item goes.
    ccBox.setLookAndFeel (&panel.midiMappingComboLAF);
    ccBox.setWantsKeyboardFocus (false);
    // The panel hears every row's box; it learns the row from the component ID that
    // refreshComponentForRow sets.
    ccBox.addListener (&panel);
    addAndMakeVisible (ccBox);
}

VLSettingsPanel::MidiMappingsListItem::~MidiMappingsListItem()
{
    ccBox.setLookAndFeel (nullptr);
}

void VLSettingsPanel::MidiMappingsListItem::resized()
{
    const int w = getWidth(), h = getHeight();
    // c is the side margin and d the width between the margins; the box sits at the right end of
    // that width, is never wider than d, and leaves a top and bottom margin e.
    const int c = share (w, 3.0f), d = juce::jmax (0, w - 2 * c);
    const int bw = juce::jmin (share (w, 17.0f), d), e = share (h, 25.0f), b = juce::jmax (0, h - 2 * e);
    ccBox.setBounds (c + d - bw, e, bw, b);

    const int g = share (w, 3.0f);
    // The label starts a gap in from the margin and takes what is left of d after the box, two
    // gaps and a further share of the width, never less than zero.
    commandLabel.setBounds (c + g, e, juce::jmax (0, juce::jmax (0, d - bw - 2 * g) - share (w, 10.0f)), b);
    commandLabel.setFont (VLFonts::wavehausBold ((float) b * 0.85f, 0.1f));
}

juce::Component* VLSettingsPanel::MidiMappingsListModel::refreshComponentForRow (int row, bool, juce::Component* existing)
{
    // Items are reused across rows. When rowComponent yields nothing, the list gets no component
    // for that row.
    auto* item = VLListRows::rowComponent<MidiMappingsListItem> (row, VLGlobal::numMidiCommands, existing,
                                                                 [this] { return new MidiMappingsListItem (*panel); });

    if (item == nullptr)
        return nullptr;

    const int cc = panel->midiManager->getCCForCommand (row);
    item->commandLabel.setText (VLGlobal::midiCommands[(size_t) row].name, juce::dontSendNotification);
    // No controller selects index 0 ("-") and controller cc selects index cc + 1. No notification
    // is sent, so refreshing a row never reassigns its controller.
    item->ccBox.setSelectedItemIndex (cc == VLMidiManager::none ? 0 : cc + 1, juce::dontSendNotification);
    // The ID is set again on each refresh because a reused item may now show a different command;
    // comboBoxChanged reads the row back from it.
    item->ccBox.setComponentID ("CC" + juce::String (row));
    return item;
}

//==============================================================================
VLSettingsPanel::VLSettingsPanel (VLManager& m) : manager (m), midiManager (&m.midiManager)
{
    VLPanelLayout::setUpTitle (titleLabel, "Settings");
    addAndMakeVisible (titleLabel);

    if (isStandalone())
        createStandaloneRows();

    setUpRowLabel (channelLabel, "MIDI CC Channel");
    addAndMakeVisible (channelLabel);
    channelBox.addItem ("OMNI", 1);
    for (int channel = 1; channel <= numChannels; ++channel)
        channelBox.addItem (juce::String (channel), channel + 1);
    channelBox.setLookAndFeel (&comboBoxLAF);
    // Keys stay with the editor (the standalone's space bar plays and stops).
    channelBox.setWantsKeyboardFocus (false);
    channelBox.addListener (this);
    addAndMakeVisible (channelBox);

    // Only a plug-in with a processor gets the output row; the standalone wrapper is left out.
    if (! isStandalone() && manager.processor != nullptr)
    {
        const auto wrapper = manager.processor->wrapperType;
        // Every plug-in wrapper of the macOS build makes it; elsewhere only these.
        const bool created = macBuild || wrapper == juce::AudioProcessor::wrapperType_VST
                          || wrapper == juce::AudioProcessor::wrapperType_VST3
                          || wrapper == juce::AudioProcessor::wrapperType_AAX;
        // On the macOS build an undefined wrapper type is still left out.
        if (created && wrapper != juce::AudioProcessor::wrapperType_Undefined)
            createPluginMidiOutputRow();
    }

    setUpRowLabel (mappingsLabel, "MIDI CC Mappings");
    addAndMakeVisible (mappingsLabel);

    mappingsList.setName ("midiMappings");
    mappingsList.setModel (&mappingsModel);
    VLListRows::styleList (mappingsList);
    addAndMakeVisible (mappingsList);

    // Either changes every binding: every row shows the new mapping.
    const auto setUpMappingButton = [this] (juce::TextButton& button, const juce::String& text, void (VLMidiManager::*change)())
    {
        button.setButtonText (text);
        button.setLookAndFeel (&textButtonLAF);
        button.setWantsKeyboardFocus (false);
        button.onClick = [this, change]
        {
            // Through std::invoke: GCC 12's vptr check miscompiles the ->* call in this lambda.
            std::invoke (change, *midiManager);
            mappingsRefresher.refreshNow();
        };
        addAndMakeVisible (button);
    };
    setUpMappingButton (resetButton, "Reset", &VLMidiManager::resetMappings);
    setUpMappingButton (clearButton, "Clear", &VLMidiManager::clearMappings);

    // Like the boxes, the buttons leave the keys to the editor: a Return that picks a device in
    // the box's menu must not then press the focused close button.
    closeButton.setLookAndFeel (&headerButtonLAF);
    closeButton.setWantsKeyboardFocus (false);
    addAndMakeVisible (closeButton);

    // The notification is asynchronous, so comboBoxChanged runs later and writes the same channel
    // back to the MIDI manager.
    channelBox.setSelectedItemIndex (midiManager->getInputChannel(), juce::sendNotificationAsync);
    midiManager->addListener (this);
}

VLSettingsPanel::~VLSettingsPanel()
{
    // Stops the MIDI manager's callbacks first, then clears each box's and button's look-and-feel
    // before the components are destroyed.
    midiManager->removeListener (this);
    channelBox.removeListener (this);
    channelBox.setLookAndFeel (nullptr);
    resetButton.setLookAndFeel (nullptr);
    clearButton.setLookAndFeel (nullptr);
    closeButton.setLookAndFeel (nullptr);

    if (pluginMidiOutputBox != nullptr)
    {
        pluginMidiOutputBox->removeListener (this);
        pluginMidiOutputBox->setLookAndFeel (nullptr);
    }

    if (audioDeviceBox != nullptr)
    {
        audioDeviceBox->removeListener (this);
        audioDeviceBox->setLookAndFeel (nullptr);
        // The tabs hold the inputs list without owning it, so they are destroyed while the list
        // still exists.
        midiDeviceTabs.reset();
        midiInputsList.reset();
    }

    // The mapping list stops calling its model.
    mappingsList.setModel (nullptr);
}

bool VLSettingsPanel::isStandalone() const
{
    // A panel without a processor counts as a plug-in.
    return manager.processor != nullptr && manager.processor->wrapperType == juce::AudioProcessor::wrapperType_Standalone;
}

bool VLSettingsPanel::showsPluginMidiOutput() const
{
    // Only a panel that created the row can show it.
    if (pluginMidiOutputBox == nullptr)
        return false;

    // The macOS build lays it out under the VST 2.4 wrapper only.
    return ! macBuild || manager.processor->wrapperType == juce::AudioProcessor::wrapperType_VST;
}

void VLSettingsPanel::createPluginMidiOutputRow()
{
    pluginMidiOutputLabel = std::make_unique<juce::Label>();
    setUpRowLabel (*pluginMidiOutputLabel, "Plugin MIDI Output");
    addAndMakeVisible (*pluginMidiOutputLabel);

    pluginMidiOutputBox = std::make_unique<juce::ComboBox>();
    // Items "Track 1" to "Track 4" have ids 1 to 4 and "All" has id 5, so the item index the MIDI
    // manager gives, 0 to 4, selects them directly.
    for (int track = 1; track <= 4; ++track)
        pluginMidiOutputBox->addItem ("Track " + juce::String (track), track);
    pluginMidiOutputBox->addItem ("All", 5);
    pluginMidiOutputBox->setLookAndFeel (&comboBoxLAF);
    pluginMidiOutputBox->addListener (this);
    // Disabled and half transparent, since the box only shows the value; comboBoxChanged ignores
    // it.
    pluginMidiOutputBox->setEnabled (false);
    pluginMidiOutputBox->setAlpha (0.5f);
    addAndMakeVisible (*pluginMidiOutputBox);

    // Some hosts are not ready for a notification while they build the editor.
    const bool atOnce = ! macBuild && manager.processor->wrapperType == juce::AudioProcessor::wrapperType_VST;

    // Otherwise pluginOutputShown waits pluginOutputDelayMs before the value is selected.
    if (atOnce)
        pluginMidiOutputBox->setSelectedItemIndex (midiManager->getPluginMidiOutput(), juce::sendNotificationAsync);
    else
        pluginOutputShown.start (pluginOutputDelayMs, [this]
        {
            pluginMidiOutputBox->setSelectedItemIndex (midiManager->getPluginMidiOutput(), juce::sendNotificationAsync);
        });
}

//==============================================================================
int VLSettingsPanel::MidiInputsListModel::getNumRows()
{
    // The device list is fetched again each time the list asks for its row count, so the paint and
    // click handlers index the same array the count came from, and they still check the bounds.
    devices = panel->standaloneHolder != nullptr ? panel->standaloneHolder->getAvailableMidiInputs()
                                                 : midiManager->getInputDevices();
    return devices.size();
}

void VLSettingsPanel::MidiInputsListModel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool)
{
    if (row < 0 || row >= devices.size())
        return;

    const auto h = (float) height;
    const auto& device = devices.getReference (row);

    // The dot appears only in the standalone application, for an input that is switched on.
    // Without a holder, no dot is drawn.
    if (panel->standaloneHolder != nullptr && panel->standaloneHolder->isMidiInputEnabled (device.identifier))
    {
        g.setColour (VLColours::gradientRight);
        // The dot's left edge is at 0.65 × h and it is 0.3 × h wide, and the name starts at 1.5 ×
        // h. For a 20-pixel row the dot spans x 13 to 19 and the text starts at 30.
        g.fillEllipse (0.65f * h, 0.35f * h, 0.3f * h, 0.3f * h);
    }

    g.setColour (VLColours::whiteText);
    g.setFont (VLFonts::wavehausBold (0.5f * h, 0.1f));
    g.drawText (device.name, (int) (1.5f * h), 0, (int) ((float) width - 1.5f * h), height,
                juce::Justification::centredLeft, true);
}

void VLSettingsPanel::MidiInputsListModel::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    auto* holder = panel->standaloneHolder;

    if (holder == nullptr || row < 0 || row >= devices.size())
        return;

    // The holder switches the input in the device manager and attaches the player's MIDI
    // collector to it, or detaches it.
    const auto identifier = devices.getReference (row).identifier;
    // Each click flips the input between on and off.
    holder->setMidiInputEnabled (identifier, ! holder->isMidiInputEnabled (identifier));
    // Only this row is repainted, so its dot appears or disappears.
    panel->midiInputsList->repaintRow (row);
}

//==============================================================================
void VLSettingsPanel::createStandaloneRows()
{
    audioDeviceLabel = std::make_unique<juce::Label>();
    setUpRowLabel (*audioDeviceLabel, "Audio Device");
    addAndMakeVisible (*audioDeviceLabel);

    audioDeviceBox = std::make_unique<juce::ComboBox>();
    audioDeviceBox->setLookAndFeel (&comboBoxLAF);
    // Shown whenever no item is chosen: no device at all, one that failed to open or stopped.
    audioDeviceBox->setTextWhenNothingSelected ("No device open");
    audioDeviceBox->setWantsKeyboardFocus (false);
    audioDeviceBox->addListener (this);
    addAndMakeVisible (*audioDeviceBox);

    midiInputsModel = std::make_unique<MidiInputsListModel> (this, midiManager);
    midiInputsList = std::make_unique<juce::ListBox> ("midiInputs", midiInputsModel.get());
    VLListRows::styleList (*midiInputsList);

    midiDeviceTabs = std::make_unique<juce::TabbedComponent> (juce::TabbedButtonBar::TabsAtTop);
    midiDeviceTabs->setLookAndFeel (&midiDevicesTabsLAF);
    // The tab does not take ownership of the list (false); the panel's unique_ptr keeps it.
    midiDeviceTabs->addTab ("MIDI Inputs", juce::Colours::transparentBlack, midiInputsList.get(), false);
    midiDeviceTabs->setColour (juce::TabbedComponent::backgroundColourId, juce::Colours::transparentBlack);
    midiDeviceTabs->setColour (juce::TabbedComponent::outlineColourId, juce::Colours::transparentBlack);
    midiDeviceTabs->setColour (juce::TabbedButtonBar::tabOutlineColourId, juce::Colours::transparentBlack);
    midiDeviceTabs->setOutline (0);
    addAndMakeVisible (*midiDeviceTabs);
}

//==============================================================================
void VLSettingsPanel::comboBoxChanged (juce::ComboBox* box)
{
    // Handles every box: the channel, audio-device and plug-in output boxes by identity, the rest
    // by their "CC" ID.
    if (box == pluginMidiOutputBox.get())
        return; // shown, never stored

    if (box == &channelBox)
    {
        // Index 0 is OMNI and index n is channel n.
        midiManager->setInputChannel (channelBox.getSelectedItemIndex());
        return;
    }

    if (box == audioDeviceBox.get())
    {
        audioDeviceChosen();
        return;
    }

    if (box->getComponentID().startsWith ("CC"))
    {
        // "CC12" gives command 12. An ID whose number falls outside the command range changes
        // nothing.
        const int command = box->getComponentID().getTrailingIntValue();

        if (command < 0 || command >= VLGlobal::numMidiCommands)
            return;

        const int index = box->getSelectedItemIndex();
        // Index 0 ("-") clears the command's controller and index n assigns controller n − 1.
        const int lost = midiManager->assignCC (command, index <= 0 ? VLMidiManager::none : index - 1);

        // The command that gave up the controller shows "-" now.
        if (lost != VLMidiManager::none)
            mappingsRefresher.refreshNow();
    }
}

void VLSettingsPanel::midiInputsUpdated()
{
    // Only the standalone panel has an inputs list.
    if (midiInputsList != nullptr)
        midiInputsList->updateContent();
}

void VLSettingsPanel::midiConnectionsUpdated()
{
    // After the connections change, the panel shows the channel and output values again, lists the
    // inputs anew and re-reads every mapping row.
    showMidiManagerValues();
    midiInputsUpdated();
    mappingsRefresher.refreshNow();
}

void VLSettingsPanel::showMidiManagerValues()
{
    channelBox.setSelectedItemIndex (midiManager->getInputChannel(), juce::sendNotificationAsync);

    // The output box takes the value only while its row is laid out.
    if (showsPluginMidiOutput())
        pluginMidiOutputBox->setSelectedItemIndex (midiManager->getPluginMidiOutput(), juce::sendNotificationAsync);
}

//==============================================================================
void VLSettingsPanel::updateAudioDevices()
{
    // Nothing happens in the plug-in, or before the holder has handed over its device manager.
    if (standaloneHolder == nullptr || deviceManager == nullptr || audioDeviceBox == nullptr)
        return;

    // The inputs too are listed anew each time the panel opens.
    midiInputsList->updateContent();

    audioDeviceBox->clear (juce::dontSendNotification);
    deviceTypeNames.clear();

    const auto& types = deviceManager->getAvailableDeviceTypes();

    juce::Array<juce::StringArray> outputs;
    int largest = 0;

    for (auto* type : types)
    {
        // Each type rescans before its names are read; false asks for output devices, not inputs.
        type->scanForDevices();
        outputs.add (type->getDeviceNames (false));
        largest = juce::jmax (largest, outputs.getReference (outputs.size() - 1).size());
    }

    // The stride is at least 48 and always larger than the longest name list, so an id 1 + i stays
    // below it. For example, with types listing 3 and 60 devices the stride is 61, and device 0 of
    // type 1 gets id 62, which divides back to type 1.
    deviceIdStride = juce::jmax (48, largest + 1);

    for (int k = 0; k < types.size(); ++k)
    {
        const auto typeName = types[k]->getTypeName();
        deviceTypeNames.add (typeName);
        audioDeviceBox->addSectionHeading (typeName);

        const auto& names = outputs.getReference (k);

        for (int i = 0; i < names.size(); ++i)
            audioDeviceBox->addItem (names[i], k * deviceIdStride + 1 + i);
    }

    showOpenAudioDevice();
}

void VLSettingsPanel::showOpenAudioDevice()
{
    if (standaloneHolder == nullptr || audioDeviceBox == nullptr)
        return;

    int selected = 0;

    // With no playing device, selected stays 0, so nothing is selected and the box shows its "No
    // device open" text. The loop stops at the first item whose type and name both match.
    if (const auto* device = standaloneHolder->getPlayingDevice())
        for (int i = 0; i < audioDeviceBox->getNumItems() && selected == 0; ++i)
        {
            const int id = audioDeviceBox->getItemId (i);
            if (deviceTypeNames[id / deviceIdStride] == device->getTypeName() && audioDeviceBox->getItemText (i) == device->getName())
                selected = id;
        }

    audioDeviceBox->setSelectedId (selected, juce::dontSendNotification);
}

void VLSettingsPanel::audioDeviceChosen()
{
    if (standaloneHolder == nullptr)
        return;

    // Dividing the id by the stride recovers the type index it was built from in
    // updateAudioDevices.
    const int id = audioDeviceBox->getSelectedId();
    const int k = id / deviceIdStride;

    // An empty selection (id 0) or a type index past the listed types is ignored.
    if (id <= 0 || k >= deviceTypeNames.size())
        return;

    // The box's text is the chosen item's name, which is passed with its type name.
    standaloneHolder->chooseOutputDevice (deviceTypeNames[k], audioDeviceBox->getText());
    // A device that did not open is not shown as chosen, so a click can try it again.
    showOpenAudioDevice();
}

//==============================================================================
void VLSettingsPanel::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();

    // The whole panel gets a rounded background, and the mapping list a second rounded area behind
    // it.
    g.setColour (VLColours::samplesPanelButtonsPressed);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), w * 0.02f);

    g.setColour (VLColours::panelsPresetArea);
    g.fillRoundedRectangle (mappingsList.getBounds().toFloat(), w * 0.01f);
}

void VLSettingsPanel::resized()
{
    const int w = getWidth(), h = getHeight();

    // The header takes the title and close button and returns its height; the rows below start
    // from there.
    const int hh = VLPanelLayout::layOutHeader (titleLabel, closeButton, w, h);

    const int m = share (h, 5.0f), W = juce::jmax (0, w - 2 * m);
    // g shifts where the first row starts relative to the header's bottom, and the remaining
    // height is adjusted by the same amount.
    const int g = share (h, -4.0f);
    int y = hh + g;
    int rest = juce::jmax (0, h - hh - g);
    const auto labelFont = VLFonts::wavehausBold ((float) h * 0.02f, 0.1f);

    // Each row takes a share of the height, capped by what is left, and moves y down by that
    // amount. Rows never run past the bottom; once nothing is left, the rows after it get zero
    // height.
    const auto row = [&] (float percent) {
        const int height = juce::jmin (share (h, percent), rest);
        const juce::Rectangle<int> bounds (m, y, W, height);
        y += height;
        rest -= height;
        return bounds;
    };
    const auto place = [&] (juce::Component& c, float percent) { c.setBounds (row (percent)); };
    const auto placeLabel = [&] (juce::Label& label, float percent) {
        place (label, percent);
        label.setFont (labelFont);
    };

    if (audioDeviceBox != nullptr)
    {
        placeLabel (*audioDeviceLabel, 4.5f);
        place (*audioDeviceBox, 4.5f);
        // Rows that are not placed act as spacers.
        row (1.0f);
    }

    placeLabel (channelLabel, 4.5f);
    place (channelBox, 4.5f);

    if (showsPluginMidiOutput())
    {
        row (1.0f);
        placeLabel (*pluginMidiOutputLabel, 4.5f);
        place (*pluginMidiOutputBox, 4.5f);
    }

    if (midiDeviceTabs != nullptr)
    {
        row (2.0f);
        midiDeviceTabs->setTabBarDepth (share (h, 4.5f));
        place (*midiDeviceTabs, 21.0f);
        // Four rows fill the list.
        const int rowHeight = (int) ((float) midiInputsList->getHeight() * 0.25f);
        // A list too short for four one-pixel rows still gets rows at least 1 pixel high.
        midiInputsList->setRowHeight (rowHeight < 2 ? 1 : rowHeight);
    }

    row (1.0f);
    placeLabel (mappingsLabel, 5.0f);

    {
        // Both buttons sit inside the caption's row. Clear is at its right edge, and Reset ends r
        // pixels from its left, leaving a gap between the two.
        const auto label = mappingsLabel.getBounds();
        const int buttonHeight = juce::jmax (0, label.getHeight() - 2 * share (h, 0.5f));
        const int c = juce::jmin (share (w, 16.0f), label.getWidth());
        clearButton.setBounds (label.getRight() - c, label.getY(), c, buttonHeight);
        const int r = juce::jmax (0, label.getWidth() - share (w, 18.0f));
        const int resetWidth = juce::jmin (share (w, 16.0f), r);
        resetButton.setBounds (label.getX() + r - resetWidth, label.getY(), resetWidth, buttonHeight);
    }

    // The mapping list fills the remaining height, less a bottom margin that is never more than
    // what remains.
    mappingsList.setBounds (m, y, W, juce::jmax (0, rest - juce::jmin (share (h, 2.0f), rest)));
    mappingsList.setRowHeight (juce::jmax (1, share (h, 5.0f)));
    // The rows are re-read at the new size, so each item lays out its label and box again.
    mappingsRefresher.refreshNow();
}
