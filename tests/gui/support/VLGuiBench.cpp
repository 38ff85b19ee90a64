#include "VLGuiBench.h"

#include "VLXInput.h"

namespace VLTest
{
    namespace
    {
        // Sees where the program last saw the pointer (blocked moves too), so a gesture can wait
        // until the program has taken it.
        class InputWatcher final : public juce::MouseListener, private juce::DeletedAtShutdown
        {
        public:
            static InputWatcher& get()
            {
                static InputWatcher* watcher = new InputWatcher();
                return *watcher;
            }

            ~InputWatcher() override { juce::Desktop::getInstance().removeGlobalMouseListener (this); }

            void mouseMove (const juce::MouseEvent& e) override { last = e.getScreenPosition(); }
            void mouseDrag (const juce::MouseEvent& e) override { last = e.getScreenPosition(); }
            void mouseDown (const juce::MouseEvent& e) override { last = e.getScreenPosition(); }
            void mouseUp (const juce::MouseEvent& e) override
            {
                last = e.getScreenPosition();
                ++ups;
            }
            void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheelNotches; }

            juce::Point<int> last { -1, -1 };
            int ups = 0;
            int wheelNotches = 0;

        private:
            InputWatcher() { juce::Desktop::getInstance().addGlobalMouseListener (this); }
        };

        constexpr int gestureTimeoutMs = 5000;
        constexpr int menuPauseMs = 300;

        juce::MouseInputSource mainSource() { return juce::Desktop::getInstance().getMainMouseSource(); }

        struct Held
        {
            int button = 0;
            juce::ModifierKeys mods;
        } held;

        juce::uint32 lastClickTime = 0;
        juce::Point<int> lastClickAt { -100, -100 };
        // When the bench last sent a button release to the server.
        juce::uint32 lastReleaseSent = 0;

        void requireXTest()
        {
            if (! VLXInput::available())
                endTest ("no X display with XTEST: run under xvfb-run");
        }

        // A gesture on a component that is not showing reaches nothing, and the test would go on
        // as if it had: it ends the test instead.
        void requireShowing (juce::Component& c)
        {
            requireXTest();

            if (! c.isShowing())
                endTest ("mouse gesture on a component that is not showing: " + c.getName() + " " + c.getComponentID());
        }

        juce::Point<int> toScreen (juce::Component& c, juce::Point<float> at)
        {
            auto& desktop = juce::Desktop::getInstance();
            const auto global = c.localPointToGlobal (at);

            // Only a held button's moves reach the program outside its windows (and none reach it
            // off the screen, where the pointer stops at the edge).
            if (held.button == 0 && desktop.findComponentAt (global.roundToInt()) == nullptr)
                endTest ("mouse gesture on " + c.getName() + " " + c.getComponentID() + " at " + global.roundToInt().toString()
                         + ", where no window of the program lies");

            return desktop.getDisplays().logicalToPhysical (global).roundToInt();
        }

        int buttonNumber (juce::ModifierKeys mods)
        {
            if (mods.isRightButtonDown())
                return 3;
            return mods.isMiddleButtonDown() ? 2 : 1;
        }

        void setModifierKeys (juce::ModifierKeys mods, bool press)
        {
            if (mods.isShiftDown())
                VLXInput::key (VLXInput::Key::shift, press);
            if (mods.isCtrlDown())
                VLXInput::key (VLXInput::Key::control, press);
            if (mods.isAltDown())
                VLXInput::key (VLXInput::Key::alt, press);
        }

        // The program must take each event before the next is sent. One it never takes ends the
        // test, with the button, the modifier keys and what letGo lets go of released, so that
        // nothing after finds them held.
        void waitForProgram (const std::function<bool()>& taken, const juce::String& what,
                             const std::function<void()>& letGo = {})
        {
            if (pumpUntil (taken, gestureTimeoutMs))
                return;

            if (letGo != nullptr)
                letGo();

            if (held.button != 0)
                VLXInput::button (held.button, false);

            setModifierKeys (juce::ModifierKeys::shiftModifier | juce::ModifierKeys::ctrlModifier
                                 | juce::ModifierKeys::altModifier,
                             false);
            held = {};
            VLXInput::sync();

            endTest ("the program did not take " + what + " within " + juce::String (scaledMs (gestureTimeoutMs)) + " ms");
        }

        void moveTo (juce::Point<int> screen)
        {
            auto& watcher = InputWatcher::get();

            if (watcher.last == screen)
                return;

            // A pointer already there moves nowhere and tells nobody: nudge it first.
            const auto physical = juce::Desktop::getInstance().getDisplays().logicalToPhysical (
                juce::Desktop::getMousePosition());
            if (physical == screen)
                VLXInput::moveTo (screen.x + 1, screen.y);

            VLXInput::moveTo (screen.x, screen.y);
            VLXInput::sync();

            // A menu follows the real pointer by polling it, no component event need tell of a move
            // while it is open, and it takes no release in its first 250 ms: a pause, not a wait.
            if (juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0)
                return pumpFor (scaledMs (menuPauseMs));

            waitForProgram ([&] { return watcher.last == screen; },
                            "the pointer's move to " + screen.toString() + " (it last saw " + watcher.last.toString() + ")");
        }

        // A left click at a screen point, sent to the server with nothing waited for.
        void sendClick (juce::Point<int> screen)
        {
            VLXInput::moveTo (screen.x, screen.y);
            VLXInput::button (1, true);
            VLXInput::button (1, false);
        }

        // Waits out the double-click time when this click would join the last one.
        void keepApartFromLastClick (juce::Point<int> screen)
        {
            const auto since = juce::Time::getMillisecondCounter() - lastClickTime;
            const auto limit = (juce::uint32) juce::MouseEvent::getDoubleClickTimeout() + 100;

            if (screen.getDistanceFrom (lastClickAt) < 16 && since < limit)
                pumpFor ((int) (limit - since));
        }

        // One left click at a point of c, which the server has once this returns; the program
        // has read none of it yet. Returns the screen point.
        juce::Point<int> sendClickToServer (juce::Component& c, juce::Point<float> at)
        {
            requireShowing (c);
            const auto screen = toScreen (c, at);

            sendClick (screen);
            VLXInput::sync();
            lastReleaseSent = juce::Time::getMillisecondCounter();
            return screen;
        }
    }

    //==============================================================================
    EditorHarness::EditorHarness (EditorOptions options)
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin (options.standalone ? juce::AudioProcessor::wrapperType_Standalone
                                                                         : juce::AudioProcessor::wrapperType_Undefined);
        rigPtr = std::make_unique<Rig>();
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

        if (options.standalone)
        {
            standaloneHead = std::make_unique<VLStandalonePlayhead>();
            processor().setPlayHead (standaloneHead.get());
        }

        if (options.collapsed)
            manager().setCollapsed (true);

        // A harness whose editor never showed is still whole, so that a fixture's TearDown can
        // use it; the fixture ends the test (see EditorFixture::SetUp).
        try
        {
            openEditor();
        }
        catch (const TestEnded& e)
        {
            ADD_FAILURE() << e.what();
        }
    }

    EditorHarness::~EditorHarness()
    {
        closeEditor();
        rigPtr.reset();
        standaloneHead.reset();
    }

    VLEditor& EditorHarness::editor()
    {
        jassert (editorPtr != nullptr);
        return *editorPtr;
    }

    void EditorHarness::openEditor()
    {
        if (editorPtr != nullptr)
            return;

        editorPtr.reset (dynamic_cast<VLEditor*> (processor().createEditorIfNeeded()));
        if (editorPtr == nullptr)
        {
            ADD_FAILURE() << "createEditor did not make a VLEditor";
            return;
        }

        // A new window: the pointer's last place is news to it.
        InputWatcher::get().last = { -1, -1 };

        auto& e = *editorPtr;
        e.setTopLeftPosition (0, 0);
        e.addToDesktop (0);
        e.setVisible (true);
        e.toFront (true);

        pumpUntilOrEnd ([&] { return e.isShowing() && e.getPeer() != nullptr; }, "the editor's window", gestureTimeoutMs);
        pumpUntil ([&] { return e.getPeer()->isFocused(); }, 2000);
        finishAnimations();
    }

    void EditorHarness::closeEditor()
    {
        // A host deletes its editor from its own event loop, never inside a modal loop.
        editorPtr.reset();
        pumpFor (1);
    }

    void EditorHarness::setHostTempo (double bpm)
    {
        rig().playHead.bpm = bpm;
        rig().render (rig().blockSize);
    }

    void EditorFixture::SetUp()
    {
        harnessPtr = std::make_unique<EditorHarness> (options());

        if (! harnessPtr->hasEditor() || ! editor().isShowing())
            endTest ("the editor is not showing");
    }

    void EditorFixture::TearDown()
    {
        harnessPtr.reset();
    }

    //==============================================================================
    juce::Point<float> centreOf (const juce::Component& c)
    {
        return c.getLocalBounds().toFloat().getCentre();
    }

    void mouseMove (juce::Component& c, juce::Point<float> at)
    {
        requireShowing (c);
        moveTo (toScreen (c, at));
    }

    void mouseDown (juce::Component& c, juce::Point<float> at, juce::ModifierKeys mods)
    {
        requireShowing (c);

        const auto screen = toScreen (c, at);
        moveTo (screen);

        // What the window owes is drawn first: a slow build could otherwise draw it between the
        // press and the release, for longer than a long press takes.
        if (auto* peer = c.getPeer())
            peer->performAnyPendingRepaintsNow();

        setModifierKeys (mods, true);
        held = { buttonNumber (mods), mods };

        // The input source holds the button from then on, even when a modal component blocks
        // the press.
        VLXInput::button (held.button, true);
        VLXInput::sync();
        waitForProgram ([] { return mainSource().isDragging(); }, "the press of button " + juce::String (held.button));
    }

    void mouseDrag (juce::Component& c, juce::Point<float> at)
    {
        requireShowing (c);
        moveTo (toScreen (c, at));
    }

    void mouseUp (juce::Component& c, juce::Point<float> at)
    {
        requireShowing (c);

        const auto screen = toScreen (c, at);
        moveTo (screen);

        VLXInput::button (held.button == 0 ? 1 : held.button, false);
        VLXInput::sync();
        lastReleaseSent = juce::Time::getMillisecondCounter();
        waitForProgram ([] { return ! mainSource().isDragging(); }, "the release of the button");

        setModifierKeys (held.mods, false);
        VLXInput::sync();
        held = {};

        lastClickTime = juce::Time::getMillisecondCounter();
        lastClickAt = screen;
    }

    void click (juce::Component& c)
    {
        click (c, centreOf (c));
    }

    void click (juce::Component& c, juce::Point<float> at, juce::ModifierKeys mods)
    {
        requireShowing (c);

        keepApartFromLastClick (toScreen (c, at));
        mouseDown (c, at, mods);
        mouseUp (c, at);
    }

    void clicksAtOnce (std::initializer_list<std::pair<juce::Component*, juce::Point<float>>> places)
    {
        std::vector<juce::Point<int>> screens;
        for (const auto& [c, at] : places)
        {
            requireShowing (*c);
            screens.push_back (toScreen (*c, at));
        }

        if (screens.empty())
            return;

        keepApartFromLastClick (screens.front());
        auto& watcher = InputWatcher::get();
        const int upsBefore = watcher.ups;

        for (const auto& screen : screens)
            sendClick (screen);

        VLXInput::sync();
        lastReleaseSent = juce::Time::getMillisecondCounter();
        // Lets every event reach the program's connection before it reads the first one.
        juce::Thread::sleep (scaledMs (50));
        waitForProgram ([&] { return watcher.ups >= upsBefore + (int) screens.size(); },
                        juce::String ((int) screens.size()) + " clicks at once");

        lastClickTime = juce::Time::getMillisecondCounter();
        lastClickAt = screens.back();
    }

    void sendClickUnread (juce::Component& c, juce::Point<float> at)
    {
        requireShowing (c);
        keepApartFromLastClick (toScreen (c, at));

        lastClickAt = sendClickToServer (c, at);
        lastClickTime = lastReleaseSent;
    }

    void clickAfter (int gapMs, juce::Component& c, juce::Point<float> at)
    {
        if (const auto since = juce::Time::getMillisecondCounter() - lastReleaseSent; since < (juce::uint32) gapMs)
            pumpFor (gapMs - (int) since);

        auto& watcher = InputWatcher::get();
        const int upsBefore = watcher.ups;

        const auto screen = sendClickToServer (c, at);
        waitForProgram ([&] { return watcher.ups > upsBefore; }, "the click");

        lastClickTime = juce::Time::getMillisecondCounter();
        lastClickAt = screen;
    }

    void doubleClick (juce::Component& c)
    {
        doubleClick (c, centreOf (c));
    }

    void doubleClick (juce::Component& c, juce::Point<float> at, juce::ModifierKeys mods)
    {
        requireShowing (c);

        // The first click may close a component; the second goes to the same screen point.
        auto& top = *c.getTopLevelComponent();
        const auto inTop = top.getLocalPoint (&c, at);

        keepApartFromLastClick (toScreen (c, at));
        mouseDown (top, inTop, mods);
        mouseUp (top, inTop);
        mouseDown (top, inTop, mods);
        mouseUp (top, inTop);
    }

    void drag (juce::Component& c, juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys mods, int steps)
    {
        requireShowing (c);

        keepApartFromLastClick (toScreen (c, from));
        mouseDown (c, from, mods);

        for (int i = 1; i <= juce::jmax (1, steps); ++i)
            mouseDrag (c, from + (to - from) * ((float) i / (float) juce::jmax (1, steps)));

        mouseUp (c, to);
    }

    void wheel (juce::Component& c, juce::Point<float> at, int notches, int gapMs)
    {
        requireShowing (c);

        moveTo (toScreen (c, at));
        auto& watcher = InputWatcher::get();

        // X tells of a wheel notch as a click of button 4 (away from the user) or 5.
        for (int i = 0; i < std::abs (notches); ++i)
        {
            const int seen = watcher.wheelNotches;
            VLXInput::button (notches > 0 ? 4 : 5, true);
            VLXInput::button (notches > 0 ? 4 : 5, false);
            VLXInput::sync();
            waitForProgram ([&] { return watcher.wheelNotches > seen; }, "a wheel notch");
            pumpFor (gapMs);
        }
    }

    //==============================================================================
    namespace
    {
        // The X keysym of a key code as JUCE gives it on this platform, and back.
        unsigned long keysymOf (int keyCode)
        {
            constexpr int extended = 0x10000000;   // JUCE's extended-key bit on X11

            if ((keyCode & extended) != 0)
                return 0xff00u | (unsigned long) (keyCode & 0xff);

            for (const int special : { juce::KeyPress::tabKey, juce::KeyPress::returnKey, juce::KeyPress::escapeKey,
                                       juce::KeyPress::backspaceKey })
                if (keyCode == special)
                    return 0xff00u | (unsigned long) keyCode;

            return (unsigned long) juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) keyCode);
        }

        // One real key stroke; returns once the program has seen it go down and up.
        void strokeKey (unsigned long sym, int keyCode, juce::ModifierKeys mods)
        {
            setModifierKeys (mods, true);

            if (! VLXInput::keysym (sym, true))
            {
                setModifierKeys (mods, false);
                endTest ("no key for keysym " + juce::String ((juce::int64) sym));
            }

            VLXInput::sync();
            const juce::String key = "key " + juce::String::toHexString ((juce::int64) sym);

            waitForProgram ([&] { return juce::KeyPress::isKeyCurrentlyDown (keyCode); }, "the press of " + key,
                            [&] { VLXInput::keysym (sym, false); });

            VLXInput::keysym (sym, false);
            setModifierKeys (mods, false);
            VLXInput::sync();
            waitForProgram ([&] { return ! juce::KeyPress::isKeyCurrentlyDown (keyCode); }, "the release of " + key);
            // Lets what the key set off (a deferred click, say) be posted and delivered.
            pumpFor (5);
        }
    }

    void pressKey (const juce::KeyPress& key)
    {
        requireXTest();
        strokeKey (keysymOf (key.getKeyCode()), key.getKeyCode(), key.getModifiers());
    }

    void typeText (const juce::String& text)
    {
        for (auto t = text.getCharPointer(); ! t.isEmpty(); ++t)
        {
            const auto c = (int) *t;
            // Latin-1 characters are their own keysyms; JUCE names a letter's key by its capital.
            strokeKey ((unsigned long) c, (int) juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) c), {});
        }
    }

    void pasteText (juce::Component& field, const juce::String& text)
    {
        juce::SystemClipboard::copyTextToClipboard (text);
        click (field);
        pressKey (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));
        pressKey (juce::KeyPress ('v', juce::ModifierKeys::commandModifier, 0));
    }

    bool resizeFromOutside (juce::Component& window, int width, int height, const std::function<bool()>& taken)
    {
        auto* peer = window.getPeer();
        if (peer == nullptr)
        {
            ADD_FAILURE() << "resizing a window that is not on the desktop";
            return false;
        }

        const auto handle = (unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle();

        for (int attempt = 0; attempt < 5 && ! taken(); ++attempt)
        {
            VLXInput::resizeWindow (handle, width, height);
            VLXInput::sync();
            pumpUntil (taken, 1000);
        }

        return taken();
    }

    bool finishAnimations (int timeoutMs)
    {
        auto& animator = juce::Desktop::getInstance().getAnimator();
        const bool idle = pumpUntil ([&] { return ! animator.isAnimating(); }, timeoutMs);
        // Lets the repaints and deferred clicks of the last step through.
        pumpFor (5);
        return idle;
    }

    bool writeSnapshot (juce::Component& c, const juce::File& png)
    {
        const auto image = c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
        png.deleteFile();
        png.getParentDirectory().createDirectory();
        juce::FileOutputStream out (png);
        return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
    }

    int inkOf (juce::Component& c, juce::Colour colour, bool withChildren)
    {
        const auto image = c.createComponentSnapshot (c.getLocalBounds(), withChildren, 1.0f);
        int ink = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (const auto p = image.getPixelAt (x, y); p.getAlpha() > 200
                    && std::abs (p.getRed() - colour.getRed()) + std::abs (p.getGreen() - colour.getGreen())
                               + std::abs (p.getBlue() - colour.getBlue()) < 24)
                    ++ink;
        return ink;
    }

    int countChildrenWithId (const juce::Component& parent, const juce::String& id)
    {
        int n = 0;
        for (auto* child : parent.getChildren())
            if (child->getComponentID() == id)
                ++n;
        return n;
    }
}
