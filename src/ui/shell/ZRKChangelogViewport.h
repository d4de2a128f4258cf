#pragma once

#include "ui/foundation/ZRKComponent.h"

/**
    The release notes of a new version in an update notice: a scrollable, read-only text read
    from the version's "Changelog.txt" the first time it paints after the file exists, in which
    lines of only digits and dots stand out as headings. Message thread only.
*/
class ZRKChangelogViewport : public ZRKComponent
{
public:
    /** Scroll bar thickness, and the text's margins: right of the layout and of the text component. */
    static constexpr int scrollBarThickness = 4, layoutMargin = 35, widthMargin = 4, heightMargin = 16;
    static constexpr float textIndent = 14.0f;

    /** Owns the laid-out text and draws it, indented. */
    class ChangelogComponent : public juce::Component
    {
    public:
        void paint (juce::Graphics& g) override;

        juce::TextLayout layout;
    };

    ZRKChangelogViewport (ZRKProcessorInterface* processorInterface, juce::String newVersion);

    /** The text of a changelog file, headings in the 14-point font and all else in the 10-point font. */
    static juce::AttributedString buildText (const juce::String& fileText);

    /** True for a heading line: at least one dot, nothing but digits and dots. */
    static bool isHeading (const juce::String& line);

    void paint (juce::Graphics& g) override;
    void resized() override;

    const juce::String& getVersion() const noexcept { return version; }
    juce::Viewport& getViewport() noexcept { return viewport; }
    ChangelogComponent& getTextComponent() noexcept { return text; }

private:
    void _load();

    juce::String version;
    juce::Viewport viewport;
    ChangelogComponent text;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKChangelogViewport)
};
