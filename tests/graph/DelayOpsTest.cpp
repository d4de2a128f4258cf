/*
 * Performs the two delay operations directly on hand-built slots, with no graph around them, and
 * checks that what enters a slot comes back exactly its delay later, however the stream is cut
 * into blocks. An op is built once and performed repeatedly on the same slots, so samples or
 * events that do not fit in one block have to survive inside it until a later call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "graph/DelayChannelOp.h"
#include "graph/DelayMidiOp.h"

namespace
{
    using HalvornAudio::GraphRenderContext;
}

TEST (DelayChannelOp, DelaysASlotByExactlyItsDelayAcrossBlocks)
{
    HalvornAudio::DelayChannelOp op (1, 3);
    std::vector<float> silent (5, 0.0f), slot { 1, 2, 3, 4, 5 };
    float* slots[] { silent.data(), slot.data() };

    op.perform ({ slots, nullptr, nullptr, 5 });
    EXPECT_EQ (slot, (std::vector<float> { 0, 0, 0, 1, 2 }));

    // After the first block the line holds 3, 4, 5. A block of 2 takes in 6 and 7 and gives back 3
    // and 4, and the zeros behind them show that nothing past the block length is written.
    slot = { 6, 7, 0, 0, 0 };
    op.perform ({ slots, nullptr, nullptr, 2 });
    EXPECT_EQ (slot, (std::vector<float> { 3, 4, 0, 0, 0 }));

    slot = { 0, 0, 0, 0, 0 };
    op.perform ({ slots, nullptr, nullptr, 3 }); // the three samples still in the line
    EXPECT_EQ (slot, (std::vector<float> { 5, 6, 7, 0, 0 }));
}

TEST (DelayChannelOp, EverySampleComesOutItsDelayLaterWhateverTheBlocks)
{
    for (const auto delay : { 0, 1, 5, 64, 130 })
    {
        SCOPED_TRACE (testing::Message() << "delay " << delay);
        HalvornAudio::DelayChannelOp op (1, delay);
        std::vector<float> silent (128, 0.0f), slot (128);
        float* slots[] { silent.data(), slot.data() };
        int position = 0;

        for (const auto blockSize : { 1, 7, 64, 3, 128, 100, 65 })
        {
            // Values start at 1, so a 0 in the output can only mean that nothing has arrived yet:
            // with delay 5, sample 4 is 0 and sample 5 is 1.
            for (int i = 0; i < blockSize; ++i)
                slot[static_cast<size_t> (i)] = static_cast<float> (position + i + 1);

            op.perform ({ slots, nullptr, nullptr, blockSize });

            for (int i = 0; i < blockSize; ++i)
                ASSERT_EQ (slot[static_cast<size_t> (i)], std::max (0, position + i + 1 - delay)) << "sample " << position + i;

            position += blockSize;
        }
    }
}

TEST (DelayMidiOp, CarriesEventsAcrossBlockBoundaries)
{
    struct Case { int delay, blockSize, position, expectedBlock, expectedPosition; };
    const Case cases[] {
        { 100, 64, 10, 1, 46 }, // 110 lands 46 samples into the next block
        { 0, 64, 10, 0, 10 },
        { 54, 64, 10, 1, 0 },   // exactly on the boundary
        { 200, 64, 63, 4, 7 },  // several blocks later
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "delay " << c.delay << " at " << c.position);
        HalvornAudio::DelayMidiOp op (1, c.delay);
        std::vector<juce::MidiBuffer> slots (2);

        for (int block = 0; block < 6; ++block)
        {
            // Emptied before the op runs, so an event found afterwards in a later block can only
            // have come from the op.
            slots[1].clear();

            if (block == 0)
                slots[1].addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), c.position);

            op.perform ({ nullptr, slots.data(), nullptr, c.blockSize });

            std::vector<int> positions;
            for (const auto metadata : slots[1])
                positions.push_back (metadata.samplePosition);

            EXPECT_EQ (positions, block == c.expectedBlock ? std::vector<int> { c.expectedPosition } : std::vector<int> {})
                << "block " << block;
        }
    }
}
