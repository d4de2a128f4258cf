/*
 * Checks how controls are bound to a parameter or to a property in a state tree. Probe controls
 * write each hook call as text into a shared record, and a table of cases compares that record
 * straight after an action and again once the message loop has run. The difference separates
 * changes delivered at once from those a worker thread had to hand over to the message thread.
 * Further tests cover the output fade around writes and the choice of tree by id.
 */
#include <gtest/gtest.h>

#include <thread>

#include "support/ui/EditorHarness.h"
#include "support/ui/EditorServices.h"
#include "tables/ZRKParameterIds.h"
#include "ui/foundation/ZRKParameterControlBase.h"
#include "ui/foundation/ZRKValueTreeControlBase.h"

namespace
{
    using vrex::test::ui::EditorServices;

    /** What a probe control heard; shared, so that it outlives a destroyed probe. */
    struct Record
    {
        juce::StringArray calls;
        bool allOnMessageThread = true;

        void add (const juce::String& call)
        {
            calls.add (call);
            // Once false it stays false, so a single call on the wrong thread is still seen at the
            // end of a case.
            allOnMessageThread = allOnMessageThread && juce::MessageManager::getInstance()->isThisTheMessageThread();
        }
    };

    struct ParameterProbe : public ZRKParameterControlBase
    {
        ParameterProbe (ZRKProcessorInterface* services, std::shared_ptr<Record> r) : ZRKParameterControlBase (services), record (std::move (r)) {}

        void updateFromParameter (float normalised, float plain) override
        {
            // A fixed three decimals make the text predictable: a normalised value of 1 gives
            // "update 1.000".
            record->add ("update " + juce::String (normalised, 3) + " " + juce::String (plain, 3));
        }
        void parameterAttached() override { record->add ("attached " + juce::String (parameterIndex)); }
        void mappingChanged() override { record->add ("mapping"); }
        void modulationChanged() override { record->add ("modulation"); }
        void lockChanged() override { record->add ("lock"); }

        std::shared_ptr<Record> record;
    };

    struct TreeProbe : public ZRKValueTreeControlBase
    {
        TreeProbe (ZRKProcessorInterface* services, std::shared_ptr<Record> r) : ZRKValueTreeControlBase (services), record (std::move (r)) {}

        // Records the value read through the binding at the moment of the call, so the text shows
        // what a control would display, not just that it was told.
        void updateFromTree (const juce::Identifier& name) override { record->add ("tree " + name.toString() + " " + getBoundValue().toString()); }

        std::shared_ptr<Record> record;
    };

    const juce::Identifier colourId { "COLOUR" };
    const juce::Identifier otherId { "OTHER" };
    // The index appears in the record too: attaching to firstKind is heard as "attached 0".
    constexpr int firstKind = 0, secondKind = 5;

    struct BindingFixture
    {
        BindingFixture()
        {
            // Set before any probe attaches, so the first refresh of a tree probe reports the
            // value 1.
            services.session.getTree().setProperty (colourId, 1, nullptr);
        }

        ZRKParameter& parameter (int kind) { return *services.parameters.getParameter (kind); }
        juce::ValueTree& session() { return services.session.getTree(); }

        /** Runs a change on a thread of its own and waits for it, without pumping the message loop. */
        static void onOtherThread (const std::function<void()>& change)
        {
            std::thread worker (change);
            // The worker has finished when this returns, but what it posted to the message thread
            // is still waiting. That gap lets a case destroy the control before delivery.
            worker.join();
        }

        EditorServices services;
        std::shared_ptr<Record> record = std::make_shared<Record>();
        // Held by pointer so that a case can destroy a probe early; declared after the services,
        // so a probe left over is destroyed before them.
        std::unique_ptr<ParameterProbe> parameterProbe = std::make_unique<ParameterProbe> (&services, record);
        std::unique_ptr<TreeProbe> treeProbe = std::make_unique<TreeProbe> (&services, record);
    };
}

TEST (ZRKControlBinding, DeliversExactlyTheBoundChangesOnTheMessageThread)
{
    using Step = std::function<void (BindingFixture&)>;

    struct Case
    {
        const char* name;
        Step prepare;                       // before the record is cleared
        Step act;
        juce::StringArray heardAtOnce;      // each entry the start of one call, in order
        // The whole record since it was cleared, not just what the loop added, so calls heard at
        // once are listed here again.
        juce::StringArray heardAfterLoop;   // after the message loop ran as well
    };

    // Attaching calls the control straight away. Cases that use this as preparation do not see
    // that call, because the record is cleared afterwards.
    const auto attachTree = [] (BindingFixture& f) { f.treeProbe->attachToSessionState (colourId); };
    const auto attachParameter = [] (BindingFixture& f) { f.parameterProbe->attachToParameter (firstKind); };
    const auto nothing = [] (BindingFixture&) {};

    const Case cases[] {
        { "attaching to a tree refreshes the control at once",
          nothing, attachTree, { "tree COLOUR 1" }, { "tree COLOUR 1" } },
        { "a changed write reaches the control once",
          attachTree, [] (BindingFixture& f) { f.treeProbe->setValue (2); }, { "tree COLOUR 2" }, { "tree COLOUR 2" } },
        { "an unchanged write notifies nobody",
          attachTree, [] (BindingFixture& f) { f.treeProbe->setValue (1); }, {}, {} },
        { "another property of the tree is not delivered",
          attachTree, [] (BindingFixture& f) { f.session().setProperty (otherId, 3, nullptr); }, {}, {} },
        { "a change on another thread arrives later, on the message thread",
          attachTree, [] (BindingFixture& f) { BindingFixture::onOtherThread ([&] { f.session().setProperty (colourId, 7, nullptr); }); },
          {}, { "tree COLOUR 7" } },
        { "a change on another thread never reaches a control destroyed meanwhile",
          attachTree,
          [] (BindingFixture& f)
          {
              // The order matters: the change is posted while the control lives and the control is
              // gone before the loop delivers it.
              BindingFixture::onOtherThread ([&] { f.session().setProperty (colourId, 8, nullptr); });
              f.treeProbe.reset();
          },
          {}, {} },
        { "a write from another thread is made on the message thread",
          attachTree, [] (BindingFixture& f) { BindingFixture::onOtherThread ([&] { f.treeProbe->setValue (9); }); },
          {}, { "tree COLOUR 9" } },
        { "a second attach keeps the first tree bound and takes the new name",
          attachTree,
          [] (BindingFixture& f)
          {
              // The tree id asks for another tree, but the session stays bound and just the name
              // changes. The write to the session below is heard under the new name, which proves
              // it.
              f.treeProbe->attachToTree (ZRKValueTreeControlBase::kGlobalInfoTreeId, otherId);
              // The property does not exist until now, so the attach above reported an empty value
              // and this write reports 4.
              f.session().setProperty (otherId, 4, nullptr);
          },
          { "tree OTHER ", "tree OTHER 4" }, { "tree OTHER ", "tree OTHER 4" } },
        { "after detachAll nothing is delivered",
          attachTree,
          [] (BindingFixture& f)
          {
              f.treeProbe->detachAll();
              f.session().setProperty (colourId, 5, nullptr);
          },
          {}, {} },
        { "attaching to a parameter calls the attach hook, then shows the value",
          nothing, attachParameter, { "attached 0", "update" }, { "attached 0", "update" } },
        { "re-attaching moves the listener to the new parameter",
          attachParameter,
          [] (BindingFixture& f)
          {
              f.parameterProbe->attachToParameter (secondKind);
              // Drops the calls made by re-attaching, leaving just what the two value changes
              // cause.
              f.record->calls.clear();
              // The probe has left this parameter, so the single update expected comes from the
              // second one.
              f.parameter (firstKind).setValueIgnoringListener (1.0f, nullptr);
              f.parameter (secondKind).setValueIgnoringListener (1.0f, nullptr);
          },
          { "update 1.000" }, { "update 1.000" } },
        { "lock, mapping and modulation changes reach their hooks",
          attachParameter,
          [] (BindingFixture& f)
          {
              f.parameter (firstKind).sendLockStateChangedMessage();
              f.parameter (firstKind).sendModulatorConnectionChangedMessage (2);
              // Goes to a parameter the probe is not attached to, so three messages give two
              // calls.
              f.parameter (secondKind).sendLockStateChangedMessage();
          },
          { "lock", "modulation" }, { "lock", "modulation" } },
        { "an unbound control ignores every callback",
          nothing,
          [] (BindingFixture& f)
          {
              // The hooks are called directly, once with an empty id and once with a real one;
              // without a bound parameter neither may lead to a call.
              f.parameterProbe->parameterValueChanged ({});
              f.parameterProbe->parameterLockStateChanged (ZRKParameterIds::get()[firstKind]);
          },
          {}, {} },
        { "a parameter change on another thread arrives on the message thread",
          attachParameter, [] (BindingFixture& f) { BindingFixture::onOtherThread ([&] { f.parameter (firstKind).setValue (1.0f); }); },
          {}, { "update 1.000" } },
        { "a parameter change on another thread never reaches a control destroyed meanwhile",
          attachParameter,
          [] (BindingFixture& f)
          {
              // The parameter counterpart of the tree case: posted first, destroyed before the
              // loop can deliver it.
              BindingFixture::onOtherThread ([&] { f.parameter (firstKind).setValue (1.0f); });
              f.parameterProbe.reset();
          },
          {}, {} },
    };

    auto matches = [] (const juce::StringArray& heard, const juce::StringArray& expected)
    {
        // The number of calls must agree exactly, while each text needs to match at its start
        // only. So "update" accepts any value, and an extra call still fails.
        if (heard.size() != expected.size())
            return false;

        for (int i = 0; i < heard.size(); ++i)
            if (! heard[i].startsWith (expected[i]))
                return false;

        return true;
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        BindingFixture f;
        c.prepare (f);
        // Lets anything the preparation posted arrive before the record is cleared, so that it is
        // not counted as an effect of the action.
        vrex::test::pumpMessagesFor (20);
        f.record->calls.clear();

        c.act (f);
        // No messages have been pumped since the action, so the record holds direct calls alone.
        EXPECT_TRUE (matches (f.record->calls, c.heardAtOnce)) << f.record->calls.joinIntoString (" | ");

        vrex::test::pumpMessagesFor (50);
        EXPECT_TRUE (matches (f.record->calls, c.heardAfterLoop)) << f.record->calls.joinIntoString (" | ");
        EXPECT_TRUE (f.record->allOnMessageThread);
    }
}

TEST (ZRKControlBinding, WritesAreWrappedInTheOutputFadeWhenAsked)
{
    BindingFixture f;
    f.treeProbe->attachToSessionState (colourId);
    f.treeProbe->setValue (2);
    // Fading is off by default, so a changed write leaves the output alone.
    EXPECT_EQ (f.services.fadeOuts, 0);

    f.treeProbe->fadeOnWrite = true;
    f.treeProbe->setValue (2);   // unchanged: nobody hears it, the fades still run
    f.treeProbe->setValue (3);
    // Two writes, one of them unchanged, give two full pairs: the fade does not depend on whether
    // the value differs.
    EXPECT_EQ (f.services.fadeOuts, 2);
    EXPECT_EQ (f.services.fadeIns, 2);
}

TEST (ZRKControlBinding, TreeIdsNameTheSessionTheSettingsAndGraphNodes)
{
    BindingFixture f;
    // The same key gets a different value in each of the three trees, so the text read back tells
    // which tree an id led to.
    const juce::Identifier key { "KEY" };
    f.services.settings.setProperty (key, "machine");
    f.services.parameters.getNodeState (10).setProperty (key, "node", nullptr);
    f.session().setProperty (key, "session", nullptr);

    for (const auto& [treeId, expected] : { std::pair { ZRKValueTreeControlBase::kSessionStateTreeId, "session" },
                                            std::pair { ZRKValueTreeControlBase::kGlobalInfoTreeId, "machine" },
                                            std::pair { 10, "node" } })
    {
        // A new probe for each id, because a second attach on the same probe would keep the first
        // tree.
        TreeProbe probe (&f.services, f.record);
        probe.attachToTree (treeId, key);
        EXPECT_EQ (probe.getBoundValue().toString(), expected) << treeId;
    }

    TreeProbe unbound (&f.services, f.record);
    // Without a tree the value is void rather than a default, so a caller can tell that nothing is
    // bound.
    EXPECT_TRUE (unbound.getBoundValue().isVoid());
    unbound.setValue (1);   // nothing attached: nothing to write
}
