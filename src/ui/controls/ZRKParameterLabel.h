#pragma once

#include "ui/foundation/ZRKLabel.h"
#include "ui/foundation/ZRKParameterControlBase.h"

/**
    The value label of a knob container: shows the parameter's name, its value text, the value
    moved by one modulation connection (fully or by a previewed share), or a random amount; a
    locked parameter shows its name or value in brackets. Typing a text and pressing Return sets
    the parameter in one gesture. Message thread only.
*/
class ZRKParameterLabel : public ZRKLabel,
                          public ZRKParameterControlBase
{
public:
    /** Display modes the container requests. */
    enum DisplayMode
    {
        nameMode = 0,
        valueMode = 1,
        modulatedValueMode = 2,
        previewMode = 3,
        randomMode = 4
    };

    explicit ZRKParameterLabel (ZRKProcessorInterface* processorInterface);
    ~ZRKParameterLabel() override;

    /** Shows the text of a mode; slot and x serve the modulated value and preview modes. */
    void setDisplayMode (int mode, int modulatorSlot = -1, float x = 1.0f);

    int getDisplayMode() const noexcept { return displayMode; }

    void updateFromParameter (float normalisedValue, float plainValue) override;
    void mappingChanged() override;
    void lockChanged() override;

    /** A control whose parameter's normalised value is the random amount of mode 4; not owned. */
    ZRKParameterControlBase* randomSource = nullptr;

    /** Shown in mode 0 in place of the parameter's short name when not empty. */
    juce::String fixedText;

    /** While useFixedMode is set, every request shows fixedMode. */
    int fixedMode = valueMode;
    bool useFixedMode = false;

protected:
    void textWasChanged() override;
    void editorShown (juce::TextEditor* textEditor) override;
    void textEditorReturnKeyPressed (juce::TextEditor& textEditor) override;

private:
    juce::String _textFor (int mode, int slot, float x) const;
    juce::String _nameText() const;
    bool _isLocked() const;

    int displayMode = nameMode;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKParameterLabel)
};
