/*
 * Checks the folder layering of the source tree by reading its include lines as text. A table
 * gives the folders each layer may include; the reader collects the quoted includes below a root,
 * and the filter turns those the table forbids into messages. The same path serves the real tree,
 * which must give no message, and small scratch trees with one known include each, which show that
 * the check finds what it should. Another test makes sure that each folder holding files has an
 * entry in the table.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

namespace
{
    namespace fs = std::filesystem;

    /**
        The folders of src/ and the folders each may include from besides itself, bottom to top
        (ARCHITECTURE.md explains the layers). A folder that is not listed may include nothing.
    */
    const std::map<std::string, std::set<std::string>>& allowedIncludes()
    {
        // Named once because the node, processor and plugin layers may include all of these
        // folders.
        static const std::set<std::string> engineBlocks { "engine/distortion", "engine/delay", "engine/dynamics",
                                                          "engine/analysis", "engine/samples" };
        static const std::set<std::string> editorServices { "tables", "core", "services", "parameters", "modulation",
                                                            "presets", "texts" };

        // Takes the first set by value, so adding to it leaves the shared sets as they were.
        static const auto join = [] (std::set<std::string> a, const std::set<std::string>& b)
        {
            a.insert (b.begin(), b.end());
            return a;
        };

        // Built on the first call and shared afterwards. Permission is not passed on: a layer that
        // may include "filters" reaches "dsp" only if its own row names "dsp" too.
        static const std::map<std::string, std::set<std::string>> table {
            { "tables",            {} },
            { "core",              { "tables" } },
            { "services",          { "tables", "core" } },
            { "parameters",        { "tables", "core" } },
            { "graph",             { "tables", "core", "parameters" } },
            { "dsp",               { "tables", "core" } },
            { "filters",           { "tables", "core", "dsp" } },
            { "modulation",        { "tables", "core", "services", "parameters", "graph", "dsp" } },
            { "engine/distortion", { "tables", "core", "dsp" } },
            { "engine/dynamics",   { "tables", "core", "dsp" } },
            { "engine/analysis",   { "tables", "core", "dsp" } },
            { "engine/samples",    { "tables", "core", "dsp" } },
            { "engine/delay",      { "tables", "core", "parameters", "dsp", "filters", "engine/distortion" } },
            { "engine/nodes",      join ({ "tables", "core", "services", "parameters", "graph", "dsp", "filters", "modulation" }, engineBlocks) },
            { "presets",           { "tables", "core", "services", "parameters", "graph", "modulation" } },
            { "processor",         join ({ "tables", "core", "services", "parameters", "graph", "dsp", "filters", "modulation",
                                           "engine/nodes", "presets" }, engineBlocks) },
            { "texts",             { "tables" } },
            { "ui/foundation",     editorServices },
            { "ui/controls",       join (editorServices, { "ui/foundation" }) },
            { "ui/shell",          join (editorServices, { "ui/foundation", "ui/controls" }) },
            { "ui/modulation",     join (editorServices, { "ui/foundation", "ui/controls" }) },
            { "ui/views",          join (editorServices, { "ui/foundation", "ui/controls", "ui/shell", "ui/modulation" }) },
            { "dsp_collection",    {} },
            { "plugin",            join ({ "tables", "core", "services", "parameters", "graph", "dsp", "filters", "modulation",
                                           "engine/nodes", "presets", "processor", "texts", "ui/foundation", "ui/controls",
                                           "ui/shell", "ui/modulation", "ui/views" }, engineBlocks) },
        };

        return table;
    }

    /** The one header through which editor code reads what the audio thread publishes. */
    const std::string displayFeedsHeader = "processor/ZRKDisplayFeeds.h";

    // Searching backwards from position 0 can match only at the very start, so the rest of the
    // text is not scanned.
    bool startsWith (const std::string& text, const std::string& start) { return text.rfind (start, 0) == 0; }

    bool isEditorFolder (const std::string& folder) { return startsWith (folder, "ui/"); }

    /** The layer of a folder: the routine collection is one layer, whatever sub-folders it has. */
    std::string layerOf (const std::string& folder)
    {
        // The added slash limits the match to real sub-folders: "dsp_collection/transforms"
        // belongs to the layer, a sibling named "dsp_collection2" would not.
        static const std::string collection = "dsp_collection";
        return folder == collection || startsWith (folder, collection + "/") ? collection : folder;
    }

    /** Whether a file of one folder may include a project header; system and JUCE headers are not checked. */
    bool isAllowed (const std::string& fromFolder, const std::string& includedPath)
    {
        // The target's layer comes from the include text alone, without looking for the header on
        // disk: "engine/nodes/ZRKNode.h" gives "engine/nodes".
        const auto toFolder = fs::path (includedPath).parent_path().generic_string();

        // An include without a folder names no layer and passes, as does one within the same
        // layer.
        if (toFolder.empty() || layerOf (toFolder) == layerOf (fromFolder))
            return true;

        // The exception is for this exact header. Another header from "processor" falls through to
        // the table, where no editor folder lists that layer.
        if (isEditorFolder (fromFolder) && includedPath == displayFeedsHeader)
            return true;

        const auto& table = allowedIncludes();
        const auto rule = table.find (layerOf (fromFolder));
        // A folder without a row is refused here, and so is a target that the row does not name.
        return rule != table.end() && rule->second.count (layerOf (toFolder)) > 0;
    }

    // One include line, with what a failure message needs: the file relative to the root, the line
    // counted from 1 and the path as written.
    struct IncludeEdge
    {
        std::string file;
        int line;
        std::string includedPath;
    };

    /** Every quoted include of the sources below a root, with the folder of the including file. */
    std::vector<std::pair<std::string, IncludeEdge>> readIncludes (const fs::path& sourceRoot)
    {
        // Matches a line whose first text is the include, with optional spaces around the hash,
        // and captures the path between the quotes. Angle brackets and lines commented out with
        // slashes do not match. Nothing is preprocessed, so an include inside an inactive #if
        // counts as well.
        static const std::regex includeLine (R"re(^\s*#\s*include\s+"([^"]+)")re");
        std::vector<std::pair<std::string, IncludeEdge>> edges;

        for (const auto& entry : fs::recursive_directory_iterator (sourceRoot))
        {
            const auto extension = entry.path().extension();

            if (! entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
                continue;

            // Taken relative to the root, so the folder has the same form as the table's keys
            // wherever the tree lies.
            const auto relative = fs::relative (entry.path(), sourceRoot);
            const auto folder = relative.parent_path().generic_string();
            std::ifstream stream (entry.path());
            std::string text;
            std::smatch match;

            // The match points into the line just read, so the captured path is copied out before
            // the next line replaces it.
            for (int lineNumber = 1; std::getline (stream, text); ++lineNumber)
                if (std::regex_search (text, match, includeLine))
                    edges.push_back ({ folder, { relative.generic_string(), lineNumber, match[1].str() } });
        }

        return edges;
    }

    // Gives one message for each forbidden include, such as "core/ZRKLogger.cpp:2 includes
    // plugin/VrexAudioProcessor.h"; an empty result means the tree keeps the rule.
    std::vector<std::string> forbiddenIncludes (const fs::path& sourceRoot)
    {
        std::vector<std::string> forbidden;

        for (const auto& [folder, edge] : readIncludes (sourceRoot))
            if (! isAllowed (folder, edge.includedPath))
                forbidden.push_back (edge.file + ":" + std::to_string (edge.line) + " includes " + edge.includedPath);

        return forbidden;
    }

    /** A scratch source tree, removed with the fixture. */
    struct ScratchTree
    {
        ScratchTree() { fs::create_directories (root); }
        ~ScratchTree() { fs::remove_all (root); }

        // Creates the missing folders first, because opening a file does not create them. The
        // temporary stream closes at the end of its statement, so the text is on disk before the
        // tree is read.
        void write (const std::string& relativePath, const std::string& text) const
        {
            fs::create_directories ((root / relativePath).parent_path());
            std::ofstream (root / relativePath) << text;
        }

        // The process id keeps test processes running at the same time apart. Within one process
        // the path is the same for each tree, so only one may exist at a time.
        const fs::path root = fs::temp_directory_path() / ("vrex-layer-rule-" + std::to_string (::getpid()));
    };
}

TEST (LayerRule, EverySourceFolderHasARule)
{
    for (const auto& entry : fs::recursive_directory_iterator (VREX_SOURCE_DIR))
    {
        if (! entry.is_regular_file())
            continue;

        // Looks at files of any extension, unlike the include reader. A file directly in the
        // source root gives the folder ".", which has no row and fails; empty folders are not
        // noticed.
        const auto folder = layerOf (fs::relative (entry.path().parent_path(), VREX_SOURCE_DIR).generic_string());
        EXPECT_TRUE (allowedIncludes().count (folder) > 0) << folder << " is not a layer: add it to the rule and to ARCHITECTURE.md";
    }
}

TEST (LayerRule, NoSourceIncludesAHigherLayer)
{
    // Each forbidden include becomes a failure of its own, so one run lists them all.
    const auto forbidden = forbiddenIncludes (VREX_SOURCE_DIR);

    for (const auto& edge : forbidden)
        ADD_FAILURE() << edge;
}

TEST (LayerRule, FindsForbiddenEdgesInATree)
{
    // One including file, the header it names and whether the rule should accept the pair.
    struct Case
    {
        const char* file;
        const char* include;
        bool allowed;
    };

    const Case cases[] {
        { "core/ZRKLogger.cpp",            "plugin/VrexAudioProcessor.h",     false }, // the ground reaching the roof
        { "parameters/ZRKParameter.cpp",   "ui/foundation/ZRKTextUtils.h",    false },
        { "graph/ZRKNode.cpp",             "modulation/ZRKModulationManager.h", false },
        { "filters/ZRKFilter.h",           "engine/nodes/ZRKVrexFilterNode.h", false },
        { "engine/distortion/ZRKLaw.h",    "engine/nodes/ZRKVrexProcessorNode.h", false },
        { "ui/views/ZRKView.cpp",          "engine/nodes/ZRKVrexOutputNode.h", false },
        { "ui/foundation/ZRKBase.cpp",     "ui/controls/ZRKKnob.h",           false },
        { "ui/views/ZRKView.cpp",          "processor/ZRKProcessorBase.h",    false },
        { "ui/views/ZRKView.cpp",          "processor/ZRKDisplayFeeds.h",     true },
        { "ui/views/ZRKView.cpp",          "ui/controls/ZRKKnob.h",           true },
        { "engine/nodes/ZRKNode.cpp",      "filters/ZRKMorphFilter.h",        true },
        { "processor/ZRKThing.cpp",        "engine/nodes/ZRKVrexInputNode.h", true },
        { "core/ZRKThing.cpp",             "core/ZRKLogger.h",                true },
        { "dsp_collection/transforms/FFT.cpp", "dsp_collection/PowerOfTwo.h", true },
        { "dsp_collection/transforms/FFT.cpp", "core/ZRKLogger.h",           false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.file) + " -> " + c.include);
        // Lives for one pass of the loop, so the previous case's file is gone before the next tree
        // is written.
        ScratchTree tree;
        tree.write (c.file, std::string ("#include <vector>\n#include \"") + c.include + "\"\n");

        const auto forbidden = forbiddenIncludes (tree.root);
        // With a single project include in the tree, an empty list means that this pair was
        // accepted.
        EXPECT_EQ (forbidden.empty(), c.allowed);
    }
}
