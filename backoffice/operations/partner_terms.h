#pragma once

#include "backoffice/operation_problem.h"

// A partner's discount in percent and maximum credit per invoice in reais, as typed, checked
// alike when a partner is added and edited. Values in ten-thousandths (see DecimalText).
struct PartnerTerms
{
    qint64 percentual = 0;
    qint64 valorMax = 0;

    // The first problem of the two texts, none when `terms` is set.
    static OperationProblem parse(const QString& percentual, const QString& valorMax, PartnerTerms* terms);
    // "percentual 7.5, valormax 150.00"
    QString text() const;
};
