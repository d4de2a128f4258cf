#pragma once

#include "presets/ZRKPresetViewModel.h"
#include "ui/controls/ZRKTwoOptionRadioButton.h"
#include "ui/foundation/ZRKComponent.h"
#include "ui/shell/ZRKPackBrowser.h"
#include "ui/shell/ZRKPresetBrowser.h"
#include "ui/shell/ZRKTagBrowser.h"

/**
    The browsing view of the preset popup: a Packs/Tags switch at the top, the pack list or the
    tag list on the left as the model's view says, and the preset list on the right.
    Message thread only.
*/
class ZRKPresetLoadView : public ZRKComponent,
                          private ZRKPresetViewModel::Listener
{
public:
    /** The model must outlive the view. */
    ZRKPresetLoadView (ZRKProcessorInterface* processorInterface, ZRKPresetViewModel* presetModel);
    ~ZRKPresetLoadView() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    ZRKTwoOptionRadioButton viewSwitch;
    ZRKPresetBrowser presetBrowser;
    ZRKPackBrowser packBrowser;
    ZRKTagBrowser tagBrowser;

private:
    void presetDataChanged() override {}
    void viewChanged (ZRKPresetViewModel::View newView) override;

    ZRKPresetViewModel* model;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKPresetLoadView)
};
