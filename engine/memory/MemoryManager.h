#pragma once
// The one allocation service of the game program: a pass-through to the heap's array form.
// Game states, game objects and most engine objects are built in its storage through
// NewObject / DeleteObject below; nothing keeps a record of the blocks handed out.

#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace MemoryManager {

// Uninitialised storage of at least `size` bytes; a failed request throws std::bad_alloc.
void* Allocate(uint32_t size);
// Returns storage from Allocate to the heap; null does nothing.
void Free(void* pointer);

}  // namespace MemoryManager

// Constructs a T in storage from the MemoryManager.
template <typename T, typename... Args>
T* NewObject(Args&&... args) {
    void* storage = MemoryManager::Allocate(static_cast<uint32_t>(sizeof(T)));
    try {
        return new (storage) T(std::forward<Args>(args)...);
    } catch (...) {
        MemoryManager::Free(storage);
        throw;
    }
}

// Destroys an object made by NewObject. Polymorphic objects free the block's own address
// (the most-derived object), so a base pointer under multiple inheritance is safe.
template <typename T>
void DeleteObject(T* object) {
    if (object == nullptr) return;
    void* block;
    if constexpr (std::is_polymorphic_v<T>) {
        block = dynamic_cast<void*>(object);
    } else {
        block = object;
    }
    object->~T();
    MemoryManager::Free(block);
}

// Deletes through DeleteObject, so a std::unique_ptr can own an object made by NewObject.
struct ObjectDeleter {
    template <typename T>
    void operator()(T* object) const {
        DeleteObject(object);
    }
};

// The owner of one object made by NewObject: released when it goes, in member order.
template <typename T>
using OwnedObject = std::unique_ptr<T, ObjectDeleter>;

// NewObject wrapped in its owner.
template <typename T, typename... Args>
OwnedObject<T> MakeObject(Args&&... args) {
    return OwnedObject<T>(NewObject<T>(std::forward<Args>(args)...));
}
