// The window's share dialog: one request at a time, titled as the request asks.
#include <gtest/gtest.h>

#include "shell/ui/ShareChooser.h"

namespace mf {
namespace {

TEST(ShareChooser, ShowsTheChoosersTitleAndKeepsTheFirstRequestWhileOpen) {
    ShareChooser dialog;
    EXPECT_FALSE(dialog.shown());
    dialog.offer({"Mirefang", "TITLE", "first", "Share Via"});
    dialog.offer({"Mirefang", "TITLE", "second", "Share Via"});
    ASSERT_TRUE(dialog.shown());
    EXPECT_EQ(dialog.shown()->chooserTitle, "Share Via");
    EXPECT_EQ(dialog.shown()->body, "first");
    dialog.close();
    EXPECT_FALSE(dialog.shown());
    dialog.offer({"Mirefang", "TITLE", "third", "Share Via"});
    ASSERT_TRUE(dialog.shown());
    EXPECT_EQ(dialog.shown()->body, "third");
}

}  // namespace
}  // namespace mf
