/*
 * Holds the ring toggle's drawing as an embedded SVG string and publishes its pointer and length.
 */
#include "ui/controls/ZRKRingIcon.h"

#include <cstring>

namespace
{
    // The circles have radii 6.75 and 5.25, so the ring is 1.5 units wide; the even-odd rule
    // leaves its inside open and still fills the bar.
    const char ringDocument[] =
        R"(<svg width="24" height="24" viewBox="0 0 24 24" fill="none" xmlns="http://www.w3.org/2000/svg">)"
        R"(<path fill-rule="evenodd" clip-rule="evenodd" d="M12 5.25C15.7279 5.25 18.75 8.27208 18.75 12C18.75 15.7279 15.7279 18.75 12 18.75C8.27208 18.75 5.25 15.7279 5.25 12C5.25 8.27208 8.27208 5.25 12 5.25ZM12 6.75C9.10051 6.75 6.75 9.10051 6.75 12C6.75 14.8995 9.10051 17.25 12 17.25C14.8995 17.25 17.25 14.8995 17.25 12C17.25 9.10051 14.8995 6.75 12 6.75ZM12 8.93C12.4529 8.93 12.82 9.29713 12.82 9.75V14.95C12.82 15.4029 12.4529 15.77 12 15.77C11.5471 15.77 11.18 15.4029 11.18 14.95V9.75C11.18 9.29713 11.5471 8.93 12 8.93Z" fill="#8D7AFF"/></svg>)";
}

namespace ZRKRingIcon
{
    const char* const svg = ringDocument;
    const size_t size = std::strlen (ringDocument);
}
