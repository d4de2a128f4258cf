/*
 * Runs a numbered tour around one layout pass. goToStep sets activeStep and calls
 * _updateFromCurrentStep, which measures the text, places the card, rebuilds the hole and outline
 * paths and then positions the buttons; painting and hit-testing use the geometry that pass left
 * behind. A resize repeats the pass. The action buttons lead through goToNextStep and the cross
 * through close, and both end in goToStep or _finish. Painting compares activeStep with the number
 * of stored steps, so steps must be numbered from 0 without gaps.
 */
#include "ui/shell/ZRKWalkthroughFlow.h"

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKBS_ActionableIssuePanelButton.h"
#include "ui/controls/ZRKButtonStyle.h"
#include "ui/foundation/ZRKGraphics.h"
#include "ui/shell/ZRKShellIcons.h"

namespace
{
    constexpr int shadowPreset = 21;
    constexpr float outlineThickness = 2.0f, bodyLineSpacing = 2.5f;
    constexpr juce::uint8 dimAlpha = 0x80;
    // Measured from the card's top. A titled card with a primary button is the text height plus
    // 120 tall, so its button row starts at text plus 80; text starting at 60 leaves 20 free above
    // the row.
    constexpr float textTopOnTitleBarCard = 60.0f, textTopOnLogoCard = 160.0f;
    constexpr float logoCardTitleTop = 20.0f, logoCentreY = 76.0f, logoCardLineY = 126.0f, logoCardLineInset = 20.0f;
    constexpr float closeButtonInset = 30.0f, closeButtonTop = 10.0f;
    constexpr int closeButtonSize = 20;

    void roundBottomCorners (ZRKButton& button, bool left, bool right)
    {
        // A button with another style is left as it is.
        if (auto* look = dynamic_cast<ZRKBS_ActionableIssuePanelButton*> (button.style.get()))
        {
            look->roundBottomLeft = left;
            look->roundBottomRight = right;
        }
    }
}

juce::Path ZRKWalkthroughFlow::HighlightArea::toPath() const
{
    juce::Path path;
    path.addRoundedRectangle (x, y, width, height, cornerSize, cornerSize, roundTopLeft, roundTopRight, roundBottomLeft, roundBottomRight);
    return path;
}

ZRKWalkthroughFlow::ZRKWalkthroughFlow (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface),
      primaryButton (processorInterface),
      secondaryButton (processorInterface),
      closeButton (processorInterface)
{
    for (auto* button : { &primaryButton, &secondaryButton })
    {
        button->setStyle (ZRKButtonStyle::actionableIssuePanelButton);
        button->setClickingTogglesState (false);
        roundBottomCorners (*button, true, true);
        // Holds only until the first layout pass, when _placeButtons installs handlers that run
        // the step's own callback first.
        button->onClick = [this] { goToNextStep(); };
        addAndMakeVisible (*button);
    }

    closeButton.setStyle (ZRKButtonStyle::flatSVG);
    // The icon is kept in the style object, so the style has to be set first.
    closeButton.style->icon = ZRKShellIcons::make (ZRKShellIcons::cross);
    closeButton.setClickingTogglesState (false);
    closeButton.onClick = [this] { close(); };
    addAndMakeVisible (closeButton);
}

void ZRKWalkthroughFlow::addStep (const Step& step, int stepNumber)
{
    steps.set (stepNumber, step);
}

ZRKWalkthroughFlow::Step ZRKWalkthroughFlow::getStep (int stepNumber) const
{
    return steps.contains (stepNumber) ? steps[stepNumber] : Step();
}

void ZRKWalkthroughFlow::goToStep (int stepNumber)
{
    if (stepNumber < 0)
        return;

    // Ending does not return early: activeStep still takes the new number and the layout runs with
    // a default step. onFinished therefore sees the old activeStep, and must not delete the flow.
    if (! steps.contains (stepNumber))
        _finish();

    activeStep = stepNumber;

    // The same three buttons serve every step, so a hover or pressed look would otherwise carry
    // over to the next card.
    for (auto* button : { &primaryButton, &secondaryButton, &closeButton })
        button->setState (juce::Button::buttonNormal);

    // Runs before the layout, so a step that onEnter replaces through addStep is laid out in its
    // new form.
    if (steps.contains (stepNumber))
        if (const auto onEnter = steps[stepNumber].onEnter)
            onEnter();

    _updateFromCurrentStep();
}

void ZRKWalkthroughFlow::goToNextStep()
{
    // A step that leaves nextStep at -1 stays on screen, since goToStep ignores negative numbers.
    goToStep (getStep (activeStep).nextStep);
}

void ZRKWalkthroughFlow::close()
{
    // With finalStep 8, closing at step 3 jumps to 8, and closing at 8 ends the flow. While
    // finalStep is 0, closing ends it at once.
    if (activeStep < finalStep)
        goToStep (finalStep);
    else
        _finish();
}

void ZRKWalkthroughFlow::_finish()
{
    setVisible (false);

    if (onFinished)
        onFinished();

    repaint();
}

void ZRKWalkthroughFlow::resized()
{
    _updateFromCurrentStep();
}

void ZRKWalkthroughFlow::_updateFromCurrentStep()
{
    const auto step = getStep (activeStep);

    juce::AttributedString body;
    body.append (step.body, ZRKFonts::get().ui12, ZRKPalette::get().grey1);
    body.setLineSpacing (bodyLineSpacing);
    body.setJustification (juce::Justification::left);
    body.setWordWrap (juce::AttributedString::byWord);
    // The margin covers both sides: a 340 wide card wraps its text at 260, with 40 free on the
    // left and right.
    textLayout.createLayout (body, (float) (step.width - textWidthMargin));

    // One row height is added whether or not a button shows, as room around the text; the row for
    // the primary button itself is added further down.
    auto height = textLayout.getHeight() + buttonRowHeight;

    if (step.layout == titleBarLayout && step.title.isNotEmpty())
        height += titleBarHeight;
    else if (step.layout == logoLayout)
        height += logoCardExtraHeight;

    if (step.showPrimaryButton)
        height += buttonRowHeight;

    const auto width = (float) step.width;
    const auto flowWidth = (float) getWidth();
    const auto flowHeight = (float) getHeight();

    outlinePath.clear();
    cutOutPath.clear();
    extraOutlines.clear();

    // Extra areas get a hole and an outline each but have no influence on where the card goes.
    for (const auto& extra : step.extraHighlights)
    {
        if (extra.isEmpty())
            continue;

        extraOutlines.add (extra.toPath());
        cutOutPath.addPath (extra.toPath());
    }

    const auto centred = juce::Rectangle<float> ((flowWidth - width) / 2.0f, (flowHeight - height) / 2.0f, width, height);
    const auto& h = step.highlight;

    if (h.isEmpty())
    {
        bubble = centred;
    }
    else
    {
        outlinePath.addPath (h.toPath());
        cutOutPath.addPath (h.toPath());

        if (step.highlightGap <= 0.0f)
        {
            bubble = centred;
        }
        else
        {
            const auto g = step.highlightGap;
            const auto f = step.anchorFraction;
            juce::Point<float> from, to;
            // Starts from the previous card's corner, which an unlisted placement would keep.
            auto x = bubble.getX(), y = bubble.getY();

            // The anchor fraction picks the point along the highlight's edge that the card is
            // centred on. For a highlight at 64, 271 sized 190 by 186, a gap of 60 and rightOf,
            // the card starts at x 314 and centres on y 364, with the connecting line running from
            // 314 to 254.
            switch (step.placement)
            {
                case below:   x = h.x + f * h.width - width / 2.0f; y = h.y + h.height + g;
                              from = { h.x + f * h.width, h.y + h.height }; to = { from.x, h.y + h.height + g }; break;
                case above:   x = h.x + f * h.width - width / 2.0f; y = h.y - g - height;
                              from = { h.x + f * h.width, h.y }; to = { from.x, h.y - g }; break;
                case rightOf: x = h.x + h.width + g; y = h.y + f * h.height - height / 2.0f;
                              from = { h.x + h.width + g, h.y + f * h.height }; to = { h.x + h.width, from.y }; break;
                case leftOf:  x = h.x - g - width; y = h.y + f * h.height - height / 2.0f;
                              from = { h.x - g, h.y + f * h.height }; to = { h.x, from.y }; break;
                default:      break;
            }

            // Only a card that crosses an edge is moved, to 16 inside it; one at x 5 stays there.
            // The right and bottom checks come last, so they win when the card is larger than the
            // flow.
            if (x < 0.0f)
                x = screenMargin;

            if (y < 0.0f)
                y = screenMargin;

            if (x + width >= flowWidth)
                x = flowWidth - screenMargin - width;

            if (y + height >= flowHeight)
                y = flowHeight - screenMargin - height;

            bubble = { x, y, width, height };
            // The connecting line joins the outline path only, so it is stroked but cuts no hole.
            outlinePath.startNewSubPath (from);
            outlinePath.lineTo (to);
        }
    }

    // Needs the final bubble, as every button position is derived from it.
    _placeButtons (step);

    shadowPainter.setPreset (shadowPreset);
    bubblePath.clear();
    bubblePath.addRoundedRectangle (bubble, bubbleCornerSize);
    repaint();
}

void ZRKWalkthroughFlow::_placeButtons (const Step& step)
{
    const auto x = (int) bubble.getX();
    const auto w = (int) bubble.getWidth();
    const auto rowY = (int) (bubble.getY() + bubble.getHeight()) - (int) buttonRowHeight;
    const auto bothShown = step.showPrimaryButton && step.showSecondaryButton;

    const std::pair<ZRKButton*, std::pair<juce::String, std::function<void()>>> actions[] {
        { &primaryButton, { step.primaryButtonText, step.onPrimaryButton } },
        { &secondaryButton, { step.secondaryButtonText, step.onSecondaryButton } },
    };

    primaryButton.setVisible (step.showPrimaryButton);
    secondaryButton.setVisible (step.showSecondaryButton);

    for (const auto& [button, textAndCallback] : actions)
    {
        if (button->getButtonText() != textAndCallback.first)
            button->setButtonText (textAndCallback.first);

        // Replaced on every layout pass so that it carries the shown step's callback. goToNextStep
        // has to stay last: it leads back here and replaces this very handler, so captured values
        // must not be used after it.
        button->onClick = [this, callback = textAndCallback.second]
        {
            if (callback)
                callback();

            goToNextStep();
        };
    }

    if (bothShown)
    {
        // In a 340 wide card each button is 169 wide and the second starts at 171, which leaves a
        // gap of 2 between them. Each rounds only its outer bottom corner to follow the card.
        primaryButton.setBounds (x, rowY, w / 2 - 1, (int) buttonRowHeight);
        secondaryButton.setBounds ((int) (bubble.getX() + bubble.getWidth() / 2.0f) + 1, rowY, w / 2 - 1, (int) buttonRowHeight);
        roundBottomCorners (primaryButton, true, false);
        roundBottomCorners (secondaryButton, false, true);
    }
    else
    {
        for (auto* button : { &primaryButton, &secondaryButton })
        {
            button->setBounds (x, rowY, w, (int) buttonRowHeight);
            roundBottomCorners (*button, true, true);
        }
    }

    closeButton.setVisible (step.showCloseButton);
    // An inset of 30 with a size of 20 leaves 10 between the cross and the card's right edge, the
    // same as above it.
    closeButton.setBounds ((int) (bubble.getX() + bubble.getWidth()) - (int) closeButtonInset, (int) bubble.getY() + (int) closeButtonTop,
                           closeButtonSize, closeButtonSize);
}

bool ZRKWalkthroughFlow::hitTest (int x, int y)
{
    const auto point = juce::Point<float> ((float) x, (float) y);

    // Returning true keeps the click in the flow; false lets it fall through to the component
    // beneath.
    if (! cutOutPath.contains (point))
        return true;

    return activeStep < getNumSteps() && getStep (activeStep).blockedArea.contains (point);
}

void ZRKWalkthroughFlow::paint (juce::Graphics& g)
{
    if (activeStep >= getNumSteps())
        return;

    const auto step = getStep (activeStep);
    const auto& palette = ZRKPalette::get();
    const auto dim = palette.grey10.withAlpha (dimAlpha);

    // Painted from back to front: shadow, dimming, outlines, card and text.
    shadowPainter.drawForPath (g, getLocalBounds(), bubblePath);

    if (step.dimOnly)
    {
        g.fillAll (dim);
    }
    else
    {
        juce::Path darkened;
        darkened.addRectangle (getLocalBounds());
        darkened.addPath (cutOutPath);
        // Even-odd filling makes the holes: a point in the rectangle and one hole is counted twice
        // and left clear. Holes must not overlap, because a point in two of them is counted three
        // times and darkened again.
        darkened.setUsingNonZeroWinding (false);
        g.setColour (dim);
        g.fillPath (darkened);

        g.setColour (palette.yellow1);
        g.strokePath (outlinePath, juce::PathStrokeType (outlineThickness));

        for (const auto& extra : extraOutlines)
            g.strokePath (extra, juce::PathStrokeType (outlineThickness));
    }

    ZRKGraphics::fillGradientPanel (g, bubble.toNearestInt(), bubbleCornerSize);

    const auto& font = ZRKFonts::get().ui14;
    const auto textArea = [this] (float top)
    {
        return juce::Rectangle<float> (bubble.getX() + textIndent, bubble.getY() + top, textLayout.getWidth(), textLayout.getHeight());
    };

    if (step.layout == titleBarLayout)
    {
        const auto bar = bubble.withHeight (titleBarHeight);
        juce::Path barPath;
        // Only the top corners are rounded, so the bar follows the card's top and meets the text
        // area with a straight edge.
        barPath.addRoundedRectangle (bar.getX(), bar.getY(), bar.getWidth(), bar.getHeight(), bubbleCornerSize, bubbleCornerSize,
                                     true, true, false, false);
        g.setColour (palette.grey10);
        g.fillPath (barPath);

        g.setColour (palette.grey1);
        g.setFont (font);
        g.drawText (step.title, bar, juce::Justification::centred, true);
        textLayout.draw (g, textArea (textTopOnTitleBarCard));
    }
    else if (step.layout == logoLayout)
    {
        g.setColour (palette.grey1);
        g.setFont (font);
        g.drawText (step.title, juce::Rectangle<float> (bubble.getX(), bubble.getY() + logoCardTitleTop, bubble.getWidth(), titleBarHeight),
                    juce::Justification::centred, true);

        ZRKGraphics::drawFadedLine (g, bubble.getY() + logoCardLineY, bubble.getX() + logoCardLineInset,
                                    bubble.getRight() - logoCardLineInset, palette.grey5.withAlpha ((juce::uint8) 0));

        logo.setColour (palette.grey2);
        logo.drawAt (g, juce::Rectangle<float> (20000.0f, 20000.0f).withCentre ({ bubble.getCentreX(), bubble.getY() + logoCentreY }),
                     juce::Justification::centred);
        textLayout.draw (g, textArea (textTopOnLogoCard));
    }
}

void ZRKWalkthroughFlow::paintOverChildren (juce::Graphics& g)
{
    const auto& palette = ZRKPalette::get();
    // The border is drawn after the children because the action buttons reach the card's sides and
    // bottom and would cover it.
    g.setGradientFill (juce::ColourGradient (palette.grey5, 0.0f, bubble.getY(), palette.grey7, 0.0f, bubble.getBottom(), false));
    g.strokePath (bubblePath, juce::PathStrokeType (1.0f));
}
