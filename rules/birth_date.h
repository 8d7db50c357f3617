#pragma once

#include <QString>

// The birth date of the registration from the three holders of year, month and day.
struct BirthDate
{
    bool valid = false;
    QString nascimento; // 8 characters, year month day; meaningful when valid
};

// The year holder followed by the month and the day, each as a number of two digits; a holder
// that holds no number counts as 0 ("1950", " - ", " - " gives "19500000"). When all three hold
// numbers above 0 they must make a calendar date, and the holders' own texts are joined instead.
BirthDate ComposeNascimento(const QString& ano, const QString& mes, const QString& dia);
