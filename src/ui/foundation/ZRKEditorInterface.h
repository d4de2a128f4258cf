#pragma once

/**
    What components inside the editor window read from it: the window scale. The editor base
    implements it; a component finds the editor as its first ancestor that does.
*/
class ZRKEditorInterface
{
public:
    virtual ~ZRKEditorInterface() = default;

    /** The window scale: the editor's width over its design width, kept as a machine-wide setting. */
    virtual double getScaleFactor() = 0;
};
