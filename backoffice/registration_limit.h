#pragma once

#include <QString>

class Store;

// How many registrations ("I") the back office takes in an hour, from one machine (the machine
// part of the request's name: its adapter address, or zeros for every machine without one) and
// in all. The back office cannot tell who owns a document, so it limits how many documents one
// sender can take.
struct RegistrationLimits
{
    int perMachine = 5;
    int total = 100;
};

// The registrations made through the program, kept with the machine and the time (also for
// "member list --since"). Times are seconds since the epoch. Methods throw StoreError.
class RegistrationLimit
{
public:
    static constexpr qint64 WindowSeconds = 60 * 60;
    static inline const QString Message =
        QStringLiteral("Limite de cadastros atingido. Tente novamente mais tarde ou fale com a associação.");

    RegistrationLimit(Store& store, const RegistrationLimits& limits) : m_store(store), m_limits(limits) {}

    // A quick look before the slow work; only admit() decides.
    bool reached(const QString& machine, qint64 now);
    // In the calling transaction, one at a time in every instance: false when a limit is reached,
    // otherwise records the registration of `cpfcnpj` and returns true.
    bool admit(const QString& cpfcnpj, const QString& machine, qint64 now);

private:
    Store& m_store;
    RegistrationLimits m_limits;
};
