#include "VLFactoryTestSupport.h"

#include "engine/VLProcessor.h"

using namespace VLTest;
using namespace VLFactoryTest;

namespace
{
    bool sameBytes (const juce::File& a, const juce::File& b)
    {
        juce::MemoryBlock x, y;
        return a.loadFileAsData (x) && b.loadFileAsData (y) && x == y;
    }

    // Leftovers of an install (staged copies) anywhere below a folder.
    int leftovers (const juce::File& folder)
    {
        return folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*korvanti-install*").size();
    }
}

// The sounds go where the program looks for them, the user's own files there stay as they
// are, and the plug-in is replaced by the build's.
TEST (FactoryInstall, CopiesWhatIsMissingAndKeepsWhatTheUserHas)
{
    const ScopedHome home (getTestHome().getChildFile ("home"));
    const auto factory = VLManager::getFolders().factorySamples;
    const auto vst3 = juce::File ("~/.vst3");

    // The user edited one of ours, added one of their own, and has another plug-in.
    const auto edited = factory.getChildFile ("Kicks/Kick Deep.wav");
    const auto own = factory.getChildFile ("Kicks/My Kick.wav");
    ASSERT_TRUE (factory.getChildFile ("Kicks").createDirectory());
    ASSERT_TRUE (edited.replaceWithText ("my own deep kick"));
    ASSERT_TRUE (own.replaceWithText ("my kick"));
    ASSERT_TRUE (vst3.getChildFile ("Other.vst3/Contents/marker").create());
    // An old Korvanti bundle with a file the new one no longer has.
    ASSERT_TRUE (vst3.getChildFile ("Korvanti.vst3/Contents/stale").create());

    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE ("pass " + std::to_string (pass));
        const auto result = install();
        ASSERT_EQ (result.exitCode, 0) << result.output;

        const auto names = relativeFiles (builtLibrary());
        EXPECT_TRUE (result.output.contains (pass == 0 ? juce::String (names.size() - 1) + " copied, 1 already there"
                                                       : "0 copied, " + juce::String (names.size()) + " already there"))
            << result.output;

        for (const auto& name : names)
            EXPECT_TRUE (name == "Kicks/Kick Deep.wav" || sameBytes (builtLibrary().getChildFile (name), factory.getChildFile (name)))
                << name;

        EXPECT_EQ (edited.loadFileAsString(), "my own deep kick");
        EXPECT_EQ (own.loadFileAsString(), "my kick");
        EXPECT_TRUE (vst3.getChildFile ("Other.vst3/Contents/marker").existsAsFile());

        const auto installed = vst3.getChildFile ("Korvanti.vst3");
        EXPECT_EQ (relativeFiles (installed), relativeFiles (builtBundle()));
        for (const auto& name : relativeFiles (builtBundle()))
            EXPECT_TRUE (sameBytes (builtBundle().getChildFile (name), installed.getChildFile (name))) << name;

        EXPECT_EQ (leftovers (factory), 0);
        EXPECT_EQ (leftovers (vst3), 0);
    }
}

// A developer who links ~/.vst3/Korvanti.vst3 to a bundle of their own keeps that link.
TEST (FactoryInstall, LeavesAPluginLinkOfTheUsersOwnAlone)
{
    const ScopedHome home (getTestHome().getChildFile ("linked"));
    const auto own = juce::File ("~/dev/Korvanti.vst3");
    const auto link = juce::File ("~/.vst3/Korvanti.vst3");
    ASSERT_TRUE (own.getChildFile ("Contents/marker").create());
    ASSERT_TRUE (link.getParentDirectory().createDirectory());
    ASSERT_TRUE (own.createSymbolicLink (link, false));

    const auto result = install();
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (link.getLinkedTarget(), own);
    EXPECT_EQ (relativeFiles (own), juce::StringArray { "Contents/marker" });
    EXPECT_EQ (leftovers (link.getParentDirectory()), 0);
}

// The documents folder is found as the program finds it, so the sounds land in the very
// folder its Factory tab lists.
TEST (FactoryInstall, FollowsTheDocumentsFolderOfTheProgram)
{
    struct Case { const char* name; const char* userDirs; const char* made; const char* expected; };
    const Case cases[] = {
        { "no user-dirs file", nullptr, nullptr, "Documents" },
        { "documents elsewhere", "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
          "Dokumente", "Dokumente" },
        { "single quotes, indented, no newline", "  XDG_DOCUMENTS_DIR='$HOME/Papers'", "Papers", "Papers" },
        { "named folder missing", "XDG_DOCUMENTS_DIR=\"$HOME/Gone\"\n", nullptr, "Documents" },
    };

    int index = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto folder = getTestHome().getChildFile ("home" + juce::String (index++));
        const ScopedHome home (folder);
        if (c.userDirs != nullptr)
        {
            const auto userDirs = folder.getChildFile (".config/user-dirs.dirs");
            ASSERT_TRUE (userDirs.getParentDirectory().createDirectory());
            ASSERT_TRUE (userDirs.replaceWithText (c.userDirs));
        }
        if (c.made != nullptr)
        {
            ASSERT_TRUE (folder.getChildFile (c.made).createDirectory());
        }

        const auto result = install ({ "--sounds-only" });
        ASSERT_EQ (result.exitCode, 0) << result.output;

        const auto factory = VLManager::getFolders().factorySamples;
        EXPECT_EQ (factory, folder.getChildFile (c.expected).getChildFile ("Velmorashen/Korvanti/Korvanti Sounds/Factory"));
        EXPECT_EQ (relativeFiles (factory), relativeFiles (builtLibrary()));
        EXPECT_FALSE (folder.getChildFile (".vst3").exists()) << "sounds only";
    }
}

// After an install on a fresh machine the Factory tab lists our library (files below the
// folder that match the program's audio patterns, by full path) and a row's preview plays.
TEST (FactoryInstall, TheFactoryTabListsTheLibraryAndARowPlays)
{
    const auto result = install ({ "--sounds-only" });
    ASSERT_EQ (result.exitCode, 0) << result.output;

    Rig rig;
    auto& manager = rig.processor->manager;
    auto listed = manager.factorySamplesFolder.findChildFiles (juce::File::findFiles, true, VLManager::wildcardForAudioFormats);
    std::sort (listed.begin(), listed.end(),
               [] (const juce::File& a, const juce::File& b) { return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0; });

    const auto names = relativeFiles (builtLibrary());
    ASSERT_EQ (listed.size(), names.size());
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ (listed[i], manager.factorySamplesFolder.getChildFile (names[i]));

    // Every row plays through the preview on the main output, transport stopped.
    for (const auto& file : listed)
    {
        SCOPED_TRACE (file.getFileName());
        manager.samplePlayer->startPreview (file);
        ASSERT_TRUE (pumpUntil ([&] { return ! manager.samplePlayer->isLoading(); }));

        const auto sound = readSound (file);
        const auto out = rig.render (4096);
        EXPECT_NEAR (decibels (out.getMagnitude (0, 0, 4096)), decibels (sound.audio.getMagnitude (0, 0, 4096)), 0.1f);
    }
}
