#include "services/ZRKNoDiskAccessIssue.h"

#include "services/ZRKDesktop.h"

#ifndef VREX_DOWNLOAD_PAGE_URL
 // The maker's download page; a build without the setting points at a reserved domain.
 #define VREX_DOWNLOAD_PAGE_URL "https://www.halvorn.invalid/downloads"
#endif

juce::URL ZRKIssues::NoDiskAccess::getDownloadPage()
{
    return juce::URL (VREX_DOWNLOAD_PAGE_URL);
}

std::vector<ZRKIssues::IssueBase::ButtonDescription> ZRKIssues::NoDiskAccess::getButtonDescriptions()
{
    return { { "Download installer", []
               {
                   ZRKDesktop::get().openWebPage (getDownloadPage());
                   return false;
               } } };
}
