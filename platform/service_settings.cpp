/*
 * Copies the part of the settings that each outside service needs into that service's own struct,
 * leaving the waiting times at the defaults declared there.
 */
#include "service_settings.h"

MailSettings mailSettingsFor(const Settings& settings)
{
    MailSettings mail;
    mail.account = settings.mail;
    mail.sender = settings.mailSender;
    return mail;
}

CepServiceSettings cepServiceSettingsFor(const Settings& settings)
{
    CepServiceSettings cep;
    cep.baseUrl = settings.cepBaseUrl;
    cep.caFile = settings.cepCaFile;
    return cep;
}

StreamCheckSettings streamCheckSettingsFor(const Settings& settings)
{
    StreamCheckSettings stream;
    stream.playlistUrl = settings.streamPlaylistUrl;
    stream.caFile = settings.streamCaFile;
    return stream;
}
