#pragma once

#include <memory>

#include "presets/ZRKPresetViewModel.h"
#include "ui/foundation/ZRKComponent.h"

/**
    The floating preset popup: holds the save view and the load view and shows the one the
    preset model's view asks for; opens and toggles on the top bar's and the preset selector's
    messages, and closes on a press anywhere outside it except on the top bars, the issue popup
    and the knobs of the kept-open parameters. It never consumes a press. Message thread only.
*/
class ZRKPresetPopupsContainer : public ZRKComponent,
                                 private ZRKPresetViewModel::Listener
{
public:
    /** The shadow preset of the popup and the outline's corner radius. */
    static constexpr int shadowPreset = 21;
    static constexpr float cornerRadius = 7.5f;

    ZRKPresetPopupsContainer (ZRKProcessorInterface* processorInterface, ZRKPresetViewModel* presetViewModel);
    ~ZRKPresetPopupsContainer() override;

    /**
        Installs the save and load views, which fill the popup; until then two empty places
        stand in for them.
    */
    void setViews (std::unique_ptr<juce::Component> newSaveView, std::unique_ptr<juce::Component> newLoadView);

    /** Host-parameter indices of knobs that may be pressed without closing the popup. */
    juce::Array<int> keepOpenParameterIndices;

    /** The global press handler: hides the popup on a press outside it (see the class comment). */
    void mouseDown (const juce::MouseEvent& event) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::Component& getSaveView() noexcept { return *saveView; }
    juce::Component& getLoadView() noexcept { return *loadView; }

private:
    void presetDataChanged() override {}
    void viewChanged (ZRKPresetViewModel::View newView) override;
    void _handleMessage (const ZRKMessage& message);
    bool _isKeptOpenBy (juce::Component* pressed) const;
    bool _isOnOwnMenu (juce::Component* pressed) const;

    std::unique_ptr<juce::Component> saveView, loadView;
    juce::Path outline;
    ZRKPresetViewModel* model;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKPresetPopupsContainer)
};
