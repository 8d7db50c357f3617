#pragma once

#include <QString>

class BackOfficeLink;

// Downloads "infopriv.txt" and "infotv.txt" from the publication directory into the working
// folder. Each replaces its local copy only when its own transfer completed. Never throws.
void BaixaInformacoes(BackOfficeLink& link);

// Downloads one published file; true when the local copy exists afterwards and is not empty.
bool BaixaArquivo(BackOfficeLink& link, const QString& name);

// Size of a local file in bytes; 0 when there is none.
qint32 TamanhoDoArquivo(const QString& path);
