#pragma once

#include <QValidator>

// Turns what is typed into an edit into upper case (the edit's length limit still applies).
class UpperCaseValidator : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};
