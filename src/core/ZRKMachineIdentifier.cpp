/*
 * Derives the machine identifier by hashing a device id with SHA-256 and keeping the leading hex
 * digits. getMachineIdentifier takes the id from the first system file that yields text, or else
 * the one stored in the global settings file. Nothing is cached here, so each call reads the files
 * again.
 */
#include "core/ZRKMachineIdentifier.h"

#include <juce_cryptography/juce_cryptography.h>
#include <juce_data_structures/juce_data_structures.h>

#include "core/ZRKBoundedXml.h"
#include "core/ZRKGlobalInfo.h"
#include "core/ZRKPaths.h"
#include "core/ZRKReadableFile.h"

namespace
{
    /** A machine id file holds 32 hex digits and a line end; anything far larger is no machine id. */
    constexpr juce::int64 largestSystemIdFileBytes = 4096;

    // Guards testFiles, which is handed out as a copy so that the lock is not held while the files
    // are read.
    juce::CriticalSection testFilesLock;
    juce::Array<juce::File> testFiles;

    juce::Array<juce::File> systemIdFiles()
    {
        {
            const juce::ScopedLock sl (testFilesLock);

            // An empty list means the real system paths, so setting one ends the test override.
            if (! testFiles.isEmpty())
                return testFiles;
        }

        return { juce::File ("/etc/machine-id"), juce::File ("/var/lib/dbus/machine-id") };
    }

    /** The random id that the global settings file keeps for a machine without a system id. */
    juce::String readStoredFallbackId()
    {
        juce::String problem;
        const auto xml = ZRKBoundedXml::parseFile (ZRKPaths::getProductFile (ZRKGlobalInfo::settingsFileName), ZRKGlobalInfo::xmlLimits, problem);
        return xml != nullptr ? xml->getStringAttribute (ZRKGlobalInfo::fallbackMachineIdId.toString()).trim() : juce::String();
    }
}

juce::String ZRKMachineIdentifier::makeFromDeviceId (const juce::String& deviceId)
{
    const auto bytes = deviceId.toStdString();
    return juce::SHA256 (bytes.data(), bytes.size()).toHexString().toLowerCase().substring (0, length);
}

juce::String ZRKMachineIdentifier::readSystemMachineId()
{
    for (const auto& file : systemIdFiles())
    {
        juce::String problem;
        // A file that yields no value counts as empty, like one of white space alone, and the next
        // is tried.
        const auto text = ZRKReadableFile::readText (file, largestSystemIdFileBytes, problem).value_or (juce::String()).trim();

        if (text.isNotEmpty())
            return text;
    }

    return {};
}

void ZRKMachineIdentifier::setSystemIdFilesForTesting (const juce::Array<juce::File>& files)
{
    const juce::ScopedLock sl (testFilesLock);
    testFiles = files;
}

juce::String getMachineIdentifier()
{
    auto deviceId = ZRKMachineIdentifier::readSystemMachineId();

    if (deviceId.isEmpty())
        deviceId = readStoredFallbackId();

    return ZRKMachineIdentifier::makeFromDeviceId (deviceId);
}
