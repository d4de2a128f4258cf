/*
 * Checks the handler that shows one of several registered views at a time, remembers its id in the
 * session tree and announces switches on the bus. TwoViews prepares the session and the config,
 * and build() then creates the handler and registers the views, which already triggers the first
 * display. The two steps are separate so that a test can attach a message recorder before that
 * display happens. Each test then switches by showView or by the switch message and compares
 * visibility, stored id, callback arguments and posted values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ZRKMessageListener.h"
#include "support/ui/EditorServices.h"
#include "ui/shell/ZRKViewHandler.h"

namespace
{
    using vrex::test::ui::EditorServices;

    const juce::Identifier panelId { "TEST_PANEL" };

    /** Records every message of one name on the bus. */
    struct ViewHandlerPostedMessages : public ZRKMessageListener
    {
        ViewHandlerPostedMessages (ZRKProcessorInterface* processorInterface, const juce::String& name)
            : ZRKMessageListener (processorInterface)
        {
            // Keeps the message's first value, which for a posted switch is the id of the view now
            // shown.
            handler = [this] (const ZRKMessage* message) { values.push_back (message->value1); };
            subscribe (name);
        }

        std::vector<juce::var> values;
    };

    /** Two views (ids 0 and 1) and a handler over them that records its switches. */
    struct TwoViews
    {
        explicit TwoViews (juce::var storedId = {}, int defaultId = 0)
        {
            // A void value means that nothing is stored, so the property is left out entirely and
            // the handler has to fall back to its default.
            if (! storedId.isVoid())
                services.session.getTree().setProperty (panelId, storedId, nullptr);

            config.stateProperty = panelId;
            config.switchMessage = "SWITCH_TEST_VIEW";
            config.postedMessage = "TEST_VIEW_SWITCHED";
            config.defaultId = defaultId;
        }

        void build()
        {
            handler = std::make_unique<ZRKViewHandler> (&services, config);
            handler->setViews ({ { 0, &first }, { 1, &second } },
                               [this] (int newId, int oldId) { switches.push_back ({ newId, oldId }); });
        }

        // A missing property converts to 0, which is also the id of the first view.
        int stored() { return static_cast<int> (services.session.getTree()[panelId]); }

        EditorServices services;
        ZRKViewHandler::Config config;
        juce::Component first, second;
        std::unique_ptr<ZRKViewHandler> handler;
        std::vector<std::pair<int, int>> switches;
    };
}

TEST (ZRKViewHandler, FirstDisplayShowsTheStoredViewOrTheDefaultAndWritesItBack)
{
    struct Case
    {
        const char* name;
        juce::var stored;
        int defaultId;
        int expectedShown;
    };

    // In the third case 7 is stored but only 0 and 1 are registered, so the default 0 is shown and
    // also replaces the 7 in the session. In the last case the text "1" becomes the number 1 and
    // wins over the default.
    const Case cases[] {
        { "nothing stored: the default", {}, 1, 1 },
        { "a registered id is kept", 1, 0, 1 },
        { "an unregistered id falls back to the default", 7, 0, 0 },
        { "an id stored as text is read as a number", "1", 0, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TwoViews f (c.stored, c.defaultId);
        f.build();

        EXPECT_EQ (f.handler->getShownId(), c.expectedShown);
        EXPECT_EQ (f.first.isVisible(), c.expectedShown == 0);
        EXPECT_EQ (f.second.isVisible(), c.expectedShown == 1);
        EXPECT_EQ (f.stored(), c.expectedShown);
        ASSERT_EQ (f.switches.size(), 1u);
        // The old id is -1 on the first display, because no view was shown before it.
        EXPECT_EQ (f.switches[0], std::make_pair (c.expectedShown, -1));
    }
}

TEST (ZRKViewHandler, TheFirstDisplayPostsNothingAndALaterSwitchPostsOnlyWhenAsked)
{
    TwoViews f;
    ViewHandlerPostedMessages posted (&f.services, "TEST_VIEW_SWITCHED");
    f.build();
    EXPECT_TRUE (posted.values.empty());

    f.handler->showView (1, false);
    EXPECT_TRUE (posted.values.empty());

    // The second argument decides whether the switch is announced. The silent switch to 1 came
    // first, so this one really changes the view, and the single posted value is the new id 0.
    f.handler->showView (0, true);
    ASSERT_EQ (posted.values.size(), 1u);
    EXPECT_EQ (static_cast<int> (posted.values[0]), 0);
}

TEST (ZRKViewHandler, AnUnregisteredIdChangesNothingAtAll)
{
    TwoViews f;
    ViewHandlerPostedMessages posted (&f.services, "TEST_VIEW_SWITCHED");
    f.build();
    // build() has already recorded the first display as (0, -1). It is dropped here so that an
    // empty list means the refused switch never reached the callback.
    f.switches.clear();

    f.handler->showView (5, true);

    EXPECT_EQ (f.handler->getShownId(), 0);
    EXPECT_TRUE (f.first.isVisible());
    EXPECT_FALSE (f.second.isVisible());
    EXPECT_EQ (f.stored(), 0);
    EXPECT_TRUE (f.switches.empty());
    EXPECT_TRUE (posted.values.empty());
}

TEST (ZRKViewHandler, TheSwitchMessageSwitchesByItsFirstValueAndPosts)
{
    TwoViews f;
    ViewHandlerPostedMessages posted (&f.services, "TEST_VIEW_SWITCHED");
    f.build();

    // The id arrives as text here and as a number in the second message. Both must lead to view 1.
    f.services.bus.postMessage ("SWITCH_TEST_VIEW", "1");

    EXPECT_EQ (f.handler->getShownId(), 1);
    EXPECT_TRUE (f.second.isVisible());
    EXPECT_FALSE (f.first.isVisible());
    EXPECT_EQ (f.switches.back(), std::make_pair (1, 0));
    ASSERT_EQ (posted.values.size(), 1u);

    // The shown view again: everything runs once more, the callback with equal ids.
    f.services.bus.postMessage ("SWITCH_TEST_VIEW", 1);
    EXPECT_EQ (f.switches.back(), std::make_pair (1, 1));
    EXPECT_EQ (posted.values.size(), 2u);
}

TEST (ZRKViewHandler, ButtonsShowOnlyWithTheirViews)
{
    TwoViews f;
    f.build();
    juce::Component forFirstAndThird, forNone;
    // A new component starts invisible, so this one is made visible first. Otherwise the checks
    // could not tell a button hidden by the handler from an untouched one.
    forNone.setVisible (true);
    // A button may name an id that has no view yet: view 2 is registered further down.
    f.handler->addButton (&forFirstAndThird, { 0, 2 });
    f.handler->addButton (&forNone, {});

    juce::Component third;
    // This call passes a null callback, so the switches in the loop also cover a handler
    // registered without one.
    f.handler->setViews ({ { 2, &third } }, nullptr);

    // The button belongs to 0 and 2, so this order hides it at 1, shows it at 2 and must leave it
    // visible on going from 2 to 0.
    for (const auto id : { 1, 2, 0 })
    {
        SCOPED_TRACE (id);
        f.handler->showView (id, false);
        EXPECT_EQ (forFirstAndThird.isVisible(), id != 1);
        EXPECT_FALSE (forNone.isVisible());
    }
}

TEST (ZRKViewHandler, WithoutARegisteredDefaultNothingIsShownUntilAValidSwitch)
{
    // Both the stored id and the default are 9, which no view has, so the fallback fails too and
    // the shown id stays at -1.
    TwoViews f (9, 9);
    f.build();

    EXPECT_EQ (f.handler->getShownId(), -1);
    EXPECT_FALSE (f.first.isVisible());
    EXPECT_FALSE (f.second.isVisible());

    f.handler->showView (1, false);
    EXPECT_TRUE (f.second.isVisible());
}
