#include "curl_handle.h"

#include <QFile>

#include <openssl/crypto.h>

#include <mutex>

void initCurl()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // OpenSSL's own exit-time clean-up frees per-thread state that worker threads still
        // hold, and their thread-exit handlers then free it again; the process exit reclaims it.
        OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
        curl_global_init(CURL_GLOBAL_DEFAULT);
    });
}

CurlHandle newCurlHandle()
{
    initCurl();
    return CurlHandle(curl_easy_init());
}

CurlStringList::CurlStringList(std::initializer_list<QString> items)
{
    for (const QString& item : items)
        append(item.toUtf8());
}

CurlStringList::~CurlStringList()
{
    curl_slist_free_all(m_list);
}

void CurlStringList::append(const QByteArray& item)
{
    // On failure curl returns null and leaves the list as it was.
    if (curl_slist* head = curl_slist_append(m_list, item.constData()))
        m_list = head;
}

void useTls(CURL* handle, bool required, const QString& caFile, TlsCeiling ceiling)
{
    if (!required) {
        curl_easy_setopt(handle, CURLOPT_USE_SSL, long(CURLUSESSL_NONE));
        return;
    }
    curl_easy_setopt(handle, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    const long highest =
        ceiling == TlsCeiling::Tls12 ? long(CURL_SSLVERSION_MAX_TLSv1_2) : long(CURL_SSLVERSION_MAX_NONE);
    curl_easy_setopt(handle, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2) | highest);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, QFile::encodeName(caFile).constData());
}
