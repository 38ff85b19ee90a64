/*
 * Draws the control shelves of the contact sheet: horizontal bands, each with a title at its left
 * and samples of a control in its looks and states laid out left to right. Shelf tracks the next
 * free x; add paints a component through paintEntireComponent with a caption under it, and addOpen
 * paints a box and its open menu at their true offset on screen. The helpers build a temporary
 * button, slider or combo box, set the look only while it paints and clear it after. Open menus
 * need a HostedBox, which puts the box in a desktop window, waits for the menu window and on
 * destruction hides it and waits until only its window is left. height() must match the rows draw
 * takes: six of 100 and one of 500, 1100 in all.
 */
#include "VLControlShelves.h"

#include "look/VLCloseButtonTextLAF.h"
#include "look/VLColours.h"
#include "look/VLComboBoxLAF.h"
#include "look/VLFastPresetComboLAF.h"
#include "look/VLFonts.h"
#include "look/VLLook.h"
#include "look/VLMidiDevicesTabsLAF.h"
#include "look/VLMidiMappingComboLAF.h"
#include "look/VLQuantizationComboLAF.h"
#include "look/VLSamplePanelButtonLAF.h"
#include "look/VLSaveLoadKitButtonLAF.h"
#include "look/VLSavePresetsButtonLAF.h"
#include "look/VLShiftButtonLAF.h"
#include "look/VLShuffleSliderLAF.h"
#include "look/VLSoloMuteButtonLAF.h"
#include "look/VLTrackSelectorLAF.h"
#include "look/VLTransportToggleLAF.h"
#include "look/VLVolumeSliderLAF.h"

#include "support/VLTestHelpers.h"

namespace
{
    // Padding, the title column's width and the caption's height, in pixels.
    constexpr int pad = 10, titleWidth = 150, captionHeight = 16;
    constexpr int buttonRowHeight = 100, menuRowHeight = 500;
    // height() and draw both depend on this being the number of button rows draw creates.
    constexpr int buttonRows = 6;

    // Lays out samples left to right on a shelf with its title at the left.
    class Shelf
    {
    public:
        // Paints the ground and the title at once, so shelves must be made in drawing order; the
        // title gets up to 3 lines in the left 150 px, and samples start after it.
        Shelf (juce::Graphics& graphics, juce::Rectangle<int> area, const juce::String& title, juce::Colour ground)
            : g (graphics), bounds (area), x (area.getX() + titleWidth)
        {
            g.setColour (ground);
            g.fillRect (bounds.reduced (0, 2));
            g.setColour (VLColours::whiteText);
            g.setFont (VLFonts::wavehausBook (14.0f, 0.0f));
            g.drawFittedText (title, bounds.withWidth (titleWidth).reduced (pad, 0), juce::Justification::centredLeft, 3);
        }

        // The component as the screen shows it, with a caption under it, on the shelf's colour
        // or on a ground of its own.
        void add (const juce::String& caption, juce::Component& component, juce::Colour ground = {})
        {
            // Samples hang one pad below the shelf's top.
            const auto top = bounds.getY() + pad;
            // A default Colour is transparent, so without a ground of its own the component sits
            // straight on the shelf; with one, the ground extends 4 px round it.
            if (! ground.isTransparent())
            {
                g.setColour (ground);
                g.fillRect (juce::Rectangle<int> (x, top, component.getWidth(), component.getHeight()).expanded (4));
            }
            {
                // The saved state restores origin and clip after the component paints.
                juce::Graphics::ScopedSaveState state (g);
                g.setOrigin (x, top);
                g.reduceClipRegion (component.getLocalBounds());
                component.paintEntireComponent (g, true);
            }

            // Each sample takes at least 56 px so short captions fit; a 30 px pair advances x by
            // 56 + 10 = 66.
            const auto width = juce::jmax (component.getWidth(), 56);
            g.setColour (VLColours::greyText);
            g.setFont (VLFonts::wavehausBook (12.0f, 0.0f));
            g.drawText (caption, x, top + component.getHeight() + 2, width, captionHeight, juce::Justification::centredLeft, true);
            x += width + pad;
        }

        // A box and its open menu where the screen shows it, relative to the box.
        void addOpen (juce::Component& box, juce::Component& menu, juce::Colour ground)
        {
            const auto top = bounds.getY() + pad;
            // The menu window's offset from the box on screen; a menu opening left of the box
            // gives a negative x.
            const auto offset = menu.getScreenPosition() - box.getScreenPosition();
            // left is never positive; shifting both by -left keeps the menu from reaching back
            // over earlier samples.
            const auto left = juce::jmin (0, offset.x);

            g.setColour (ground);
            // The ground backs the box only; the menu is drawn on the shelf.
            g.fillRect (juce::Rectangle<int> (x, top, box.getWidth(), box.getHeight()).expanded (4));

            for (auto [component, at] : { std::pair { &box, juce::Point<int> (-left, 0) },
                                          std::pair { &menu, offset - juce::Point<int> (left, 0) } })
            {
                juce::Graphics::ScopedSaveState state (g);
                g.setOrigin (x + at.x, top + at.y);
                g.reduceClipRegion (component->getLocalBounds());
                component->paintEntireComponent (g, true);
            }

            // Moves past whichever reaches further right, box or menu, plus the shift and three
            // pads; a 95 px box with a 120 px menu at offset -5 advances by 115 + 5 + 30 = 150.
            x += juce::jmax (box.getWidth(), menu.getWidth() + offset.x) - left + 3 * pad;
        }

        // Space between groups of samples.
        void gap() { x += 2 * pad; }

    private:
        // The shelf draws through this reference, so it must not outlive the Graphics it was
        // given.
        juce::Graphics& g;
        juce::Rectangle<int> bounds;
        int x;
    };

    // Keeps a look on a component only while it is drawn.
    void addWithLook (Shelf& shelf, const juce::String& caption, juce::Component& component, juce::LookAndFeel& look,
                      juce::Colour ground = {})
    {
        // The look is set only for the paint, so the component never keeps a pointer to a look
        // beyond this call.
        component.setLookAndFeel (&look);
        shelf.add (caption, component, ground);
        component.setLookAndFeel (nullptr);
    }

    // Defaults give a button in normal mouse state, not toggled, with no component ID and a
    // transparent ground, meaning no backing of its own.
    struct ButtonState
    {
        juce::Button::ButtonState mouse = juce::Button::buttonNormal;
        bool toggled = false;
        juce::String componentID;
        juce::Colour ground;
    };

    void addButton (Shelf& shelf, juce::LookAndFeel& look, const juce::String& text, int width, int height,
                    const juce::String& caption, const ButtonState& state = {})
    {
        juce::TextButton button (text);
        button.setComponentID (state.componentID);
        button.setSize (width, height);
        // A button drawn as on is also made to toggle on click, since the looks may show the
        // toggle state of such buttons whatever the mouse does.
        button.setClickingTogglesState (state.toggled);
        button.setToggleState (state.toggled, juce::dontSendNotification);
        button.setState (state.mouse);
        addWithLook (shelf, caption, button, look, state.ground);
    }

    void addSlider (Shelf& shelf, juce::LookAndFeel& look, int width, int height, double value)
    {
        juce::Slider slider (juce::Slider::LinearBar, juce::Slider::NoTextBox);
        slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        slider.setRange (0.0, 100.0, 0.0);
        slider.setValue (value, juce::dontSendNotification);
        slider.setSize (width, height);
        // The caption is the value rounded, such as "60".
        addWithLook (shelf, juce::String (juce::roundToInt (value)), slider, look);
    }

    // A box on a window of the desktop, so that it can open its menu.
    struct HostedBox
    {
        // The window is put on the desktop so the box is showing and can open its popup.
        HostedBox (juce::LookAndFeel& look, int width, int height)
        {
            window.setBounds (40, 40, 400, 100);
            window.addToDesktop (0);
            window.setVisible (true);
            box.setLookAndFeel (&look);
            box.setBounds (10, 10, width, height);
            window.addAndMakeVisible (box);
        }

        ~HostedBox()
        {
            box.hidePopup();
            // Waits until only the window remains on the desktop; the result is not checked.
            VLTest::pumpUntil ([] { return juce::Desktop::getInstance().getNumComponents() == 1; });
            box.setLookAndFeel (nullptr);
        }

        // The menu's window once it shows.
        juce::Component* open()
        {
            box.showPopup();
            juce::Component* menu = nullptr;
            // Takes the last showing desktop component other than the window; if none shows before
            // the pump gives up, open returns nullptr.
            VLTest::pumpUntil ([&]
            {
                auto& desktop = juce::Desktop::getInstance();
                for (int i = 0; i < desktop.getNumComponents(); ++i)
                    if (auto* c = desktop.getComponent (i); c != &window && c->isShowing())
                        menu = c;
                return menu != nullptr;
            });
            return menu;
        }

        juce::Component window;
        juce::ComboBox box;
    };

    void addClosedBoxes (Shelf& shelf, juce::LookAndFeel& look, int width, int height,
                         const std::function<void (juce::ComboBox&)>& fill, std::initializer_list<int> ids,
                         juce::Colour ground = {})
    {
        // Each ID gets its own box; ID 0 selects nothing, leaving empty text and the caption
        // "nothing chosen".
        for (auto id : ids)
        {
            juce::ComboBox box;
            fill (box);
            box.setSelectedId (id, juce::dontSendNotification);
            box.setSize (width, height);
            addWithLook (shelf, box.getText().isEmpty() ? juce::String ("nothing chosen") : box.getText(), box, look, ground);
        }
    }

    void addOpenBox (Shelf& shelf, juce::LookAndFeel& look, int width, int height,
                     const std::function<void (juce::ComboBox&)>& fill, int id, juce::Colour ground)
    {
        HostedBox hosted (look, width, height);
        fill (hosted.box);
        hosted.box.setSelectedId (id, juce::dontSendNotification);
        // If the menu never showed, the shelf gets nothing for this box.
        if (auto* menu = hosted.open())
            shelf.addOpen (hosted.box, *menu, ground);
    }

    // A row's solo and mute buttons, stacked on their pill as the sequencer panel places them.
    struct SoloMutePair : juce::Component
    {
        // Solo sits at y 0 and mute at y 34 on a 30 x 64 pill; each button toggles on click and
        // starts in the given state.
        SoloMutePair (juce::LookAndFeel& soloLook, juce::LookAndFeel& muteLook, bool soloOn, bool muteOn)
        {
            for (auto [button, look, on, y] : { std::tuple { &solo, &soloLook, soloOn, 0 }, std::tuple { &mute, &muteLook, muteOn, 34 } })
            {
                button->setLookAndFeel (look);
                button->setClickingTogglesState (true);
                button->setToggleState (on, juce::dontSendNotification);
                button->setBounds (0, y, 30, 30);
                addAndMakeVisible (*button);
            }
            setSize (30, 64);
        }

        // The looks belong to the caller, so the buttons drop them before the pair goes.
        ~SoloMutePair() override
        {
            solo.setLookAndFeel (nullptr);
            mute.setLookAndFeel (nullptr);
        }

        void paint (juce::Graphics& g) override
        {
            g.setColour (VLColours::dotsOff);
            // A radius of 15, half the width, rounds both ends fully.
            g.fillRoundedRectangle (getLocalBounds().toFloat(), 15.0f);
        }

        juce::TextButton solo { "S" }, mute { "M" };
    };

    // The same entries as the test's Box: "-" is ID 1 and slot n is ID n + 1.
    void fillSlots (juce::ComboBox& box)
    {
        box.addItem ("-", 1);
        for (int i = 1; i <= 16; ++i)
            box.addItem (juce::String (i), i + 1);
    }

    // "-" is ID 1 and CCn is ID n + 2, so ID 22 selects "CC20".
    void fillControllers (juce::ComboBox& box)
    {
        box.addItem ("-", 1);
        for (int cc = 0; cc < 128; ++cc)
            box.addItem ("CC" + juce::String (cc), cc + 2);
    }

    void fillLengths (juce::ComboBox& box)
    {
        // IDs count from 1 in list order, so ID 8 is the eighth string.
        box.addItemList (VLLook::quantizationStrings, 1);
    }

    void fillChannels (juce::ComboBox& box)
    {
        box.addItem ("OMNI", 1);
        for (int i = 1; i <= 16; ++i)
            box.addItem (juce::String (i), i + 1);
    }

    // The standalone's device box lists devices under their types.
    void fillDevices (juce::ComboBox& box)
    {
        // Headings take no ID, so IDs run 1 to 3 over the devices and ID 2 is "USB Interface".
        box.addSectionHeading ("ALSA");
        box.addItem ("Built-in Audio", 1);
        box.addItem ("USB Interface", 2);
        box.addSectionHeading ("JACK");
        box.addItem ("system", 3);
    }
}

namespace VLControlShelves
{
    int height()
    {
        // 6 x 100 + 500 = 1100 px.
        return buttonRows * buttonRowHeight + menuRowHeight;
    }

    void draw (juce::Graphics& g, juce::Rectangle<int> area)
    {
        const auto down = juce::Button::buttonDown, over = juce::Button::buttonOver;
        // Each call cuts the next 100 px band off the top of area, so shelves stack in the order
        // they are made.
        const auto row = [&] (const char* title, juce::Colour ground) { return Shelf (g, area.removeFromTop (buttonRowHeight), title, ground); };

        {
            auto shelf = row ("Track selector, shift buttons", VLColours::editorBackground);
            VLTrackSelectorLAF selector;
            // The track selector samples differ only in text, toggle state and the component IDs
            // "t0" and "t2".
            addButton (shelf, selector, "ALL", 74, 30, "ALL", { {}, false, "t0" });
            addButton (shelf, selector, "ALL", 74, 30, "ALL on", { {}, true, "t0" });
            addButton (shelf, selector, "2", 74, 30, "2", { {}, false, "t2" });
            addButton (shelf, selector, "2", 74, 30, "2 on", { {}, true, "t2" });
            shelf.gap();
            VLShiftButtonLAF left (true), right (false);
            const auto sequencerArea = VLColours::controlBackground;
            // The shift buttons stand on the sequencer's colour.
            addButton (shelf, left, {}, 42, 42, "left", { {}, false, {}, sequencerArea });
            addButton (shelf, left, {}, 42, 42, "pressed", { down, false, {}, sequencerArea });
            addButton (shelf, right, {}, 42, 42, "right", { {}, false, {}, sequencerArea });
            addButton (shelf, right, {}, 42, 42, "pressed", { down, false, {}, sequencerArea });
        }

        {
            auto shelf = row ("Sliders, kit box", VLColours::editorBackground);
            VLShuffleSliderLAF shuffle;
            addSlider (shelf, shuffle, 141, 33, 0.0);
            addSlider (shelf, shuffle, 141, 33, 60.0);
            VLVolumeSliderLAF volume;
            addSlider (shelf, volume, 198, 11, 0.0);
            addSlider (shelf, volume, 198, 11, 80.0);
            shelf.gap();
            VLSaveLoadKitButtonLAF kit;
            const auto pill = VLColours::controlBackground;
            addButton (shelf, kit, "Save Kit", 61, 19, "rest", { {}, false, {}, pill });
            addButton (shelf, kit, "Save Kit", 61, 19, "hover", { over, false, {}, pill });
            addButton (shelf, kit, "Load Kit", 61, 19, "pressed", { down, false, {}, pill });
        }

        {
            auto shelf = row ("Sequencer rows, transport", VLColours::controlBackground);
            VLSoloMuteButtonLAF solo (true), mute (false);
            for (auto [caption, soloOn, muteOn] : { std::tuple { "off", false, false }, std::tuple { "solo", true, false },
                                                    std::tuple { "mute", false, true }, std::tuple { "both", true, true } })
            {
                // The pair sets its buttons' looks itself, so it is added directly.
                SoloMutePair pair (solo, mute, soloOn, muteOn);
                shelf.add (caption, pair);
            }
            shelf.gap();
            VLTransportToggleLAF transport;
            const auto bottomBar = VLColours::editorBackground;
            addButton (shelf, transport, "Play", 90, 38, "stopped", { {}, false, {}, bottomBar });
            addButton (shelf, transport, "Play", 90, 38, "pressed", { down, false, {}, bottomBar });
            // A toggled-on "Stop" button stands for the playing state.
            addButton (shelf, transport, "Stop", 90, 38, "playing", { {}, true, {}, bottomBar });
        }

        {
            auto shelf = row ("Presets panel", VLColours::samplesPanelBG);
            VLSavePresetsButtonLAF saveLeft (true), saveRight (false);
            addButton (shelf, saveLeft, "Save", 120, 32, "rest");
            addButton (shelf, saveLeft, "Save", 120, 32, "pressed", { down });
            addButton (shelf, saveRight, "Save + Samples", 120, 32, "rest");
            addButton (shelf, saveRight, "Save + Samples", 120, 32, "pressed", { down });
            shelf.gap();
            VLFastPresetComboLAF fastSlot;
            // ID 1 shows "-" and ID 8 shows "7".
            addClosedBoxes (shelf, fastSlot, 46, 16, fillSlots, { 1, 8 }, VLColours::panelsPresetArea);
        }

        {
            auto shelf = row ("Samples panel", VLColours::samplesPanelBG);
            VLSamplePanelButtonLAF withIcon (true), withoutIcon (false);
            addButton (shelf, withIcon, "Load Sample", 337, 34, "rest");
            addButton (shelf, withoutIcon, "Clear Sample", 337, 34, "pressed", { down });
            shelf.gap();
            VLCloseButtonTextLAF close;
            addButton (shelf, close, "CLOSE", 78, 30, "rest");
            addButton (shelf, close, "CLOSE", 78, 30, "pressed", { down });
        }

        {
            auto shelf = row ("Tabs, settings panel", VLColours::samplesPanelButtonsPressed);
            VLMidiDevicesTabsLAF tabsLook;
            juce::TabbedButtonBar tabs (juce::TabbedButtonBar::TabsAtTop);
            tabs.addTab ("Factory", VLColours::editorBackground, -1);
            tabs.addTab ("User", VLColours::editorBackground, -1);
            tabs.setCurrentTabIndex (0, false);
            tabs.setSize (260, 30);
            addWithLook (shelf, "Factory in front", tabs, tabsLook, VLColours::samplesPanelBG);
            shelf.gap();
            VLComboBoxLAF settings;
            addClosedBoxes (shelf, settings, 240, 27, fillChannels, { 1 }, VLColours::samplesPanelButtonsPressed);
            shelf.gap();
            VLMidiMappingComboLAF mapping;
            // ID 1 shows "-", ID 22 "CC20" and ID 0 nothing.
            addClosedBoxes (shelf, mapping, 58, 16, fillControllers, { 1, 22, 0 }, VLColours::panelsPresetArea);
        }

        {
            // A taller shelf leaves room for menus that hang below their boxes.
            Shelf shelf (g, area.removeFromTop (menuRowHeight), "Open boxes and their menus", VLColours::editorBackground);
            VLQuantizationComboLAF quantization;
            // ID 8 is the eighth quantization string.
            addOpenBox (shelf, quantization, 95, 33, fillLengths, 8, VLColours::editorBackground);
            VLFastPresetComboLAF fastSlot;
            addOpenBox (shelf, fastSlot, 46, 16, fillSlots, 8, VLColours::panelsPresetArea);
            VLComboBoxLAF settings;
            // ID 2 is "USB Interface", under the ALSA heading.
            addOpenBox (shelf, settings, 240, 27, fillDevices, 2, VLColours::samplesPanelButtonsPressed);
        }
    }
}
