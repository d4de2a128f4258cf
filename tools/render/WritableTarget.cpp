/*
 * Words the file-access check's refusal for this tool; an empty answer, meaning no refusal, stays
 * empty.
 */
#include "WritableTarget.h"

#include "core/ZRKFileAccess.h"

namespace vrex::render
{
    juce::String refusalForReplacing (const juce::File& target)
    {
        const auto refusal = ZRKFileAccess::getSystemAccess().findWriteRefusal (target);
        return refusal.isEmpty() ? refusal : refusal + "; nothing was rendered";
    }
}
