#pragma once

#include <QString>

// The card line file an earlier login of `cpf` left in the working folder: member number 4711,
// first name Maria, card status 0 since `date` (yyyyMMdd) at 09:30. Whether it was written.
bool WriteCardFile(const QString& cpf, const QString& date);
