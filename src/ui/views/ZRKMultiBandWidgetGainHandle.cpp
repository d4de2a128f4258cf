#include "ui/views/ZRKMultiBandWidgetGainHandle.h"

#include "ui/views/ZRKMultiBandWidget.h"

namespace
{
    constexpr float gripWidth = 22.0f, gripHeight = 6.0f, gripCorner = 4.0f;
}

void ZRKMultiBandWidgetGainHandle::mouseDrag (const juce::MouseEvent& event)
{
    dragger.dragComponent (this, event, nullptr);
    owner.gainHandleMoved (*this);
}

void ZRKMultiBandWidgetGainHandle::paint (juce::Graphics& g)
{
    const auto centreX = static_cast<float> (getWidth() / 2);
    const auto centreY = static_cast<float> (getHeight() / 2);

    g.setColour (_getHandleColour());
    g.drawLine (0.0f, centreY, static_cast<float> (getWidth()), centreY, 1.0f);
    g.fillRoundedRectangle (centreX - gripWidth * 0.5f, centreY - gripHeight * 0.5f, gripWidth, gripHeight, gripCorner);
}
