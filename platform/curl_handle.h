#pragma once

#include <QByteArray>
#include <QString>

#include <curl/curl.h>

#include <initializer_list>
#include <memory>

// libcurl's process-wide set-up, done once; every new handle, easy or multi, wants it first.
void initCurl();

struct CurlCleanup
{
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
// One curl easy handle, cleaned up with its owner.
using CurlHandle = std::unique_ptr<CURL, CurlCleanup>;

// A new easy handle; null when libcurl could not make one.
CurlHandle newCurlHandle();

// A curl string list (commands, recipients, header lines), freed with its owner. It must outlive
// the transfers of the handles it is given to.
class CurlStringList
{
public:
    CurlStringList() = default;
    // The items in UTF-8.
    CurlStringList(std::initializer_list<QString> items);
    ~CurlStringList();
    CurlStringList(const CurlStringList&) = delete;
    CurlStringList& operator=(const CurlStringList&) = delete;

    void append(const QByteArray& item);
    curl_slist* get() const { return m_list; }

private:
    curl_slist* m_list = nullptr;
};

// How high the TLS version of a connection may go.
enum class TlsCeiling {
    Newest,
    Tls12,
};

// The connection's TLS: none when not `required`; otherwise TLS is a condition of the
// connection, at version 1.2 or newer (up to `ceiling`), with the server's certificate verified
// against the CAs of `caFile` (PEM; empty: the system's store) and its name against the host.
void useTls(CURL* handle, bool required, const QString& caFile, TlsCeiling ceiling = TlsCeiling::Newest);
