#include <gtest/gtest.h>

#include "services/ZRKHostApplicationDescription.h"

TEST (ZRKHostApplicationDescription, AnUnrecognisedHostIsNamedByItsExecutableWithoutExtensionAndOuterBlanks)
{
    const std::pair<const char*, const char*> cases[] {
        { "C:\\Program Files\\My Host\\My Host 2.exe", "Unknown - My Host 2" },
        { "/opt/hosts/  Padded Host  .bin", "Unknown - Padded Host" },
        { "/usr/bin/plainhost", "Unknown - plainhost" },
        { "/usr/bin/host.v2.1", "Unknown - host.v2" },
        { "", "Unknown - " },
    };

    for (const auto& [path, description] : cases)
        EXPECT_EQ (ZRKHostApplicationDescription::describeUnrecognisedHost (path), description) << path;
}

TEST (ZRKHostApplicationDescription, TheTestRunnerIsAnUnrecognisedHost)
{
    const auto executable = juce::File::getSpecialLocation (juce::File::hostApplicationPath);
    EXPECT_EQ (getHostApplicationDescription(), "Unknown - " + executable.getFileNameWithoutExtension());
}
