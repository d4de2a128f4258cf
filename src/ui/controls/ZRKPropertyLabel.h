#pragma once

#include <limits>

#include "ui/foundation/ZRKLabel.h"
#include "ui/foundation/ZRKValueTreeControlBase.h"

/**
    A label that shows one property of a state tree as text in a text case, and writes a typed
    text (in that case) back to the property on Return. Message thread only.
*/
class ZRKPropertyLabel : public ZRKLabel,
                         public ZRKValueTreeControlBase
{
public:
    /** The text-case mode of title case with the fixed-case word list. */
    static constexpr int titleCaseMode = 4;

    explicit ZRKPropertyLabel (ZRKProcessorInterface* processorInterface);
    ~ZRKPropertyLabel() override;

    void updateFromTree (const juce::Identifier& property) override;

    /** Binds the label to the name of the macro node treeId, taking no more characters than a macro name may have. */
    void attachToMacroName (int treeId);

    /** Switches to title case and shows the bound value (or applies a pending edit) in it. */
    void setTitleCase();

    /** The mode of ZRKTextUtils::applyTextCase applied to every shown text; 0 leaves it unchanged. */
    int textCaseMode = 0;

    /** The most characters a typed text may have; the text editor takes no more. */
    int maxTextLength = std::numeric_limits<int>::max();

protected:
    void textWasChanged() override;
    void editorShown (juce::TextEditor* textEditor) override;
    void textEditorReturnKeyPressed (juce::TextEditor& textEditor) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKPropertyLabel)
};
