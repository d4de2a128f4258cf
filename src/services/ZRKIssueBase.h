#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <juce_core/juce_core.h>

#include "core/ZRKProcessorAccess.h"

namespace ZRKIssues
{
    /**
        A notice for the user that the issue popup shows: title, message, prompt, icon and a row of
        action buttons. Issues are shared objects queued by the actionable issue manager, which
        gives each one its identity hash when it is queued.
    */
    class IssueBase : public ZRKProcessorAccess
    {
    public:
        /** One action button of the popup. */
        struct ButtonDescription
        {
            juce::String label;

            /** Runs on a click; true means the issue is finished and the popup removes it. */
            std::function<bool()> action;
        };

        explicit IssueBase (ZRKProcessorInterface* processorInterface) : ZRKProcessorAccess (processorInterface) {}
        virtual ~IssueBase() = default;

        /** The buttons in display order. */
        virtual std::vector<ButtonDescription> getButtonDescriptions() = 0;
        virtual juce::String getTitle() = 0;
        virtual juce::String getMessage() { return {}; }
        virtual juce::String getPrompt() { return "What would you like to do?"; }

        /** What makes two issues the same for the queue: by default the title followed by the message. */
        virtual std::string getIdentifier() { return (getTitle() + getMessage()).toStdString(); }

        /** The SVG text of the icon. */
        virtual std::string_view getIcon();

        /** An urgent issue takes the popup's focus when queued and is preferred as selection after removals. */
        virtual bool isUrgent() { return false; }

        /** While one queued issue answers true, the editor opens with the issue popup showing. */
        virtual bool showsOnEditorOpen() { return true; }

        /** The popup shows the stored changelog beside the issue. */
        virtual bool hasChangelog() { return false; }

        /** A blocking issue cannot be put aside: the popup offers neither its close button nor paging. */
        virtual bool isBlocking() { return false; }

        std::uint64_t getIdentityHash() const noexcept { return identityHash; }
        void setIdentityHash (std::uint64_t hash) noexcept { identityHash = hash; }

        /** The 64-bit FNV-1a hash of an identifier's bytes. */
        static std::uint64_t hashIdentifier (const std::string& identifier) noexcept;

    private:
        std::uint64_t identityHash = 0;

        JUCE_DECLARE_NON_COPYABLE (IssueBase)
    };
}
