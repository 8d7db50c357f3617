#pragma once

// The kinds of entry field that are formatted while the member types; the ordinals are fixed.
enum class TFormato {
    CNPJ = 0,
    CPF = 1,
    InscricaoEstadual = 2,
    CNPJorCPF = 3,
    TelefoneFixo = 4,
    Celular = 5,
    Personalizado = 6,
    Valor = 7,
    Money = 8,
    CEP = 9,
    Dt = 10,
    Peso = 11,
};
