#pragma once

#include <memory>

#include <juce_core/juce_core.h>

#include "core/ZRKProcessorAccess.h"

/**
    The document of the state the host saves: the preset state tree with the session state and a
    "session_preset_meta" record of the preset in use, written as XML in the framework's binary
    XML wrapping. The host parameters' values are the one part read from any thread (they are
    atomics): the bytes for the host take them as they are at the call, and a restore sets them
    on the host's thread; everything else belongs to the message thread.
*/
class ZRKPluginStateDocument : private ZRKProcessorAccess
{
public:
    static constexpr const char* presetMetaTag = "session_preset_meta";

    explicit ZRKPluginStateDocument (ZRKProcessorInterface* processorInterface) : ZRKProcessorAccess (processorInterface) {}

    /** The whole present state. Where the message thread's state may be touched; changes nothing. */
    std::unique_ptr<juce::XmlElement> build() const;

    /** The bytes of a document for the host, its parameter values replaced by the present ones. Any thread; reads the document only. */
    juce::MemoryBlock toBytes (const juce::XmlElement& document) const;

    /** The bytes of a document just built, whose parameter values are the present ones: the same bytes toBytes gives for it. */
    static juce::MemoryBlock bytesAsBuilt (const juce::XmlElement& document);

    /**
        Limits the settings the audio path indexes with (oversampling, internal block size) to what
        the apply would make of them, so that the state answered while a restore waits is the one
        that is applied. Any thread; the document is the caller's.
    */
    static void limitSettings (juce::XmlElement& document);

    /** Sets the host parameters to the document's values, without telling the host. Any thread. */
    void restoreParameters (const juce::XmlElement& document) const;

    /**
        Applies the rest of a document (session, preset in use, nodes, connections, settings) where
        the message thread's state may be touched. The host parameters keep the values they hold,
        through the mapping switches too: restoreParameters set them, and automation may have moved
        them since.
    */
    void apply (const juce::XmlElement& document) const;
};
