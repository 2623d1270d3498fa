/*
 * Hands out raw char arrays, so Free must release them with delete[].
 */
#include "engine/memory/MemoryManager.h"

namespace MemoryManager {

void* Allocate(uint32_t size) {
    return new char[size];
}

void Free(void* pointer) {
    delete[] static_cast<char*>(pointer);
}

}  // namespace MemoryManager
