#pragma once

#include <juce_core/juce_core.h>

namespace vrex::test
{
    /** A curve preset file's text of n points, laid out as the product writes it, whose values are all the text given. */
    inline juce::String curvePresetFileText (int numPoints, const juce::String& value)
    {
        juce::MemoryOutputStream text;
        text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<CurvePreset EnvelopeName=\"Huge\" NUM_CURVES=\"" << numPoints << "\"";

        for (int i = 0; i < numPoints; ++i)
            for (const auto* stem : { "END_POINT_X_", "END_POINT_Y_", "CONTROL_POINT_X_", "CONTROL_POINT_Y_" })
                text << "\r\n             " << stem << i << "=\"" << value << "\"";

        text << "><Meta PRODUCT_ID=\"vrex\" VERSION=\"2.5.1\"/></CurvePreset>\r\n";
        return text.toString();
    }
}
