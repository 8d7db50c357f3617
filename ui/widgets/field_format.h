#pragma once

#include "rules/field_kind.h"

#include <QString>

class QObject;

// Rewrites an edit's text in the display form of its kind and puts the caret at the end; runs at
// once on the user-interface thread, and is queued to it when called from any other thread.
void Formatar(QObject* Obj, TFormato Formato, const QString& Extra = QString());
