/*
 * Builds each support path from the folder above it, creating folders on the way, so one root
 * decides where they all land: the test folder if set, else XDG_DATA_HOME, else a folder in the
 * user's home. The two listing functions share one sort by file name. Before a save,
 * ensureWritableParent checks the folder and then the file and logs what stops it, while
 * findWriteRefusal returns the reason as text; both ask the same replaceable file access object.
 */
#include "core/ZRKPaths.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include <sys/stat.h>

#include "core/ZRKFileAccess.h"
#include "core/ZRKFolderWalk.h"
#include "core/ZRKLogger.h"

namespace
{
    const char* const companyFolderName = "Halvorn";
    const char* const productFolderName = "Vrex";

    /** Writable by the owner alone, readable and searchable by all, less what the umask takes. */
    constexpr mode_t newFolderMode = 0755;

    // Guards testRoot, which is a whole File; the file access pointer below is atomic and needs no
    // lock.
    juce::CriticalSection testRootLock;
    std::atomic<ZRKFileAccess*> testFileAccess { nullptr };

    juce::File& testRoot()
    {
        static juce::File root;
        return root;
    }

    // A replacement is not owned here: whoever sets it must keep it alive until it is taken back.
    // The pointer is loaded once, so the null test and the use see the same object.
    ZRKFileAccess& fileAccess()
    {
        auto* replacement = testFileAccess.load();
        return replacement != nullptr ? *replacement : ZRKFileAccess::getSystemAccess();
    }

    const juce::StringArray& invalidFileNameCharacters()
    {
        static const juce::StringArray characters { "<", ">", ":", "\"", "/", "\\", "|", "?", "*" };
        return characters;
    }

    bool isVersionText (const juce::String& text)
    {
        // Digits in groups separated by single dots: "2.6.0", never "", "..", "2..6" or "../x".
        if (text.isEmpty() || ! text.containsOnly ("0123456789."))
            return false;

        // Empty tokens are kept, so a leading, trailing or doubled dot shows up as an empty group:
        // "2..6" splits into "2", "" and "6" and is refused.
        for (const auto& group : juce::StringArray::fromTokens (text, ".", {}))
            if (group.isEmpty())
                return false;

        return true;
    }

    juce::StringArray sortedPaths (const juce::Array<juce::File>& entries)
    {
        juce::StringArray paths;

        for (const auto& entry : entries)
            paths.add (entry.getFullPathName());

        // Only the last path component is compared, so files of the same name in different folders
        // end up next to each other in no fixed order.
        std::sort (paths.begin(), paths.end(), [] (const juce::String& a, const juce::String& b)
                   { return ZRKPaths::compareFileNames (a, b) < 0; });
        return paths;
    }

    enum class Access { full, noRead, noWrite };

    Access accessOf (const juce::File& entry)
    {
        auto& access = fileAccess();

        // Reading is tested first, so an entry that can be neither read nor written counts as
        // noRead, and noWrite implies that it can be read.
        if (! access.canRead (entry))
            return Access::noRead;

        return access.canWrite (entry) ? Access::full : Access::noWrite;
    }

    void logAccessProblem (const char* text, const juce::File& entry, int level)
    {
        ZRKLogger::writeUnfiltered (juce::String (text) + ": " + entry.getFullPathName(), level);
    }
}

juce::File ZRKPaths::getApplicationDataFolder()
{
    {
        // Held for the comparison and for the copy that is returned, so a test changing the root
        // on another thread cannot alter it in between.
        const juce::ScopedLock lock (testRootLock);

        if (testRoot() != juce::File())
            return testRoot();
    }

    const auto xdgDataHome = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});

    // An unset variable reads as empty, which is not absolute, so it falls through to the home
    // directory just as a relative path does.
    if (juce::File::isAbsolutePath (xdgDataHome))
        return juce::File (xdgDataHome);

    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share");
}

juce::File ZRKPaths::ensureFolder (const juce::File& folder, bool create)
{
    // Any entry counts, even a plain file in the folder's place: it is left alone and its path
    // returned.
    if (folder.getFullPathName().isNotEmpty() && folder.exists())
        return folder;

    if (create)
        createFolder (folder);

    return folder;
}

bool ZRKPaths::createFolder (const juce::File& folder)
{
    if (folder.isDirectory())
        return true;

    const auto parent = folder.getParentDirectory();

    // mkdir makes one level only, so parents come first: with only /a present, /a/b/c makes /a/b
    // and then /a/b/c. The recursion ends at an existing folder or at the root, which is its own
    // parent.
    if (folder.getFullPathName().isEmpty() || parent == folder || ! createFolder (parent))
        return false;

    // Another instance may make it at the same moment.
    return ::mkdir (folder.getFullPathName().toRawUTF8(), newFolderMode) == 0 || folder.isDirectory();
}

juce::File ZRKPaths::getCompanyFolder()
{
    return ensureFolder (getApplicationDataFolder().getChildFile (companyFolderName), true);
}

juce::File ZRKPaths::getProductFolder()
{
    return ensureFolder (getCompanyFolder().getChildFile (productFolderName), true);
}

juce::File ZRKPaths::getProductFile (const juce::String& fileName)
{
    return getProductFolder().getChildFile (fileName);
}

juce::File ZRKPaths::getFavoritesFile()
{
    return getProductFile ("Favorites");
}

juce::File ZRKPaths::getPresetsFolder()
{
    return ensureFolder (getProductFile ("Presets"), true);
}

juce::File ZRKPaths::getUserPresetsFolder()
{
    return ensureFolder (getPresetsFolder().getChildFile ("User"), true);
}

juce::File ZRKPaths::getDefaultPresetFile()
{
    return getPresetsFolder().getChildFile ("User").getChildFile ("Default.xml");
}

juce::File ZRKPaths::getSubPresetsFolder()
{
    return ensureFolder (getProductFile ("SubPresets"), true);
}

juce::File ZRKPaths::getSubPresetKindFolder (const juce::String& kindFolderName)
{
    return ensureFolder (getSubPresetsFolder().getChildFile (kindFolderName), true);
}

juce::File ZRKPaths::getSubPresetUserFolder (const juce::String& kindFolderName)
{
    return ensureFolder (getSubPresetKindFolder (kindFolderName).getChildFile ("User"), true);
}

juce::File ZRKPaths::getUpdatesFolder()
{
    return ensureFolder (getProductFile ("Updates"), true);
}

juce::File ZRKPaths::getChangelogFile (const juce::String& version)
{
    // Runs before the version is checked, so a refused version still leaves the "Updates" folder
    // created.
    const auto updatesFolder = getUpdatesFolder();

    // getChildFile resolves ".." and accepts absolute paths, so other text could name a place
    // outside "Updates".
    if (! isVersionText (version))
        return {};

    return updatesFolder.getChildFile (version).getChildFile ("Changelog.txt");
}

juce::StringArray ZRKPaths::findPresetPackFolders()
{
    // Not recursive: only the first level of "Presets" is listed, and that includes "User" once it
    // exists.
    return sortedPaths (getPresetsFolder().findChildFiles (juce::File::findDirectories, false, "*"));
}

juce::StringArray ZRKPaths::findXmlFiles (const juce::File& folder)
{
    // Linked folders are followed, but a link back up the tree must not make the scan endless.
    return sortedPaths (ZRKFolderWalk::findFiles (folder, "*.xml", true));
}

int ZRKPaths::compareFileNames (const juce::String& firstPath, const juce::String& secondPath)
{
    const auto nameOf = [] (const juce::String& path)
    { return path.fromLastOccurrenceOf (juce::File::getSeparatorString(), false, false); };

    // A path without a separator is compared whole. Folders play no part: "/a/Pad 1.xml" and
    // "/b/pad 1.xml" compare as 0.
    return nameOf (firstPath).compareNatural (nameOf (secondPath), false);
}

juce::String ZRKPaths::findInvalidFileNameCharacters (const juce::String& name)
{
    juce::String found;

    // Walks the list of characters, not the name, which fixes the order and prevents repeats:
    // "a?b:c?" gives ":?".
    for (const auto& character : invalidFileNameCharacters())
        if (name.contains (character))
            found << character;

    return found;
}

bool ZRKPaths::ensureWritableParent (const juce::File& file)
{
    const auto parent = file.getParentDirectory();

    if (! parent.isDirectory())
    {
        ZRKLogger::writeUnfiltered ("Parent does not exist or is not a directory: " + parent.getFullPathName(), ZRKLogger::error);
        return false;
    }

    if (! checkAccess (parent, true))
        return false;

    // A file that does not exist yet needs only the folder's permissions, which have passed by
    // now.
    if (file.getFullPathName().isNotEmpty() && file.exists())
        return checkAccess (file, false);

    return true;
}

juce::String ZRKPaths::findWriteRefusal (const juce::File& file)
{
    auto& access = fileAccess();

    // The first reason found is the one returned, and a refusal to write goes ahead of a read
    // problem.
    if (const auto refusal = access.findWriteRefusal (file); refusal.isNotEmpty())
        return refusal;

    // What is saved here is read first, to keep what other instances saved meanwhile.
    for (const auto& [entry, kind] : { std::pair { file.getParentDirectory(), "folder" }, std::pair { file, "file" } })
        if (entry.exists() && ! access.canRead (entry))
            return "the " + juce::String (kind) + " " + entry.getFullPathName() + " cannot be read";

    return {};
}

bool ZRKPaths::checkAccess (const juce::File& entry, bool isParent)
{
    const auto access = accessOf (entry);

    // An entry that can be written but not read fails as well, and only the read problem is
    // logged.
    if (access == Access::noRead)
    {
        logAccessProblem (isParent ? "Parent missing read access" : "Missing read access", entry, ZRKLogger::error);
        return false;
    }

    if (access == Access::full)
        return true;

    // Never repaired: a mode the user set is theirs, and the save is refused with a notice instead.
    logAccessProblem (isParent ? "Parent missing write access" : "Missing write access", entry, ZRKLogger::error);
    return false;
}

void ZRKPaths::setApplicationDataFolderForTesting (const juce::File& folder)
{
    const juce::ScopedLock lock (testRootLock);
    // An empty File equals the default one that getApplicationDataFolder compares with, which is
    // how the real location comes back.
    testRoot() = folder;
}

void ZRKPaths::setFileAccessForTesting (ZRKFileAccess* access)
{
    testFileAccess = access;
}
