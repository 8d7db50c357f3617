/*
 * Upper-cases the text in place and accepts it, whatever it holds.
 */
#include "upper_case_validator.h"

QValidator::State UpperCaseValidator::validate(QString& input, int&) const
{
    input = input.toUpper();
    return Acceptable;
}
