#pragma once

#include <array>

#include <juce_data_structures/juce_data_structures.h>

/**
    The names of the preset state tree, which is both a preset file and the core of the plug-in
    state: root "Vrex" with "Meta" (UUID, PRODUCT_ID, VERSION, and TAGS in files) and "App_State"
    with its six sections.
*/
namespace ZRKPresetFormat
{
    /** The product name without blanks: the root's type. */
    inline const juce::Identifier rootType { "Vrex" };

    inline const juce::Identifier metaType { "Meta" };
    inline const juce::Identifier uuidId { "UUID" };
    inline const juce::Identifier productIdId { "PRODUCT_ID" };
    inline const juce::Identifier versionId { "VERSION" };
    inline const juce::Identifier tagsId { "TAGS" };

    inline const juce::Identifier appStateType { "App_State" };

    /** The product word in lower case. */
    inline constexpr const char* productId = "vrex";

    /** The product version that writes the tree. */
    inline constexpr const char* productVersion = JucePlugin_VersionString;

    /** The version a tree without one is taken to have. */
    inline constexpr const char* missingVersion = "0.0.0";

    /** Separator of the tags in TAGS. */
    inline constexpr const char* tagSeparator = ";";

    /** Extension of preset files. */
    inline constexpr const char* presetExtension = ".xml";

    /** The six sections of App_State in restore order; readers find them by name, never by position. */
    inline const std::array<juce::Identifier, 6> sections { juce::Identifier ("Node_Properties"),
                                                            juce::Identifier ("Processor_Group_States"),
                                                            juce::Identifier ("Processor_Group_Bank_States"),
                                                            juce::Identifier ("Parameters"),
                                                            juce::Identifier ("Global_Properties"),
                                                            juce::Identifier ("Connections") };

    /** Indexes into sections. */
    enum Section
    {
        nodeProperties = 0,
        processorGroupStates = 1,
        processorGroupBankStates = 2,
        parameters = 3,
        globalProperties = 4,
        connections = 5
    };

    /** The tree's XML text as a preset file holds it: UTF-8 declaration, 60-column wrap, "\r\n". */
    inline juce::XmlElement::TextFormat fileTextFormat() { return {}; }
}
