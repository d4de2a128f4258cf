#pragma once

/** The queue of user-facing issues that the issue popup shows. */
class ZRKActionableIssueManagerInterface
{
public:
    virtual ~ZRKActionableIssueManagerInterface() = default;
};
