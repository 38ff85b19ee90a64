// The samples panel's import: the worker that copies a file into the User library, its result
// message, the overlay that shows a slow import, and the panel's side of it.
#include "VLSamplesPanel.h"

#include "VLImportTemporary.h"
#include "VLSampleLibrary.h"
#include "engine/VLFileChecks.h"
#include "engine/VLInMemoryAudio.h"
#include "engine/VLManager.h"
#include "look/VLColours.h"
#include "look/VLFonts.h"
#include "look/VLLook.h"

namespace
{
    using VLLook::share;

    enum Status
    {
        imported = 0,
        failed = 1,
        cancelled = 2
    };

    constexpr int blockSize = 16384;
}

//==============================================================================
class VLSamplesPanel::ImportSampleMessage : public juce::CallbackMessage
{
public:
    ImportSampleMessage (juce::Component::SafePointer<VLSamplesPanel> p, std::shared_ptr<Import> i,
                         const juce::File& destinationFile, int s)
        : panel (std::move (p)), import (std::move (i)), destination (destinationFile), status (s) {}

    void messageCallback() override
    {
        if (auto* p = panel.getComponent())
            p->importFinished (import, destination, status);
    }

    const juce::Component::SafePointer<VLSamplesPanel> panel;
    const std::shared_ptr<Import> import;
    const juce::File destination;
    const int status;
};

//==============================================================================
// Copies the source into a temporary file beside the destination and moves it into place only
// once the copy is whole and opens as audio: a failed or cancelled import leaves the User
// folder as it was, and it deletes nothing but its own temporary file (and those of imports
// that died, see VLImportTemporary).
class VLSamplesPanel::ImportSampleJob : public juce::ThreadPoolJob
{
public:
    ImportSampleJob (std::shared_ptr<Import> i, const juce::File& sourceFile, VLSampleLibrary::ImportTarget t,
                     juce::AudioFormatManager& f, juce::Component::SafePointer<VLSamplesPanel> p,
                     std::function<void()> afterBlock)
        : juce::ThreadPoolJob ("DownloadSampleJob"), import (std::move (i)), source (sourceFile), target (std::move (t)),
          formats (f), panel (std::move (p)), onBlockCopied (std::move (afterBlock)) {}

    JobStatus runJob() override
    {
        juce::File landed;
        const auto status = copy (landed);
        import->finished = true;
        (new ImportSampleMessage (panel, import, landed, status))->post();
        return jobHasFinished;
    }

private:
    bool stopAsked() const { return shouldExit() || import->cancelled.load(); }

    Status copy (juce::File& landed)
    {
        const auto& destination = target.file;

        // Only a regular local file is read (no folder, device or pipe that could block), and
        // none the load would refuse for its size is copied at all.
        if (destination == juce::File() || ! VLInMemoryAudio::isReadable (source))
            return failed;

        juce::FileInputStream input (source);
        const auto folder = destination.getParentDirectory();

        if (input.failedToOpen() || ! folder.createDirectory())
            return failed;

        VLImportTemporary::removeAbandoned (folder);
        const VLImportTemporary temporary (folder);

        if (temporary.getFile() == juce::File())
            return failed;

        auto status = write (input, temporary.getFile());

        if (status == imported && stopAsked())
            status = cancelled;

        // A file that will not load never takes a name in the library. Checked as the load will
        // open the destination: by its extension, with the load's own limits.
        if (status == imported
            && ! VLInMemoryAudio::wouldLoad (formats, temporary.getFile(), destination, VLFileChecks::isUsableAudio))
            status = failed;

        if (status == imported)
        {
            landed = target.renamed ? VLSampleLibrary::moveToFreeName (destination, temporary.getFile())
                                    : (VLSampleLibrary::replaceWith (destination, temporary.getFile()) ? destination : juce::File());

            if (landed == juce::File())
                status = failed;
        }

        if (status == imported)
            import->progress = 1.0;

        return status;
    }

    Status write (juce::FileInputStream& input, const juce::File& temporary)
    {
        juce::FileOutputStream output (temporary, blockSize);
        if (output.failedToOpen())
            return failed;

        juce::HeapBlock<char> buffer (blockSize);
        const auto total = input.getTotalLength();

        while (! input.isExhausted())
        {
            if (stopAsked())
                return cancelled;

            const auto read = input.read (buffer, blockSize);
            if (read <= 0 || ! output.write (buffer, (size_t) read))
                return failed;

            import->progress = total > 0 ? (double) input.getPosition() / (double) total : 1.0;

            if (onBlockCopied != nullptr)
                onBlockCopied();
        }

        output.flush();
        return output.getStatus().wasOk() ? imported : failed;
    }

    const std::shared_ptr<Import> import;
    const juce::File source;
    const VLSampleLibrary::ImportTarget target;
    juce::AudioFormatManager& formats;
    const juce::Component::SafePointer<VLSamplesPanel> panel;
    const std::function<void()> onBlockCopied;
};

//==============================================================================
VLSamplesPanel::ImportPanel::ImportPanel()
{
    progressBar = std::make_unique<juce::ProgressBar> (progress);
    progressBar->setPercentageDisplay (false);
    addAndMakeVisible (*progressBar);

    cancelButton = std::make_unique<juce::TextButton> ("Cancel");
    cancelButton->onClick = [this]
    {
        if (job != nullptr)
            job->cancelled = true;
    };
    addAndMakeVisible (*cancelButton);
}

VLSamplesPanel::ImportPanel::~ImportPanel()
{
    stopTimer();
}

void VLSamplesPanel::ImportPanel::setJob (std::shared_ptr<Import> import)
{
    job = std::move (import);
    fileName = job != nullptr ? job->name : juce::String();
    progress = 0.0;

    if (job != nullptr)
        startTimerHz (30);
    else
        stopTimer();

    repaint();
}

void VLSamplesPanel::ImportPanel::timerCallback()
{
    // The bar reads `progress` on this thread; the worker writes only the shared atomic.
    if (job != nullptr)
        progress = job->progress.load();
}

void VLSamplesPanel::ImportPanel::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto left = w * 0.04f;

    g.setColour (VLColours::controlBackground);
    g.fillRoundedRectangle (left, 0.0f, juce::jmax (0.0f, w - left), h, w * 0.02f);

    g.setColour (VLColours::orangeControl);
    g.setFont (VLFonts::wavehausBold (h * 0.05f, 0.1f));
    const juce::Rectangle<float> area (left, h * 0.2f, juce::jmax (0.0f, w - left),
                                       juce::jmin (juce::jmax (0.0f, h - h * 0.2f), h * 0.1f));
    g.drawText (fileName, area.toNearestInt(), juce::Justification::centred, true);
}

void VLSamplesPanel::ImportPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    const int c = share (w, 4.0f), d = share (w, 10.0f), e = share (h, 50.0f);
    const int a = juce::jmax (0, juce::jmax (0, w - c) - 2 * d), r = juce::jmax (0, h - e);
    const int f = juce::jmin (share (h, 2.0f), r);
    progressBar->setBounds (c + d, e, a, f);

    const int k = share (w, 20.0f), l = share (h, 25.0f);
    const int g = juce::jmin (share (h, 9.0f), juce::jmax (0, r - f - l));
    cancelButton->setBounds (c + d + k, e + l + f, juce::jmax (0, a - 2 * k), juce::jmax (0, g));
}

//==============================================================================
void VLSamplesPanel::startImport()
{
    fileChooser = std::make_unique<juce::FileChooser> ("Sample " + juce::String (trackIndex), juce::File(),
                                                       VLManager::wildcardForAudioFormats, true, false, this);

    chooseImportSource (*fileChooser, [safe = juce::Component::SafePointer<VLSamplesPanel> (this)] (const juce::URL& url)
    {
        if (safe != nullptr && ! url.isEmpty())
            safe->importSample (url);
    });
}

void VLSamplesPanel::importSample (const juce::URL& url)
{
    if (url.isEmpty())
        return;

    stopImport();
    importPool = std::make_unique<juce::ThreadPool> (1);

    // No network stream is ever opened: anything but a local file fails as unreadable.
    const auto source = url.isLocalFile() ? url.getLocalFile() : juce::File();
    const auto sourceName = url.isLocalFile() ? source.getFileName() : url.getFileName();
    auto target = VLSampleLibrary::importTarget (sourceName, manager.userSamplesFolder);

    auto import = std::make_shared<Import> (trackIndex);
    import->name = target.file != juce::File() ? target.file.getFileNameWithoutExtension()
                                               : sourceName.upToLastOccurrenceOf (".", false, false);
    importPanel->setJob (import);

    const juce::Component::SafePointer<VLSamplesPanel> safe (this);
    importPool->addJob (new ImportSampleJob (import, source, std::move (target), manager.formatManager, safe,
                                             onImportBlockCopied), true);

    // A quick import never shows the overlay.
    overlayCheck.start (100, [this, import]
    {
        if (importPanel->job == import && ! import->finished && import->progress < 0.5)
            importPanel->setVisible (true);
    });
}

void VLSamplesPanel::importFinished (const std::shared_ptr<Import>& import, const juce::File& destination, int status)
{
    if (status == failed && onImportError != nullptr)
        onImportError (import->name);

    // A superseded import's result leaves the newer import and its overlay alone.
    if (importPanel->job != import)
        return;

    if (status == imported)
    {
        manager.getTrack (import->track).loadSample (destination);

        if (tabs->isVisible() && ! showingFactory)
            listRefresh.request();
    }

    importPanel->setJob (nullptr);
    importPanel->setVisible (false);
}

void VLSamplesPanel::stopImport()
{
    if (importPanel != nullptr && importPanel->job != nullptr)
        importPanel->job->cancelled = true;

    if (importPool != nullptr)
    {
        importPool->removeAllJobs (true, 100);
        importPool.reset();
    }
}
