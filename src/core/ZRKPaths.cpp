#include "core/ZRKPaths.h"

namespace
{
    const char* const companyFolderName = "Halvorn";
    const char* const productFolderName = "Vrex";

    juce::CriticalSection testRootLock;

    juce::File& testRoot()
    {
        static juce::File root;
        return root;
    }
}

juce::File ZRKPaths::getApplicationDataFolder()
{
    {
        const juce::ScopedLock lock (testRootLock);

        if (testRoot() != juce::File())
            return testRoot();
    }

    const auto xdgDataHome = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});

    if (juce::File::isAbsolutePath (xdgDataHome))
        return juce::File (xdgDataHome);

    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share");
}

juce::File ZRKPaths::ensureFolder (const juce::File& folder, bool create)
{
    if (folder.getFullPathName().isNotEmpty() && folder.exists())
        return folder;

    if (create)
        folder.createDirectory();

    return folder;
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

void ZRKPaths::setApplicationDataFolderForTesting (const juce::File& folder)
{
    const juce::ScopedLock lock (testRootLock);
    testRoot() = folder;
}
