// A call's tree left to the next call goes a result at a time, beside that call's sweeps.

#include <gtest/gtest.h>

#include <memory>

#include "CallTrees.h"
#include "ChannelTestSupport.h"

namespace call_trees_test {

namespace {

TEST(CallTrees, ALeftTreeGoesAResultAtATimeAndThenWhole) {
    TTestPosition fixture(300, 1, {"a", "b", "c"});
    TMemoryStream stream = fixture.Stream();
    auto tree = std::make_unique<TCallTree>();
    tree->position.Initialize(tree->list.NewItem(nullptr, 0, "Position"));
    ASSERT_TRUE(tree->position.LoadFromStream(stream));
    ASSERT_EQ(tree->position.Results().Count(), 3);
    for (int left = 2; left >= 0; --left) {
        ASSERT_TRUE(FreeOneResult(tree));
        ASSERT_TRUE(tree);
        EXPECT_EQ(tree->position.Results().Count(), left);
    }
    EXPECT_FALSE(FreeOneResult(tree));
    EXPECT_FALSE(tree);
    EXPECT_FALSE(FreeOneResult(tree));
}

}  // namespace

}  // namespace call_trees_test
