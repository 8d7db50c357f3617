#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

// A member of staff at the console: signs in (POST /entrar, the session cookie kept) and then
// asks for pages at `perSecond`, evenly spaced, in turn from `paths`, on one thread with one
// kept-alive HTTP connection (libcurl), as a browser would.
class StaffLoad
{
public:
    struct Figures
    {
        bool signedIn = false;
        int pages = 0;
        std::map<long, int> byStatus; // HTTP status: pages; 0 for a transfer that failed
        double seconds = 0;
        std::vector<double> latenciesMs;
    };

    StaffLoad(const QString& baseUrl, const QString& login, const QString& password, const QStringList& paths,
              double perSecond);
    ~StaffLoad();

    StaffLoad(const StaffLoad&) = delete;
    StaffLoad& operator=(const StaffLoad&) = delete;

    void start();
    // Stops asking and returns what was asked for since start().
    Figures stop();

private:
    void run();

    QString m_baseUrl;
    QString m_login;
    QString m_password;
    QStringList m_paths;
    double m_perSecond;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    Figures m_figures;
};
