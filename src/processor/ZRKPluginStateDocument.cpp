#include "processor/ZRKPluginStateDocument.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include "core/ZRKPaths.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKSessionState.h"
#include "core/ZRKUtf8Text.h"
#include "parameters/ZRKParameter.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "presets/ZRKCurrentPresetInfo.h"
#include "presets/ZRKPresetActions.h"
#include "presets/ZRKPresetFormat.h"
#include "presets/ZRKPresetManagerInterface.h"
#include "tables/ZRKParameterIds.h"
#include "tables/ZRKSettingsIds.h"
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

    const juce::XmlElement* appStateOf (const juce::XmlElement& document)
    {
        return document.getChildByName (ZRKPresetFormat::appStateType);
    }

    const juce::Identifier& parametersSection() { return ZRKPresetFormat::sections[ZRKPresetFormat::parameters]; }
    const juce::Identifier& nodePropertiesSection() { return ZRKPresetFormat::sections[ZRKPresetFormat::nodeProperties]; }

    /** Every host parameter keeps its value through the mapping switches of an apply, for as long as this lives. */
    class PluginStateValuesHeld
    {
    public:
        explicit PluginStateValuesHeld (ZRKParameterManagerInterface* parameterManager) : parameters (parameterManager) { _hold (true); }
        ~PluginStateValuesHeld() { _hold (false); }

    private:
        void _hold (bool hold)
        {
            for (int kind = 0; parameters != nullptr && kind < ZRKParameterIds::numParameters; ++kind)
                if (auto* parameter = parameters->getParameter (kind))
                    parameter->holdValueOnMappingChange = hold;
        }

        ZRKParameterManagerInterface* const parameters;

        JUCE_DECLARE_NON_COPYABLE (PluginStateValuesHeld)
    };

    /** A section of the document's App_State as a tree; an invalid tree when it holds none. */
    juce::ValueTree documentSection (const juce::XmlElement& appState, const juce::Identifier& name)
    {
        const auto* section = appState.getChildByName (name);
        return section != nullptr ? juce::ValueTree::fromXml (*section) : juce::ValueTree();
    }
}

std::unique_ptr<juce::XmlElement> ZRKPluginStateDocument::build() const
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
    return xml;
}

juce::MemoryBlock ZRKPluginStateDocument::toBytes (const juce::XmlElement& document) const
{
    juce::XmlElement copy (document);

    if (auto* parameters = owner->getParameterManager())
        if (auto* appState = copy.getChildByName (ZRKPresetFormat::appStateType))
            if (auto* saved = appState->getChildByName (parametersSection()))
                appState->replaceChildElement (saved, parameters->createParametersState().createXml().release());

    return bytesAsBuilt (copy);
}

juce::MemoryBlock ZRKPluginStateDocument::bytesAsBuilt (const juce::XmlElement& document)
{
    juce::MemoryBlock bytes;
    juce::AudioProcessor::copyXmlToBinary (document, bytes);
    return bytes;
}

void ZRKPluginStateDocument::limitSettings (juce::XmlElement& document)
{
    auto* appState = document.getChildByName (ZRKPresetFormat::appStateType);
    auto* section = appState != nullptr ? appState->getChildByName (ZRKPresetFormat::sections[ZRKPresetFormat::globalProperties]) : nullptr;

    if (section == nullptr)
        return;

    // Read as the apply reads them: attribute texts, none for a missing one.
    const auto stored = [section] (const juce::Identifier& name)
    {
        return section->hasAttribute (name) ? juce::var (section->getStringAttribute (name)) : juce::var();
    };

    const auto& ids = ZRKSettingsIds::get();
    section->setAttribute (ids.OversamplingFactor, ZRKPresetActions::limitedOversamplingExponent (stored (ids.OversamplingFactor)));
    section->setAttribute (ids.InternalBlockSize, ZRKPresetActions::limitedInternalBlockSizeIndex (stored (ids.InternalBlockSize)));
}

void ZRKPluginStateDocument::restoreParameters (const juce::XmlElement& document) const
{
    auto* parameters = owner->getParameterManager();
    const auto* appState = appStateOf (document);

    if (parameters == nullptr || appState == nullptr)
        return;

    parameters->restoreHostValues (documentSection (*appState, parametersSection()), documentSection (*appState, nodePropertiesSection()));
}

void ZRKPluginStateDocument::apply (const juce::XmlElement& document) const
{
    auto tree = juce::ValueTree::fromXml (document);

    // The values were restored on the host's thread (and automation may have moved them since):
    // the rest of the state is applied around them.
    auto appState = tree.getChildWithName (ZRKPresetFormat::appStateType);
    appState.removeChild (appState.getChildWithName (parametersSection()), nullptr);
    const PluginStateValuesHeld valuesHeld (owner->getParameterManager());

    if (auto* sessionInfo = document.getChildByName (ZRKVrexProgramConstants::get().sessionInfoType))
        if (auto* session = owner->getSessionState())
            session->restore (juce::ValueTree::fromXml (*sessionInfo));

    const juce::XmlElement noMeta (presetMetaTag);
    const auto* meta = document.getChildByName (presetMetaTag);

    if (meta == nullptr)
        meta = &noMeta;

    // A path outside the Presets folder is never opened: only the name it came with is kept.
    auto filePath = presetRecordText (meta->getStringAttribute (filePathAttribute));

    if (! isInsidePresetsFolder (filePath))
        filePath = {};

    auto name = presetRecordText (meta->getStringAttribute (fileNameAttribute, defaultName));

    if (meta->hasAttribute (fileNameAttribute) && name.isEmpty() && filePath.isNotEmpty() && juce::File (filePath).exists())
        name = juce::File (filePath).getFileNameWithoutExtension();

    owner->getPresetManager()->getPresetActions().applyPresetState (tree, true, filePath, name,
                                                                    presetRecordText (meta->getStringAttribute (uuidAttribute, defaultUuid)),
                                                                    presetRecordText (meta->getStringAttribute (packAttribute, defaultPack)));
}
