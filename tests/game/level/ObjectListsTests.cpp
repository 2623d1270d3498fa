// The object lists, the removal queue and its drain into the pools.
#include <gtest/gtest.h>

#include "tests/support/TestLevel.h"

namespace {

// Shared by the tests of this file, so it would carry one test's destructions into the next if
// SetUp did not set it back to zero.
int g_destroyed = 0;

// Counts its destructor calls.
class CountedObject : public BasicObject {
public:
    explicit CountedObject(int32_t refId = 0) { desc.refId = refId; }
    ~CountedObject() override { ++g_destroyed; }
};

class ObjectListsTest : public TestLevelFixture {
protected:
    void SetUp() override {
        TestLevelFixture::SetUp();
        g_destroyed = 0;
    }

    // The lists own the object once it is added. The returned pointer is only for comparing and
    // deactivating, and a test must not delete it while it is listed.
    CountedObject* AddCounted(ObjectCategory category, int32_t refId = 0) {
        CountedObject* object = NewObject<CountedObject>(refId);
        lists().Add(category, object);
        return object;
    }

    ObjectLists& lists() { return level.objectLists; }
};

TEST_F(ObjectListsTest, BuildMakesTwentyFiveEmptyListsAndPools) {
    // The count is written out as 25 while the loop runs to kObjectCategoryCount, so a category
    // added without its lists, or the reverse, shows up here. The assertions end the test before
    // the loop could index past a shorter vector.
    ASSERT_EQ(lists().active.size(), 25u);
    ASSERT_EQ(lists().pools.size(), 25u);
    for (int c = 0; c < kObjectCategoryCount; ++c) {
        EXPECT_TRUE(lists().active[c].empty());
        EXPECT_TRUE(lists().pools[c].empty());
    }
}

// The requests go in as a, b, c and the drain leaves the pool as c, b, a. TakeFromPool takes the
// front, so the object deactivated last is the first one reused.
TEST_F(ObjectListsTest, ObjectsDeactivatedInOneFrameArePooledInReverseAndTheFrontIsReusedFirst) {
    CountedObject* a = AddCounted(ObjectCategory::Objects);
    CountedObject* b = AddCounted(ObjectCategory::Objects);
    CountedObject* c = AddCounted(ObjectCategory::Objects);
    CountedObject* stays = AddCounted(ObjectCategory::Objects);
    a->Deactivate();
    b->Deactivate();
    c->Deactivate();
    // Until the drain the objects stay listed.
    EXPECT_EQ(lists().Active(ObjectCategory::Objects).size(), 4u);
    EndFrame();
    EXPECT_TRUE(events.queue.empty());
    EXPECT_EQ(lists().Active(ObjectCategory::Objects), ObjectList{stays});
    EXPECT_EQ(lists().Pool(ObjectCategory::Objects), (ObjectList{c, b, a}));
    BasicObject* taken = lists().TakeFromPool(ObjectCategory::Objects);
    EXPECT_EQ(taken, c);
    EXPECT_EQ(lists().Pool(ObjectCategory::Objects), (ObjectList{b, a}));
    ObjectLists::Destroy(taken);  // unlinked: no longer the lists' to destroy
}

TEST_F(ObjectListsTest, RequestsOutsideTheCategoriesChangeNothing) {
    CountedObject* object = AddCounted(ObjectCategory::Objects);
    // One below the first category and one past the last, 25 categories being numbered 0 to 24.
    // Each request is drained on its own, so neither can hide the effect of the other.
    for (int32_t category : {-1, 25}) {
        events.Queue(static_cast<ObjectCategory>(category), object);
        EndFrame();
    }
    EXPECT_EQ(lists().Active(ObjectCategory::Objects), ObjectList{object});
    for (const ObjectList& pool : lists().pools) EXPECT_TRUE(pool.empty());
}

TEST_F(ObjectListsTest, AddKeepsOneEntryAndAnUnlistedObjectIsStillPooled) {
    CountedObject* object = AddCounted(ObjectCategory::Walls);
    lists().Add(ObjectCategory::Walls, object);
    EXPECT_EQ(lists().Active(ObjectCategory::Walls).size(), 1u);

    // Never added to Lasers, so MoveToPool finds no active entry to take out and must still put
    // the object in the pool.
    CountedObject* loose = NewObject<CountedObject>();
    lists().MoveToPool(ObjectCategory::Lasers, loose);
    EXPECT_EQ(lists().Pool(ObjectCategory::Lasers), ObjectList{loose});
}

TEST_F(ObjectListsTest, AnObjectDeactivatedTwiceIsPooledOnceAndDestroyedOnce) {
    CountedObject* twice = AddCounted(ObjectCategory::Objects);
    twice->Deactivate();
    twice->Deactivate();
    EndFrame();
    twice->Deactivate();  // again after the drain, while pooled
    EndFrame();
    EXPECT_EQ(lists().Pool(ObjectCategory::Objects), ObjectList{twice});

    // Listed both active and pooled (a caller's mistake) it is still destroyed once.
    CountedObject* both = AddCounted(ObjectCategory::Markers);
    lists().pools[static_cast<int>(ObjectCategory::Markers)].push_back(both);
    AddCounted(ObjectCategory::ArenaFloor);
    lists().DestroyAll();
    // The three are `twice`, `both` and the unnamed ArenaFloor object. Destroying once per list
    // entry would give 4, because `both` stands in two lists.
    EXPECT_EQ(g_destroyed, 3);
    // DestroyAll empties the lists but keeps all 25 of them, so the lists can still be indexed by
    // category afterwards.
    ASSERT_EQ(lists().active.size(), 25u);
    for (int c = 0; c < kObjectCategoryCount; ++c) {
        EXPECT_TRUE(lists().active[c].empty());
        EXPECT_TRUE(lists().pools[c].empty());
    }
}

TEST_F(ObjectListsTest, PickByRefIdTakesTheMatchNearestThePoolsEnd) {
    CountedObject* red1 = NewObject<CountedObject>(26);
    CountedObject* blue = NewObject<CountedObject>(25);
    CountedObject* red2 = NewObject<CountedObject>(26);
    // MoveToPool keeps the order of the calls, so the pool reads red1, blue, red2. Both reds match
    // id 26, and the search from the end meets red2 first.
    for (CountedObject* object : {red1, blue, red2}) lists().MoveToPool(ObjectCategory::Markers, object);

    BasicObject* taken = lists().TakeFromPoolByRefId(ObjectCategory::Markers, 26);
    EXPECT_EQ(taken, red2);
    ObjectLists::Destroy(taken);
    EXPECT_EQ(lists().TakeFromPoolByRefId(ObjectCategory::Markers, 27), nullptr);
    EXPECT_EQ(lists().Pool(ObjectCategory::Markers), (ObjectList{red1, blue}));
    EXPECT_EQ(lists().TakeFromPool(ObjectCategory::Emps), nullptr);
}

TEST_F(ObjectListsTest, DrainWithoutARunningLevelDropsTheRequests) {
    CountedObject* object = AddCounted(ObjectCategory::Objects);
    object->Deactivate();
    // With no level the drain still empties the queue but moves nothing. The request is lost
    // rather than kept, so the object is not pooled after g_Level is set again.
    g_Level = nullptr;
    EndFrame();
    EXPECT_TRUE(events.queue.empty());
    g_Level = &level;
    EXPECT_TRUE(lists().Pool(ObjectCategory::Objects).empty());
}

}  // namespace
