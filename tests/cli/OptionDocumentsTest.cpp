#include "PlannerProgram.h"

#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

using OptionNames = std::set<std::string>;

// The option names in TEXT, short and long: "-o" and "--pdf" of
// "-o, --pdf FILE"; "-" alone (standard input) is no option.
OptionNames optionWords(const std::string& text)
{
    static const std::regex option(R"((?:^|[\s,])(--?[A-Za-z][A-Za-z0-9-]*))");
    OptionNames names;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), option); match != std::sregex_iterator(); ++match)
        names.insert((*match)[1]);
    return names;
}

// The part of TEXT from the line HEADING to the next line that starts with
// NEXT (a blank line for ""), or to the end; without HEADING, a failure.
std::string section(const std::string& text, const std::string& heading, const std::string& next)
{
    const std::size_t start = text.find("\n" + heading + "\n");
    if (start == std::string::npos) {
        ADD_FAILURE() << "no line \"" << heading << "\"";
        return "";
    }
    const std::size_t body = start + heading.size() + 2;
    return text.substr(body, text.find("\n" + next, body - 1) - body);
}

// The options CLI11 lists under "Options:", one per line as "  -o,--pdf FILE.pdf   write ...";
// a line that goes on the one before is indented further.
OptionNames helpOptions(const std::string& help)
{
    OptionNames names;
    std::istringstream lines(section(help, "Options:", "\n"));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("  -", 0) == 0)
            for (const std::string& name : optionWords(line.substr(2, line.find(' ', 2) - 2)))
                names.insert(name);
    return names;
}

// The tags of the manual page's OPTIONS section: the line after each .TP,
// such as ".BR \-o ", " \-\-pdf " \fIFILE\fR"".
OptionNames manualOptions(const std::string& manual)
{
    OptionNames names;
    std::istringstream lines(section(manual, ".SH OPTIONS", ".SH "));
    for (std::string line; std::getline(lines, line);) {
        if (line != ".TP" || !std::getline(lines, line))
            continue;
        const std::string tag =
            std::regex_replace(std::regex_replace(line, std::regex(R"(\\-)"), "-"), std::regex("\""), "");
        for (const std::string& name : optionWords(tag.substr(tag.find(' ') + 1)))
            names.insert(name);
    }
    return names;
}

// The options the README's section on tilsa-plan names, its subsections
// included: each code span that starts with one ("--kerf K", "tilsa-plan
// --help"), and not the spans of other programs' command lines
// ("pdftoppm -r 80") or the example in its code block.
OptionNames readmeOptions(const std::string& readme)
{
    const std::string text = section(readme, "## tilsa-plan: planning from files", "## ");
    static const std::regex span("`(?:tilsa-plan )?(--?[A-Za-z][A-Za-z0-9-]*)[^`]*`");
    OptionNames names;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), span); match != std::sregex_iterator(); ++match)
        names.insert((*match)[1]);
    return names;
}

TEST_F(PlannerProgram, HelpManualPageAndReadmeDescribeTheSameOptions)
{
    const Run help = run({"--help"});
    ASSERT_EQ(help.status, 0);
    const std::map<std::string, OptionNames> documents = {
        {"tilsa-plan --help", helpOptions(help.out)},
        {"man/tilsa-plan.1 (OPTIONS)", manualOptions(readFile(TILSA_MANUAL_PAGE))},
        {"README.md (tilsa-plan: planning from files)", readmeOptions(readFile(TILSA_README))},
    };
    // CLI11 always lists --help: without it the help's options were not read.
    ASSERT_TRUE(documents.at("tilsa-plan --help").count("--help")) << help.out;

    OptionNames every;
    for (const auto& [document, names] : documents)
        every.insert(names.begin(), names.end());
    for (const auto& [document, names] : documents)
        for (const std::string& name : every)
            if (!names.count(name)) {
                std::string others;
                for (const auto& [other, otherNames] : documents)
                    if (otherNames.count(name))
                        others += (others.empty() ? "" : ", ") + other;
                ADD_FAILURE() << document << " lacks " << name << " (described in " << others << ")";
            }
}

}  // namespace
