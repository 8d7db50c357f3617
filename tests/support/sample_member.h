#pragma once

#include "session/tamigo.h"

#include <QString>

// The record as the registration pages leave it, for document `cpf` and password `senha`.
TAmigo RegistroDeExemplo(const QString& cpf, const QString& senha);
