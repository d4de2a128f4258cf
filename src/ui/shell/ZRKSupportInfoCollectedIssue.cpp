/*
 * Supplies the notice's texts, a first action that opens the support page and an empty second
 * action.
 */
#include "ui/shell/ZRKSupportInfoCollectedIssue.h"

#include "services/ZRKDesktop.h"
#include "ui/shell/ZRKMakerWebPages.h"
#include "ui/shell/ZRKShellIcons.h"

ZRKSupportInfoCollectedIssue::ZRKSupportInfoCollectedIssue (ZRKProcessorInterface* processorInterface)
    : YesNo (processorInterface, "Support info collected", "A .zip file has been saved and opened for you.",
             "Please share it with support.",
             [] { ZRKDesktop::get().openWebPage (ZRKMakerWebPages::support()); }, {},
             "Contact support", "Done")
{
}

std::string_view ZRKSupportInfoCollectedIssue::getIcon()
{
    // The view points at a string literal, so it stays valid after the return.
    return ZRKShellIcons::noticePicture;
}
