#pragma once

#include "core/ZRKProcessorInterface.h"

/** True while the instance's editor is open (read under the framework's active-editor lock). Message thread. */
inline bool isEditorOpen (ZRKProcessorInterface* processorInterface)
{
    auto* processor = processorInterface != nullptr ? processorInterface->getProcessor() : nullptr;
    return processor != nullptr && processor->getActiveEditor() != nullptr;
}
