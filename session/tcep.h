#pragma once

#include "record_property.h"

#include <QString>

// One postal address in the shape of the postal-code service's answer, plus the house number.
class TCEP
{
    ZUMLET_PROPERTY(QString, Bairro)
    ZUMLET_PROPERTY(QString, Cep)
    ZUMLET_PROPERTY(QString, Complemento)
    ZUMLET_PROPERTY(QString, Ddd)
    ZUMLET_PROPERTY(QString, Gia)
    ZUMLET_PROPERTY(QString, Ibge)
    ZUMLET_PROPERTY(QString, Localidade)
    ZUMLET_PROPERTY(QString, Logradouro)
    ZUMLET_PROPERTY(QString, Siafi)
    ZUMLET_PROPERTY(QString, Uf)
    ZUMLET_PROPERTY(QString, Numero)
};
