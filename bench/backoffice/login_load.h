#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// A closed loop of logins on one thread: keeps `outstanding` requests in the inbox or with the
// back offices, writing each straight into the inbox (".tmp", then renamed to ".ans", as the FTP
// server does) and, as soon as inotify reports its answer renamed into the outbox, reading and
// removing the answer and putting the next request. One thread and a few system calls a request,
// so that the generator stays far below what it drives (its own CPU time is measured).
class LoginLoad
{
public:
    struct Member
    {
        QString document;
        QString password;
    };

    struct Figures
    {
        int answered = 0;
        int refused = 0;    // answered with another status than "00"
        int unanswered = 0; // outstanding at the end, or lost (none expected)
        double seconds = 0;
        double cpuSeconds = 0;           // of the generator's thread
        std::vector<double> latenciesMs; // rename into the inbox to rename into the outbox
    };

    LoginLoad(const QString& root, std::vector<Member> members);

    // Runs for `warmUpSeconds` uncounted, then counts for `seconds`; waits up to 15 s for the
    // requests still outstanding at the end and removes their answers.
    Figures run(int outstanding, double warmUpSeconds, double seconds);

private:
    QString m_root;
    std::vector<Member> m_members;
};
