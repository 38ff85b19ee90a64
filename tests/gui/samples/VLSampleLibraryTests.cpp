// The sound library on disk: what the browser lists, what it may delete, where imports land.
#include "gui/samples/VLSampleFixtures.h"

#include "panels/VLSampleLibrary.h"

#include <unistd.h>

using namespace VLTest;
using Links = VLSampleLibrary::Links;

namespace
{
    const juce::String patterns = "*.wav;*.bwf;*.aiff;*.aif";

    juce::File freshFolder (const juce::String& name)
    {
        auto folder = getTestHome().getChildFile (name);
        folder.deleteRecursively();
        folder.createDirectory();
        return folder;
    }

    juce::File touch (const juce::File& file)
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("x");
        return file;
    }

    void link (const juce::File& linkFile, const juce::File& target)
    {
        linkFile.getParentDirectory().createDirectory();
        ASSERT_EQ (::symlink (target.getFullPathName().toRawUTF8(), linkFile.getFullPathName().toRawUTF8()), 0)
            << linkFile.getFullPathName();
    }

    juce::StringArray relativePaths (const juce::Array<juce::File>& files, const juce::File& root)
    {
        juce::StringArray paths;
        for (const auto& f : files)
            paths.add (f.getRelativePathFrom (root));
        return paths;
    }
}

TEST (VLSampleLibrary, listsAudioFilesOfEveryCaseFromSubfoldersSortedByFullPathIgnoringCase)
{
    const auto root = freshFolder ("library");
    for (const auto* path : { "b/Zed.WAV", "A/kick.wav", "a2/Snare.Aif", "B/clap.AIFF", "top.wav", "c/notes.txt",
                              "c/wav", "c/Old.wav.bak", "deep/er/still/Hat.bwf" })
        touch (root.getChildFile (path));
    root.getChildFile ("folder.wav").createDirectory();

    const juce::StringArray expected { "A/kick.wav", "a2/Snare.Aif", "B/clap.AIFF", "b/Zed.WAV",
                                       "deep/er/still/Hat.bwf", "top.wav" };

    for (const auto links : { Links::follow, Links::keepInside })
        EXPECT_EQ (relativePaths (VLSampleLibrary::listAudioFiles (root, patterns, links), root), expected);

    EXPECT_TRUE (VLSampleLibrary::listAudioFiles (root.getChildFile ("missing"), patterns, Links::follow).isEmpty());
}

TEST (VLSampleLibrary, theUserFolderListsAndDeletesNothingOutsideItself)
{
    const auto outside = freshFolder ("elsewhere");
    const auto secret = touch (outside.getChildFile ("Secret.wav"));
    touch (outside.getChildFile ("More/Deep.wav"));

    const auto user = freshFolder ("user");
    const auto own = touch (user.getChildFile ("Own.wav"));
    link (user.getChildFile ("Leak.wav"), secret);
    link (user.getChildFile ("Linked"), outside);
    link (user.getChildFile ("Alias.wav"), own);
    link (user.getChildFile ("Loop"), user);
    link (user.getChildFile ("Dangling.wav"), outside.getChildFile ("gone.wav"));

    // Inside: only the regular file (the link to it is listed as the file itself).
    EXPECT_EQ (relativePaths (VLSampleLibrary::listAudioFiles (user, patterns, Links::keepInside), user),
               juce::StringArray ({ "Own.wav" }));

    // A library linked in from elsewhere is followed, a loop of links walked once.
    EXPECT_EQ (relativePaths (VLSampleLibrary::listAudioFiles (user, patterns, Links::follow), user),
               juce::StringArray ({ "Alias.wav", "Leak.wav", "Linked/More/Deep.wav", "Linked/Secret.wav", "Own.wav" }));

    EXPECT_TRUE (VLSampleLibrary::isDeletable (own, user));

    for (const auto& file : { user.getChildFile ("Leak.wav"), user.getChildFile ("Linked/Secret.wav"),
                              user.getChildFile ("Alias.wav"), user.getChildFile ("Loop"), secret, user,
                              user.getChildFile ("Missing.wav"), juce::File() })
        EXPECT_FALSE (VLSampleLibrary::isDeletable (file, user)) << file.getFullPathName();
}

TEST (VLSampleLibrary, anImportKeepsTheSourcesNameWhereItCanAndStaysInsideTheFolder)
{
    const auto user = freshFolder ("user");
    const juce::String longStem = juce::String::repeatedString ("Ride", 50);
    const juce::String tooLongStem = juce::String::repeatedString ("Crash", 60);

    struct Case { juce::String source, landed; bool renamed; };
    const Case cases[] = {
        { "Kick 01.wav", "Kick 01.wav", false },
        // Legal here: kept, so "Snare;1.wav" and "Snare1.wav" stay two files.
        { "Snare;1.wav", "Snare;1.wav", false },
        { "Kick:01?.wav", "Kick:01?.wav", false },
        { "~root.wav", "~root.wav", false },
        { "~", "~", false },
        { "???", "???", false },
        { longStem + ".wav", longStem + ".wav", false },
        // Separators of any platform and control characters go; the rest is kept.
        { "../../escape.wav", "....escape.wav", true },
        { "a\\..\\..\\b.wav", "a....b.wav", true },
        { "Snare\x01" "1.wav", "Snare1.wav", true },
        { "Tab\tLine\nHit.wav", "TabLineHit.wav", true },
        // More bytes than a name may have: the stem is cut, with room for " (n)".
        { tooLongStem + ".wav", tooLongStem.substring (0, 243) + ".wav", true },
        { "", "", false },
        { ".", "", false },
        { "..", "", false },
        { "/", "", false },
        { "/..", "", false },
        { "\x01\x02", "", false },
    };

    for (const auto& c : cases)
    {
        const auto target = VLSampleLibrary::importTarget (c.source, user);
        SCOPED_TRACE (c.source);

        if (c.landed.isEmpty())
        {
            EXPECT_EQ (target.file, juce::File());
            continue;
        }

        EXPECT_EQ (target.file.getParentDirectory(), user);
        EXPECT_EQ (target.file.getFileName(), c.landed);
        EXPECT_EQ (target.renamed, c.renamed);
    }
}

TEST (VLSampleLibrary, aFreeNameNeverReplacesAnything)
{
    const auto folder = freshFolder ("free");
    const auto target = folder.getChildFile ("Snare1.wav");
    const auto fresh = folder.getChildFile (".fresh.part");

    // Free: the name itself.
    fresh.replaceWithText ("first");
    EXPECT_EQ (VLSampleLibrary::moveToFreeName (target, fresh), target);
    EXPECT_FALSE (fresh.exists());

    // Taken by a file, a folder and a dangling link: the next free number.
    folder.getChildFile ("Snare1 (2).wav").createDirectory();
    link (folder.getChildFile ("Snare1 (3).wav"), folder.getChildFile ("nowhere.wav"));
    fresh.replaceWithText ("second");
    const auto landed = VLSampleLibrary::moveToFreeName (target, fresh);
    EXPECT_EQ (landed, folder.getChildFile ("Snare1 (4).wav"));
    EXPECT_EQ (landed.loadFileAsString(), "second");
    EXPECT_EQ (target.loadFileAsString(), "first");
    EXPECT_TRUE (folder.getChildFile ("Snare1 (2).wav").isDirectory());
    EXPECT_FALSE (fresh.exists());

    // Nothing to move: nothing lands.
    EXPECT_EQ (VLSampleLibrary::moveToFreeName (target, fresh), juce::File());
}

// A free name keeps to the bytes a name may have, cut between whole characters, and lies in
// the folder whatever character it starts with.
TEST (VLSampleLibrary, aFreeNameFitsTheLimitOfANameAndStaysInTheFolder)
{
    const auto folder = freshFolder ("fit");
    const auto fresh = folder.getChildFile (".fresh.part");
    const auto inFolder = [&] (const juce::String& name) { return juce::File (folder.getFullPathName() + "/" + name); };
    const auto ls = [] (int n) { return juce::String::repeatedString ("L", n); };
    const auto umlauts = [] (int n) { return juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\x9c"), n); };

    struct Case { juce::String taken, landed; };
    const Case cases[] = {
        // 254 bytes: the number takes the room of the stem's last three characters.
        { "AC" + ls (248) + ".wav", "AC" + ls (245) + " (2).wav" },
        // Two bytes a character: 247 bytes of stem would split one.
        { umlauts (125) + ".wav", umlauts (123) + " (2).wav" },
        { "~Snare1.wav", "~Snare1 (2).wav" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.landed);
        const auto taken = inFolder (c.taken);
        ASSERT_TRUE (taken.appendText ("taken")); // in place: a temporary beside it would need a longer name
        fresh.replaceWithText ("fresh");

        const auto landed = VLSampleLibrary::moveToFreeName (taken, fresh);
        EXPECT_EQ (landed, inFolder (c.landed));
        EXPECT_EQ (landed.loadFileAsString(), "fresh");
        EXPECT_EQ (taken.loadFileAsString(), "taken");
        EXPECT_LE (landed.getFileName().getNumBytesAsUTF8(), 255u);
    }
}

TEST (VLSampleLibrary, replacingSwapsTheWholeFileOrLeavesBothAsTheyWere)
{
    const auto folder = freshFolder ("swap");
    const auto target = folder.getChildFile ("Kick.wav");
    const auto fresh = folder.getChildFile (".fresh.part");

    target.replaceWithText ("old");
    fresh.replaceWithText ("new");
    EXPECT_TRUE (VLSampleLibrary::replaceWith (target, fresh));
    EXPECT_EQ (target.loadFileAsString(), "new");
    EXPECT_FALSE (fresh.exists());

    // A folder in the way is not replaced, and the new file stays for its writer to remove.
    const auto blocked = folder.getChildFile ("Snare.wav");
    blocked.getChildFile ("inside.txt").create();
    fresh.replaceWithText ("new");
    EXPECT_FALSE (VLSampleLibrary::replaceWith (blocked, fresh));
    EXPECT_TRUE (blocked.getChildFile ("inside.txt").existsAsFile());
    EXPECT_TRUE (fresh.existsAsFile());
}
