#include "ui/views/ZRKMultiBandWidgetCrossoverHandle.h"

#include "ui/views/ZRKMultiBandWidget.h"

namespace
{
    constexpr float gripWidth = 8.0f, gripHeight = 28.0f, gripCorner = 4.0f;
}

void ZRKMultiBandWidgetCrossoverHandle::mouseDrag (const juce::MouseEvent& event)
{
    dragger.dragComponent (this, event, nullptr);
    owner.crossoverHandleMoved (*this);
}

void ZRKMultiBandWidgetCrossoverHandle::paint (juce::Graphics& g)
{
    const auto centreX = static_cast<float> (getWidth() / 2);
    const auto centreY = static_cast<float> (getHeight() / 2);

    g.setColour (_getHandleColour());
    g.drawLine (centreX, 0.0f, centreX, static_cast<float> (getHeight()), 1.0f);
    g.fillRoundedRectangle (centreX - gripWidth * 0.5f, centreY - gripHeight * 0.5f, gripWidth, gripHeight, gripCorner);
}
