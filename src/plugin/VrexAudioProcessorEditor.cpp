/*
 * Lays the main view out once at its design size and fits it to the window through a scale
 * transform alone.
 */
#include "plugin/VrexAudioProcessorEditor.h"

VrexAudioProcessorEditor::VrexAudioProcessorEditor (juce::AudioProcessor& processor, ZRKProcessorInterface* processorInterface)
    : ZRKEditorBase (processor, processorInterface),
      mainView (std::make_unique<ZRKVrexMainView> (processorInterface))
{
    mainView->setBounds (0, 0, defaultWidth, defaultHeight);
    addAndMakeVisible (*mainView);
    setBaseSize (defaultWidth, defaultHeight);
}

VrexAudioProcessorEditor::~VrexAudioProcessorEditor()
{
    mainView.reset();
}

void VrexAudioProcessorEditor::resized()
{
    ZRKEditorBase::resized();

    if (mainView == nullptr)
        return;

    // The base call above has to come first, as it stores the scale read here; at 1.5 the 1100 x
    // 720 view covers 1650 x 1080.
    mainView->setTransform (juce::AffineTransform::scale (static_cast<float> (getScaleFactor())));
    mainView->setBounds (0, 0, mainView->getWidth(), mainView->getHeight());
}
