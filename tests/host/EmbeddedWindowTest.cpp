// The embedded native window a host puts a plug-in's editor in, as JUCE's hosting builds it.

#include <gtest/gtest.h>

#include <juce_gui_extra/juce_gui_extra.h>

#include "support/MessagePump.h"

#include <X11/Xlib.h>

TEST (EmbeddedWindow, AResizeReportedJustBeforeTheWindowClosesReachesNothingOnceItIsGone)
{
    // A plain desktop window stands in for the plug-in's editor window.
    juce::Component client;
    client.setSize (200, 100);
    client.addToDesktop (0);
    auto* clientPeer = client.getPeer();
    ASSERT_NE (clientPeer, nullptr);
    const auto clientWindow = reinterpret_cast<::Window> (clientPeer->getNativeHandle());

    juce::Component hostWindow;
    hostWindow.setSize (400, 300);
    hostWindow.addToDesktop (0);
    hostWindow.setVisible (true);

    auto embedded = std::make_unique<juce::XEmbedComponent> (clientWindow, false, false);
    embedded->setBounds (0, 0, 200, 100);
    hostWindow.addAndMakeVisible (*embedded);
    vrex::test::pumpMessagesFor (50);

    // The plug-in resizes its window: the embedding hands the new size on to a later message...
    XEvent resized {};
    resized.type = ConfigureNotify;
    resized.xconfigure.event = resized.xconfigure.window = clientWindow;
    resized.xconfigure.width = 300;
    resized.xconfigure.height = 150;
    ASSERT_TRUE (juce::juce_handleXEmbedEvent (hostWindow.getPeer(), &resized));

    // ...and the host closes the window before that message is delivered.
    hostWindow.removeChildComponent (embedded.get());
    embedded.reset();
    vrex::test::pumpMessagesFor (100);

    SUCCEED() << "the late resize found no window and did nothing";
}
