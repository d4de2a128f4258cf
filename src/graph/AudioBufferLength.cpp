#include "graph/AudioBufferLength.h"

namespace HalvornAudio
{
    namespace
    {
        // An explicit instantiation may name a private member (access checks do not apply to it); the
        // friend function it defines hands the member pointer out. A renamed member fails to compile.
        struct SizeMember
        {
            using Type = int juce::AudioBuffer<float>::*;
            friend Type getMember (SizeMember) noexcept;
        };

        template <typename Tag, typename Tag::Type member>
        struct MemberExporter
        {
            friend typename Tag::Type getMember (Tag) noexcept { return member; }
        };

        template struct MemberExporter<SizeMember, &juce::AudioBuffer<float>::size>;
    }

    void AudioBufferLength::set (juce::AudioBuffer<float>& buffer, int numSamples) noexcept
    {
        jassert (numSamples >= 0);
        buffer.*getMember (SizeMember {}) = numSamples;
        buffer.setNotClear();
    }
}
