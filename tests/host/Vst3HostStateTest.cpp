// Saves and restores Vrex's state through JUCE's VST3 hosting, as a host does with a project.

#include <gtest/gtest.h>

#include "HostedPlugin.h"
#include "Vst3HostState.h"

namespace
{
    // The rate and block size are fixed here, so the instances in these tests differ only in the
    // state they hold. A failed load is recorded with loaded.error, but a function that returns a
    // value cannot use a fatal assertion. It still returns the null pointer then, and each caller
    // has to assert on it before use.
    std::unique_ptr<juce::AudioPluginInstance> vst3HostStateLoadVrex()
    {
        auto loaded = vrex::hosting::loadVst3 (juce::File (VREX_VST3_BUNDLE), 48000.0, 512);
        EXPECT_NE (loaded.instance, nullptr) << loaded.error;
        // The instance is a member of a local, which a return statement does not move by itself,
        // and a unique_ptr cannot be copied, so the move has to be written out.
        return std::move (loaded.instance);
    }

    // Tests pick entries by position: index 0 is the cutoff that the newer-version test watches,
    // and index 2 is the stage count that gets its own value in the first round trip. Reordering
    // the list changes both.
    const char* const parameterIds[] { "ZRKVrexFilterNode_Main_Cutoff", "ZRKVrexInputNode_Main_InputGain", "ZRKVrexProcessorNode_Main_StageCount" };
}

// The edited state goes into the source first, and the target gets what the source then saves. A
// value therefore has to survive two restores and two saves before it is compared, not just one
// copy of the XML.
TEST (Vst3HostState, ARoundTripRestoresParametersSessionValuesAndThePresetName)
{
    const auto source = vst3HostStateLoadVrex();
    ASSERT_NE (source, nullptr);

    std::vector<float> values;

    for (const auto* id : parameterIds)
    {
        auto* parameter = vrex::hosting::findParameter (*source, id);
        ASSERT_NE (parameter, nullptr) << id;
        // This compares pointers, not text. It works because id is a copy of the array's own
        // element, so the third entry gets 0.6 and the other two 0.27.
        parameter->setValueNotifyingHost (id == parameterIds[2] ? 0.6f : 0.27f);
        // The value is read back instead of assumed, so a parameter that settles on something
        // other than the requested number is compared with what it really took.
        values.push_back (parameter->getValue());
    }

    // A project saved while the preset Lead of the pack Factory was in use, at tempo scalar 1.5.
    const vrex::hosting::HostState saved (vrex::hosting::stateOf (*source));
    auto xml = saved.pluginXml();
    ASSERT_NE (xml, nullptr);
    // The element belongs to xml, so the edits below change only this copy until withPluginXml
    // packs it into a state again.
    auto* meta = xml->getChildByName ("session_preset_meta");
    ASSERT_NE (meta, nullptr);
    meta->setAttribute ("preset_file_name", "Lead");
    meta->setAttribute ("preset_file_pack", "Factory");
    meta->setAttribute ("preset_file_uid", "4e1d0c8a-2b7f-4c55-9a10-0123456789ab");
    auto* session = xml->getChildByName ("SessionInfo");
    ASSERT_NE (session, nullptr);
    session->setAttribute ("GLOBAL_BPM_SCALAR", 1.5);
    // The id is not edited, only remembered. Comparing it at the end shows that the target took
    // over the session of the source.
    const auto sessionId = session->getStringAttribute ("SESSION_ID");
    // The state was taken after the parameters were set, so restoring it brings their values back
    // together with the edited attributes.
    vrex::hosting::restore (*source, saved.withPluginXml (*xml));

    // The project is reopened in a new instance.
    const auto target = vst3HostStateLoadVrex();
    ASSERT_NE (target, nullptr);
    vrex::hosting::restore (*target, vrex::hosting::stateOf (*source));

    // The tolerance leaves room for rounding on the way through the state. The last test in this
    // suite asks for exact equality instead.
    for (size_t i = 0; i < std::size (parameterIds); ++i)
        EXPECT_NEAR (vrex::hosting::findParameter (*target, parameterIds[i])->getValue(), values[i], 1e-5f) << parameterIds[i];

    const auto restored = vrex::hosting::HostState (vrex::hosting::stateOf (*target)).pluginXml();
    ASSERT_NE (restored, nullptr);
    EXPECT_EQ (restored->getChildByName ("session_preset_meta")->getStringAttribute ("preset_file_name"), "Lead");
    EXPECT_EQ (restored->getChildByName ("session_preset_meta")->getStringAttribute ("preset_file_pack"), "Factory");
    EXPECT_EQ (restored->getChildByName ("session_preset_meta")->getStringAttribute ("preset_file_uid"), "4e1d0c8a-2b7f-4c55-9a10-0123456789ab");
    // 1.5 has an exact binary form, so it can be compared without a tolerance even after being
    // written as text.
    EXPECT_EQ (restored->getChildByName ("SessionInfo")->getDoubleAttribute ("GLOBAL_BPM_SCALAR"), 1.5);
    EXPECT_EQ (restored->getChildByName ("SessionInfo")->getStringAttribute ("SESSION_ID"), sessionId);
}

// The plug-in's own state is given a higher version and one extra element. After the restore, the
// next save has to hand back that same XML, extra element included, so a project from a newer
// version is not stripped by being opened and saved here.
TEST (Vst3HostState, AStateFromANewerMajorVersionComesBackToTheHostUnchanged)
{
    const auto plugin = vst3HostStateLoadVrex();
    ASSERT_NE (plugin, nullptr);

    const vrex::hosting::HostState own (vrex::hosting::stateOf (*plugin));
    auto xml = own.pluginXml();
    ASSERT_NE (xml, nullptr);
    xml->getChildByName ("Meta")->setAttribute ("VERSION", "3.0.0");
    xml->createNewChildElement ("FutureSection");
    const auto newer = own.withPluginXml (*xml);

    auto* cutoff = vrex::hosting::findParameter (*plugin, parameterIds[0]);
    const auto cutoffBefore = cutoff->getValue();
    vrex::hosting::restore (*plugin, newer);
    EXPECT_FLOAT_EQ (cutoff->getValue(), cutoffBefore);

    const auto saved = vrex::hosting::HostState (vrex::hosting::stateOf (*plugin)).pluginXml();
    ASSERT_NE (saved, nullptr);
    // The false means that the order of attributes counts too, so the comparison is stricter than
    // equal names and values.
    EXPECT_TRUE (saved->isEquivalentTo (xml.get(), false));
}

// Works like the first round trip, source to saved state to target, but edits the parts that are
// not plain parameters: curve points, a text attribute, per-slot modulation settings and an edge
// of the graph.
TEST (Vst3HostState, ARoundTripThroughTheProductGraphKeepsCurvesMacroNamesAndModulation)
{
    const auto source = vst3HostStateLoadVrex();
    ASSERT_NE (source, nullptr);

    const vrex::hosting::HostState own (vrex::hosting::stateOf (*source));
    auto xml = own.pluginXml();
    ASSERT_NE (xml, nullptr);
    auto* app = xml->getChildByName ("App_State");
    auto* nodes = app->getChildByName ("Node_Properties");

    // A state without the product's nodes is the fault this test is here to catch, never a reason to pass.
    ASSERT_GT (nodes->getNumChildElements(), 0) << "the state holds none of the product's nodes";

    // A project saved with a drawn curve, a renamed macro and the second curve modulating the cutoff.
    struct Point { double x, y, controlX, controlY; };
    // The end points run from x = 0 to x = 1 in rising order, and the later two control points lie
    // inside their segments: 0.2 between 0 and 0.4, and 0.9 between 0.4 and 1.
    const Point points[] { { 0.0, 0.8, 0.0, 0.0 }, { 0.4, 0.1, 0.2, 0.6 }, { 1.0, 0.7, 0.9, 0.2 } };
    auto* curve = nodes->getChildByName ("ZRKClickableEnvelopeNode_Mod_3");
    // The count has to match the indices written by the loop: 3 means that the keys ending in _0,
    // _1 and _2 belong to the curve.
    curve->setAttribute ("NUM_CURVES", 3);

    for (int i = 0; i < 3; ++i)
    {
        curve->setAttribute ("END_POINT_X_" + juce::String (i), points[i].x);
        curve->setAttribute ("END_POINT_Y_" + juce::String (i), points[i].y);
        curve->setAttribute ("CONTROL_POINT_X_" + juce::String (i), points[i].controlX);
        curve->setAttribute ("CONTROL_POINT_Y_" + juce::String (i), points[i].controlY);
    }

    nodes->getChildByName ("ZRKMacroNode_Mod_6")->setAttribute ("MacroName", "Grit");
    auto* filter = nodes->getChildByName ("ZRKVrexFilterNode_Main");
    // The suffix 2 on these three attributes matches the channel CutoffModIn2, where the edge
    // added below ends.
    filter->setAttribute ("CutoffModAmount2", -0.45);
    filter->setAttribute ("CutoffModBiPolar2", 1);
    filter->setAttribute ("CutoffModRemapSkew2", 0.3);
    // The edge is appended to the connections already present, so the rest of the graph stays as
    // the plug-in saved it.
    auto* edge = app->getChildByName ("Connections")->createNewChildElement ("Connection");
    edge->setAttribute ("SourceNode", "ZRKClickableEnvelopeNode_Mod_3");
    edge->setAttribute ("SourceChannel", "ModOut");
    edge->setAttribute ("DestinationNode", "ZRKVrexFilterNode_Main");
    edge->setAttribute ("DestinationChannel", "CutoffModIn2");
    vrex::hosting::restore (*source, own.withPluginXml (*xml));

    const auto target = vst3HostStateLoadVrex();
    ASSERT_NE (target, nullptr);
    vrex::hosting::restore (*target, vrex::hosting::stateOf (*source));

    const auto restored = vrex::hosting::HostState (vrex::hosting::stateOf (*target)).pluginXml();
    ASSERT_NE (restored, nullptr);
    const auto* restoredApp = restored->getChildByName ("App_State");
    const auto* restoredNodes = restoredApp->getChildByName ("Node_Properties");
    const auto* restoredCurve = restoredNodes->getChildByName ("ZRKClickableEnvelopeNode_Mod_3");
    // The count is asserted before the loop because a missing attribute reads as 0, which would
    // show up as several confusing point failures instead of one clear one.
    ASSERT_EQ (restoredCurve->getIntAttribute ("NUM_CURVES"), 3);

    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (i);
        // The points are held as floats, so most of these decimals come back slightly off: 0.8
        // differs by about 1.2e-8, well inside the tolerance.
        EXPECT_NEAR (restoredCurve->getDoubleAttribute ("END_POINT_X_" + juce::String (i)), points[i].x, 1e-6);
        EXPECT_NEAR (restoredCurve->getDoubleAttribute ("END_POINT_Y_" + juce::String (i)), points[i].y, 1e-6);
        EXPECT_NEAR (restoredCurve->getDoubleAttribute ("CONTROL_POINT_X_" + juce::String (i)), points[i].controlX, 1e-6);
        EXPECT_NEAR (restoredCurve->getDoubleAttribute ("CONTROL_POINT_Y_" + juce::String (i)), points[i].controlY, 1e-6);
    }

    EXPECT_EQ (restoredNodes->getChildByName ("ZRKMacroNode_Mod_6")->getStringAttribute ("MacroName"), "Grit");
    const auto* restoredFilter = restoredNodes->getChildByName ("ZRKVrexFilterNode_Main");
    EXPECT_NEAR (restoredFilter->getDoubleAttribute ("CutoffModAmount2"), -0.45, 1e-6);
    EXPECT_EQ (restoredFilter->getIntAttribute ("CutoffModBiPolar2"), 1);
    EXPECT_NEAR (restoredFilter->getDoubleAttribute ("CutoffModRemapSkew2"), 0.3, 1e-6);

    // The saved graph may hold other edges in any order, so the loop looks for one with this
    // source and destination instead of checking a position.
    auto hasEdge = false;

    for (auto* connection : restoredApp->getChildByName ("Connections")->getChildIterator())
        hasEdge = hasEdge || (connection->getStringAttribute ("SourceNode") == "ZRKClickableEnvelopeNode_Mod_3"
                              && connection->getStringAttribute ("DestinationChannel") == "CutoffModIn2");

    EXPECT_TRUE (hasEdge);
}

// Values that fall between steps are the hard case: if a save or a restore snapped them to a step,
// they would read back differently. The comparison at the end is therefore exact.
TEST (Vst3HostState, EveryParameterSetBetweenItsStepsReadsBackTheSameValueAfterARoundTrip)
{
    // The plug-in's own parameters come first in the list and JUCE's bypass follows them, which is
    // why the size has to be greater than this number, not equal to it.
    constexpr int numHostParameters = 41;
    const auto source = vst3HostStateLoadVrex();
    ASSERT_NE (source, nullptr);
    const auto parameters = source->getParameters();
    ASSERT_GT (parameters.size(), numHostParameters);
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    juce::Random random (20261217);

    // A stepped parameter lands strictly between two of its steps; a continuous one anywhere.
    const auto inBetweenValue = [&random] (const juce::AudioProcessorParameter& parameter)
    {
        const auto steps = parameter.getNumSteps();

        // One step or none would make the interval count below zero or negative. JUCE's default
        // step count marks a parameter as continuous, so it has no steps to land between.
        if (steps <= 1 || steps >= juce::AudioProcessor::getDefaultNumParameterSteps())
            return random.nextFloat();

        const auto intervals = static_cast<float> (steps - 1);
        // With 5 steps there are 4 intervals. If nextInt gives 2 and nextFloat 0.5, the result is
        // (2 + 0.1 + 0.4) / 4 = 0.625, midway between the steps 0.5 and 0.75. The offset stays
        // between 0.1 and 0.9, so rounding cannot push it onto a step.
        return (static_cast<float> (random.nextInt (steps - 1)) + 0.1f + 0.8f * random.nextFloat()) / intervals;
    };

    std::vector<float> values;

    for (int index = 0; index < numHostParameters; ++index)
    {
        parameters[index]->setValueNotifyingHost (inBetweenValue (*parameters[index]));
        values.push_back (parameters[index]->getValue());
    }

    // The state is taken before the values are scrambled below. A restore that did nothing would
    // then leave the scrambled values in the source and fail.
    const auto state = vrex::hosting::stateOf (*source);

    // The same instance after other values, and a new one, as a host reopening the project.
    for (int index = 0; index < numHostParameters; ++index)
        parameters[index]->setValueNotifyingHost (random.nextFloat());

    vrex::hosting::restore (*source, state);
    const auto target = vst3HostStateLoadVrex();
    ASSERT_NE (target, nullptr);
    vrex::hosting::restore (*target, state);

    // Both raw pointers are borrowed from instances that live to the end of the test. The
    // parameter name in the message comes from the source in either case.
    for (const auto* plugin : { source.get(), target.get() })
        for (int index = 0; index < numHostParameters; ++index)
            EXPECT_EQ (plugin->getParameters()[index]->getValue(), values[static_cast<size_t> (index)])
                << (plugin == source.get() ? "same instance, " : "new instance, ") << parameters[index]->getName (64);
}
