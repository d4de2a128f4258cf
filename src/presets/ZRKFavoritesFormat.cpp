#include "presets/ZRKFavoritesFormat.h"

#include <algorithm>
#include <utility>

namespace
{
    constexpr juce::juce_wchar favoritesSeparator = ';';
    constexpr const char* favoritesSeparatorText = ";";

    /** Opens an escaped list; "<" cannot start a path, and earlier versions read it as an entry that matches no preset. */
    constexpr const char* favoritesEscapedMark = "<escaped>;";

    juce::String asFullPath (const juce::String& entry)
    {
        return juce::File::isAbsolutePath (entry) ? juce::File (entry).getFullPathName() : juce::String();
    }

    juce::StringArray readEscaped (const juce::String& list)
    {
        auto text = list.getCharPointer();
        juce::StringArray paths;
        juce::String path;

        while (! text.isEmpty())
        {
            const auto character = text.getAndAdvance();

            if (character != favoritesSeparator)
                path << juce::String::charToString (character);
            else if (*text == favoritesSeparator)
                path << juce::String::charToString (text.getAndAdvance());
            else
                paths.add (asFullPath (std::exchange (path, {})));
        }

        if (path.isNotEmpty())
            paths.add (asFullPath (path));

        return paths;
    }

    /**
        Whether the piece at index, cut at a separator, still belongs to the path before it: the
        path's name held the separator. A piece that is not a full path continues it, and so does an
        empty one that more of the name follows (a name holding ";;"); a full path continues it only
        when it makes sense joined (a folder named "Pack;").
    */
    bool continuesPlainEntry (const juce::String& entry, const juce::StringArray& pieces, int index)
    {
        if (entry.isEmpty())
            return false;

        const auto& piece = pieces[index];

        if (juce::File::isAbsolutePath (piece))
            return ! juce::File (entry).existsAsFile() && juce::File (entry + favoritesSeparatorText + piece).existsAsFile();

        for (int next = index; next < pieces.size() && ! juce::File::isAbsolutePath (pieces[next]); ++next)
            if (pieces[next].isNotEmpty())
                return true;

        return false;
    }

    juce::StringArray readPlain (const juce::String& text)
    {
        juce::StringArray pieces;
        pieces.addTokens (text, favoritesSeparatorText, {});

        juce::StringArray entries;

        for (int index = 0; index < pieces.size(); ++index)
        {
            if (! entries.isEmpty() && continuesPlainEntry (entries[entries.size() - 1], pieces, index))
                entries.getReference (entries.size() - 1) << favoritesSeparatorText << pieces[index];
            else
                entries.add (pieces[index]);
        }

        juce::StringArray paths;

        for (const auto& entry : entries)
            paths.add (asFullPath (entry));

        return paths;
    }
}

juce::String ZRKFavoritesFormat::toText (const juce::StringArray& paths)
{
    const auto escaped = std::any_of (paths.begin(), paths.end(), [] (const juce::String& path) { return path.containsChar (favoritesSeparator); });
    juce::String text (escaped ? favoritesEscapedMark : "");

    for (const auto& path : paths)
        if (path.isNotEmpty())
            text << (escaped ? path.replace (favoritesSeparatorText, ";;") : path) << favoritesSeparatorText;

    return text;
}

juce::StringArray ZRKFavoritesFormat::fromText (const juce::String& text)
{
    if (text.startsWith (favoritesEscapedMark))
        return readEscaped (text.substring (juce::String (favoritesEscapedMark).length()));

    return text.isEmpty() ? juce::StringArray() : readPlain (text);
}
