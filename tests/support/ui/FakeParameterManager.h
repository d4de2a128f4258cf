/*
 * Builds one parameter per kind up front and answers lookups by kind or id from that list, while
 * node state trees are created on first request and kept for the manager's lifetime. Saving and
 * restoring are inert: the create calls return invalid trees and the apply calls change nothing.
 */
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "parameters/ZRKParameter.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "tables/ZRKParameterIds.h"

namespace vrex::test::ui
{
    /** The 41 real host parameters without a graph, and a plain state tree per node id asked for. */
    class FakeParameterManager : public ZRKParameterManagerInterface
    {
    public:
        explicit FakeParameterManager (ZRKProcessorInterface* processorInterface)
        {
            /* Kinds are pushed in ascending order from 0, so a parameter's kind is also its index
               in the vector, which the lookup by kind relies on. */
            for (int kind = 0; kind < ZRKParameterIds::numParameters; ++kind)
                parameters.push_back (std::make_unique<ZRKParameter> (kind, processorInterface));
        }

        ZRKParameter* getParameter (int kind) override
        {
            return kind >= 0 && kind < static_cast<int> (parameters.size()) ? parameters[static_cast<size_t> (kind)].get() : nullptr;
        }

        ZRKParameter* getParameter (const juce::String& parameterId) override
        {
            /* A negative index from the id search ends as null through the range check in the
               overload above. */
            return getParameter (ZRKParameterIds::get().indexOf (parameterId));
        }

        /* No modulation is added: this is the parameter's own value, and kind must be in range
           because the lookup result is dereferenced directly. */
        float getModulatedNormalisedValue (int kind) override { return getParameter (kind)->getValue(); }
        float getModulatedPlainValue (int kind) override { return getParameter (kind)->getPlainValue(); }
        juce::ValueTree createParametersState() override { return {}; }
        juce::ValueTree createNodeParametersState (int) override { return {}; }
        void applyParametersState (juce::ValueTree, bool) override {}
        void restoreHostValues (const juce::ValueTree&, const juce::ValueTree&) override {}
        void applyNodeParametersState (juce::ValueTree, int) override {}
        void keepLockedMappings (juce::ValueTree, int, bool) override {}

        juce::ValueTree& getNodeState (int nodeId) override
        {
            /* Asking for node 3 twice yields the same "NODE_3" tree, since try_emplace leaves an
               existing entry untouched. */
            auto [entry, added] = nodeStates.try_emplace (nodeId, juce::ValueTree ("NODE_" + juce::String (nodeId)));
            return entry->second;
        }

    private:
        std::vector<std::unique_ptr<ZRKParameter>> parameters;
        /* A map keeps its elements in place as it grows, so references returned by getNodeState
           stay valid when other nodes are added. */
        std::map<int, juce::ValueTree> nodeStates;
    };
}
