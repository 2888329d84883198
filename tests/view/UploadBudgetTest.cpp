/*
 * Drives a per-frame time budget with made-up clock readings in milliseconds, so no real time
 * passes; startFrame opens a frame and mayBuild is then asked before each piece.
 */
#include <gtest/gtest.h>

#include "view/UploadBudget.h"

namespace mf {
namespace {

TEST(UploadBudget, PiecesGoWhileTheFrameIsWithinItsBudget) {
    UploadBudget budget(2.0);
    budget.startFrame();
    EXPECT_TRUE(budget.mayBuild(100.0)) << "the first piece always goes";
    EXPECT_TRUE(budget.mayBuild(101.9));
    EXPECT_FALSE(budget.refused());
    // The clock starts at the first piece, at 100.0, so 102.0 is exactly 2.0 later and already too
    // late.
    EXPECT_FALSE(budget.mayBuild(102.0)) << "the budget is spent";
    EXPECT_TRUE(budget.refused());
    EXPECT_FALSE(budget.mayBuild(102.5));
}

TEST(UploadBudget, APieceLongerThanTheBudgetStillGoesFirstInItsFrame) {
    UploadBudget budget(2.0);
    budget.startFrame();
    EXPECT_TRUE(budget.mayBuild(0.0));
    EXPECT_FALSE(budget.mayBuild(9.0)) << "the long piece took the whole frame";
    budget.startFrame();
    EXPECT_FALSE(budget.refused()) << "each frame starts afresh";
    EXPECT_TRUE(budget.mayBuild(20.0));
    EXPECT_TRUE(budget.mayBuild(21.0));
    EXPECT_FALSE(budget.refused());
}

}  // namespace
}  // namespace mf
