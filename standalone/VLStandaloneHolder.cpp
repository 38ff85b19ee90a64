#include "VLStandaloneHolder.h"

#include "editor/VLEditor.h"
#include "panels/VLSettingsPanel.h"
#include "engine/VLMidiManager.h"
#include "engine/VLProcessor.h"
#include "engine/VLStoredDocument.h"
#include "engine/VLXmlValues.h"

namespace
{
    constexpr const char* rootTag = "VelmorashenKorvanti_StandaloneState";

    class SystemMidiInputs : public VLStandaloneHolder::MidiInputs
    {
    public:
        SystemMidiInputs (juce::AudioDeviceManager& d, juce::MidiInputCallback& c) : devices (d), collector (c) {}

        juce::Array<juce::MidiDeviceInfo> getAvailable() override { return VLMidiManager::systemInputDevices(); }

        bool isEnabled (const juce::String& identifier) override { return devices.isMidiInputDeviceEnabled (identifier); }

        void setEnabled (const juce::String& identifier, bool enabled) override
        {
            devices.setMidiInputDeviceEnabled (identifier, enabled);

            if (enabled)
                devices.addMidiInputDeviceCallback (identifier, &collector);
            else
                devices.removeMidiInputDeviceCallback (identifier, &collector);
        }

    private:
        juce::AudioDeviceManager& devices;
        juce::MidiInputCallback& collector;
    };
}

VLStandaloneHolder::VLStandaloneHolder (Devices devices)
{
    for (auto& type : devices.audioTypes)
        deviceManager.addAudioDeviceType (std::move (type));

    midiInputs = devices.midiInputs != nullptr
                     ? std::move (devices.midiInputs)
                     : std::make_unique<SystemMidiInputs> (deviceManager, player.getMidiMessageCollector());

    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    processor.reset (static_cast<VLProcessor*> (createPluginFilter()));
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    manager = &processor->manager;

    stateFile = manager->dataFolder.getChildFile ("state.xml");

    // Only "Output" plays; until a device starts, the processor assumes 44.1 kHz and 512.
    processor->disableNonMainBuses();
    processor->setRateAndBufferSizeDetails (44100.0, 512);

    deviceManager.addAudioCallback (this);
    reloadSettings();

    processor->setPlayHead (&playhead);
    player.setProcessor (processor.get());

    // Play starts only while a device plays: without one nothing would move.
    playhead.canStart = [this] { return getPlayingDevice() != nullptr; };

    // The editor is built outside the callback lock (the framework takes it only to publish
    // the editor), so the device keeps playing while the interface is made.
    editor.reset (dynamic_cast<VLEditor*> (processor->createEditorIfNeeded()));

    // Switches on the settings panel's device rows.
    if (editor != nullptr)
    {
        editor->settingsPanel->standaloneHolder = this;
        editor->settingsPanel->deviceManager = &deviceManager;
    }
}

VLStandaloneHolder::~VLStandaloneHolder()
{
    for (const auto& input : midiInputs->getAvailable())
        midiInputs->setEnabled (input.identifier, false);

    if (editor != nullptr)
    {
        processor->editorBeingDeleted (editor.get());
        editor.reset();
    }

    deviceManager.removeAudioCallback (this);
    player.setProcessor (nullptr);
    processor->setPlayHead (nullptr);
    processor.reset();
}

//==============================================================================
VLStandaloneHolder::OutputDevice VLStandaloneHolder::findOutputDevice (const juce::String& name)
{
    if (name.isEmpty())
        return {};

    const auto& types = deviceManager.getAvailableDeviceTypes();

    for (const bool exactly : { true, false })
        for (auto* type : types)
            for (const auto& device : type->getDeviceNames (false))
                if (exactly ? device == name : device.equalsIgnoreCase (name))
                    return { type->getTypeName(), device };

    return {};
}

void VLStandaloneHolder::reloadSettings()
{
    // Whatever its root's name; a file that is not there or does not parse gives the defaults,
    // and a damaged one is kept aside rather than written over at the end.
    std::unique_ptr<juce::XmlElement> document;
    if (VLStoredDocument::read (stateFile, document, maxStateBytes) == VLStoredDocument::Read::damaged)
        VLStoredDocument::keepDamaged (stateFile);

    const auto* settings = document != nullptr ? VLXmlValues::firstChild (*document, "Settings") : nullptr;
    const int outputs = processor->getMainBusNumOutputChannels();

    rememberedDevice = settings != nullptr ? settings->getStringAttribute ("audio-device") : juce::String();

    if (const auto stored = findOutputDevice (rememberedDevice); stored.name.isNotEmpty())
    {
        // By type and exact name: the framework takes a bare preferred name as a wildcard
        // pattern for outputs and inputs alike. One that does not open gives way to the default.
        juce::XmlElement setup ("DEVICESETUP");
        setup.setAttribute ("deviceType", stored.type);
        setup.setAttribute ("audioOutputDeviceName", stored.name);
        deviceManager.initialise (0, outputs, &setup, true);
        rememberedDevice = stored.name;
    }
    else
    {
        deviceManager.initialise (0, outputs, nullptr, true);
    }

    if (settings == nullptr)
        return;

    manager->setCollapsed (VLXmlValues::readBool (*settings, "collapsed"));

    if (const auto* inputs = VLXmlValues::firstChild (*settings, "MIDI-Inputs"))
    {
        // Inputs that are not plugged in are ignored, as the device manager would.
        const auto available = midiInputs->getAvailable();

        for (const auto* input : VLXmlValues::childElements (*inputs))
        {
            const auto identifier = input->getAllSubText();

            for (const auto& device : available)
                if (device.identifier == identifier)
                    midiInputs->setEnabled (identifier, true);
        }
    }
}

void VLStandaloneHolder::savePluginState()
{
    juce::XmlElement root (rootTag);
    auto* settings = root.createNewChildElement ("Settings");

    // A start without the remembered device (its JACK server not running) keeps it for the next.
    const auto* device = deviceManager.getCurrentAudioDevice();
    settings->setAttribute ("audio-device", rememberedDevice.isNotEmpty() ? rememberedDevice
                                            : device != nullptr ? device->getName() : juce::String());
    settings->setAttribute ("collapsed", manager->collapsed ? "1" : "0");

    settings->createNewChildElement ("Midi");
    auto* inputs = settings->createNewChildElement ("MIDI-Inputs");

    for (const auto& input : midiInputs->getAvailable())
        if (midiInputs->isEnabled (input.identifier))
            inputs->createNewChildElement ("I")->addTextElement (input.identifier);

    // Written beside the old file and renamed over it: a crash or a full disk in between
    // leaves the previous settings whole.
    VLStoredDocument::write (root, stateFile);
}

//==============================================================================
juce::String VLStandaloneHolder::chooseOutputDevice (const juce::String& type, const juce::String& name)
{
    // The framework would hand a stopped device back as it is, its connection to the server gone.
    if (deviceManager.getCurrentAudioDevice() != nullptr && getPlayingDevice() == nullptr)
        deviceManager.closeAudioDevice();

    juce::AudioDeviceManager::AudioDeviceSetup setup;
    setup.outputDeviceName = name;

    deviceManager.setCurrentAudioDeviceType (type, true);
    const auto error = deviceManager.setAudioDeviceSetup (setup, true);

    if (const auto* device = getPlayingDevice(); device != nullptr && device->getName() == name)
        rememberedDevice = name;

    return error;
}

juce::AudioIODevice* VLStandaloneHolder::getPlayingDevice()
{
    // The device's own open and playing flags are written unguarded by a JACK server's shutdown
    // thread; what this callback was told is read instead.
    auto* device = deviceManager.getCurrentAudioDevice();
    return device != nullptr && device == runningDevice.load() ? device : nullptr;
}

void VLStandaloneHolder::handleAsyncUpdate()
{
    if (getPlayingDevice() != nullptr)
        return;

    {
        // No block runs any more to tell the engine the transport stopped: the step highlight
        // would stay where the device left it.
        const juce::ScopedLock lock (processor->getCallbackLock());
        playhead.setPlaying (false);
        processor->playhead.isPlaying = false;
    }

    if (editor != nullptr)
        editor->settingsPanel->showOpenAudioDevice();
}

//==============================================================================
juce::Array<juce::MidiDeviceInfo> VLStandaloneHolder::getAvailableMidiInputs() const
{
    return midiInputs->getAvailable();
}

bool VLStandaloneHolder::isMidiInputEnabled (const juce::String& identifier) const
{
    return midiInputs->isEnabled (identifier);
}

void VLStandaloneHolder::setMidiInputEnabled (const juce::String& identifier, bool enabled)
{
    midiInputs->setEnabled (identifier, enabled);
}

//==============================================================================
void VLStandaloneHolder::audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outputChannelData,
                                                           int numOutputChannels, int numSamples,
                                                           const juce::AudioIODeviceCallbackContext& context)
{
    // The device's input is never used. A block longer than the device announced gets no
    // input at all rather than a buffer grown here.
    const bool fits = numSamples <= emptyBuffer.getNumSamples();
    if (fits)
        emptyBuffer.clear (0, numSamples);

    playhead.beginBlock (numSamples);
    player.audioDeviceIOCallbackWithContext (fits ? emptyBuffer.getArrayOfReadPointers() : nullptr,
                                             fits ? emptyBuffer.getNumChannels() : 0,
                                             outputChannelData, numOutputChannels, numSamples, context);
    playhead.endBlock();
}

void VLStandaloneHolder::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    const int channels = device->getActiveInputChannels().countNumberOfSetBits();
    const int samples = device->getCurrentBufferSizeSamples();

    if (channels != emptyBuffer.getNumChannels() || samples != emptyBuffer.getNumSamples())
        emptyBuffer.setSize (channels, samples);

    emptyBuffer.clear();
    player.audioDeviceAboutToStart (device);
    runningDevice = device;
}

void VLStandaloneHolder::audioDeviceStopped()
{
    runningDevice = nullptr;
    player.audioDeviceStopped();
    emptyBuffer.setSize (0, 0);

    // Also called on the thread of a JACK server that went away.
    triggerAsyncUpdate();
}
