#pragma once

#include <memory>

#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKProcessorAccess.h"
#include "presets/ZRKPresetManagerInterface.h"

class ZRKFavorites;

/**
    The preset service of one instance: the favourites (ZRKFavorites), the tag cache, the record of the preset in use and the action objects that carry
    the preset operations.
*/
class ZRKPresetManager : public ZRKPresetManagerInterface,
                         private ZRKProcessorAccess
{
public:
    explicit ZRKPresetManager (ZRKProcessorInterface* processorInterface);
    ~ZRKPresetManager() override;

    ZRKPresetActions& getPresetActions() override { return *presetActions; }
    ZRKPresetTagCache& getTagCache() override { return *tagCache; }
    juce::StringArray& getFavorites() override;
    bool changeFavorite (const juce::String& path, bool favourite) override;
    ZRKSubPresetActions& getSubPresetActions() override { return *subPresetActions; }
    ZRKPresetPackActions& getPackActions() override { return *packActions; }
    ZRKCurrentPresetInfo& getCurrentPresetInfo() override { return *currentPreset; }

private:
    ZRKLifecycleMark lifecycle { "ZRKPresetManager" };

    // Declaration order is creation order; they go in reverse.
    std::unique_ptr<ZRKFavorites> favorites;
    std::unique_ptr<ZRKPresetTagCache> tagCache;
    std::unique_ptr<ZRKPresetActions> presetActions;
    std::unique_ptr<ZRKSubPresetActions> subPresetActions;
    std::unique_ptr<ZRKPresetPackActions> packActions;
    std::unique_ptr<ZRKCurrentPresetInfo> currentPreset;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKPresetManager)
};
