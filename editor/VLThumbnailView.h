#pragma once

#include <array>
#include <memory>
#include <utility>

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/VLManager.h"

// The selected track's sample as 32 level bars, with a start and an end marker that the user
// drags to choose the part of the sample that plays. The bars are computed from the sample's
// bytes in memory on the view's own pool, once per load, and kept with the sample so that a
// view made later shows them at once.
// With all tracks selected the view shows nothing.
class VLThumbnailView : public juce::Component, public VLManager::Listener, public VLSample::Listener
{
public:
    static constexpr int numBars = 32;

    explicit VLThumbnailView (VLManager& manager);
    ~VLThumbnailView() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    void selectedTrackChanged (uint8_t track) override;

    void fileLoadComplete (VLSample* sample, bool success, juce::String fileName) override;
    void fileCleared (VLSample* sample) override;
    void startPositionChanged (VLSample* sample) override;
    void endPositionChanged (VLSample* sample) override;

    // The bars in the unit square (y downwards), bar i as high as peaks[i].
    static juce::Path makeThumbnailPath (const std::array<float, numBars>& peaks);

    VLManager& manager;
    uint8_t shownTrack = 0; // 0: nothing, 1..4: that track's sample
    bool draggingStart = false;
    bool draggingEnd = false;
    std::unique_ptr<juce::ThreadPool> pool;

    class CreateThumbnailJob;
    class ThumbnailCreatedMessage;

private:
    // What one job was asked to draw: the sample's own bytes, never the file again (which may
    // have changed since it loaded). A result counts only while the sample still holds them.
    struct Request
    {
        VLInMemoryAudio::Bytes data;
        juce::File file; // names the format, as it did for the load
        juce::int64 length = 0;
        uint8_t track = 0;
        uint32_t generation = 0; // the sample's data generation
    };

    void queueThumbnail (VLSample& sample);
    // [message thread] A finished job's bars, for this view's manager only.
    void thumbnailCreated (const Request& request, juce::Path path);
    VLSample* shownSample() const;
    static std::pair<double, double> markersOf (VLSample& sample);
    // The shown sample's bars, copied from the sample when it may have changed since.
    const juce::Path& shownPath();

    // The bars painted: a copy of the shown sample's, so painting never meets a writer.
    juce::Path cachedPath;
    uint8_t cachedTrack = 0;
    uint32_t cachedGeneration = 0;
    bool cacheValid = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLThumbnailView)
};
