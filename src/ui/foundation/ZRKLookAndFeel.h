#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The editor's look-and-feel: the product's dark look for the framework widgets it shows (popup
    menus with "HEADER_" section titles, combo boxes, pill scrollbars, tooltips beside the mouse,
    lassos, and text fields, the framework's own dialogs' too: dark text and caret on a light
    field whose rounded ends leave the text whole) and the embedded Inter SemiBold typeface for the "Inter" fonts. The
    dropdown, modulation-matrix and preset text-editor looks derive from it. Message thread only.
*/
class ZRKLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** A popup-menu item whose text begins with this is a section header showing the rest. */
    static constexpr const char* sectionHeaderPrefix = "HEADER_";

    /** Item height of combo-box popups, in pixels. */
    static constexpr int comboBoxItemHeight = 21;

    ZRKLookAndFeel();
    ~ZRKLookAndFeel() override;

    void drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width, int height, bool isScrollbarVertical,
                        int thumbStartPosition, int thumbSize, bool isMouseOver, bool isMouseDown) override;
    int getDefaultScrollbarWidth() override;

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;
    juce::Path getTickShape (float height) override;

    /**
        The corners of a text field of a height: a pill, or, where the pill's rounded end would
        cut into the field's first letter, as round as the space before the text allows.
    */
    static float getTextFieldCornerRadius (juce::TextEditor& editor, int height);

    /** The field's background colour (light unless a field chose its own) with the corners of getTextFieldCornerRadius. */
    void fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
    void drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
    juce::CaretComponent* createCaretComponent (juce::Component* keyFocusOwner) override;

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted,
                            bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& sectionName) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label) override;

    void drawCornerResizer (juce::Graphics& g, int w, int h, bool isMouseOver, bool isMouseDragging) override;

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos, juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height) override;

    void drawLasso (juce::Graphics& g, juce::Component& lassoComponent) override;

private:
    static juce::TextLayout _makeTooltipLayout (const juce::String& text);
    static void _fillAndOutlinePanel (juce::Graphics& g, const juce::Path& panel, float width, float height,
                                      juce::Colour fillTop, juce::Colour fillBottom);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKLookAndFeel)
};
