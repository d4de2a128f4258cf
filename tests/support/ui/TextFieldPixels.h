#pragma once

#include <cmath>

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/MessagePump.h"
#include "support/ui/EditorHarness.h"
#include "support/ui/ScreenMenus.h"

namespace vrex::test::ui
{
    /**
        Whether a text field shows what is typed into it readably, read from the pixels of its
        window as the display shows them: the text against the field's ground, the text cursor
        against it, and the text's first letter wholly on the ground rather than cut by the
        field's rounded end.
    */
    struct TextFieldPixels
    {
        /** The least contrast of text against its ground, and of a control (the text cursor) against what surrounds it. */
        static constexpr double textContrast = 4.5, cursorContrast = 3.0;

        /** Below this contrast a pixel counts as the ground itself. */
        static constexpr double groundContrast = 1.1;

        /** How many clicks into a field, each answered within clickAnswerMs, may be needed to give it the focus. */
        static constexpr int maximumClicks = 3, clickAnswerMs = 1000;

        /** Relative luminance of a colour, as the contrast ratio of text needs it. */
        static double luminance (juce::Colour colour)
        {
            const auto channel = [] (juce::uint8 value)
            {
                const auto c = value / 255.0;
                return c <= 0.03928 ? c / 12.92 : std::pow ((c + 0.055) / 1.055, 2.4);
            };

            return 0.2126 * channel (colour.getRed()) + 0.7152 * channel (colour.getGreen()) + 0.0722 * channel (colour.getBlue());
        }

        /** The contrast ratio of two colours, either way round. */
        static double contrast (juce::Colour a, juce::Colour b)
        {
            const auto la = luminance (a), lb = luminance (b);
            return (std::max (la, lb) + 0.05) / (std::min (la, lb) + 0.05);
        }

        /** The pixel of an area that contrasts most with a ground. */
        static juce::Colour mostContrasting (const juce::Image& picture, juce::Rectangle<int> area, juce::Colour ground)
        {
            auto found = ground;
            area = area.getIntersection (picture.getBounds());

            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    if (contrast (picture.getPixelAt (x, y), ground) > contrast (found, ground))
                        found = picture.getPixelAt (x, y);

            return found;
        }

        /** The text cursor among a component's children at any depth; null when it has none. */
        static juce::CaretComponent* findCaret (juce::Component& component)
        {
            for (auto* child : component.getChildren())
                if (auto* caret = dynamic_cast<juce::CaretComponent*> (child); caret != nullptr || (caret = findCaret (*child)) != nullptr)
                    return caret;

            return nullptr;
        }

        /** Clicks into the field until it has the keyboard focus, as a user does who sees no text cursor in it; false when it never takes it. */
        static bool clickInto (juce::TextEditor& field)
        {
            for (int attempt = 0; attempt < maximumClicks && ! field.hasKeyboardFocus (false); ++attempt)
            {
                ScreenMenus::click (field);
                pumpMessagesUntil ([&] { return field.hasKeyboardFocus (false); }, clickAnswerMs);
            }

            return field.hasKeyboardFocus (false);
        }

        /** Clicks into the field and replaces its text with key presses at its window, as a user types. */
        static void typeInto (juce::TextEditor& field, const juce::String& text)
        {
            ASSERT_TRUE (clickInto (field)) << "the field takes the keyboard focus";
            auto* peer = field.getPeer();
            ASSERT_NE (peer, nullptr);
            peer->handleKeyPress (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));
            peer->handleKeyPress (juce::KeyPress (juce::KeyPress::deleteKey));

            for (auto c : text)
                peer->handleKeyPress (juce::KeyPress (static_cast<int> (c), {}, c));

            pumpMessagesFor (20);
            EXPECT_EQ (field.getText(), text);
        }

        /**
            Takes the picture of the field's window at the scale it is shown at once the blinking
            cursor shows, writes it, and checks the text, the cursor and the first letter.
        */
        static void expectReadable (juce::TextEditor& field, const juce::String& pictureName)
        {
            // A dialog that takes the focus once its window is active may have taken it from the field.
            ASSERT_TRUE (clickInto (field)) << "the field takes the keyboard focus";
            auto* caret = findCaret (field);
            ASSERT_NE (caret, nullptr) << "a focused field shows its text cursor";
            ASSERT_TRUE (pumpMessagesUntil ([caret] { return caret->isVisible(); }));

            auto& window = *field.getTopLevelComponent();
            const auto scale = window.getDesktopScaleFactor();
            const auto picture = window.createComponentSnapshot (window.getLocalBounds(), true, scale);
            writePng (picture, pictureName);

            const auto inPicture = [&] (juce::Component& c) { return (window.getLocalArea (&c, c.getLocalBounds()).toFloat() * scale).toNearestInt(); };
            const auto box = inPicture (field);
            const auto inset = juce::roundToInt (2.0f * scale);

            // The ground at the field's right end, where a short text does not reach. On each row
            // the field's fill starts at its first pixel of that ground: the text lies between
            // there and the cursor, and outside the fill (the rounded ends) is not the text.
            const auto ground = picture.getPixelAt (box.getRight() - 2 * inset, box.getCentreY());
            const auto rows = box.withRight (inPicture (*caret).getX() - inset).reduced (0, inset);
            const auto isGround = [&] (int x, int y) { return contrast (picture.getPixelAt (x, y), ground) < groundContrast; };
            juce::Rectangle<int> inkBox;
            auto ink = ground;

            for (int y = rows.getY(); y < rows.getBottom(); ++y)
            {
                auto x = rows.getX();

                while (x < rows.getRight() && ! isGround (x, y))
                    ++x;

                for (; x < rows.getRight(); ++x)
                {
                    const auto pixel = picture.getPixelAt (x, y);

                    if (contrast (pixel, ground) > contrast (ink, ground))
                        ink = pixel;

                    if (contrast (pixel, ground) >= textContrast / 2.0)
                        inkBox = inkBox.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : inkBox.getUnion ({ x, y, 1, 1 });
                }
            }

            EXPECT_GE (contrast (ink, ground), textContrast) << "text " << ink.toDisplayString (false) << " on " << ground.toDisplayString (false);

            const auto cursor = mostContrasting (picture, inPicture (*caret), ground);
            EXPECT_GE (contrast (cursor, ground), cursorContrast) << "cursor " << cursor.toDisplayString (false) << " on " << ground.toDisplayString (false);

            // The first letter: the field's ground reaches past its left edge (two design pixels
            // past, clear of its smoothed edge) on the letter's top and bottom rows.
            ASSERT_FALSE (inkBox.isEmpty()) << "no text in " << rows.toString();
            juce::Rectangle<int> edge;

            for (int y = inkBox.getY(); y < inkBox.getBottom(); ++y)
                for (int x = inkBox.getX(); x < inkBox.getX() + inset; ++x)
                    if (contrast (picture.getPixelAt (x, y), ground) >= textContrast / 2.0)
                        edge = edge.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : edge.getUnion ({ x, y, 1, 1 });

            for (const auto y : { edge.getY(), edge.getBottom() - 1 })
            {
                const auto beside = picture.getPixelAt (edge.getX() - inset, y);
                EXPECT_TRUE (isGround (edge.getX() - inset, y))
                    << "beside the first letter at " << edge.getX() - inset << ", " << y << ": " << beside.toDisplayString (false)
                    << ", ground " << ground.toDisplayString (false) << ", field " << box.toString();
            }
        }
    };
}
