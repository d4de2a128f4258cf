/*
 * Builds the text logged for a failed request, as one summary line or a banner block. The block's
 * headers, query parameters and posted JSON body are copied into JSON values and masked there, so
 * the request's own data stays unchanged. One name test, isSecretName, decides for all three what
 * is replaced.
 */
#include "services/ZRKRequestFailureReport.h"

#include <nlohmann/json.hpp>

#include "services/ZRKServiceAddress.h"

namespace
{
    constexpr int jsonIndent = 2;
    constexpr int bannerWidth = 61;

    /** Parts of names that mark a credential; "authorization" and "cookie" cover header lines. */
    const char* const secretNameParts[] { "password", "passw", "secret", "token", "_key", "crypt", "salt",
                                          "certificate", "otp", "ssn", "authorization", "cookie", "apikey" };

    std::string dumpJson (const nlohmann::json& json)
    {
        // The replace handler substitutes invalid UTF-8; the default one would throw while a
        // failure is being logged.
        return json.dump (jsonIndent, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    juce::String maskedHeaderLine (const juce::String& line)
    {
        // A line without a colon is tested as a whole. "Authorization: abc" becomes
        // "Authorization: [FILTERED]".
        const auto headerName = line.upToFirstOccurrenceOf (":", false, false);
        return ZRKRequestFailureReport::isSecretName (headerName) ? headerName + ": " + ZRKRequestFailureReport::filtered : line;
    }

    void maskJsonMembers (nlohmann::json& json)
    {
        if (json.is_object())
        {
            for (auto& [key, value] : json.items())
            {
                // A secret name masks its whole value, even an object or array; other values are
                // searched further down. In {"user":{"token":"a"}} the inner "a" is replaced and
                // "user" stays.
                if (ZRKRequestFailureReport::isSecretName (juce::String::fromUTF8 (key.c_str())))
                    value = ZRKRequestFailureReport::filtered.toStdString();
                else
                    maskJsonMembers (value);
            }
        }
        else if (json.is_array())
        {
            for (auto& element : json)
                maskJsonMembers (element);
        }
    }

    /** The body as written to the log: JSON with its secret members masked, other text unchanged. */
    juce::String maskedBody (const juce::String& body)
    {
        // With exceptions turned off, text that is not JSON gives a discarded value instead of a
        // throw.
        auto json = nlohmann::json::parse (body.toStdString(), nullptr, false);

        // A bare number or string has no member names to test, so it is returned as it came.
        if (json.is_discarded() || ! json.is_structured())
            return body;

        maskJsonMembers (json);
        return juce::String::fromUTF8 (json.dump().c_str());
    }

    juce::String headersAsJson (const juce::StringArray& headers)
    {
        auto json = nlohmann::json::array();

        for (const auto& line : headers)
            json.push_back (maskedHeaderLine (line).toStdString());

        return juce::String::fromUTF8 (dumpJson (json).c_str());
    }

    juce::String queryAsJson (const juce::StringPairArray& parameters)
    {
        auto json = nlohmann::json::object();

        for (int i = 0; i < parameters.size(); ++i)
        {
            const auto key = parameters.getAllKeys()[i];
            const auto value = ZRKRequestFailureReport::isSecretName (key) ? ZRKRequestFailureReport::filtered
                                                                            : parameters.getAllValues()[i];
            // The JSON object sorts its keys, so the report lists parameters by name and not in
            // the order they were added.
            json[key.toStdString()] = value.toStdString();
        }

        // The dump escapes a line break inside a value as a backslash and an "n"; turning it back
        // lets long values read as separate lines, at the price of strict JSON.
        return juce::String::fromUTF8 (dumpJson (json).c_str()).replace ("\\n", "\n");
    }

    juce::String codeSuffix (const ZRKRequestResponse& response, const char* label)
    {
        // Code 404 with the label " code=" gives " code=404"; no code gives an empty string.
        return response.statusCode.has_value() ? juce::String (label) + juce::String (*response.statusCode) : juce::String();
    }
}

bool ZRKRequestFailureReport::isSecretName (const juce::String& name)
{
    // A part may stand anywhere in the name: "tokenCount" and "access_key" are masked, a plain
    // "key" is not.
    for (const auto* part : secretNameParts)
        if (name.containsIgnoreCase (part))
            return true;

    return false;
}

juce::String ZRKRequestFailureReport::makeSummary (const Details& details)
{
    return details.prefix + "request failed. status=" + getRequestStatusName (details.response.status)
         + codeSuffix (details.response, " code=");
}

juce::String ZRKRequestFailureReport::makeDetailedReport (const Details& details)
{
    const auto rule = juce::String::repeatedString ("=", bannerWidth) + "\n";
    juce::String report;

    report << rule
           << "==================  BEGIN REQUEST FAILURE  ==================\n"
           << "RID: " << details.requestId
           << "\nName: " << details.name << "\n"
           << "Status: \"" << getRequestStatusName (details.response.status) << "\""
           << codeSuffix (details.response, " Code: ") << "\n"
           << "Endpoint: " << ZRKServiceAddress::describeForLog (details.url) << "\n";

    if (! details.headers.isEmpty())
        report << "Extra Headers: " << headersAsJson (details.headers) << "\n";

    // Written without a condition, so a request with no parameters shows "{}".
    report << "Query Parameters:\n" << queryAsJson (details.queryParameters) << "\n";

    if (details.postData.isNotEmpty())
        report << "Post Body Data:\n" << maskedBody (details.postData) << "\n";

    report << "Response Text: " << details.response.responseText.value_or ("No response text.") << "\n"
           << "==================   END REQUEST FAILURE   ==================\n"
           << rule;

    return report;
}
