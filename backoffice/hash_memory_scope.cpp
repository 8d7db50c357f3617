#include "hash_memory_scope.h"

#include <atomic>
#include <cstddef>

#include <dlfcn.h>
#include <sodium.h>
#include <sys/mman.h>

namespace {

using MapFunction = void* (*)(void*, size_t, int, int, int, off_t);
using UnmapFunction = int (*)(void*, size_t);

// The C library's functions (or those of whatever else interposes them, such as a sanitizer).
MapFunction realMap()
{
    static std::atomic<MapFunction> function{nullptr};
    if (!function.load(std::memory_order_relaxed))
        function.store(reinterpret_cast<MapFunction>(::dlsym(RTLD_NEXT, "mmap")), std::memory_order_relaxed);
    return function.load(std::memory_order_relaxed);
}

UnmapFunction realUnmap()
{
    static std::atomic<UnmapFunction> function{nullptr};
    if (!function.load(std::memory_order_relaxed))
        function.store(reinterpret_cast<UnmapFunction>(::dlsym(RTLD_NEXT, "munmap")), std::memory_order_relaxed);
    return function.load(std::memory_order_relaxed);
}

struct KeptMemory
{
    void* base = nullptr;
    size_t size = 0;
    bool lent = false;

    ~KeptMemory()
    {
        if (base)
            realUnmap()(base, size);
    }
};

// Touched only inside a scope, so that its destructor is registered from ordinary code.
thread_local KeptMemory t_kept;
thread_local int t_scopes = 0;
std::atomic<long> g_reuses{0};

// What libsodium's argon2 asks for: fresh, private, readable and writable, already populated.
bool isHashMemory(void* address, int protection, int flags, int fd)
{
    return address == nullptr && fd == -1 && protection == (PROT_READ | PROT_WRITE)
        && flags == (MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE);
}

} // namespace

HashMemoryScope::HashMemoryScope()
{
    ++t_scopes;
}

HashMemoryScope::~HashMemoryScope()
{
    --t_scopes;
}

long HashMemoryScope::reuses()
{
    return g_reuses.load();
}

extern "C" void* mmap(void* address, size_t length, int protection, int flags, int fd, off_t offset) noexcept
{
    if (t_scopes == 0 || !isHashMemory(address, protection, flags, fd) || t_kept.lent)
        return realMap()(address, length, protection, flags, fd, offset);
    if (t_kept.base && t_kept.size == length) {
        ++g_reuses;
    } else {
        if (t_kept.base)
            realUnmap()(t_kept.base, t_kept.size);
        t_kept.base = nullptr;
        // Mapped without populating, so that it can ask for huge pages first: a hash reads its
        // blocks all over the 19 MiB, and 4 KiB pages would miss the TLB on most of them.
        void* fresh = realMap()(address, length, protection, flags & ~MAP_POPULATE, fd, offset);
        if (fresh == MAP_FAILED)
            return fresh;
        ::madvise(fresh, length, MADV_HUGEPAGE);
        // Kept out of core dumps, as it holds what a password was hashed into until it is zeroed.
        ::madvise(fresh, length, MADV_DONTDUMP);
        // Populated here, as the caller asked.
        sodium_memzero(fresh, length);
        t_kept.base = fresh;
        t_kept.size = length;
    }
    t_kept.lent = true;
    return t_kept.base;
}

extern "C" int munmap(void* address, size_t length) noexcept
{
    if (t_scopes == 0 || !t_kept.lent || address != t_kept.base || length != t_kept.size)
        return realUnmap()(address, length);
    sodium_memzero(address, length);
    t_kept.lent = false;
    return 0;
}
