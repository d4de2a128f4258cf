#pragma once

#include <regex>
#include <string>
#include <vector>

#include <juce_core/juce_core.h>

#include "core/ZRKLogger.h"
#include "core/ZRKPaths.h"

namespace vrex::test
{
    /** The lines appended to the shared log file since this object was made. */
    class LogFileTail
    {
    public:
        LogFileTail() : start (ZRKLogger::getLogFile().getSize()) {}

        /** The appended bytes as they are in the file. */
        std::string text() const
        {
            juce::FileInputStream input (ZRKLogger::getLogFile());

            if (! input.openedOk() || ! input.setPosition (start))
                return {};

            juce::MemoryBlock bytes;
            input.readIntoMemoryBlock (bytes);
            return bytes.toString().toStdString();
        }

        /** The appended lines, without their "\n". */
        std::vector<std::string> lines() const
        {
            std::vector<std::string> result;
            const auto all = text();
            std::size_t lineStart = 0;

            for (auto end = all.find ('\n'); end != std::string::npos; end = all.find ('\n', lineStart))
            {
                result.push_back (all.substr (lineStart, end - lineStart));
                lineStart = end + 1;
            }

            return result;
        }

        /** The appended lines that carry the given instance tag (or, for an empty tag, none), headers removed: "[WARN ] text". */
        std::vector<std::string> linesOf (const juce::String& tag) const
        {
            static const std::regex tagged (R"(^\[\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z\]\[([0-9a-f]{8})\](\[[A-Z ]{5}\].*)$)");
            static const std::regex untagged (R"(^\[\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z\](\[[A-Z ]{5}\].*)$)");
            std::vector<std::string> result;

            for (const auto& line : lines())
            {
                std::smatch match;

                if (tag.isEmpty() ? std::regex_match (line, match, untagged)
                                  : std::regex_match (line, match, tagged) && match[1] == tag.toStdString())
                    result.push_back (match[tag.isEmpty() ? 1 : 2]);
            }

            return result;
        }

    private:
        juce::int64 start;
    };

    /** Points the support folder at a fresh temporary folder while it lives. */
    class ScopedSupportRoot
    {
    public:
        ScopedSupportRoot() : previous (ZRKPaths::getApplicationDataFolder())
        {
            ZRKPaths::setApplicationDataFolderForTesting (root.getFile());
        }

        ~ScopedSupportRoot()
        {
            ZRKPaths::setApplicationDataFolderForTesting (previous);
            root.getFile().deleteRecursively();
        }

        juce::File getRoot() const { return root.getFile(); }

    private:
        juce::TemporaryFile root;
        juce::File previous;
    };
}
