#include "VLProcessor.h"

#include "VLMidiCommand.h"
#include "VLSamplePlayer.h"
#include "VLStoredDocument.h"
#include "editor/VLEditor.h"

juce::AudioProcessor::BusesProperties VLProcessor::makeBuses()
{
    auto buses = BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true);

    for (int i = 1; i <= numTrackBuses; ++i)
        buses = buses.withOutput ("Track " + juce::String (i), juce::AudioChannelSet::stereo(), true);

    return buses;
}

namespace
{
    constexpr const char* stateTag = "VelmorashenKorvanti_State";
    constexpr juce::uint32 xmlEnvelopeMagic = 0x21324356;
}

VLProcessor::VLProcessor()
    : juce::AudioProcessor (makeBuses()),
      manager (this, playhead),
      midiManager (&manager.midiManager)
{
    playhead.isPlaying = false;
    playhead.bpm = 120.0;
    playhead.position = 0;
    playhead.beatPhase = 0.0;
}

VLProcessor::~VLProcessor() = default;

const juce::String VLProcessor::getName() const { return "Korvanti"; }
double VLProcessor::getTailLengthSeconds() const { return 0.0; }
bool VLProcessor::acceptsMidi() const { return true; }
bool VLProcessor::producesMidi() const { return true; }
bool VLProcessor::isMidiEffect() const { return false; }
bool VLProcessor::hasEditor() const { return true; }
int VLProcessor::getNumPrograms() { return 1; }
int VLProcessor::getCurrentProgram() { return 0; }
void VLProcessor::setCurrentProgram (int) {}
// Hosts refuse a program without a name.
const juce::String VLProcessor::getProgramName (int) { return "Default"; }
void VLProcessor::changeProgramName (int, const juce::String&) {}

juce::AudioProcessorEditor* VLProcessor::createEditor()
{
    auto* editor = new VLEditor (*this);
    // Each opening of the editor starts a fresh history.
    manager.undoManager.clear();
    return editor;
}

//==============================================================================
void VLProcessor::prepareToPlay (double sampleRate, int blockSize)
{
    preparedBlockSize = juce::jmax (1, blockSize);

    for (auto& track : manager.tracks)
        track->prepareToPlay (preparedBlockSize, sampleRate);

    mixBuffer.setSize (2, preparedBlockSize);
    monoBuffer.setSize (1, preparedBlockSize);
    mixBuffer.clear();
    monoBuffer.clear();

    midiManager->setSampleRate (sampleRate);

    manager.samplePlayer->prepareToPlay (preparedBlockSize, sampleRate);
    carriedOn = false;
}

void VLProcessor::releaseResources()
{
    for (auto& track : manager.tracks)
        track->releaseResources();

    manager.samplePlayer->releaseResources();
    mixBuffer.setSize (0, 0);
    monoBuffer.setSize (0, 0);
    preparedBlockSize = 0;
}

bool VLProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    for (int i = 0; i < layouts.outputBuses.size(); ++i)
    {
        const auto& set = layouts.outputBuses.getReference (i);

        if (set == juce::AudioChannelSet::mono() || set == juce::AudioChannelSet::stereo())
            continue;

        if (i > 0 && set.isDisabled())
            continue;

        return false;
    }

    return true;
}

//==============================================================================
void VLProcessor::readHostPosition (int numSamples)
{
    bool playing = false;
    double bpm = 120.0;
    juce::int64 timeInSamples = 0;
    juce::Optional<double> ppq;

    if (auto* head = getPlayHead())
    {
        if (const auto info = head->getPosition())
        {
            playing = info->getIsPlaying();
            bpm = info->getBpm().orFallback (120.0);
            timeInSamples = info->getTimeInSamples().orFallback (0);
            ppq = info->getPpqPosition();
        }
    }

    // A host that reports no usable tempo must not make the step lengths zero or infinite.
    if (! std::isfinite (bpm) || bpm < 1.0)
        bpm = 120.0;

    const double rate = getSampleRate() > 0.0 ? getSampleRate() : 44100.0;

    playhead.isPlaying = playing;
    playhead.bpm.store (bpm);
    playhead.setWholeNoteLength (240.0 / bpm * rate);

    // Where the host gives a musical position, steps follow it (at this block's tempo), so that
    // they stay on its beat grid across tempo changes; its sample count runs on regardless.
    // Hosts round that position (to ticks of 1/960 or 1/1920 of a quarter), which would put each
    // note a few samples off their sample grid: while it agrees, within the rounding, with where
    // the last block at this tempo ended, samples are counted on. Where carrying starts (the
    // first block, a loop, a locate), a sample count within a tick of that position is its
    // exact value (a timeline whose tempo has not changed), but not while the tempo moves under
    // a running transport, and so is a count of 0 beside a position of 0; elsewhere the host's
    // position is taken as it is. A position of exactly 0 beside a running sample count is a
    // play head that has none (the standalone one reports so). A position that lands on a
    // sample must not round down.
    constexpr double hostRounding = 1.0 / 480.0;
    constexpr double hostTick = 1.0 / 960.0;
    const double quarter = playhead.stepLengths[toIndex (VLNoteLength::quarter)];
    const bool reported = ppq.hasValue() && std::isfinite (*ppq);
    const bool sameTempo = carriedWholeNote == playhead.wholeNoteLength;
    const bool carried = reported && playing && carriedOn && sameTempo
                         && std::abs (*ppq - (double) carriedPosition / quarter) < hostRounding;
    const bool countAgrees = reported
                             && (timeInSamples == 0 ? *ppq == 0.0
                                                    : (sameTempo || ! carriedOn)
                                                          && std::abs (*ppq - (double) timeInSamples / quarter) < hostTick);
    const bool musical = carried || (reported && (*ppq != 0.0 || timeInSamples == 0));

    // Before the timeline's start some hosts report the sample count as 0 (it would be
    // negative), so a pre-roll is carried from the rounded musical position. That carry gives
    // way to the first exact count, but not before it has played the timeline's start: a count
    // just past 0 would start the steps inside the first one and lose its note.
    const bool preRoll = reported && timeInSamples == 0 && *ppq < 0.0;
    const bool givesWay = carriedFromPreRoll && countAgrees && (carriedPosition > 0 || timeInSamples == 0);

    auto position = (int64_t) timeInSamples;
    if (carried && ! givesWay)
        position = carriedPosition;
    else if (musical && ! countAgrees)
        position = (int64_t) std::floor (*ppq * quarter + 1.0e-6);

    // A pre-roll position on a tick of 1/1920 may be rounded by up to half of the coarser tick:
    // it must not pull the timeline's start into a block that may end before it.
    if (preRoll && std::abs (*ppq * 1920.0 - std::round (*ppq * 1920.0)) < 1.0e-6
        && position + numSamples > 0 && position + numSamples <= (int64_t) (quarter * 0.5 * hostTick + 1.0e-6))
        position = -numSamples;

    playhead.position = position;
    carriedOn = musical && playing;
    carriedFromPreRoll = carriedOn && (preRoll || (carried && carriedFromPreRoll && ! givesWay));
    carriedPosition = position + numSamples;
    carriedWholeNote = playhead.wholeNoteLength;

    if (! playing || position < 1)
        playhead.beatPhase = 0.0;
    else
        playhead.beatPhase = std::fmod ((double) (position + numSamples) / playhead.stepLengths[toIndex (VLNoteLength::quarter)], 1.0);
}

void VLProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    const juce::ScopedNoDenormals noDenormals;
    const int n = buffer.getNumSamples();

    buffer.clear();
    readHostPosition (n);

    const int64_t position = playhead.position;
    int startOffset = 0;

    if (position < 0)
        startOffset = (int) juce::jmin<juce::int64> (-position, n);

    midiManager->collectCommands (midiMessages, commandQueues, startOffset);

    // Fast-preset loads switch the pattern here, before any track renders this block.
    for (const auto& message : commandQueues[0])
        if (message.value == 127 && (unsigned) message.command < (unsigned) VLGlobal::numMidiCommands
            && VLGlobal::midiCommands[(size_t) message.command].action >= 16)
            manager.applyFastPreset (VLGlobal::midiCommands[(size_t) message.command].action - 16);

    // Nothing fills the outgoing slot; hosts other than the standalone holder would get it.
    if (wrapperType != wrapperType_Standalone)
    {
        juce::MidiMessage pending;
        if (midiManager->takePendingOutput (pending))
            midiMessages.addEvent (pending, 0);
    }

    // Each track's pair read once: the interface may be changing it while this block starts.
    std::array<VLTrack::SoloMute, VLManager::numTracks> soloMute;
    bool anySolo = false;
    for (size_t i = 0; i < soloMute.size(); ++i)
    {
        soloMute[i] = manager.tracks[i]->getSoloMute();
        anySolo = anySolo || soloMute[i].solo;
    }

    for (size_t i = 0; i < soloMute.size(); ++i)
    {
        const auto& s = soloMute[i];
        const float target = s.mute ? 0.0f : (s.solo ? 1.0f : (anySolo ? 0.0f : 1.0f));
        manager.tracks[i]->muteSoloGain.setTargetValue (target);
    }

    if (preparedBlockSize <= 0 || mixBuffer.getNumSamples() < preparedBlockSize)
        return;

    // Hosts may send a block larger than prepared: render it in chunks that fit the scratch buffers.
    // A block of no samples is still one chunk: its commands apply all the same.
    for (int chunkStart = 0; chunkStart < n || chunkStart == 0; chunkStart += preparedBlockSize)
    {
        const int length = juce::jmin (preparedBlockSize, n - chunkStart);
        const int offset = juce::jlimit (0, length, startOffset - chunkStart);
        renderChunk (buffer, chunkStart, length, offset, chunkStart == 0);
    }
}

void VLProcessor::renderChunk (juce::AudioBuffer<float>& output, int chunkStart, int length, int offset, bool first)
{
    renderPreview (output, chunkStart + offset, length - offset);

    for (int i = 0; i < numTrackBuses; ++i)
    {
        auto& track = *manager.tracks[(size_t) i];
        int channels;

        {
            const juce::ScopedLock sl (track.audioLock);

            track.updatePlayer();
            channels = track.getRenderChannels();
            trackBuffer.setDataToReferTo (mixBuffer.getArrayOfWritePointers(), channels, length);
            trackBuffer.clear();

            track.render (trackBuffer, offset, length - offset, first ? commandQueues[(size_t) i] : noCommands,
                          playhead.position + chunkStart);
        }

        if (! trackBuffer.hasBeenCleared() && offset < length)
            routeTrack (output, i, channels, chunkStart, offset, length - offset);
    }
}

void VLProcessor::renderPreview (juce::AudioBuffer<float>& output, int start, int num)
{
    const auto* mainBus = getBus (false, 0);
    const int m = mainBus != nullptr ? juce::jmin (2, mainBus->getNumberOfChannels()) : 0;
    const int first = getChannelIndexInProcessBlockBuffer (false, 0, 0);

    // Nothing to add while no preview plays (the output is already clear). A preview being
    // stopped still renders: that block fades it out and lets the stop return.
    if (num <= 0 || m <= 0 || first < 0 || first + m > output.getNumChannels() || ! manager.samplePlayer->needsRender())
        return;

    // The preview belongs on the main bus only, never on a track's own output. (A view of at
    // most two channels refers to the data without allocating.)
    juce::AudioBuffer<float> mainView (output.getArrayOfWritePointers() + first, m, output.getNumSamples());
    manager.samplePlayer->getNextAudioBlock ({ &mainView, start, num });
}

void VLProcessor::routeTrack (juce::AudioBuffer<float>& output, int trackIndex, int s, int chunkStart, int offset, int num)
{
    const int busIndex = trackIndex + 1;
    const auto* mainBus = getBus (false, 0);
    const auto* trackBus = getBus (false, busIndex);
    const int m = mainBus != nullptr ? mainBus->getNumberOfChannels() : 0;
    const int t = trackBus != nullptr && trackBus->isEnabled() ? trackBus->getNumberOfChannels() : 0;

    bool folded = false;

    if (s == 2 && (m == 1 || t == 1))
    {
        monoBuffer.copyFrom (0, offset, trackBuffer.getReadPointer (0, offset), num, 0.5f);
        monoBuffer.addFrom (0, offset, trackBuffer, 1, offset, num, 0.5f);
        folded = true;
    }

    auto mix = [&] (int firstChannel, int count) {
        const auto& source = (folded && count == 1) ? monoBuffer : trackBuffer;
        const int sourceChannels = (folded && count == 1) ? 1 : s;

        for (int c = 0; c < count; ++c)
            output.addFrom (firstChannel + c, chunkStart + offset, source, c < sourceChannels ? c : 0, offset, num);
    };

    const int mainFirst = getChannelIndexInProcessBlockBuffer (false, 0, 0);
    if (m > 0 && mainFirst + m <= output.getNumChannels())
        mix (mainFirst, m);

    if (t > 0)
    {
        const int first = getChannelIndexInProcessBlockBuffer (false, busIndex, 0);
        if (first >= 0 && first + t <= output.getNumChannels())
            mix (first, t);
    }
}

//==============================================================================
void VLProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement state (stateTag);
    manager.saveStateToXml (&state, false, false, true);
    state.setAttribute ("v", stateVersion);
    copyXmlToBinary (state, destData);
}

void VLProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8)
        return;

    // The framework's envelope (magic, byte count, text), unwrapped here so that the text goes
    // through the same guarded parser as every stored document.
    if (juce::ByteOrder::littleEndianInt (data) != xmlEnvelopeMagic)
        return;

    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (length <= 0)
        return;

    const auto text = juce::String::fromUTF8 (static_cast<const char*> (data) + 8, juce::jmin (sizeInBytes - 8, length));

    if (const auto xml = VLStoredDocument::parse (text))
        if (xml->getTagName().equalsIgnoreCase (stateTag))
            manager.loadStateFromXml (xml.get(), false);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VLProcessor();
}
