#pragma once

#include <functional>

#include "modulation/ZRKModulationConnectionInfo.h"
#include "modulation/ZRKModulationManager.h"
#include "ui/controls/ZRKButton.h"
#include "ui/foundation/ZRKComponent.h"
#include "ui/modulation/ZRKModMatrixPropertySlider.h"
#include "ui/modulation/ZRKModMatrixSkewWidget.h"

class ZRKModMatrixListBox;

/**
    One line of the modulation matrix: a connection's bypass, source, polarity, skew, target,
    amount, depth source and depth range. For a connection the switches, the skew and the two
    sliders edit the target node's state directly; choosing another source, target or depth
    source rebuilds the connection through the modulation manager. A line without both a source
    and a target is an unfinished connection that its controls fill in until it is complete.
    Message thread only.
*/
class ZRKModMatrixRow : public ZRKComponent,
                        public ZRKModulationManager::Listener
{
public:
    /** The row's drawn background: the active look, or the dimmed look of a bypassed or sourceless line. */
    class Backplate : public ZRKComponent
    {
    public:
        explicit Backplate (ZRKProcessorInterface* processorInterface);

        /** Shows the active or the inactive look; repaints when it changes. */
        void setActiveLook (bool active);
        bool hasActiveLook() const noexcept { return activeLook; }

        /** Shows the drop shadow or hides it. */
        void setShadowShown (bool shown);
        bool isShadowShown() const noexcept { return shadow->isShadowEnabled(); }

        void paint (juce::Graphics& g) override;
        void resized() override;

        /** The look of the backplate at twice its size, drawn once per process and kept in the image cache. */
        static juce::Image lookImage (bool active);

        static constexpr int shadowPreset = 20;

    private:
        juce::Image image;
        bool activeLook = true;
    };

    ZRKModMatrixRow (ZRKProcessorInterface* processorInterface, ZRKModMatrixListBox& owningList);
    ~ZRKModMatrixRow() override;

    /** Shows a line of the list: takes its record, binds the controls of a connection and refreshes texts and enablement. */
    void bind (int index, const ZRKModulationConnectionInfo& lineRecord);

    /**
        Rebuilds the connection with a new source, target and depth source (-1 for none): removes
        the old connection and makes the new one with the old settings, moving the amount into a
        new depth modulation and back. An edit that the manager would refuse (a second connection
        of the same pair, a loop of modulators) changes nothing.
    */
    void applyConnectionChange (int newSlot, int newParameter, int newDepthSource);

    /** Enables and re-skins the children from the record and the bypass state. */
    void refreshEnablement();

    /** Hands the connection's polarity to the amount slider and the skew widget. */
    void refreshBipolarLook();

    /** Shows both sliders in the target's units where its mapping allows, else in percent. */
    void configureValueSliders();

    /**
        Ticks the item of an id (and the submenu holding it), titles the first item, and, with a
        test, enables exactly the later items that pass it; a submenu is enabled while it holds
        an enabled item.
    */
    static void prepareChoiceMenu (juce::PopupMenu& menu, int tickedId, const std::function<bool (int)>& enableTest,
                                   const juce::String& firstText);

    /** The three choice menus as the popups show them: ticked and enabled for this row. */
    juce::PopupMenu sourceChoices();
    juce::PopupMenu destinationChoices();
    juce::PopupMenu depthSourceChoices();

    /** What a popup does with a chosen item id; 0 (dismissed) does nothing. */
    void chooseSource (int itemId);
    void chooseDestination (int itemId);
    void chooseDepthSource (int itemId);

    void resized() override;
    void connectionBypassChanged (int parameterIndex, int slot) override;

    /** This line's copy of its connection. */
    ZRKModulationConnectionInfo record;

    /** The list line shown; -1 until bound. */
    int rowIndex = -1;

    Backplate backplate;
    ZRKButton bypassButton;
    ZRKButton sourceButton;
    ZRKButton bipolarButton;
    ZRKModMatrixSkewWidget skewWidget;
    ZRKButton destinationButton;
    ZRKModMatrixPropertySlider amountSlider;
    ZRKButton depthSourceButton;
    ZRKModMatrixPropertySlider depthRangeSlider;

    /** The area inside the row that holds the children. */
    static inline const juce::Rectangle<int> content { 15, 0, 771, 44 };

private:
    void _setUpChildren();
    void _bindControls();
    void _showRecordLocally();
    void _refreshTexts();
    void _showPopup (ZRKButton& button, juce::PopupMenu menu, int shownValue, void (ZRKModMatrixRow::*choose) (int));
    ZRKModulationConnectionInfo _oldRecord();
    bool _isRefused (const ZRKModulationConnectionInfo& before, const ZRKModulationConnectionInfo& after);
    void _makeConnection (const ZRKModulationConnectionInfo& connection);
    bool _hasEdge (int parameterIndex, int slot);
    bool _sourceAllowed (int slot);
    bool _destinationAllowed (int parameterIndex);
    bool _depthSourceAllowed (int slot);
    ZRKModulationManager* _manager();

    ZRKModMatrixListBox& listBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKModMatrixRow)
};
