#include "VLHostPattern.h"

#include "engine/VLProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

using namespace VLTest;

namespace
{
    class HostedPlugin : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            formats.addFormat (new juce::VST3PluginFormat());
            juce::OwnedArray<juce::PluginDescription> found;
            formats.getFormat (0)->findAllTypesForFile (found, KORVANTI_VST3_BUNDLE);
            ASSERT_EQ (found.size(), 1) << KORVANTI_VST3_BUNDLE;
            description = *found[0];

            juce::String error;
            instance = formats.createPluginInstance (description, 48000.0, 512, error);
            ASSERT_NE (instance, nullptr) << error;
        }

        void TearDown() override
        {
            if (instance != nullptr)
                instance->releaseResources();
            instance.reset();
            pumpFor (50);
        }

        // Renders with a play head, returning every output channel end to end. With ppqTicks, the
        // play head also gives its musical position, rounded to that many ticks to the quarter.
        juce::AudioBuffer<float> render (TestPlayHead& head, int numSamples, int blockSize = 512, int ppqTicks = 0)
        {
            const int channels = instance->getTotalNumOutputChannels();
            juce::AudioBuffer<float> out (channels, numSamples), buffer (channels, blockSize);

            for (int done = 0; done < numSamples; done += blockSize)
            {
                if (ppqTicks > 0)
                    head.ppqPosition = std::round ((double) head.timeInSamples * head.bpm / (60.0 * 48000.0) * ppqTicks) / ppqTicks;

                juce::MidiBuffer midi;
                buffer.clear();
                instance->processBlock (buffer, midi);
                for (int c = 0; c < channels; ++c)
                    out.copyFrom (c, done, buffer, c, 0, juce::jmin (blockSize, numSamples - done));
                head.timeInSamples += blockSize;
            }

            return out;
        }

        // The plug-in's own state, unwrapped from the host's envelope around the component's data.
        std::unique_ptr<juce::XmlElement> getPluginState()
        {
            juce::MemoryBlock hostState;
            instance->getStateInformation (hostState);
            const auto host = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
            if (host == nullptr || host->getChildByName ("IComponent") == nullptr)
                return {};

            juce::MemoryBlock component;
            component.fromBase64Encoding (host->getChildByName ("IComponent")->getAllSubText());
            return juce::AudioProcessor::getXmlFromBinary (component.getData(), (int) component.getSize());
        }

        // Hands the plug-in a state of its own, wrapped as the host stores it.
        void setPluginState (const juce::XmlElement& state)
        {
            juce::MemoryBlock component;
            juce::AudioProcessor::copyXmlToBinary (state, component);
            juce::XmlElement host ("VST3PluginState");
            host.createNewChildElement ("IComponent")->addTextElement (component.toBase64Encoding());
            juce::MemoryBlock hostState;
            juce::AudioProcessor::copyXmlToBinary (host, hostState);
            instance->setStateInformation (hostState.getData(), (int) hostState.getSize());
        }

        // A state of the plug-in's own, made with the same engine in this process: a 2000-sample
        // DC sample on "Track 2", every nth sixteenth on.
        static std::unique_ptr<juce::XmlElement> makePattern (int every)
        {
            juce::MemoryBlock ours;
            Rig rig;
            if (! setHostPattern (rig, writeDcWav ("dc.wav", 1, 48000.0, 2000, 0.5f), every))
                return {};
            rig.processor->getStateInformation (ours);
            return juce::AudioProcessor::getXmlFromBinary (ours.getData(), (int) ours.getSize());
        }

        juce::AudioPluginFormatManager formats;
        juce::PluginDescription description;
        std::unique_ptr<juce::AudioPluginInstance> instance;
    };
}

TEST_F (HostedPlugin, ScansAsAnInstrumentWithFiveOutputsAndNoParameters)
{
    EXPECT_EQ (description.name, "Korvanti");
    EXPECT_EQ (description.manufacturerName, "Velmorashen");
    EXPECT_EQ (description.version, "2.2.2");
    EXPECT_TRUE (description.isInstrument);
    EXPECT_TRUE (description.category.contains ("Instrument"));

    EXPECT_EQ (instance->getName(), "Korvanti");
    EXPECT_TRUE (instance->acceptsMidi());
    // The plug-in declares no parameter; the format's wrapper adds only its bypass and the
    // hidden ones that carry MIDI controllers to the plug-in.
    for (auto* parameter : instance->getParameters())
    {
        const auto name = parameter->getName (100);
        EXPECT_TRUE (name == "Bypass" || (name.startsWith ("MIDI CC ") && ! parameter->isAutomatable())) << name;
    }
    EXPECT_EQ (instance->getBusCount (true), 0);
    ASSERT_EQ (instance->getBusCount (false), 5);

    const char* names[] = { "Output", "Track 1", "Track 2", "Track 3", "Track 4" };
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (instance->getBus (false, i)->getName(), names[i]);
        EXPECT_EQ (instance->getBus (false, i)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    }

    // A host's program scan asks the plug-in's unit information and fails on a program
    // without a name.
    auto* component = static_cast<Steinberg::Vst::IComponent*> (instance->getPlatformSpecificData());
    ASSERT_NE (component, nullptr);
    Steinberg::Vst::IUnitInfo* units = nullptr;
    ASSERT_EQ (component->queryInterface (Steinberg::Vst::IUnitInfo::iid, (void**) &units), Steinberg::kResultOk);
    ASSERT_EQ (units->getProgramListCount(), 1);
    Steinberg::Vst::ProgramListInfo list {};
    ASSERT_EQ (units->getProgramListInfo (0, list), Steinberg::kResultOk);
    ASSERT_EQ (list.programCount, 1);
    Steinberg::Vst::String128 name {};
    ASSERT_EQ (units->getProgramName (list.id, 0, name), Steinberg::kResultOk);
    EXPECT_EQ (juce::String (juce::CharPointer_UTF16 ((const juce::CharPointer_UTF16::CharType*) name)), "Default");
    units->release();
}

TEST_F (HostedPlugin, RendersSilenceWhenStoppedAndReturnsItsState)
{
    TestPlayHead head;
    instance->setPlayHead (&head);
    instance->prepareToPlay (48000.0, 512);

    const auto out = render (head, 4096);
    EXPECT_EQ (out.getMagnitude (0, out.getNumSamples()), 0.0f);

    const auto xml = getPluginState();
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "VelmorashenKorvanti_State");
    EXPECT_EQ (xml->getIntAttribute ("v"), 131586);
}

TEST_F (HostedPlugin, PlaysAKnownPatternGivenAsState)
{
    // The pattern is made with the same engine in this process, then handed over as a host would.
    const auto state = makePattern (4);
    ASSERT_NE (state, nullptr);

    TestPlayHead head;
    instance->setPlayHead (&head);
    instance->prepareToPlay (48000.0, 512);
    setPluginState (*state);
    pumpFor (300); // the sample loads in the background

    head.playing = true;
    const auto out = render (head, 48000 + 512);

    // Steps 0, 4, 8, 12 at 1/16 and 120 BPM: every 24000 samples, on the main bus and on "Track 2".
    const std::vector<int> expected { 1, 24001, 48001 };
    EXPECT_EQ (onsets (out, 0), expected);
    EXPECT_EQ (onsets (out, 4), expected);
    EXPECT_EQ (firstOnset (out, 2), -1) << "nothing on Track 1";
    EXPECT_NEAR (out.getSample (0, 1000), 0.5f, 1.0e-4f);

    const auto returned = getPluginState();
    ASSERT_NE (returned, nullptr);
    EXPECT_TRUE (returned->isEquivalentTo (state.get(), false)) << returned->toString() << "\n" << state->toString();
}

TEST_F (HostedPlugin, APreRollBeforeTheTimelinesStartKeepsEveryNoteOnTheGrid)
{
    // The format's wrapper reports a negative sample position as 0 and the play head rounds its
    // musical position to ticks of 1/1920 quarter: one block of 768 before 0 (a DAW's export from
    // its timeline's start) leaves every sixteenth exact and the first samples silent; a block
    // across 0 puts the note at 0 within a tick (25 samples here) and every later one exact.
    const auto state = makePattern (1);
    ASSERT_NE (state, nullptr);

    struct Case { int block, preRoll; };
    for (const auto c : { Case { 768, 768 }, Case { 512, 1024 }, Case { 512, 1003 } })
    {
        SCOPED_TRACE ("blocks of " + std::to_string (c.block) + " from -" + std::to_string (c.preRoll));
        TestPlayHead head;
        instance->setPlayHead (&head);
        instance->prepareToPlay (48000.0, c.block);
        setPluginState (*state);
        pumpFor (300);

        head.playing = true;
        head.timeInSamples = -c.preRoll;
        const auto out = render (head, c.preRoll + 48000, c.block, 1920);
        std::vector<int> expected;
        for (int i = 0; i < 8; ++i)
            expected.push_back (c.preRoll + 1 + 6000 * i);

        // Across 0, the note at 0 may be a tick off.
        auto hits = onsets (out, 0);
        if (c.preRoll % c.block != 0 && hits.size() == expected.size() && std::abs (hits[0] - expected[0]) <= 25)
            hits[0] = expected[0];
        EXPECT_EQ (hits, expected);
    }
}
