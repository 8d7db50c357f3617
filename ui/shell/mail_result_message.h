#pragma once

#include <QString>

struct MailResult;
struct ScreenContext;

// Tells the member how a mail went: `enviado` when the server took it, the connection hint when
// it could not be sent, the server's error when it refused it (never a success then).
void MostraResultadoEmail(const ScreenContext& context, const MailResult& result, const QString& enviado);
