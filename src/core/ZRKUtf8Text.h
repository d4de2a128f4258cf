#pragma once

#include <optional>

#include <juce_core/juce_core.h>

/**
    The one rule for bytes that come from outside as text (host states, presets, settings files,
    command-line arguments): they must be UTF-8 as RFC 3629 defines it, each character in its
    shortest form, no UTF-16 surrogate and nothing past U+10FFFF. Bytes that are not are refused,
    never guessed at: the framework's UTF-8 reader skips the bytes a lead byte announces without
    looking at them, so a check that walks bytes and a parser that walks characters would read two
    different documents from such a byte on. The product writes every character outside ASCII as
    a character reference, so nothing it writes is ever refused by this rule.
*/
namespace ZRKUtf8Text
{
    /** The offset of the first byte that begins no character, or numBytes when every byte is part of one. A zero byte is a character here. */
    size_t findFirstInvalidByte (const char* bytes, size_t numBytes) noexcept;

    /** Why bytes are not such text, in words that follow a file's name ("is not UTF-8 text: byte 5 (0xF4) begins no character"); empty when they are. */
    juce::String findProblem (const char* bytes, size_t numBytes);

    /**
        The text of bytes from outside: UTF-8 after an optional UTF-8 byte-order mark. Nothing, with
        the reason, for any other bytes: a UTF-16 byte-order mark, a zero byte, a byte that begins
        no character.
    */
    std::optional<juce::String> decode (const void* bytes, size_t numBytes, juce::String& problem);

    /**
        The text as it may be stored and written: each byte that begins no character (a string
        built from bytes that were not UTF-8, such as a file name) replaced by U+FFFD, and cut to
        at most maxCharacters characters.
    */
    juce::String toValidCharacters (const juce::String& text, int maxCharacters);
}
