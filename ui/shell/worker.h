#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <type_traits>
#include <utility>

// Runs `work` on a thread of `pool` and hands its result to `done` on the user-interface thread.
// The hand-over goes through the application object, which outlives every worker, and checks
// there that `receiver` still exists: a result whose receiver is gone is dropped.
template<typename Work, typename Done>
void RodaEmSegundoPlano(QThreadPool& pool, QObject* receiver, Work work, Done done)
{
    QPointer<QObject> guard(receiver);
    pool.start([guard, work = std::move(work), done = std::move(done)]() mutable {
        if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
            work();
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [guard, done = std::move(done)]() mutable {
                    if (guard)
                        done();
                },
                Qt::QueuedConnection);
        } else {
            auto result = work();
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [guard, done = std::move(done), result = std::move(result)]() mutable {
                    if (guard)
                        done(std::move(result));
                },
                Qt::QueuedConnection);
        }
    });
}
