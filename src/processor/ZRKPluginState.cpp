#include "processor/ZRKPluginState.h"

#include "core/ZRKAudioThread.h"
#include "core/ZRKBoundedXml.h"
#include "core/ZRKLogStream.h"
#include "core/ZRKLogger.h"
#include "core/ZRKPaths.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKSessionState.h"
#include "core/ZRKUtf8Text.h"
#include "presets/ZRKCurrentPresetInfo.h"
#include "presets/ZRKPresetActions.h"
#include "presets/ZRKStateXml.h"
#include "presets/ZRKPresetManagerInterface.h"
#include "tables/ZRKVrexProgramConstants.h"

namespace
{
    constexpr const char* filePathAttribute = "preset_file_path";
    constexpr const char* fileNameAttribute = "preset_file_name";
    constexpr const char* packAttribute = "preset_file_pack";
    constexpr const char* uuidAttribute = "preset_file_uid";

    constexpr const char* defaultName = "Default";
    constexpr const char* defaultPack = "User";
    constexpr const char* defaultUuid = "NA";

    /**
        The most characters a field of the preset record keeps: the longest path a file system here
        takes. Names and paths come from file names, which need not be UTF-8, and from restored
        states, so each is made valid characters and cut to this before it is stored or written.
    */
    constexpr int presetRecordMaxCharacters = 4096;

    juce::String presetRecordText (const juce::String& text)
    {
        return ZRKUtf8Text::toValidCharacters (text, presetRecordMaxCharacters);
    }

    /** A preset file the state may refer to: only one inside the Presets folder is ever opened. */
    bool isInsidePresetsFolder (const juce::String& path)
    {
        return juce::File::isAbsolutePath (path) && juce::File (path).isAChildOf (ZRKPaths::getPresetsFolder());
    }
}

juce::MemoryBlock ZRKPluginState::_writeCurrent()
{
    auto* presets = owner->getPresetManager();
    juce::ValueTree tree;
    presets->getPresetActions().createPresetStateTree (tree);

    auto xml = tree.createXml();

    if (auto* session = owner->getSessionState(); session != nullptr && session->getTree().isValid())
        xml->addChildElement (session->getTree().createXml().release());

    const auto& record = presets->getCurrentPresetInfo();
    auto* meta = xml->createNewChildElement (presetMetaTag);
    meta->setAttribute (filePathAttribute, presetRecordText (record.filePath));
    meta->setAttribute (fileNameAttribute, presetRecordText (record.name));
    meta->setAttribute (packAttribute, presetRecordText (record.packName));
    meta->setAttribute (uuidAttribute, presetRecordText (record.uuid));

    juce::MemoryBlock bytes;
    juce::AudioProcessor::copyXmlToBinary (*xml, bytes);
    return bytes;
}

void ZRKPluginState::write (juce::MemoryBlock& destData)
{
    ZRKAudioThread::assertNotAudioThread();
    auto current = _writeCurrent();

    const juce::ScopedLock scopedLock (lock);

    if (! refusedState.isEmpty())
    {
        if (current == stateAtRefusal)
        {
            destData = refusedState;
            return;
        }

        refusedState.reset();
        stateAtRefusal.reset();
    }

    destData = std::move (current);
}

bool ZRKPluginState::isHoldingRefusedState() const
{
    const juce::ScopedLock scopedLock (lock);
    return ! refusedState.isEmpty();
}

void ZRKPluginState::restore (const void* data, int sizeInBytes)
{
    ZRKAudioThread::assertNotAudioThread();
    juce::String problem;
    const auto xml = ZRKBoundedXml::parseBinary (data, static_cast<size_t> (juce::jmax (0, sizeInBytes)), ZRKStateXml::limits, problem);

    if (xml == nullptr)
    {
        owner->getLogStream().beginEntry (ZRKLogger::warn).appendText ("Host state refused, nothing changed: it ")
            .appendString (problem).flush();
        return;
    }

    auto* presets = owner->getPresetManager();
    const auto tree = juce::ValueTree::fromXml (*xml);

    if (ZRKPresetActions::requiresNewerVersion (tree))
    {
        // Nothing is applied; the refusal notice is queued by the apply below.
        auto unchanged = _writeCurrent();

        {
            const juce::ScopedLock scopedLock (lock);
            refusedState.replaceAll (data, static_cast<size_t> (sizeInBytes));
            stateAtRefusal = std::move (unchanged);
        }

        presets->getPresetActions().applyPresetState (tree, true, {}, {}, {}, {});
        return;
    }

    {
        const juce::ScopedLock scopedLock (lock);
        refusedState.reset();
        stateAtRefusal.reset();
    }

    if (auto* sessionInfo = xml->getChildByName (ZRKVrexProgramConstants::get().sessionInfoType))
        if (auto* session = owner->getSessionState())
            session->restore (juce::ValueTree::fromXml (*sessionInfo));

    const juce::XmlElement noMeta (presetMetaTag);
    const auto* meta = xml->getChildByName (presetMetaTag);

    if (meta == nullptr)
        meta = &noMeta;

    // A path outside the Presets folder is never opened: only the name it came with is kept.
    auto filePath = presetRecordText (meta->getStringAttribute (filePathAttribute));

    if (! isInsidePresetsFolder (filePath))
        filePath = {};

    auto name = presetRecordText (meta->getStringAttribute (fileNameAttribute, defaultName));

    if (meta->hasAttribute (fileNameAttribute) && name.isEmpty() && filePath.isNotEmpty() && juce::File (filePath).exists())
        name = juce::File (filePath).getFileNameWithoutExtension();

    presets->getPresetActions().applyPresetState (tree, true, filePath, name,
                                                  presetRecordText (meta->getStringAttribute (uuidAttribute, defaultUuid)),
                                                  presetRecordText (meta->getStringAttribute (packAttribute, defaultPack)));
}
