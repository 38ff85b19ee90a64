/*
 * Lets the user choose the sample of one track, `trackIndex`. A first page offers Load Sample,
 * Import Audio and Clear Sample; Load Sample fills the list and shows a browser whose Factory and
 * User tabs share one ListBox fed from `files`. `showingFactory` records which folder `files` came
 * from; it hides the remove buttons and blocks deletes on the Factory tab. Double-clicking a row
 * loads that file into the track and closes the panel, while each row's play button previews its
 * file through the manager's sample player. Row components are reused, so each keeps the row it
 * was last filled for and passes it to the panel's callbacks.
 */
#include "VLSamplesPanel.h"

#include "VLImportTemporary.h"
#include "VLListRows.h"
#include "VLPanelLayout.h"
#include "VLSampleLibrary.h"
#include "engine/VLManager.h"
#include "look/VLColours.h"
#include "look/VLFonts.h"
#include "look/VLImages.h"
#include "look/VLLook.h"

namespace
{
    using VLLook::share;
}

//==============================================================================
VLSamplesPanel::SamplesListItem::SamplesListItem()
{
    // The row lets clicks through to the list except where its buttons are. The label also ignores
    // them, so a double-click on a name reaches the list.
    setInterceptsMouseClicks (false, true);

    nameLabel = std::make_unique<juce::Label>();
    nameLabel->setInterceptsMouseClicks (false, false);
    nameLabel->setBorderSize ({});
    addAndMakeVisible (*nameLabel);

    playButton = std::make_unique<juce::DrawableButton> ("play", juce::DrawableButton::ImageFitted);
    playButton->setImages (VLImages::images().samplePlay.get(), nullptr, VLImages::images().samplePlayDown.get());
    // Preview starts at the press rather than the release.
    playButton->setTriggeredOnMouseDown (true);
    playButton->setWantsKeyboardFocus (false);
    // `row` is set by refreshComponentForRow each time the component is reused, so the callback
    // acts on the row shown now.
    playButton->onClick = [this] { if (onPlay != nullptr) onPlay (row); };
    addAndMakeVisible (*playButton);

    removeButton = VLListRows::makeRemoveButton ([this] { if (onRemove != nullptr) onRemove (row); });
    addAndMakeVisible (*removeButton);
}

void VLSamplesPanel::SamplesListItem::resized()
{
    const int w = getWidth(), h = getHeight();
    // The play button is a square of the row's inner height at the left, and the remove button a
    // square at the right end. s2 is limited to what the play button leaves, so they never
    // overlap, and the label fills the gap.
    const int c = share (w, 3.0f), d = share (h, 2.0f);
    const int a = juce::jmax (0, h - 2 * d), b = juce::jmax (0, w - 2 * c);
    const int side = juce::jmin (a, b);

    playButton->setBounds (c, d, side, a);
    playButton->setEdgeIndent (share (h, 20.0f));

    const int s2 = juce::jmin (a, b - side);
    removeButton->setBounds (b + c - s2, d, s2, a);
    removeButton->setEdgeIndent (share (h, 30.0f));

    const int m = share (w, 1.0f), f = share (w, 6.0f), k = share (h, 23.0f);
    nameLabel->setBounds (m + c + side + f, d + k, juce::jmax (0, b - side - s2 - 2 * m - f), juce::jmax (0, a - 2 * k));
    nameLabel->setFont (VLFonts::wavehausBold ((float) nameLabel->getHeight() * 0.8f, 0.1f));
}

//==============================================================================
VLSamplesPanel::Tabs::Tabs() : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop)
{
}

void VLSamplesPanel::Tabs::currentTabChanged (int newIndex, const juce::String&)
{
    if (onTabChanged != nullptr)
        onTabChanged (newIndex);
}

//==============================================================================
VLSamplesPanel::VLSamplesPanel (VLManager& m) : manager (m)
{
    // The default source asks a native chooser for a single file and answers with its URL, which
    // is empty when the user cancels.
    chooseImportSource = [] (juce::FileChooser& chooser, std::function<void (const juce::URL&)> answer)
    {
        chooser.launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                             [answer] (const juce::FileChooser& c) { answer (c.getURLResult()); });
    };

    loadSampleButton = std::make_unique<juce::TextButton> ("Load Sample");
    loadSampleButton->setLookAndFeel (&withIconLook);
    loadSampleButton->onClick = [this]
    {
        // Tab 0 is Factory. The list is filled for whichever tab is showing before the browser
        // appears.
        updateSamplesList (tabs->getCurrentTabIndex() == 0);
        showBrowser (true);
    };
    addAndMakeVisible (*loadSampleButton);

    importButton = std::make_unique<juce::TextButton> ("Import Audio");
    importButton->setLookAndFeel (&withIconLook);
    importButton->onClick = [this] { startImport(); };
    addAndMakeVisible (*importButton);

    clearSampleButton = std::make_unique<juce::TextButton> ("Clear Sample");
    clearSampleButton->setLookAndFeel (&withoutIconLook);
    clearSampleButton->onClick = [this]
    {
        // Clearing acts on the panel's track and closes the panel.
        manager.getTrack (trackIndex).clearSample();
        closeButton->triggerClick();
    };
    addAndMakeVisible (*clearSampleButton);

    closeButton = std::make_unique<PanelButton> (juce::String(), 0.35f, VLImages::images().close, VLImages::images().closeDown);
    closeButton->setLookAndFeel (&headerButtonLook);
    closeButton->setWantsKeyboardFocus (false);
    addAndMakeVisible (*closeButton);

    closeTextButton = std::make_unique<juce::TextButton> ("CLOSE");
    closeTextButton->setLookAndFeel (&closeTextLook);
    closeTextButton->setWantsKeyboardFocus (false);
    closeTextButton->onClick = [this] { closeButton->triggerClick(); };
    addAndMakeVisible (*closeTextButton);

    backButton = std::make_unique<PanelButton> (juce::String(), 0.35f, VLImages::images().back, VLImages::images().backDown);
    backButton->setLookAndFeel (&headerButtonLook);
    backButton->setWantsKeyboardFocus (false);
    backButton->onClick = [this]
    {
        showBrowser (false);
        // Leaving the browser also stops any preview that is playing.
        manager.samplePlayer->stopPreview();
    };
    // The back button stays hidden until showBrowser shows it with the tabs.
    addChildComponent (*backButton);

    samplesList = std::make_unique<juce::ListBox> (juce::String(), this);
    samplesList->setMultipleSelectionEnabled (false);
    samplesList->setMouseMoveSelectsRows (false);
    VLListRows::styleList (*samplesList, VLColours::editorBackground);
    samplesList->setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
    // Added here first; the tabs then take it in as the content of both.
    addAndMakeVisible (*samplesList);

    tabs = std::make_unique<Tabs>();
    tabs->setLookAndFeel (&tabsLook);
    tabs->setColour (juce::TabbedComponent::outlineColourId, juce::Colours::transparentBlack);
    auto& bar = tabs->getTabbedButtonBar();
    bar.setColour (juce::TabbedButtonBar::tabOutlineColourId, juce::Colours::transparentBlack);
    bar.setColour (juce::TabbedButtonBar::frontOutlineColourId, juce::Colours::transparentBlack);
    bar.setColour (juce::TabbedButtonBar::tabTextColourId, VLColours::whiteText);
    bar.setColour (juce::TabbedButtonBar::frontTextColourId, VLColours::whiteText);
    // Passing false means the tabs do not delete the list when they let it go; samplesList keeps
    // owning it.
    tabs->addTab ("Factory", VLColours::editorBackground, samplesList.get(), false);
    tabs->addTab ("User", VLColours::editorBackground, samplesList.get(), false);
    tabs->onTabChanged = [this] (int index)
    {
        // The Factory tab stops a preview; the User tab lets it play on.
        if (index == 0)
            manager.samplePlayer->stopPreview();

        updateSamplesList (index == 0);
    };

    importPanel = std::make_unique<ImportPanel>();

    // The tabs and the import panel start hidden.
    addChildComponent (*tabs);
    addChildComponent (*importPanel);
}

VLSamplesPanel::~VLSamplesPanel()
{
    // Any running import is stopped first, while every child it may use still exists.
    stopImport();

    // Children go before the looks they use.
    importPanel.reset();
    tabs.reset();
    samplesList.reset();
    backButton.reset();
    closeTextButton.reset();
    closeButton.reset();
    clearSampleButton.reset();
    importButton.reset();
    loadSampleButton.reset();
    fileChooser.reset();
}

//==============================================================================
void VLSamplesPanel::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // The modulo keeps the lookup inside the array for any track index. For example, track 9 with
    // 8 entries uses entry 1.
    const auto y = (float) sampleButtonCentres[(size_t) trackIndex % sampleButtonCentres.size()];

    // The body, with a point towards the sample button of the panel's track.
    auto body = VLPanelLayout::outline (getLocalBounds());
    // The point's tip is on the left edge at y, and its base lies 5 % of the width in, spanning 10
    // % of the height.
    body.addTriangle (0.0f, y, w * 0.05f, y - h * 0.05f, w * 0.05f, y + h * 0.05f);
    g.setColour (VLColours::samplesPanelBG);
    g.fillPath (body);

    const auto o = w * 0.205f, bandWidth = juce::jmax (0.0f, w - 2.0f * o);
    const auto e = h * -0.005f, bandHeight = juce::jmax (0.0f, juce::jmin (h, h * 0.162f) - 2.0f * e);
    VLImages::images().samplesPanel->drawWithin (g, { o, e - h * 0.025f, bandWidth, bandHeight },
                                                 juce::RectanglePlacement::xMid | juce::RectanglePlacement::yTop, 1.0f);

    g.setColour (VLColours::whiteText);
    g.setFont (VLFonts::wavehausBold (h * 0.05f, 0.1f));
    g.drawText ("Samples", juce::Rectangle<float> (o, e, bandWidth, juce::jmax (0.0f, bandHeight - h * 0.05f)),
                juce::Justification::centred, false);
}

void VLSamplesPanel::resized()
{
    const int w = getWidth(), h = getHeight();

    // Unlike paint, this outline is taken from the bounds in the parent's coordinates.
    outline = VLPanelLayout::outline (getBounds());

    // The import panel covers the whole panel.
    importPanel->setBounds (0, 0, w, h);

    {
        const int f = share (w, 4.0f), g = share (w, 2.0f);
        const int a = juce::jmax (0, juce::jmax (0, w - f) - 2 * g), t = share (w, 1.0f);
        const int s = juce::jmin (share (w, 10.0f), a);
        const int bh = juce::jmin (share (w, 10.0f), juce::jmax (0, h - 2 * t));
        // The close button sits at the right end of the header strip and the back button at its
        // left, at most 10 % of the width wide and never crossing the close button.
        closeButton->setBounds (f + g + a - s, t, s, bh);
        backButton->setBounds (f + g, t, juce::jmin (share (w, 10.0f), a - s), bh);
    }

    {
        const int u = share (w, 4.0f), v = share (w, 3.0f), top = share (h, 16.2f);
        tabs->setTabBarDepth (share (h, 8.0f));
        tabs->setIndent (share (w, 3.0f));
        tabs->setBounds (u + v, top + v, juce::jmax (0, juce::jmax (0, w - u) - 2 * v),
                         juce::jmax (0, juce::jmax (0, h - top) - 2 * v));
        // Setting the tabs' bounds lays out their content, so the list's height is already
        // current. A seventh of it makes about seven rows fill the list.
        samplesList->setRowHeight (juce::jmax (1, samplesList->getHeight() / 7));
        samplesList->updateContent();
    }

    {
        const int G = share (w, 4.0f), H = share (w, 5.0f), I = share (h, 30.0f);
        const int width = juce::jmax (0, juce::jmax (0, w - G) - 2 * H), F = juce::jmax (0, h - 2 * I);
        // Load and Clear get at most 9 % of the height each, Clear sitting at the bottom; Import
        // takes what is left between them, with a gap L on each side.
        const int J = juce::jmin (share (h, 9.0f), F), K = juce::jmin (share (h, 9.0f), F - J), L = share (h, 7.0f);
        loadSampleButton->setBounds (G + H, I, width, J);
        clearSampleButton->setBounds (G + H, I + F - K, width, K);
        importButton->setBounds (G + H, I + J + L, width, juce::jmax (0, F - J - K - 2 * L));
    }

    const int N = share (w, 20.0f);
    // The CLOSE text button is centred along the bottom of the import panel.
    closeTextButton->setBounds ((importPanel->getWidth() - N) / 2 + importPanel->getX(),
                                importPanel->getBottom() - share (h, 9.0f), N, share (h, 8.0f));
}

//==============================================================================
void VLSamplesPanel::showBrowser (bool show)
{
    backButton->setVisible (show);
    closeButton->setVisible (show);
    tabs->setVisible (show);
}

void VLSamplesPanel::updateSamplesList (bool factory)
{
    // The flag is set before listing so the rows built from the new list use it.
    showingFactory = factory;

    // What imports that died left behind goes whenever the user looks at the folder.
    if (! factory)
        VLImportTemporary::removeAbandoned (manager.userSamplesFolder);

    // The user's own folder keeps to itself; the factory library may be installed elsewhere
    // and linked in.
    using Links = VLSampleLibrary::Links;
    files = factory ? VLSampleLibrary::listAudioFiles (manager.factorySamplesFolder, VLManager::wildcardForAudioFormats, Links::follow)
                    : VLSampleLibrary::listAudioFiles (manager.userSamplesFolder, VLManager::wildcardForAudioFormats, Links::keepInside);
    samplesList->updateContent();
    samplesList->repaint();
}

juce::File VLSamplesPanel::fileForRow (int row) const
{
    // A row outside the list, such as -1 or files.size(), gives an empty File.
    return juce::isPositiveAndBelow (row, files.size()) ? files.getReference (row) : juce::File();
}

int VLSamplesPanel::getNumRows()
{
    return files.size();
}

// Rows are components, so nothing is painted here.
void VLSamplesPanel::paintListBoxItem (int, juce::Graphics&, int, int, bool)
{
}

juce::Component* VLSamplesPanel::refreshComponentForRow (int row, bool, juce::Component* existing)
{
    auto* item = VLListRows::rowComponent<SamplesListItem> (row, getNumRows(), existing, [this]
    {
        auto* made = new SamplesListItem();
        made->onPlay = [this] (int r) { previewRow (r); };
        made->onRemove = [this] (int r) { removeRow (r); };
        return made;
    });

    if (item == nullptr)
        return nullptr;

    const auto file = fileForRow (row);
    // The row is stored so the play and remove callbacks act on the row this component shows now.
    item->row = row;
    item->nameLabel->setText (file.getFileNameWithoutExtension(), juce::dontSendNotification);

    // The platform's own rule for the same file: without case on Windows and macOS, with it on Linux.
    const bool loaded = file == manager.getTrack (trackIndex).sample->getFile();
    item->nameLabel->setColour (juce::Label::textColourId, loaded ? VLColours::gradientRight : VLColours::whiteText);
    // Factory rows can never be removed, so their remove button is hidden.
    item->removeButton->setVisible (! showingFactory);

    return item;
}

void VLSamplesPanel::listBoxItemDoubleClicked (int row, const juce::MouseEvent&)
{
    // The empty space below the last row loads nothing: the track keeps its sample.
    if (! juce::isPositiveAndBelow (row, files.size()))
        return;

    // The row check above keeps an out-of-range row from loading an empty File.
    manager.getTrack (trackIndex).loadSample (fileForRow (row));
    closeButton->triggerClick();
}

void VLSamplesPanel::previewRow (int row)
{
    manager.samplePlayer->startPreview (fileForRow (row));
}

void VLSamplesPanel::removeRow (int row)
{
    const auto file = fileForRow (row);

    // Deleting is refused on the Factory tab, and in the User tab for anything but a regular file
    // whose real place lies inside the user folder.
    if (showingFactory || ! VLSampleLibrary::isDeletable (file, manager.userSamplesFolder))
        return;

    // Every track that uses the file is cleared before the file goes, so none keeps a sample whose
    // file is gone. The comparison follows the platform's case rule noted above.
    for (int i = 0; i < VLManager::numTracks; ++i)
        if (auto& track = manager.getTrack (i); track.sample->getFile() == file)
            track.clearSample();

    file.deleteFile();
    listRefresh.request();
}
