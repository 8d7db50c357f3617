#pragma once

#include <QString>

class BackOfficeLink;

// Downloads "infopriv.txt", "infotv.txt" and "infoprom.txt" from the publication directory into
// the working folder. Each replaces its local copy only when its own transfer completed. Never
// throws.
void BaixaInformacoes(BackOfficeLink& link);

// Downloads one published file; true when the local copy exists afterwards and is not empty.
bool BaixaArquivo(BackOfficeLink& link, const QString& name);
// The same into `localPath`, for a copy that may not take the published name in the working
// folder (a partner's "<document>.txt" is also the card line file of a member with that document).
bool BaixaArquivo(BackOfficeLink& link, const QString& name, const QString& localPath);

// Size of a local file in bytes; 0 when there is none.
qint32 TamanhoDoArquivo(const QString& path);
