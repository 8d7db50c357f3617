/*
 * Signs in once, then requests pages on a timed schedule from a worker thread. start() clears the
 * figures and launches run(); stop() raises the atomic flag, joins the thread and only then copies
 * the figures, which have no lock of their own. A failed sign-in ends run() with no pages counted.
 */
#include "staff_load.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// Any return value other than the full byte count would make libcurl abort the transfer.
size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

std::string escaped(CURL* curl, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    char* out = curl_easy_escape(curl, utf8.constData(), int(utf8.size()));
    std::string result(out ? out : "");
    curl_free(out);
    return result;
}

} // namespace

StaffLoad::StaffLoad(const QString& baseUrl, const QString& login, const QString& password, const QStringList& paths,
                     double perSecond)
    : m_baseUrl(baseUrl), m_login(login), m_password(password), m_paths(paths), m_perSecond(perSecond)
{
}

StaffLoad::~StaffLoad()
{
    if (m_thread.joinable())
        stop();
}

void StaffLoad::start()
{
    m_stop = false;
    m_figures = Figures();
    m_thread = std::thread([this] { run(); });
}

StaffLoad::Figures StaffLoad::stop()
{
    // The flag is read only between requests, so the join can wait out one gap plus a transfer of
    // up to 10 s.
    m_stop = true;
    m_thread.join();
    return m_figures;
}

void StaffLoad::run()
{
    const std::unique_ptr<CURL, void (*)(CURL*)> handle(curl_easy_init(), curl_easy_cleanup);
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_COOKIEFILE, ""); // the cookie engine, in memory
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 10000L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);

    const std::string base = m_baseUrl.toStdString();
    const std::string form = "login=" + escaped(curl, m_login) + "&senha=" + escaped(curl, m_password);
    curl_easy_setopt(curl, CURLOPT_URL, (base + "/entrar").c_str());
    // libcurl keeps only the pointer, so form must outlive the transfer.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, form.c_str());
    long status = 0;
    curl_slist* cookies = nullptr;
    if (curl_easy_perform(curl) == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(curl, CURLINFO_COOKIELIST, &cookies);
    }
    m_figures.signedIn = (status == 302 || status == 303) && cookies != nullptr;
    curl_slist_free_all(cookies);
    if (!m_figures.signedIn)
        return;
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);

    const Clock::time_point started = Clock::now();
    const auto gap = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / m_perSecond));
    Clock::time_point next = started;
    for (int i = 0; !m_stop; ++i) {
        std::this_thread::sleep_until(next);
        // Steps from the previous due time, not from now: at 4 pages per second they fall due at
        // 0, 250 and 500 ms, and if the first takes 600 ms the next two go out without sleeping.
        next += gap;
        curl_easy_setopt(curl, CURLOPT_URL, (base + m_paths[i % m_paths.size()].toStdString()).c_str());
        const Clock::time_point asked = Clock::now();
        long code = 0;
        if (curl_easy_perform(curl) == CURLE_OK)
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        // Timed from the actual send, not the due time; failed transfers count too.
        m_figures.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
        ++m_figures.byStatus[code];
        ++m_figures.pages;
    }
    m_figures.seconds = std::chrono::duration<double>(Clock::now() - started).count();
}
