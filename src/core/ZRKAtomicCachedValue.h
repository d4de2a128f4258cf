#pragma once

#include <atomic>

#include <juce_data_structures/juce_data_structures.h>

/**
    A value bound to one property of a state tree, like juce::CachedValue, that the audio thread
    may read while another thread changes the tree: the copy is an atomic, refreshed whenever the
    property changes. An absent property, or an unbound value, reads as the default.
*/
template <typename Type>
class ZRKAtomicCachedValue : private juce::ValueTree::Listener
{
public:
    ZRKAtomicCachedValue() = default;
    ~ZRKAtomicCachedValue() override { targetTree.removeListener (this); }

    /** Binds the value to a property of a tree and reads it at once. */
    void referTo (juce::ValueTree& tree, const juce::Identifier& property, Type newDefault)
    {
        if (targetTree != tree)
        {
            targetTree.removeListener (this);
            targetTree = tree;
            targetTree.addListener (this);
        }

        targetProperty = property;
        defaultValue = newDefault;
        _reread();
    }

    /** Whether the value is bound to that tree and property. */
    bool refersTo (const juce::ValueTree& tree, const juce::Identifier& property) const noexcept
    {
        return targetTree == tree && targetProperty == property;
    }

    Type get() const noexcept { return value.load (std::memory_order_relaxed); }
    operator Type() const noexcept { return get(); }

private:
    void valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& property) override
    {
        if (property == targetProperty && changedTree == targetTree)
            _reread();
    }

    void valueTreeRedirected (juce::ValueTree&) override { _reread(); }

    void _reread()
    {
        const auto* stored = targetTree.getPropertyPointer (targetProperty);
        value.store (stored != nullptr ? _fromVar (*stored) : defaultValue, std::memory_order_relaxed);
    }

    static Type _fromVar (const juce::var& stored)
    {
        if constexpr (std::is_same_v<Type, bool>)
            return static_cast<bool> (stored);
        else
            return static_cast<Type> (static_cast<double> (stored));
    }

    juce::ValueTree targetTree;
    juce::Identifier targetProperty;
    Type defaultValue {};
    std::atomic<Type> value {};

    JUCE_DECLARE_NON_COPYABLE (ZRKAtomicCachedValue)
};
