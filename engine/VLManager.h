#pragma once

#include <array>
#include <atomic>
#include <memory>

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "VLFastPresets.h"
#include "VLMidiManager.h"
#include "VLNotificationQueue.h"
#include "VLPlayhead.h"
#include "VLSamplePlayer.h"
#include "VLSequencerMode.h"
#include "VLSharedDocument.h"
#include "VLTrack.h"
#include "VLUndoManager.h"

// The state owner of one instance: tracks, folders, formats, MIDI manager and the editing
// context every view shares. Lives exactly as long as its processor.
class VLManager
{
public:
    static constexpr int numTracks = 4;

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void sequencerModeChanged (VLSequencerMode) {}
        virtual void selectedTrackChanged (uint8_t) {}
        virtual void collapsedChanged (bool) {}
        virtual void assignedFastPresetChanged (int32_t /*presetIndex*/, int32_t /*slot*/) {}
        virtual void loadedPresetChanged (juce::String) {}
        virtual void loadedKitChanged (juce::String) {}
        virtual void loadedFastPresetChanged (int32_t) {}
        virtual void sequenceLengthChanged (uint8_t) {}
        // A damaged "presets.xml" or "kits.xml" was moved aside; takeKeptDamagedDocuments has it.
        virtual void damagedDocumentKept() {}
    };

    // Where the data and sound folders lie on this platform.
    struct Folders
    {
        juce::File data, factorySamples, userSamples;
    };
    static Folders getFolders();

    VLManager (const juce::AudioProcessor* processor, VLPlayhead& playhead);
    ~VLManager();

    // [message thread] 16 or 32; any other value is taken as the nearer of the two.
    void setSequenceLength (uint8_t length);
    // [callback lock held] The same change, owing its listener calls (see VLTrack::writeStep).
    void applySequenceLength (uint8_t length, VLNotificationList* owed);
    // [any thread, no lock held] Makes owed listener calls: at once on the message thread, else posted.
    void notifyNowOrPost (const VLNotificationList& owed);
    void setCollapsed (bool collapsed);
    // [message thread] The preset the pattern came from ("" for none); a host saving the state
    // reads it too, so it changes only under a lock.
    const juce::String& getLoadedPreset() const noexcept { return loadedPreset; }
    void setLoadedPreset (const juce::String& name);

    // The pattern as XML: the host state, a preset or a kit (flags say which).
    void saveStateToXml (juce::XmlElement* element, bool noTopAttributes, bool kitOnly, bool withSamples) const;
    // [any thread] Off the message thread every listener call is handed to the message thread.
    void loadStateFromXml (juce::XmlElement* element, bool fromPreset);

    // [message thread] Presets in "presets.xml" and the 16 fast slots, shared with every other
    // instance: each change re-reads the file under a lock between processes, applies just
    // that change and writes it whole; a change that did not reach the disk returns false and
    // leaves memory as it was. Listing (getNumPresets) and loading first re-read a file another
    // instance changed; what that brought is announced as assignedFastPresetChanged (-1, -1).
    bool savePreset (const juce::String& name, bool withSamples);
    void loadPreset (const juce::String& name);
    bool removePreset (const juce::String& name);
    // Stores the pattern as a new preset ("Preset N") and puts it on the slot when the file
    // still has the slot empty; it never saves over a preset. Overwriting a slot's preset is a
    // savePreset of the name the slot showed.
    bool saveFastPreset (uint8_t slot);
    bool setAssignedFastPresetForPreset (int32_t presetIndex, int32_t slot);
    int getNumPresets();
    // The name of the row presetIndex as last listed; "" outside the list.
    juce::String getPresetName (int32_t presetIndex) const;
    // Re-reads "presets.xml" when another instance changed it since, and announces what it brought.
    void refreshPresets();
    bool savePresetsToStorage();
    void loadPresetsFromStorage();
    struct PresetComparator;
    // [audio thread] A "Load Preset" command: switches to the pattern prepared for the slot at
    // once; the samples and the interface follow on the message thread.
    void applyFastPreset (int slot);

    // [message thread] Kits in "kits.xml", shared, written and reported the same way; a re-read
    // that brought another instance's kits is announced as loadedKitChanged (loadedKit).
    bool saveKit (const juce::String& name);
    void loadKit (const juce::String& name);
    bool removeKit (const juce::String& name);
    int getNumKits();
    // The name of the row index as last listed; "" outside the list.
    juce::String getKitName (int32_t index) const;
    bool saveKitsToStorage();
    void loadKitsFromStorage();

    // [message thread] The files that damaged documents were kept as since the last call, each
    // moved aside before a fresh document took its place. Each is handed out once: the interface
    // tells the user of each, also of one kept before it opened.
    juce::Array<juce::File> takeKeptDamagedDocuments();

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    // [message thread] Calls fn on every listener, the one added last first.
    template <typename Fn>
    void callListeners (Fn&& fn)
    {
        for (int i = listeners.size(); --i >= 0;)
            if (i < listeners.size())
                fn (*listeners.getUnchecked (i));
    }

    VLTrack& getTrack (int i) const noexcept { return *tracks[(size_t) juce::jlimit (0, numTracks - 1, i)]; }

    // [any thread] Hands a notification to the message thread.
    void post (const VLNotification& notification) noexcept { notifications.post (notification); }
    // [message thread] Delivers what is pending now (tests and shutdown use it).
    void deliverPendingNotifications() { notifications.deliverPending(); }
    // [message thread] Tells listeners the loaded preset and its fast slot.
    void announceLoadedPreset();

    static juce::String wildcardForAudioFormats;

    juce::File dataFolder, factorySamplesFolder, userSamplesFolder;
    juce::String loadedKit;
    const juce::AudioProcessor* processor;
    VLPlayhead* playhead;

private:
    void handleNotification (const VLNotification& notification);

    // Declared before the tracks: it outlives them, so a late worker post never dangles.
    VLNotificationQueue notifications;

public:
    std::array<std::unique_ptr<VLTrack>, numTracks> tracks;
    std::unique_ptr<VLSamplePlayer> samplePlayer;
    VLUndoManager undoManager;
    VLMidiManager midiManager;
    juce::AudioFormatManager formatManager;
    // The editing context: written on the message thread, read also by a host saving the state
    // on a thread of its own.
    std::atomic<uint8_t> selectedTrack { 0 };
    std::atomic<VLSequencerMode> sequencerMode { VLSequencerMode::steps };
    std::atomic<uint8_t> sequenceLength { 16 };
    juce::StringArray fastPresets;
    int32_t loadedFastPreset = -1;
    std::atomic<bool> collapsed { false };
    juce::File presetsFile, kitsFile;
    VLSharedDocument presets, kits;

private:
    // The editing context of a host state, applied on the message thread.
    struct HostContext
    {
        uint8_t selectedTrack = 0;
        VLSequencerMode sequencerMode = VLSequencerMode::steps;
        bool collapsed = false;
        juce::String loadedPreset;
    };
    void applyHostContext (const HostContext& context);
    // [message thread] Tells listeners the loaded kit (also after a re-read of "kits.xml").
    void announceLoadedKit();
    void applyPendingHostContext();
    // [message thread] The one place that follows every change of the preset document or the
    // fast slots, whoever made it (this instance, another one, a re-read at resume); it also
    // prepares again the patterns the audio thread switches to.
    void presetsChanged();
    static std::unique_ptr<juce::XmlElement> makeFreshPresets();
    static std::unique_ptr<juce::XmlElement> makeFreshKits();
    // presetsChanged, then tells listeners what a re-read of "presets.xml" brought.
    void presetsReread();
    bool changePresets (const std::function<bool (juce::XmlElement&)>& apply);
    void refreshKits();
    bool changeKits (const std::function<bool (juce::XmlElement&)>& apply);
    // [message thread] What follows a fast preset the audio thread switched to.
    void finishFastPreset (int slot, uint32_t rebuild);
    int findPreset (const juce::String& name) const;
    int findFastSlot (const juce::String& name) const;
    void fillPreset (juce::XmlElement& document, const juce::String& name, bool withSamples) const;
    int findKit (const juce::String& name) const;
    void noteDamagedDocumentKept (const juce::File& keptAs);

    VLFastPresets preparedFastPresets;
    juce::CriticalSection pendingContextLock;
    juce::String loadedPreset;
    mutable juce::SpinLock loadedPresetLock;
    HostContext pendingContext;
    // Added to by a read at construction (before any other thread can reach the manager) or on
    // the message thread, and taken on the message thread: no lock.
    juce::Array<juce::File> keptDamaged;

    juce::Array<Listener*> listeners;

    JUCE_DECLARE_NON_COPYABLE (VLManager)
};
