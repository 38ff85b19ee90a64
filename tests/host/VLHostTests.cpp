#include "support/VLTestHelpers.h"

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

        // Renders with a play head, returning every output channel end to end.
        juce::AudioBuffer<float> render (TestPlayHead& head, int numSamples, int blockSize = 512)
        {
            const int channels = instance->getTotalNumOutputChannels();
            juce::AudioBuffer<float> out (channels, numSamples), buffer (channels, blockSize);

            for (int done = 0; done < numSamples; done += blockSize)
            {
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
    juce::MemoryBlock ours;
    {
        Rig rig;
        auto& manager = rig.processor->manager;
        auto& track = manager.getTrack (1);
        ASSERT_TRUE (rig.loadSample (1, writeDcWav ("dc.wav", 1, 48000.0, 2000, 0.5f)));
        track.setVolume (100.0, false);
        for (int i = 0; i < 16; ++i)
            track.setStep ((uint8_t) i, { i % 4 == 0, 0, 60, 127, 0 });
        rig.processor->getStateInformation (ours);
    }
    const auto state = juce::AudioProcessor::getXmlFromBinary (ours.getData(), (int) ours.getSize());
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
