#pragma once

#include <functional>
#include <memory>

#include <juce_core/juce_core.h>

// A stored document ("presets.xml", "kits.xml") that several instances, in this process or in
// others (another host, the standalone application), read and change through one file. A change
// re-reads the file under a lock between processes, applies just that change to what is on disk
// and writes the whole document back, so no instance's change undoes another's; before listing
// or loading, a holder re-reads the file whenever it changed since the holder last saw it.
class VLSharedDocument
{
public:
    using Maker = std::function<std::unique_ptr<juce::XmlElement>()>;
    // Told the file a damaged document was kept as, each time one is moved aside.
    using KeptDamaged = std::function<void (const juce::File& keptAs)>;

    VLSharedDocument (const juce::File& file, Maker makeFresh, KeptDamaged keptDamaged);

    // What a change found and did.
    struct Outcome
    {
        bool reread = false;  // the held document was replaced from the file (another writer's change)
        bool written = false; // the change reached the disk and is held
    };

    // [message thread] Reads the file. A missing file leaves the held document as it is (with
    // none held yet, a fresh one is made and written). A damaged file is moved aside, reported
    // to keptDamaged, and the held (or a fresh) document written in its place; one that could
    // not be moved aside is never overwritten. True when the held document changed.
    bool read();

    // [message thread] read(), only when the file changed since this holder last read or wrote it.
    bool refresh();

    // [message thread] Under the lock: refresh, apply to a copy of what is held, write the copy
    // and hold it. Nothing is written when apply returns false or the lock cannot be had.
    Outcome change (const std::function<bool (juce::XmlElement&)>& apply);

    juce::XmlElement* get() const noexcept { return document.get(); }
    juce::XmlElement* operator->() const noexcept { return document.get(); }
    juce::XmlElement& operator*() const noexcept { return *document; }
    bool operator== (std::nullptr_t) const noexcept { return document == nullptr; }
    bool operator!= (std::nullptr_t) const noexcept { return document != nullptr; }

    const juce::File file;

    // How long a change waits for another process's change to finish.
    static constexpr int lockTimeoutMs = 3000;
    // A larger file is taken as damaged; a library of tens of thousands of presets stays well below.
    static constexpr juce::int64 maxFileBytes = (juce::int64) 256 << 20;

private:
    // What the file was when last read or written: inode, size and times change with every write.
    struct Stamp
    {
        juce::int64 values[4] {};
        bool operator== (const Stamp& other) const noexcept;
    };
    static Stamp stampOf (const juce::File& file);

    bool writeHeld();

    const Maker makeFresh;
    const KeptDamaged keptDamaged;
    std::unique_ptr<juce::XmlElement> document;
    Stamp seen;
    bool unkeptDamage = false;

    JUCE_DECLARE_NON_COPYABLE (VLSharedDocument)
};
