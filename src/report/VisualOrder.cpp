#include "VisualOrder.h"

#include "ReportText.h"

#include <algorithm>
#include <vector>

namespace {

// Bidirectional types, as far as the sheet's texts need them.
enum class Type {
    L,    // left to right: Latin, Cyrillic, Greek, CJK, ...
    R,    // right to left: Hebrew and the like
    AL,   // Arabic letters
    EN,   // European digits
    AN,   // Arabic digits
    ES,   // plus and minus
    ET,   // what ends a number: %, $, °
    CS,   // what separates numbers: , . / :
    NSM,  // combining marks
    ON,   // neutral: spaces, punctuation, symbols
};

bool within(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

bool isMark(char32_t c)
{
    return within(c, 0x0300, 0x036F) || within(c, 0x0483, 0x0489) || within(c, 0x0591, 0x05BD) || c == 0x05BF ||
           within(c, 0x05C1, 0x05C2) || within(c, 0x05C4, 0x05C5) || c == 0x05C7 || within(c, 0x0610, 0x061A) ||
           within(c, 0x064B, 0x065F) || c == 0x0670 || within(c, 0x06D6, 0x06DC) || within(c, 0x06DF, 0x06E4) ||
           within(c, 0x06E7, 0x06E8) || within(c, 0x06EA, 0x06ED) || within(c, 0x1AB0, 0x1AFF) ||
           within(c, 0x1DC0, 0x1DFF) || within(c, 0x20D0, 0x20FF) || c == 0xFB1E || within(c, 0xFE00, 0xFE0F) ||
           within(c, 0xFE20, 0xFE2F);
}

Type typeOf(char32_t c)
{
    if (isMark(c))
        return Type::NSM;
    if (within(c, '0', '9') || within(c, 0x06F0, 0x06F9) || c == 0xB2 || c == 0xB3 || c == 0xB9)
        return Type::EN;
    if (within(c, 0x0660, 0x0669) || c == 0x066B || c == 0x066C)
        return Type::AN;
    if (c == '+' || c == '-' || c == 0x2212)
        return Type::ES;
    if (within(c, '#', '%') || within(c, 0xA2, 0xA5) || c == 0xB0 || c == 0xB1 || c == 0x066A ||
        within(c, 0x2030, 0x2034) || within(c, 0x20A0, 0x20CF))
        return Type::ET;
    if (c == ',' || c == '.' || c == '/' || c == ':' || c == 0xA0 || c == 0x060C)
        return Type::CS;
    if (within(c, 0x0590, 0x05FF) || within(c, 0x07C0, 0x085F) || within(c, 0xFB1D, 0xFB4F) ||
        within(c, 0x10800, 0x10FFF) || within(c, 0x1E800, 0x1EFFF))
        return Type::R;
    if (within(c, 0x0600, 0x06FF) || within(c, 0x0750, 0x077F) || within(c, 0x0860, 0x08FF) ||
        within(c, 0xFB50, 0xFDFF) || within(c, 0xFE70, 0xFEFF))
        return Type::AL;
    const bool asciiLetter = within(c, 'A', 'Z') || within(c, 'a', 'z');
    const bool neutral = (c < 0x80 && !asciiLetter) || (within(c, 0xA0, 0xBF) && c != 0xAA && c != 0xB5 && c != 0xBA) ||
                         c == 0xD7 || c == 0xF7 || within(c, 0x2000, 0x2BFF) || within(c, 0x3000, 0x3004) ||
                         within(c, 0x3008, 0x3020) || within(c, 0xFE50, 0xFE6F) || within(c, 0xFF01, 0xFF20);
    return neutral ? Type::ON : Type::L;
}

bool isStrong(Type t) { return t == Type::L || t == Type::R || t == Type::AL; }

// The resolved types (rules W1 to W7): every character L, R, EN, AN or ON.
std::vector<Type> resolvedTypes(const std::u32string& text)
{
    std::vector<Type> types;
    for (char32_t c : text)
        types.push_back(typeOf(c));
    const std::size_t n = types.size();
    // W1: a mark takes its letter's type; W2: a European number after
    // Arabic letters is an Arabic one; W3: Arabic letters are R.
    Type lastStrong = Type::L;
    for (std::size_t i = 0; i < n; ++i) {
        if (types[i] == Type::NSM)
            types[i] = i == 0 ? Type::L : types[i - 1];
        if (isStrong(types[i]))
            lastStrong = types[i];
        else if (types[i] == Type::EN && lastStrong == Type::AL)
            types[i] = Type::AN;
    }
    for (Type& t : types)
        if (t == Type::AL)
            t = Type::R;
    // W4: one separator between two numbers of a kind joins them.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const Type before = types[i - 1], after = types[i + 1];
        if (before == after && ((before == Type::EN && (types[i] == Type::ES || types[i] == Type::CS)) ||
                                (before == Type::AN && types[i] == Type::CS)))
            types[i] = before;
    }
    // W5: terminators next to a European number are part of it.
    for (std::size_t i = 0; i < n; ++i) {
        if (types[i] != Type::ET)
            continue;
        std::size_t end = i;
        while (end < n && types[end] == Type::ET)
            ++end;
        if ((i > 0 && types[i - 1] == Type::EN) || (end < n && types[end] == Type::EN))
            std::fill(types.begin() + static_cast<long>(i), types.begin() + static_cast<long>(end), Type::EN);
        i = end;
    }
    // W6: the separators and terminators left are neutral; W7: a European
    // number in left-to-right text is left to right.
    lastStrong = Type::L;
    for (Type& t : types) {
        if (t == Type::ES || t == Type::ET || t == Type::CS)
            t = Type::ON;
        if (isStrong(t))
            lastStrong = t;
        else if (t == Type::EN && lastStrong == Type::L)
            t = Type::L;
    }
    return types;
}

// The bracket pairs the sheet's texts use, opening then closing.
constexpr char32_t kBrackets[][2] = {{'(', ')'}, {'[', ']'}, {'{', '}'}, {'<', '>'}};

// N0: a pair of brackets around right-to-left text (numbers count as such)
// that follows right-to-left text is right to left, so that "(...)" stays
// around what it holds; a pair holding left-to-right text is left to right.
void resolveBrackets(const std::u32string& text, std::vector<Type>& types)
{
    const auto direction = [](Type t) { return t == Type::L ? Type::L : Type::R; };
    std::vector<std::pair<std::size_t, char32_t>> open;  // position and closing bracket
    for (std::size_t i = 0; i < text.size(); ++i) {
        for (const auto& pair : kBrackets) {
            if (text[i] == pair[0] && types[i] == Type::ON) {
                open.emplace_back(i, pair[1]);
            } else if (text[i] == pair[1] && types[i] == Type::ON && !open.empty() && open.back().second == pair[1]) {
                const std::size_t first = open.back().first;
                open.pop_back();
                bool left = false, right = false;
                for (std::size_t k = first + 1; k < i; ++k) {
                    left = left || types[k] == Type::L;
                    right = right || (types[k] != Type::L && types[k] != Type::ON);
                }
                Type before = Type::L;
                for (std::size_t k = first; k-- > 0;)
                    if (types[k] != Type::ON) {
                        before = direction(types[k]);
                        break;
                    }
                if (left || (right && before == Type::R))
                    types[first] = types[i] = left ? Type::L : Type::R;
            }
        }
    }
}

// The embedding level of each character (rules N1, N2, I1): 0 left to
// right, 1 right to left, 2 a number in right-to-left text.
std::vector<int> levelsOf(const std::vector<Type>& types)
{
    const std::size_t n = types.size();
    // Numbers count as right to left between neutrals; the line's ends as L.
    const auto direction = [](Type t) { return t == Type::L ? Type::L : Type::R; };
    std::vector<int> levels(n, 0);
    for (std::size_t i = 0; i < n;) {
        if (types[i] != Type::ON) {
            levels[i] = types[i] == Type::L ? 0 : types[i] == Type::R ? 1 : 2;
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < n && types[end] == Type::ON)
            ++end;
        const Type before = i == 0 ? Type::L : direction(types[i - 1]);
        const Type after = end == n ? Type::L : direction(types[end]);
        std::fill(levels.begin() + static_cast<long>(i), levels.begin() + static_cast<long>(end),
                  before == Type::R && after == Type::R ? 1 : 0);
        i = end;
    }
    return levels;
}

// L4: a bracket in right-to-left text is drawn facing the other way.
char32_t mirrored(char32_t c, int level)
{
    if (level % 2 == 1)
        for (const auto& pair : kBrackets) {
            if (c == pair[0])
                return pair[1];
            if (c == pair[1])
                return pair[0];
        }
    return c;
}

}  // namespace

std::string visualOrder(const std::string& utf8)
{
    const std::u32string text = codePoints(utf8);
    std::vector<Type> types = resolvedTypes(text);
    if (std::none_of(types.begin(), types.end(), [](Type t) { return t == Type::R || t == Type::AN; }))
        return utf8;
    resolveBrackets(text, types);
    const std::vector<int> levels = levelsOf(types);

    // Clusters, a character with the marks after it, are what turn around.
    std::vector<std::u32string> clusters;
    std::vector<int> clusterLevels;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && isMark(text[i])) {
            clusters.back() += text[i];
            continue;
        }
        clusters.emplace_back(1, mirrored(text[i], levels[i]));
        clusterLevels.push_back(levels[i]);
    }
    // L2: from the highest level down to 1, every run at that level or
    // higher turns around.
    for (int level = 2; level >= 1; --level)
        for (std::size_t i = 0; i < clusters.size();) {
            if (clusterLevels[i] < level) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < clusters.size() && clusterLevels[end] >= level)
                ++end;
            std::reverse(clusters.begin() + static_cast<long>(i), clusters.begin() + static_cast<long>(end));
            std::reverse(clusterLevels.begin() + static_cast<long>(i), clusterLevels.begin() + static_cast<long>(end));
            i = end;
        }
    std::string shown;
    for (const std::u32string& cluster : clusters)
        for (char32_t c : cluster)
            shown += utf8Of(c);
    return shown;
}
