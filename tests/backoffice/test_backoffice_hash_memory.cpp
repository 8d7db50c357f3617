// Password hashes in kept memory: checks made on several threads at once, each thread hashing
// many times in the memory it keeps, agree with libsodium's own check in freshly mapped memory;
// a thread maps its hash memory once; what a hash leaves in the kept memory is zeroed.
#include "backoffice/hash_memory_scope.h"
#include "backoffice/password_hash.h"

#include <QTest>

#include <sodium.h>
#include <sys/mman.h>

#include <atomic>
#include <thread>
#include <vector>

class TestBackOfficeHashMemory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(sodium_init() >= 0); }

    void checksAgreeWithFreshMemory()
    {
        const QStringList passwords = {QStringLiteral("senha0"), QStringLiteral("segredo1"),
                                       QStringLiteral("Jos\u00e9!"), QString()};
        QStringList hashes;
        for (const QString& password : passwords)
            hashes << PasswordHash::make(password);
        constexpr int Threads = 3;
        constexpr int Rounds = 2;
        const long reusesBefore = HashMemoryScope::reuses();
        std::atomic<int> wrong{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < Threads; ++t) {
            threads.emplace_back([&] {
                for (int round = 0; round < Rounds; ++round) {
                    for (int h = 0; h < hashes.size(); ++h) {
                        for (int p = 0; p < passwords.size(); ++p) {
                            if (PasswordHash::verify(hashes[h], passwords[p]) != (h == p))
                                ++wrong;
                        }
                    }
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        QCOMPARE(wrong.load(), 0);
        // Each thread mapped its memory for its first hash and kept it for all the others.
        const long checksPerThread = Rounds * hashes.size() * passwords.size();
        QCOMPARE(HashMemoryScope::reuses() - reusesBefore, Threads * (checksPerThread - 1));
        // The hashes made in kept memory are libsodium's: its own check, in fresh memory, takes them.
        for (int h = 0; h < hashes.size(); ++h) {
            const QByteArray encoded = hashes[h].toLatin1();
            const QByteArray password = passwords[h].toUtf8();
            QVERIFY(crypto_pwhash_str_verify(encoded.constData(), password.constData(),
                                             static_cast<unsigned long long>(password.size()))
                    == 0);
        }
    }

    void keptMemoryIsZeroedAfterAHash()
    {
        const QString hash = PasswordHash::make(QStringLiteral("senha0"));
        QVERIFY(PasswordHash::verify(hash, QStringLiteral("senha0")));
        // Asked for as a hash asks for it, on this thread inside a scope: the kept memory.
        const long reusesBefore = HashMemoryScope::reuses();
        const HashMemoryScope scope;
        constexpr size_t Size = 19u * 1024u * 1024u;
        void* memory = ::mmap(nullptr, Size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        QVERIFY(memory != MAP_FAILED);
        QCOMPARE(HashMemoryScope::reuses(), reusesBefore + 1);
        const auto* bytes = static_cast<const unsigned char*>(memory);
        size_t nonZero = 0;
        for (size_t i = 0; i < Size; ++i)
            nonZero += bytes[i] != 0 ? 1 : 0;
        QCOMPARE(nonZero, size_t(0));
        QCOMPARE(::munmap(memory, Size), 0);
    }
};

QTEST_GUILESS_MAIN(TestBackOfficeHashMemory)
#include "test_backoffice_hash_memory.moc"
