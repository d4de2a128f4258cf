/*
 * Routes audio through one of several algorithm families, chosen by a single index. setAlgorithm
 * turns the index into a family and a member and hands the amount to that family, and the process
 * methods then switch on the stored family alone. Stateless families take both channels in one
 * container, while the noise and sample-rate families give each channel its own unit. Call prepare
 * first, then setAlgorithm before each block.
 */
#include "engine/distortion/ZRKVrexAlgorithmBank.h"

ZRKVrexAlgorithmBank::ZRKVrexAlgorithmBank()
{
    waveshape.selectMember (0);
}

// Families that are not selected are prepared too, so setAlgorithm can switch to them later
// without another prepare. The selection itself survives, but the amounts do not, so setAlgorithm
// has to run again before the next block.
void ZRKVrexAlgorithmBank::prepare (float sampleRate, float blockSize)
{
    bitDepth.prepare (sampleRate, blockSize);

    for (auto& unit : sampleRateUnits)
        unit.prepare (sampleRate, blockSize);

    for (auto& unit : noiseUnits)
        unit.prepare (sampleRate, blockSize);

    waveshape.prepare (sampleRate, blockSize);
    wavefold.prepare (sampleRate, blockSize);
}

void ZRKVrexAlgorithmBank::setAlgorithm (float amount, int index) noexcept
{
    index = ZRKAlgorithmIndex::clamp (index);

    // The initial -1 lies outside the clamped range, so the first call always gets past this test
    // and fills in family and member.
    if (index != algorithmIndex)
    {
        algorithmIndex = index;
        family = ZRKAlgorithmIndex::familyOf (index);
        member = ZRKAlgorithmIndex::memberOf (index);
    }

    // Runs even when the index is unchanged, because the amount can move from block to block.
    switch (family)
    {
        case ZRKAlgorithmIndex::waveshapeFamily:
            waveshape.setSmoothedTarget (0, amount);
            waveshape.selectMember (member);
            break;

        case ZRKAlgorithmIndex::wavefoldFamily:
            wavefold.setSmoothedTarget (0, amount);
            wavefold.selectMember (member);
            break;

        case ZRKAlgorithmIndex::noiseFamily:
            // Both units get the target and type even if only one signal is playing, so the right
            // unit is set up when a second one arrives.
            for (auto& unit : noiseUnits)
            {
                unit.setSmoothedTarget (0, amount);
                unit.type = member;
            }
            break;

        case ZRKAlgorithmIndex::bitDepthFamily:
            bitDepth.setSmoothedTarget (0, amount);
            bitDepth.selectMember (member);
            break;

        case ZRKAlgorithmIndex::sampleRateFamily:
            for (auto& unit : sampleRateUnits)
            {
                unit.setSmoothedTarget (0, amount);
                unit.type = member;
            }
            break;

        default:
            break;
    }
}

void ZRKVrexAlgorithmBank::processSample (float& sample) noexcept
{
    switch (family)
    {
        case ZRKAlgorithmIndex::waveshapeFamily:  waveshape.processSample (sample); break;
        case ZRKAlgorithmIndex::wavefoldFamily:   wavefold.processSample (sample); break;
        case ZRKAlgorithmIndex::noiseFamily:      noiseUnits[0].process (sample); break;
        case ZRKAlgorithmIndex::bitDepthFamily:   bitDepth.processSample (sample); break;
        case ZRKAlgorithmIndex::sampleRateFamily: sampleRateUnits[0].process (sample); break;
        default: break;
    }
}

void ZRKVrexAlgorithmBank::processStereo (float& a, float& b) noexcept
{
    switch (family)
    {
        case ZRKAlgorithmIndex::waveshapeFamily:  waveshape.processStereo (a, b); break;
        case ZRKAlgorithmIndex::wavefoldFamily:   wavefold.processStereo (a, b); break;
        case ZRKAlgorithmIndex::bitDepthFamily:   bitDepth.processStereo (a, b); break;

        // Each channel needs its own unit: one unit fed a and then b would mix their holds and
        // step its ramp twice per stereo pair.
        case ZRKAlgorithmIndex::noiseFamily:
            noiseUnits[0].process (a);
            noiseUnits[1].process (b);
            break;

        case ZRKAlgorithmIndex::sampleRateFamily:
            sampleRateUnits[0].process (a);
            sampleRateUnits[1].process (b);
            break;

        default:
            break;
    }
}

void ZRKVrexAlgorithmBank::processBlock (float* a, float* b, int numSamples) noexcept
{
    switch (family)
    {
        case ZRKAlgorithmIndex::waveshapeFamily:  waveshape.processBlock (a, b, numSamples); break;
        case ZRKAlgorithmIndex::wavefoldFamily:   wavefold.processBlock (a, b, numSamples); break;
        case ZRKAlgorithmIndex::bitDepthFamily:   bitDepth.processBlock (a, b, numSamples); break;

        case ZRKAlgorithmIndex::noiseFamily:
            noiseUnits[0].processBlock (a, numSamples);

            // With a null b the right unit does not run, so its ramp and hold stay where they
            // were.
            if (b != nullptr)
                noiseUnits[1].processBlock (b, numSamples);
            break;

        case ZRKAlgorithmIndex::sampleRateFamily:
            sampleRateUnits[0].processBlock (a, numSamples);

            if (b != nullptr)
                sampleRateUnits[1].processBlock (b, numSamples);
            break;

        default:
            break;
    }
}

void ZRKVrexAlgorithmBank::processPairBlock (ZRKVrexAlgorithmBank& other, float* a, float* b, float* otherA, float* otherB, int numSamples) noexcept
{
    // Equal indices imply equal family and member, since setAlgorithm writes the three together;
    // only the amounts may differ.
    if (other.algorithmIndex == algorithmIndex)
    {
        switch (family)
        {
            case ZRKAlgorithmIndex::waveshapeFamily: waveshape.processPairBlock (other.waveshape, a, b, otherA, otherB, numSamples); return;
            case ZRKAlgorithmIndex::wavefoldFamily:  wavefold.processPairBlock (other.wavefold, a, b, otherA, otherB, numSamples); return;
            case ZRKAlgorithmIndex::bitDepthFamily:  bitDepth.processPairBlock (other.bitDepth, a, b, otherA, otherB, numSamples); return;

            case ZRKAlgorithmIndex::sampleRateFamily:
                // Units are paired by channel, left with left, because otherA copies a and not b.
                sampleRateUnits[0].processPairBlock (other.sampleRateUnits[0], a, otherA, numSamples);

                if (b != nullptr)
                    sampleRateUnits[1].processPairBlock (other.sampleRateUnits[1], b, otherB, numSamples);
                return;

            // Noise has no shared path, so it leaves the switch and runs as two separate blocks
            // below.
            default: break;
        }
    }

    processBlock (a, b, numSamples);
    other.processBlock (otherA, otherB, numSamples);
}

void ZRKVrexAlgorithmBank::clearHoldStates() noexcept
{
    // Both stateful families are cleared whichever is selected, so an old hold cannot resurface
    // when its family is chosen again.
    for (auto& unit : sampleRateUnits)
        unit.clearHoldState();

    for (auto& unit : noiseUnits)
        unit.clearHoldState();
}
