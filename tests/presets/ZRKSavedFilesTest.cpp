#include <csignal>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/ZRKGlobalInfo.h"
#include "core/ZRKPaths.h"
#include "core/ZRKReplacedFile.h"
#include "modulation/ZRKCurveState.h"
#include "presets/ZRKSubPresetActions.h"
#include "support/ChildProcesses.h"
#include "support/MessagePump.h"
#include "support/PresetFixtures.h"
#include "support/ScratchSupportFolder.h"

using namespace vrex::test;

namespace
{
    /** One file the product writes: where, how, and what the user is told when it cannot be written. */
    struct SavedFile
    {
        const char* name;
        std::function<juce::File()> target;

        /** Writes the file with new content; true when the product says it was saved. */
        std::function<bool (PresetServices&)> save;

        /** The title of the notice the user gets when it fails (an issue or a message box); empty: the log only. */
        const char* notice;

        /** False for a file written only where none is (the first-run default preset). */
        bool replacesAFile = true;
    };

    juce::File curvePresetFile()
    {
        return ZRKPaths::getSubPresetUserFolder (ZRKSubPresetActions::curveShapesFolder).getChildFile ("Wide.xml");
    }

    const std::vector<SavedFile>& savedFiles()
    {
        static const std::vector<SavedFile> files {
            { "preset", [] { return ZRKPaths::getUserPresetsFolder().getChildFile ("Lead.xml"); },
              [] (PresetServices& services)
              {
                  services.record().isSet = false;
                  services.save (ZRKPaths::getUserPresetsFolder().getChildFile ("Lead.xml"));
                  return services.record().isSet;
              },
              "Unable To Save Preset File" },
            { "curve preset", curvePresetFile,
              [] (PresetServices& services)
              {
                  juce::ValueTree tree (ZRKCurveState::curvePresetType);
                  tree.setProperty ("EnvelopeName", juce::Uuid().toString(), nullptr);
                  return services.presets->getSubPresetActions().saveSubPreset (tree, curvePresetFile(), "CURVE_PRESET");
              },
              "Unable to save preset" },
            { "first-run default preset", [] { return ZRKPaths::getDefaultPresetFile(); },
              [] (PresetServices& services) { return services.actions().installDefaultPreset(); },
              "", false },
            { "favourites", [] { return ZRKPaths::getFavoritesFile(); },
              [] (PresetServices& services)
              {
                  const auto preset = ZRKPaths::getUserPresetsFolder().getChildFile (juce::Uuid().toString() + ";.xml");
                  return services.presets->changeFavorite (preset.getFullPathName(), true);
              },
              "Unable to save favorites" },
            { "global settings", [] { return ZRKPaths::getProductFile (ZRKGlobalInfo::settingsFileName); },
              [] (PresetServices&)
              {
                  // Saved on every change; a failure is logged and the change kept for the next save.
                  ZRKGlobalInfo settings (nullptr);
                  settings.setProperty ("SAVED_FILES_TEST", juce::Uuid().toString());
                  return false;
              },
              "" },
        };

        return files;
    }

    /** The ways a disk refuses the rest of a file. */
    enum class FullDisk
    {
        noByteFits,           ///< a file-size limit of 0 bytes: the first write fails
        cutShort,             ///< a file-size limit of a few bytes: the first bytes are written, the rest refused
        smallFileSystemFull,  ///< a small file system with no page left
    };

    constexpr rlim_t cutShortBytes = 16;
    // Room for a preset and its temporary side by side once the filler is gone.
    const char* const smallFileSystemSize = "size=256k";

    /** What the child reports, one bit per fault. */
    enum Fault
    {
        claimedSaved = 1,
        oldFileChanged = 2,
        temporaryLeft = 4,
        userNotTold = 8,
        notSavedOnceTheDiskHasRoom = 16,
        setUpFailed = 32,
    };

    bool setFileSizeLimit (rlim_t bytes)
    {
        rlimit limit {};
        getrlimit (RLIMIT_FSIZE, &limit);
        limit.rlim_cur = bytes;
        return setrlimit (RLIMIT_FSIZE, &limit) == 0;
    }

    /** Fills the file system that holds the folder until it takes no more. */
    bool fillUp (const juce::File& filler)
    {
        const auto descriptor = ::open (filler.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const char page[4096] {};

        if (descriptor < 0)
            return false;

        while (::write (descriptor, page, sizeof (page)) > 0) {}
        while (::write (descriptor, page, 1) > 0) {}

        ::close (descriptor);
        return true;
    }

    bool anyTemporaryUnder (const juce::File& folder)
    {
        for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles))
            if (ZRKReplacedFile::isTemporaryName (entry.getFile().getFileName()))
                return true;

        return false;
    }

    bool toldUser (PresetServices& services, const RecordingDesktop& desktop, const juce::String& notice)
    {
        if (notice.isEmpty())
            return true;

        return pumpMessagesUntil ([&]
        {
            const auto boxes = desktop.boxes.joinIntoString ("\n");
            return services.issueTitles().contains (notice) || boxes.startsWith (notice + "|") || boxes.contains ("\n" + notice + "|");
        });
    }

    /** The file's bytes, comparable whatever their number (none for a missing file). */
    juce::String bytesOf (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes.toBase64Encoding();
    }

    /** Runs in a child: writes the file once, makes the disk refuse the next write, writes again, then gives the disk room. */
    int saveOnAFullDisk (const SavedFile& file, FullDisk disk, const juce::File& supportFolder)
    {
        std::signal (SIGXFSZ, SIG_IGN);
        ZRKPaths::setApplicationDataFolderForTesting (supportFolder);

        RecordingDesktop desktop;
        PresetServices services;
        const auto target = file.target();

        if (file.replacesAFile && ! file.save (services) && file.notice[0] != 0)
            return setUpFailed;

        if (file.replacesAFile != target.existsAsFile())
            return setUpFailed;

        const auto before = bytesOf (target);
        const auto filler = supportFolder.getChildFile ("filler");
        const auto refused = disk == FullDisk::noByteFits ? setFileSizeLimit (0)
                           : disk == FullDisk::cutShort   ? setFileSizeLimit (cutShortBytes)
                                                          : fillUp (filler);

        if (! refused)
            return setUpFailed;

        for (const auto& issue : services.issues.getIssues())
            services.issues.removeIssue (issue);

        int faults = 0;

        if (file.save (services))
            faults |= claimedSaved;

        if (bytesOf (target) != before || target.existsAsFile() != file.replacesAFile)
            faults |= oldFileChanged;

        if (anyTemporaryUnder (ZRKPaths::getApplicationDataFolder()))
            faults |= temporaryLeft;

        if (! toldUser (services, desktop, file.notice))
            faults |= userNotTold;

        setFileSizeLimit (RLIM_INFINITY);
        filler.deleteFile();

        const auto savedNow = file.save (services) || file.notice[0] == 0;

        if (! savedNow || ! target.existsAsFile() || bytesOf (target) == before)
            faults |= notSavedOnceTheDiskHasRoom;

        return faults;
    }

    /** A child's save of one file on a full disk: the file's index among savedFiles(), the FullDisk and the support folder given. */
    VREX_CHILD_BODY (savesOnAFullDisk)
    {
        return saveOnAFullDisk (savedFiles().at (std::stoul (arguments.at (0))), static_cast<FullDisk> (std::stoi (arguments.at (1))),
                                juce::File (juce::String::fromUTF8 (arguments.at (2).c_str())));
    }

    const char* const faultLegend = "1: reported as saved, 2: old file changed, 4: temporary left, 8: user not told, "
                                    "16: not saved once the disk had room, 32: set-up failed";

    /**
        Saves each file in a child process of its own, on a fresh support folder (on a file system
        of its own mounted with the given options, when there are any), and expects each to be
        reported as not saved, the old file whole and the user told.
    */
    void expectEveryFileRefusedOn (FullDisk disk, const char* tmpfsOptions = nullptr)
    {
        for (std::size_t index = 0; index < savedFiles().size(); ++index)
        {
            SCOPED_TRACE (savedFiles()[index].name);
            const ScratchSupportFolder support (tmpfsOptions);

            // Filling an unmounted folder would fill the disk the tests run on.
            ASSERT_EQ (support.mounted, tmpfsOptions != nullptr);

            const auto child = startChildBody ("savesOnAFullDisk", { std::to_string (index), std::to_string (static_cast<int> (disk)),
                                                                    support.folder.getFullPathName().toStdString() });
            EXPECT_TRUE (exitedWithSuccess (waitForChildProcess (child))) << faultLegend;
        }
    }
}

TEST (ZRKSavedFiles, EveryFileOnAFullDiskIsReportedAsNotSavedAndLeavesTheOldFileWhole)
{
    const struct
    {
        const char* name;
        FullDisk disk;
    } disks[] {
        { "no byte fits", FullDisk::noByteFits },
        { "cut short after a few bytes", FullDisk::cutShort },
    };

    for (const auto& disk : disks)
    {
        SCOPED_TRACE (disk.name);
        expectEveryFileRefusedOn (disk.disk);
    }
}

TEST (ZRKSavedFiles, EveryFileOnAFullSmallFileSystemIsReportedAsNotSavedAndLeavesTheOldFileWhole)
{
    if (! ScratchSupportFolder (smallFileSystemSize).mounted)
        GTEST_SKIP() << "this system does not allow mounting a file system";

    expectEveryFileRefusedOn (FullDisk::smallFileSystemFull, smallFileSystemSize);
}
