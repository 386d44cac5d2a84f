#pragma once
// The batch program over five draws in January 2020 and a list of one tip.
#include <gtest/gtest.h>

#include <string>

#include "base/Text.h"
#include "support/TestSupport.h"

namespace zf::test {

struct FiveDrawsCli : ::testing::Test {
    TempDir dir;
    std::string base() const {
        return std::string(ZF_CLI) + " --home " + dir.path() + " --settings " + dir.file("s.reg") +
               " --date 06.01.2020 ";
    }
    void SetUp() override {
        writeDraws(dir.file("Keno.dat"), {draw(2020, 1, 6, 1), draw(2020, 1, 8, 11), draw(2020, 1, 10, 6),
                                          draw(2020, 1, 13, 1), draw(2020, 1, 15, 21)});
        ASSERT_TRUE(writeTextLines(dir.file("tipps.txt"), {"1,2,3,4,5,6"}));
    }
};

} // namespace zf::test
