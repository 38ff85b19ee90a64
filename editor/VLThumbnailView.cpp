/*
 * Shows the selected track's sample as rounded peak bars with draggable start and end markers.
 * queueThumbnail copies the sample's data and generation under its lock into a Request and adds a
 * job to a private thread pool. The job reads the peaks and posts a message. If the view still
 * exists and the data generation is unchanged, the message swaps the resulting unit-square path
 * into the sample. paint and the mouse handlers use a cached copy of that path, refreshed when the
 * track or generation changes or cacheValid is cleared.
 */
#include "VLThumbnailView.h"

#include "engine/VLFileChecks.h"
#include "engine/VLInMemoryAudio.h"
#include "look/VLColours.h"

//==============================================================================
// Brings a job's bars to the view that asked for them, if it still exists.
class VLThumbnailView::ThumbnailCreatedMessage : public juce::CallbackMessage
{
public:
    ThumbnailCreatedMessage (juce::Component::SafePointer<VLThumbnailView> v, Request r, juce::Path p)
        : view (std::move (v)), request (std::move (r)), path (std::move (p)) {}

    ~ThumbnailCreatedMessage() override = default;

    void messageCallback() override
    {
        // The SafePointer is null once the view is deleted, so late results are dropped.
        if (auto* target = view.getComponent())
            target->thumbnailCreated (request, std::move (path));
    }

private:
    const juce::Component::SafePointer<VLThumbnailView> view;
    const Request request;
    juce::Path path;
};

//==============================================================================
// Reads the sample's bytes through a reader of its own: the sample's reader belongs to the
// audio thread, and the sample may be replaced or cleared while the job runs.
class VLThumbnailView::CreateThumbnailJob : public juce::ThreadPoolJob
{
public:
    CreateThumbnailJob (juce::Component::SafePointer<VLThumbnailView> v, juce::AudioFormatManager& f, Request r)
        : juce::ThreadPoolJob ("LoadFileJob"), view (std::move (v)), formats (f), request (std::move (r)) {}

    ~CreateThumbnailJob() override = default;

    JobStatus runJob() override
    {
        // Zero-initialised, so bars that are never read keep zero height.
        std::array<float, numBars> peaks {};

        if (! readPeaks (peaks))
            return jobHasFinished;

        // The framework drops the message when no message loop runs any more.
        (new ThumbnailCreatedMessage (view, request, makeThumbnailPath (peaks)))->post();
        return jobHasFinished;
    }

private:
    // False only when the job was told to stop; bytes that cannot be read give no bars.
    bool readPeaks (std::array<float, numBars>& peaks)
    {
        // When the bytes cannot be opened, this still returns true unless the job is stopping, so
        // the view receives a path of zero-height bars.
        const auto reader = VLInMemoryAudio::open (formats, request.data, request.file, VLFileChecks::isUsableAudio);

        if (reader == nullptr)
            return ! shouldExit();

        const auto numChannels = (int) reader->numChannels;
        std::vector<juce::Range<float>> levels ((size_t) numChannels);
        // Each bar covers 1/32 of the sample's length; for example, 48000 frames give sections of
        // 1500 frames, each read as one piece because 1500 is below 65536.
        const auto section = (float) request.length * 0.03125f;
        const auto n = (juce::int64) section;
        // Sections are read in pieces, so that a stop is heeded soon whatever the file's length.
        constexpr juce::int64 piece = 1 << 16;

        for (int i = 0; i < numBars; ++i)
        {
            const auto first = (juce::int64) (section * (float) i);
            float peak = 0.0f;

            for (juce::int64 done = 0; done < n; done += piece)
            {
                if (shouldExit())
                    return false;

                reader->readMaxLevels (first + done, juce::jmin (piece, n - done), levels.data(), numChannels);

                // The peak is taken across all channels and both ends of each level range, as
                // absolute values.
                for (const auto& level : levels)
                    peak = juce::jmax (peak, std::abs (level.getStart()), std::abs (level.getEnd()));
            }

            // Clamped so that a bar never rises above the unit square.
            peaks[(size_t) i] = juce::jlimit (0.0f, 1.0f, peak);
        }

        return ! shouldExit();
    }

    const juce::Component::SafePointer<VLThumbnailView> view;
    juce::AudioFormatManager& formats;
    const Request request;
};

//==============================================================================
VLThumbnailView::VLThumbnailView (VLManager& m)
    : manager (m), pool (std::make_unique<juce::ThreadPool>())
{
    manager.addListener (this);
    selectedTrackChanged (manager.selectedTrack);

    for (int i = 0; i < VLManager::numTracks; ++i)
    {
        auto& sample = *manager.getTrack (i).sample;
        // Samples that were loaded before this view existed have no path yet and are queued here;
        // the emptiness check reads the path under the sample's lock.
        bool drawn;

        {
            const juce::ScopedLock sl (sample.lock);
            drawn = ! sample.thumbnailPath.isEmpty();
        }

        if (sample.isLoaded() && ! drawn)
            queueThumbnail (sample);

        // The contains check keeps this view from being added to the same list twice.
        if (! sample.listeners.contains (this))
            sample.listeners.add (this);
    }
}

VLThumbnailView::~VLThumbnailView()
{
    manager.removeListener (this);

    for (int i = 0; i < VLManager::numTracks; ++i)
        manager.getTrack (i).sample->listeners.remove (this);

    // Asks running jobs to stop and waits up to 100 ms; readPeaks checks shouldExit between
    // pieces, so long reads end early.
    pool->removeAllJobs (true, 100);
    pool.reset();
}

juce::Path VLThumbnailView::makeThumbnailPath (const std::array<float, numBars>& peaks)
{
    juce::Path path;

    for (int i = 0; i < numBars; ++i)
    {
        const auto peak = peaks[(size_t) i];
        // Bars sit in a unit square: each is 0.0234375 wide and starts 0.00390625 into its 0.03125
        // slot, with its height equal to the peak and its base on y = 1. For example, bar 0 with a
        // peak of 0.5 spans x 0.0039–0.0273 and y 0.5–1.
        path.addRoundedRectangle ((float) i * 0.03125f + 0.00390625f, 1.0f - peak, 0.0234375f, peak, 0.02f, 0.02f,
                                  true, true, true, true);
    }

    return path;
}

void VLThumbnailView::queueThumbnail (VLSample& sample)
{
    Request request;

    {
        const juce::ScopedLock sl (sample.lock);
        // The generation copied here is what lets thumbnailCreated reject a result for data that
        // has since been replaced.
        request = { sample.data, sample.dataFile, sample.length.load(), sample.trackIndex, sample.getDataGeneration() };
    }

    // Passing true makes the pool delete the job once it finishes.
    pool->addJob (new CreateThumbnailJob (this, manager.formatManager, std::move (request)), true);
}

void VLThumbnailView::thumbnailCreated (const Request& request, juce::Path path)
{
    auto& sample = *manager.getTrack (request.track).sample;

    {
        const juce::ScopedLock sl (sample.lock);

        // The sample loaded other data (or was cleared) since the job was queued.
        if (! sample.isLoaded() || sample.getDataGeneration() != request.generation)
            return;

        // A swap: the old path is freed after the lock is released.
        sample.thumbnailPath.swapWithPath (path);
    }

    // Forces shownPath to copy the new path even when the track and generation still match.
    cacheValid = false;

    // shownTrack counts from 1, and any value outside 1..numTracks shows nothing, whereas
    // request.track counts from 0.
    if (shownTrack == request.track + 1)
        repaint();
}

std::pair<double, double> VLThumbnailView::markersOf (VLSample& sample)
{
    // A control command may move them on the audio thread, under this lock.
    const juce::ScopedLock sl (sample.lock);
    return { sample.startPosition, sample.endPosition };
}

VLSample* VLThumbnailView::shownSample() const
{
    if (shownTrack < 1 || shownTrack > VLManager::numTracks)
        return nullptr;

    return manager.getTrack (shownTrack - 1).sample.get();
}

const juce::Path& VLThumbnailView::shownPath()
{
    auto* sample = shownSample();

    if (sample == nullptr || ! sample->isLoaded())
    {
        // Returns an empty path so that paint and the mouse handlers treat the view as blank.
        cachedPath.clear();
        cacheValid = false;
        return cachedPath;
    }

    if (! cacheValid || cachedTrack != shownTrack || cachedGeneration != sample->getDataGeneration())
    {
        const juce::ScopedLock sl (sample->lock);
        // The copy is taken under the lock, so paint can use it afterwards without holding the
        // lock.
        cachedPath = sample->thumbnailPath;
        cachedGeneration = sample->getDataGeneration();
        cachedTrack = shownTrack;
        cacheValid = true;
    }

    return cachedPath;
}

//==============================================================================
void VLThumbnailView::selectedTrackChanged (uint8_t track)
{
    shownTrack = track;
    repaint();
}

void VLThumbnailView::fileLoadComplete (VLSample* sample, bool success, juce::String)
{
    if (success)
        queueThumbnail (*sample);
}

void VLThumbnailView::fileCleared (VLSample* sample)
{
    {
        const juce::ScopedLock sl (sample->lock);
        sample->thumbnailPath.clear();
    }

    cacheValid = false;

    if (shownTrack == sample->trackIndex + 1)
        repaint();
}

void VLThumbnailView::startPositionChanged (VLSample* sample)
{
    if (shownTrack == sample->trackIndex + 1)
        repaint();
}

void VLThumbnailView::endPositionChanged (VLSample* sample)
{
    // A moved end marker needs the same repaint as a moved start marker.
    startPositionChanged (sample);
}

//==============================================================================
void VLThumbnailView::mouseDown (const juce::MouseEvent& e)
{
    auto* sample = shownSample();

    if (sample == nullptr || shownPath().isEmpty())
        return;

    const auto W = (float) getWidth();
    // The grab zone reaches 8% of the width on each side of a marker; for example, at width 500
    // with start at 0.2, s is 100 and presses from x 60 up to 139 take the start marker.
    const auto grab = 8.0f * W * 0.01f;
    const auto px = (float) e.x;
    const auto [start, end] = markersOf (*sample);
    const auto s = (float) (start * W);
    const auto t = (float) (end * W);

    // Both flags can be set when the two markers lie within one grab zone.
    draggingStart = s - grab <= px && px < s + grab;
    draggingEnd = t - grab <= px && px < t + grab;
}

void VLThumbnailView::mouseDrag (const juce::MouseEvent& e)
{
    auto* sample = shownSample();

    if (sample == nullptr || shownPath().isEmpty() || getWidth() <= 0)
        return;

    manager.undoManager.startUndoableAction();

    bool moveStart = draggingStart, moveEnd = draggingEnd;

    if (draggingStart && draggingEnd)
    {
        // Markers on top of each other: the direction of the drag picks one.
        const auto dx = e.getDistanceFromDragStartX();
        // With no horizontal movement yet, neither marker moves.
        moveStart = dx < 0;
        moveEnd = dx > 0;
    }

    // x is a fraction of the full width and falls outside 0..1 when the pointer leaves the view.
    const auto x = (double) e.x / (double) getWidth();

    // Each marker stays between 0 and the other marker, or 1; the view repaints itself.
    if (moveStart)
        sample->setStartPosition (x, juce::dontSendNotification);
    else if (moveEnd)
        sample->setEndPosition (x, juce::dontSendNotification);

    repaint();
}

void VLThumbnailView::mouseUp (const juce::MouseEvent&)
{
    manager.undoManager.endUndoableAction();
    // Clearing both flags means the next drag moves nothing until a new press picks a marker.
    draggingStart = draggingEnd = false;
}

void VLThumbnailView::paint (juce::Graphics& g)
{
    auto* sample = shownSample();
    const auto& path = shownPath();

    if (sample == nullptr || path.isEmpty())
        return;

    const auto W = (float) getWidth(), H = (float) getHeight();
    const auto m = 3.0f * W * 0.01f;
    const auto innerWidth = juce::jmax (W - 2.0f * m, 0.0f);
    // The bars fill the width less a 3% margin on each side and the top 75% of the height; the
    // triangle markers sit below them, with tips at 83% and bases at 92% of the height.
    const auto innerHeight = juce::jmax (H - 25.0f * H * 0.01f, 0.0f);
    auto placed = path;
    placed.applyTransform (juce::AffineTransform::scale (innerWidth, innerHeight).translated (m, 0.0f));

    g.setColour (VLColours::controlBackground);
    g.fillPath (placed);

    // The gradient runs across the full width, used both for the markers and for the selected part
    // of the bars.
    g.setGradientFill (juce::ColourGradient (VLColours::gradientLeft, 0.0f, 0.0f, VLColours::gradientRight, W, 0.0f, false));

    const auto [start, end] = markersOf (*sample);
    const auto xs = innerWidth * (float) start + m;
    const auto xe = innerWidth * (float) end + m;
    const auto a = 3.0f * W * 0.01f;
    const auto base = 92.0f * H * 0.01f, tip = 83.0f * H * 0.01f;

    for (const auto x : { xs, xe })
    {
        juce::Path marker;
        marker.addTriangle (x - a, base, x, tip, x + a, base);
        g.fillPath (marker);
    }

    // Clips to the span between the markers, so the bars drawn again here show the gradient only
    // over the selected part, on top of the background-coloured bars.
    g.reduceClipRegion (juce::jmin ((int) xs, (int) xe), 0, juce::jmax ((int) xe - (int) xs, 0), (int) H);
    g.fillPath (placed);
}
