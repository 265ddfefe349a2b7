/*
 * Runs visualOrder over a table of strings in typing order and compares each result, byte for
 * byte, with the order in which the text must stand from left to right.
 */
#include "VisualOrder.h"

#include <gtest/gtest.h>

namespace {

TEST(VisualOrder, RightToLeftRunsTurnAroundAndNumbersInThemDoNot)
{
    struct Case {
        const char* what;
        // Both hold UTF-8: typed starts with the letter read first, drawn with the leftmost one.
        // Whole letters change places, not the bytes inside one, so \xD7\x90\xD7\x91 becomes
        // \xD7\x91\xD7\x90.
        std::string typed, drawn;
    };
    const Case cases[] = {
        {"Latin, Cyrillic and Greek stay", "Frame-1 \xD0\xA0\xD0\xB0\xD0\xBC\xD0\xB0 \xCE\xB1\xCE\xB2",
         "Frame-1 \xD0\xA0\xD0\xB0\xD0\xBC\xD0\xB0 \xCE\xB1\xCE\xB2"},
        // שולחן
        {"a Hebrew word", "\xD7\xA9\xD7\x95\xD7\x9C\xD7\x97\xD7\x9F", "\xD7\x9F\xD7\x97\xD7\x9C\xD7\x95\xD7\xA9"},
        {"a number after Hebrew reads left to right, on the Hebrew's left", "\xD7\xA9\xD7\x95-12.5",
         "12.5-\xD7\x95\xD7\xA9"},
        {"two Hebrew words keep the space between them", "\xD7\x90\xD7\x91 \xD7\x92\xD7\x93",
         "\xD7\x93\xD7\x92 \xD7\x91\xD7\x90"},
        {"Latin before and after a Hebrew run stays in place", "A-\xD7\x90\xD7\x91 B", "A-\xD7\x91\xD7\x90 B"},
        // שָׁלוֹם: the points stay after the letters they mark.
        {"marks stay after their letters", "\xD7\xA9\xD6\xB8\xD7\x9C\xD7\x95\xD6\xB9",
         "\xD7\x95\xD6\xB9\xD7\x9C\xD7\xA9\xD6\xB8"},
        // מדף (עליון): the brackets stay around what they hold.
        {"brackets in Hebrew", "\xD7\x9E\xD7\x93 (\xD7\xA2\xD7\x9C)", "(\xD7\x9C\xD7\xA2) \xD7\x93\xD7\x9E"},
        {"a number in brackets after Hebrew", "\xD7\x90 (2)", "(2) \xD7\x90"},
        {"Hebrew in brackets after Latin", "A (\xD7\x90\xD7\x91)", "A (\xD7\x91\xD7\x90)"},
        {"Arabic letters and Arabic digits", "\xD8\xA8\xD8\xA7 \xD9\xA1\xD9\xA2", "\xD9\xA1\xD9\xA2 \xD8\xA7\xD8\xA8"},
    };
    // EXPECT_EQ lets the later cases run after one has failed, and c.what says which case it was.
    for (const Case& c : cases)
        EXPECT_EQ(visualOrder(c.typed), c.drawn) << c.what;
}

}  // namespace
