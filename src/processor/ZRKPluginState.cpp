/*
 * Answers a host's save and restore calls from a queue of checked documents, a published copy and
 * a kept refused state. restore parses on the calling thread, sets the parameter values there and
 * queues the document; applyPendingRestores then takes the entries in order of arrival, where
 * message-thread state may be touched. write builds the state directly there, and elsewhere reads
 * the newest queued entry or the published copy. The mutex covers the queue and the refused state,
 * and is released before a document is applied, since applying can call back into write or
 * restore.
 */
#include "processor/ZRKPluginState.h"

#include "core/ZRKAudioThread.h"
#include "core/ZRKBoundedXml.h"
#include "core/ZRKLogStream.h"
#include "core/ZRKLogger.h"
#include "core/ZRKMessageThreadAccess.h"
#include "core/ZRKProcessorInterface.h"
#include "presets/ZRKPresetActions.h"
#include "presets/ZRKPresetFormat.h"
#include "presets/ZRKPresetManagerInterface.h"
#include "presets/ZRKStateXml.h"

namespace
{
    /** Whether a document was written by a newer major version; reads its Meta only. */
    bool pluginStateRequiresNewerVersion (const juce::XmlElement& document)
    {
        juce::ValueTree versionOnly (ZRKPresetFormat::rootType);

        if (const auto* meta = document.getChildByName (ZRKPresetFormat::metaType))
            versionOnly.appendChild (juce::ValueTree::fromXml (*meta), nullptr);

        return ZRKPresetActions::requiresNewerVersion (versionOnly);
    }
}

ZRKPluginState::ZRKPluginState (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface),
      publisher (processorInterface)
{
}

ZRKPluginState::~ZRKPluginState()
{
    cancelPendingUpdate();
}

void ZRKPluginState::write (juce::MemoryBlock& destData)
{
    ZRKAudioThread::assertNotAudioThread();

    // A save made inside an apply (a host's callback calling back) answers as one from outside.
    if (ZRKMessageThreadAccess::callerMayTouchMessageThreadState() && ! applying)
    {
        applyPendingRestores();
        _answer (ZRKPluginStateDocument::bytesAsBuilt (*publisher.publish()), destData);
        return;
    }

    std::shared_ptr<const Restore> latest;

    {
        const std::lock_guard<std::mutex> guard (lock);

        // With restores A and B waiting, B is what the instance will end up as, so B answers; the
        // shared pointer keeps it alive if the message thread pops it after the lock is released.
        if (! pending.empty())
            latest = pending.back();
    }

    if (latest == nullptr)
        _answer (_bytesOfThePublishedCopy(), destData);
    else if (latest->refusedBytes.isEmpty())
        destData = publisher.getDocument().toBytes (*latest->document);
    else
        destData = latest->refusedBytes;
}

juce::MemoryBlock ZRKPluginState::_bytesOfThePublishedCopy() const
{
    const auto published = publisher.read();
    return published != nullptr ? publisher.getDocument().toBytes (*published) : juce::MemoryBlock();
}

void ZRKPluginState::_answer (juce::MemoryBlock current, juce::MemoryBlock& destData)
{
    const std::lock_guard<std::mutex> guard (lock);

    if (! refusedState.isEmpty())
    {
        // The first difference drops both blocks, so undoing the change later does not bring the
        // refused bytes back.
        if (current == stateAtRefusal)
        {
            destData = refusedState;
            return;
        }

        refusedState.reset();
        stateAtRefusal.reset();
    }

    destData = std::move (current);
}

void ZRKPluginState::restore (const void* data, int sizeInBytes)
{
    ZRKAudioThread::assertNotAudioThread();
    juce::String problem;
    auto xml = ZRKBoundedXml::parseBinary (data, static_cast<size_t> (juce::jmax (0, sizeInBytes)), ZRKStateXml::limits, problem);

    if (xml == nullptr)
    {
        owner->getLogStream().beginEntry (ZRKLogger::warn).appendText ("Host state refused, nothing changed: it ")
            .appendString (problem).flush();
        return;
    }

    auto incoming = std::make_shared<Restore>();

    // Nothing of a newer state is applied: the message thread only queues the refusal notice.
    if (pluginStateRequiresNewerVersion (*xml))
    {
        incoming->refusedBytes.replaceAll (data, static_cast<size_t> (sizeInBytes));
    }
    else
    {
        // The limited document is the one queued, so a save made while it waits returns the
        // limited settings too.
        ZRKPluginStateDocument::limitSettings (*xml);
        publisher.getDocument().restoreParameters (*xml);
    }

    incoming->document = std::move (xml);

    {
        const std::lock_guard<std::mutex> guard (lock);
        pending.push_back (std::move (incoming));
        ++numPending;
        ++numRestores;
    }

    // Several triggers may merge into one callback, which is enough because applyPendingRestores
    // loops until the queue is empty.
    if (ZRKMessageThreadAccess::callerMayTouchMessageThreadState())
        applyPendingRestores();
    else
        triggerAsyncUpdate();
}

void ZRKPluginState::applyPendingRestores()
{
    jassert (ZRKMessageThreadAccess::callerMayTouchMessageThreadState());

    // One that comes while restores are applied (from a host's callback) is taken up by the loop below.
    if (applying)
        return;

    const juce::ScopedValueSetter<bool> applyingNow (applying, true);

    for (;;)
    {
        std::shared_ptr<const Restore> next;

        {
            const std::lock_guard<std::mutex> guard (lock);

            if (pending.empty())
                return;

            // The entry stays queued but the lock is let go after this: _apply locks the same
            // non-recursive mutex and would deadlock otherwise.
            next = pending.front();
        }

        _apply (*next);

        // Taken off only once applied and published: a save meanwhile answers with it.
        const std::lock_guard<std::mutex> guard (lock);
        // The front is still the entry just applied, as restore adds at the back and nested calls
        // return early.
        pending.pop_front();
        --numPending;
    }
}

void ZRKPluginState::_apply (const Restore& entry)
{
    const auto& document = publisher.getDocument();

    if (entry.refusedBytes.isEmpty())
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            // Without this, a restore that ends in the same bytes as stateAtRefusal would make
            // _answer return the older refused document.
            refusedState.reset();
            stateAtRefusal.reset();
        }

        document.apply (*entry.document);
        publisher.publish();
        return;
    }

    // Taken before refusedState is set, these bytes are the baseline that _answer compares later
    // saves with.
    auto unchanged = ZRKPluginStateDocument::bytesAsBuilt (*publisher.publish());

    {
        const std::lock_guard<std::mutex> guard (lock);
        refusedState = entry.refusedBytes;
        stateAtRefusal = std::move (unchanged);
    }

    // Refused before anything changes: only the "Update required" notice is queued.
    owner->getPresetManager()->getPresetActions().applyPresetState (juce::ValueTree::fromXml (*entry.document), true, {}, {}, {}, {});
}
