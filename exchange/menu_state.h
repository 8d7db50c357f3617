#pragma once

#include "card_line.h"

#include <QString>

#include <optional>

// What the main menu shows, decided from the login state and the member's card line file.
struct EstadoMenu
{
    bool abre = false;              // false: no login and no card file, nothing to offer
    std::optional<CardLine> cartao; // the card line, when the file exists and has its layout
    QString dhConsulta;             // date and time of the card status, "dd/MM/yyyy HH:mm"
    QString problema;               // why an existing card file could not be used
};

// Reads the card line file of `cpfCnpj` in the working folder. The menu opens after a login,
// and without one only when a card file exists (the offline menu).
EstadoMenu DecideMenu(const QString& cpfCnpj, bool logado);
