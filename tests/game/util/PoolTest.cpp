/*
 * Checks the order in which a pool hands objects back and when its optional callbacks run. Storing
 * runs the reset callback, while creating takes a stored object first and calls the factory only
 * when none is left. Counters inside Thing and captured locals record those calls.
 */
#include "game/util/Pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Thing {
    std::string name;
    int resets = 0;
    int inits = 0;
};
using ThingPtr = std::shared_ptr<Thing>;

TEST(PoolTest, HandsBackTheLastStoredFirstWithoutCallbacks) {
    int made = 0;
    Pool<ThingPtr> pool(4, [&] { ++made; return std::make_shared<Thing>(); }, [](ThingPtr t) { ++t->resets; },
                        [](ThingPtr t) { ++t->inits; });
    // Both objects are built outside the factory, so made stays 0 unless the pool calls it.
    auto a = std::make_shared<Thing>(Thing{"a"});
    auto b = std::make_shared<Thing>(Thing{"b"});
    pool.Store(a);
    pool.Store(b);
    EXPECT_EQ(pool.GetSize(), 2);
    EXPECT_EQ(a->resets, 1);
    EXPECT_EQ(pool.Create(), b);
    EXPECT_EQ(pool.Create(), a);
    EXPECT_EQ(pool.GetSize(), 0);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(a->inits + b->inits, 0);  // set-up is only for objects the pool makes
}

TEST(PoolTest, MakesANewObjectOnlyWhenEmptyAndSetsItUpOnce) {
    Pool<ThingPtr> pool(0, [] { return std::make_shared<Thing>(Thing{"new"}); }, {}, [](ThingPtr t) { ++t->inits; });
    ThingPtr fresh = pool.Create();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->inits, 1);
    // With an empty reset callback, storing must still work, and the reused object keeps its init
    // count of 1.
    pool.Store(fresh);
    EXPECT_EQ(pool.Create(), fresh);
    EXPECT_EQ(fresh->inits, 1);
}

TEST(PoolTest, WithoutACreationFunctionAnEmptyPoolGivesNoneAndSetUpSeesIt) {
    std::vector<Thing*> seen;
    Pool<Thing*> pool(2, {}, {}, [&](Thing* t) { seen.push_back(t); });
    EXPECT_EQ(pool.Create(), nullptr);
    // The set-up callback runs even when there is nothing to set up, so it must accept null.
    EXPECT_EQ(seen, (std::vector<Thing*>{nullptr}));
}

TEST(PoolTest, StoringTheSameObjectTwiceHandsItOutTwice) {
    Thing t;
    Pool<Thing*> pool(1);
    pool.Store(&t);
    // No duplicate check is made, so two holders can end up sharing one object. The pool also
    // takes two entries though built with 1, so that number is no upper limit.
    pool.Store(&t);
    EXPECT_EQ(pool.GetSize(), 2);
    EXPECT_EQ(pool.Create(), &t);
    EXPECT_EQ(pool.Create(), &t);
    EXPECT_EQ(pool.Create(), nullptr);
}

}  // namespace
