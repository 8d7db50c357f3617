#pragma once

// Keeps the memory of password hashes with the thread that hashes, while a scope is open on it.
//
// libsodium maps the 19 MiB of each argon2id computation anew (anonymous, MAP_POPULATE) and
// unmaps it afterwards: the kernel then allocates, clears, accounts and frees 4864 pages per
// hash, about 40 % of a password check's CPU, and the threads of one process queue for its
// memory-map lock meanwhile. Inside a scope that one kind of mapping is served from memory the
// thread keeps until it ends, zeroed when the hash gives it back (libsodium does not clear it);
// every other mapping, and every mapping outside a scope, goes to the C library as before.
class HashMemoryScope
{
public:
    HashMemoryScope();
    ~HashMemoryScope();

    HashMemoryScope(const HashMemoryScope&) = delete;
    HashMemoryScope& operator=(const HashMemoryScope&) = delete;

    // Hashes of this process that ran in memory kept from an earlier hash of their thread.
    static long reuses();
};
