/*
 * Scans the preset packs anew on each click, gathers the files that qualify and loads one of them
 * at random. Each candidate keeps its pack's name beside its file, because the loading call takes
 * both. Without a preset manager or a candidate the click does nothing.
 */
#include "ui/shell/ZRKTopBarRandomPresetButton.h"

#include "core/ZRKProcessorInterface.h"
#include "presets/ZRKCurrentPresetInfo.h"
#include "presets/ZRKPresetActions.h"
#include "presets/ZRKPresetManagerInterface.h"
#include "presets/ZRKPresetPackActions.h"
#include "texts/ZRKHelpTexts.h"
#include "ui/controls/ZRKButtonStyle.h"
#include "ui/shell/ZRKShellIcons.h"
#include "ui/shell/ZRKTopBarButtonLook.h"

namespace
{
    const juce::String defaultPresetName { "Default" };
}

ZRKTopBarRandomPresetButton::ZRKTopBarRandomPresetButton (ZRKProcessorInterface* processorInterfaceToUse)
    : ZRKButton (processorInterfaceToUse)
{
    ZRKTopBarButtonLook::apply (*this, ZRKButtonStyle::flatSVG, ZRKShellIcons::dice, ZRKHelpTexts::RandomPreset, false);
    onClick = [this] { _loadRandomPreset(); };
}

std::vector<ZRKTopBarRandomPresetButton::Candidate>
ZRKTopBarRandomPresetButton::collectCandidates (const juce::Array<ZRKPresetPackRecord>& packs, const juce::String& loadedName)
{
    std::vector<Candidate> candidates;

    for (const auto& pack : packs)
    {
        for (const auto& path : pack.presetFiles)
        {
            const juce::File file (path);
            const auto name = file.getFileNameWithoutExtension();

            // Matches by file name alone, ignoring case, so with "Warm Pad" loaded a "warm pad" in
            // any other pack is left out too.
            if (! name.equalsIgnoreCase (loadedName) && ! name.equalsIgnoreCase (defaultPresetName))
                candidates.push_back ({ pack.name, file });
        }
    }

    return candidates;
}

void ZRKTopBarRandomPresetButton::_loadRandomPreset()
{
    auto* presets = getProcessorInterface()->getPresetManager();

    if (presets == nullptr)
        return;

    const auto candidates = collectCandidates (presets->getPackActions().scanPresetPacks(),
                                               presets->getCurrentPresetInfo().name);

    // Also guards the draw below, since nextInt needs an upper limit above zero.
    if (candidates.empty())
        return;

    juce::Random random;
    random.setSeedRandomly();
    // nextInt gives 0 to size - 1. Each file is equally likely, not each pack: with 30 candidates
    // in one pack and 10 in another, the first supplies three picks in four on average.
    const auto& chosen = candidates[(size_t) random.nextInt ((int) candidates.size())];
    presets->getPresetActions().loadDiskBasedPresetFile (chosen.file, chosen.packName);
}
