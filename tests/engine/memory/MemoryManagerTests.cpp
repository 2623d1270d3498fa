/*
 * Checks that zero-size allocations are distinct and that an object can be deleted through a base
 * that isn't at its start.
 */
#include "engine/memory/MemoryManager.h"

#include <gtest/gtest.h>

namespace {

int g_liveCount = 0;

struct BaseA {
    virtual ~BaseA() = default;
    int a = 1;
};
struct BaseB {
    virtual ~BaseB() = default;
    int b = 2;
};
struct Both : BaseA, BaseB {
    Both() { ++g_liveCount; }
    ~Both() override { --g_liveCount; }
};

TEST(MemoryManager, ZeroSizeGivesUniquePointers) {
    void* first = MemoryManager::Allocate(0);
    // Both blocks are held at once, since an address may be reused after Free.
    void* second = MemoryManager::Allocate(0);
    EXPECT_NE(first, nullptr);
    EXPECT_NE(first, second);
    MemoryManager::Free(first);
    MemoryManager::Free(second);
}

// Destroying through the second base frees the block's own address (ASan would catch a wrong one).
TEST(MemoryManager, DeleteThroughSecondBaseOfMultipleInheritance) {
    Both* object = NewObject<Both>();
    BaseB* asB = object;
    // Without this offset the delete below would prove nothing about adjusting the pointer.
    ASSERT_NE(static_cast<void*>(asB), static_cast<void*>(object));
    EXPECT_EQ(g_liveCount, 1);
    DeleteObject(asB);
    EXPECT_EQ(g_liveCount, 0);
}

}  // namespace
