#pragma once

#include "services/ZRKActionableIssueManager.h"
#include "support/ui/EditorServices.h"

namespace vrex::test::ui
{
    /** The editor's services plus a real issue queue on the same bus. */
    struct IssueEditorServices : public EditorServices
    {
        ZRKActionableIssueManagerInterface* getIssueManager() override { return &issues; }

        ZRKActionableIssueManager issues { this };
    };
}
