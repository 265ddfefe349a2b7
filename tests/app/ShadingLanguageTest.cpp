#include "ShadingLanguage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ShadingLanguage, FollowsTheContextTheDriverGave)
{
    struct Case {
        int major, minor;
        std::string version;
    };
    const Case cases[] = {
        {3, 2, "#version 150"},      {3, 3, "#version 150"},      {4, 0, "#version 150"},
        {4, 1, "#version 410 core"}, {4, 5, "#version 410 core"}, {4, 6, "#version 410 core"},
        {5, 0, "#version 410 core"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shadingLanguageVersion(c.major, c.minor), c.version) << c.major << "." << c.minor;
}

}  // namespace
