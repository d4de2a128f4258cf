/*
 * Draws the family name of the distortion type that one parameter holds. The constructor picks the
 * parameter by polarity and listens to it; a change only asks for a repaint, and the caption is
 * worked out afresh from the parameter in paint, so no text is stored that could go stale.
 */
#include "ui/views/ZRKPolarityModeLabel.h"

#include <cmath>

#include "core/ZRKProcessorInterface.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "tables/ZRKFonts.h"
#include "ui/views/ZRKDistortionTypeList.h"

namespace
{
    constexpr juce::uint32 captionColour = 0xffe4e4eb;
    const juce::String errorCaption { "Error" };
}

ZRKPolarityModeLabel::ZRKPolarityModeLabel (ZRKProcessorInterface* processorInterface, int polarityToFollow)
    : ZRKComponent (processorInterface),
      polarity (polarityToFollow)
{
    if (auto* parameters = owner->getParameterManager())
        parameter = parameters->getParameter (polarity == 0 ? positiveTypeKind : negativeTypeKind);

    if (parameter != nullptr)
        parameter->addListener (this);
}

ZRKPolarityModeLabel::~ZRKPolarityModeLabel()
{
    // The parameter would otherwise keep a pointer to a deleted label and call it on the next
    // change.
    if (parameter != nullptr)
        parameter->removeListener (this);
}

juce::String ZRKPolarityModeLabel::captionFor (int type)
{
    if (type >= ZRKDistortionTypeList::numTypes)
        return errorCaption;

    // The division drops the position within the family, and negative types are raised to 0 first,
    // so the index stays within the families.
    return ZRKDistortionTypeList::getFamilyNames()[juce::jmax (0, type) / ZRKDistortionTypeList::typesPerFamily];
}

juce::String ZRKPolarityModeLabel::getCaption() const
{
    const auto value = parameter != nullptr ? parameter->getPlainValue() : 0.0f;
    // Rounds instead of truncating, so a plain value of 2.9999 counts as type 3, not 2. Without a
    // parameter the caption is that of type 0.
    return captionFor (static_cast<int> (std::lround (value)));
}

void ZRKPolarityModeLabel::parameterValueChanged (juce::String)
{
    repaint();
}

void ZRKPolarityModeLabel::paint (juce::Graphics& g)
{
    g.setFont (ZRKFonts::get().ui10);
    g.setColour (juce::Colour (captionColour));
    g.drawText (getCaption(), getLocalBounds(), juce::Justification::centred, true);
}
