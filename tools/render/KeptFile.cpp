/*
 * Gives the file at the target a second name by hard link before it is replaced, so the old
 * content survives until the outcome is known. keep comes first, then either putBack or discard.
 * An empty link tells both that there is no old file: putBack then removes the target, and discard
 * does nothing. putBack must therefore not follow discard, or it would remove the new file.
 */
#include "KeptFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "TemporaryFileCleanup.h"
#include "core/ZRKFileAccess.h"

namespace vrex::render
{
    namespace
    {
        /** Tries before giving up on a free hidden name. */
        constexpr int keptNameAttempts = 16;

        /** Hidden, and named as the product's temporaries are, so a search for left-over temporaries finds it. */
        juce::String keptNameBeside()
        {
            return ".vrex-kept-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()) + ".tmp";
        }

        juce::String systemError() { return juce::String (std::strerror (errno)); }
    }

    KeptFile::~KeptFile()
    {
        discard();
    }

    // Ends the watch and empties link; discard unlinks beforehand, because the name is lost here.
    void KeptFile::_forgetLink()
    {
        TemporaryFileCleanup::remove (watchSlot);
        watchSlot = -1;
        link = juce::File();
    }

    bool KeptFile::keep (const juce::File& targetFile, juce::String& error)
    {
        target = targetFile;

        if (! target.existsAsFile())
            return true;

        // The hidden name is a second name of the target's file: where the target may not be
        // replaced (another user's file in a sticky folder), that name could not be removed again.
        if (const auto refusal = ZRKFileAccess::getSystemAccess().findWriteRefusal (target); refusal.isNotEmpty())
        {
            error = "the old " + target.getFullPathName() + " cannot be kept aside while the state is replaced (" + refusal
                  + "), so neither is replaced";
            return false;
        }

        for (int attempt = 0; attempt < keptNameAttempts; ++attempt)
        {
            link = target.getSiblingFile (keptNameBeside());
            // Registered before the link exists, so that the tool ending between the two steps
            // leaves no unwatched link.
            watchSlot = TemporaryFileCleanup::add (link);

            if (::link (target.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()) == 0)
                return true;

            // Saved at once, since _forgetLink may change errno; only a name already taken
            // (EEXIST) is worth another try.
            const auto reason = errno;
            _forgetLink();

            if (reason != EEXIST)
            {
                errno = reason;
                error = "the old " + target.getFullPathName() + " cannot be kept aside while the state is replaced ("
                      + systemError() + "), so neither is replaced";
                return false;
            }
        }

        error = "cannot find a free name beside " + target.getFullPathName() + " to keep the old file aside, so nothing is replaced";
        return false;
    }

    bool KeptFile::putBack (juce::String& error)
    {
        const auto path = target.getFullPathName().toRawUTF8();

        if (link == juce::File())
        {
            // Nothing was there before, so a target that was never written (ENOENT) is already in
            // its old state.
            if (::unlink (path) == 0 || errno == ENOENT)
                return true;

            error = "the new " + target.getFullPathName() + " could not be removed again: " + systemError();
            return false;
        }

        // rename replaces the target in one step, so its path is not missing in between.
        if (std::rename (link.getFullPathName().toRawUTF8(), path) == 0)
        {
            _forgetLink();
            return true;
        }

        error = "the old " + target.getFullPathName() + " could not be put back (" + systemError() + "): it is kept as "
              + link.getFullPathName();
        // Forgotten though still on disk: the destructor's discard would otherwise delete what may
        // be the old file's last name.
        _forgetLink();
        return false;
    }

    juce::String KeptFile::discard()
    {
        if (link == juce::File())
            return {};

        juce::String problem;

        // A link already gone counts as removed. The text is built before _forgetLink empties
        // link.
        if (::unlink (link.getFullPathName().toRawUTF8()) != 0 && errno != ENOENT)
            problem = "the second name " + link.getFullPathName() + " of the old " + target.getFullPathName()
                    + " could not be removed: " + systemError();

        _forgetLink();
        return problem;
    }
}
