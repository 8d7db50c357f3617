#include "field_format.h"

#include "rules/masks.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QThread>

namespace {

// The formatting step; objects that are not edits are left alone.
void FormataEdit(QObject* Obj, TFormato Formato, const QString& Extra)
{
    auto* edit = qobject_cast<QLineEdit*>(Obj);
    if (!edit)
        return;
    const QString texto = FormataCampo(Formato, Extra, edit->text());
    // Only a change is written, so that a handler on textChanged is not run again for nothing.
    if (edit->text() != texto)
        edit->setText(texto);
    edit->setCursorPosition(int(edit->text().size()));
}

} // namespace

void Formatar(QObject* Obj, TFormato Formato, const QString& Extra)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        FormataEdit(Obj, Formato, Extra);
        return;
    }
    // The edit may be gone by the time the step runs; the guard turns it into a null object.
    QMetaObject::invokeMethod(
        app, [alvo = QPointer<QObject>(Obj), Formato, Extra] { FormataEdit(alvo.data(), Formato, Extra); },
        Qt::QueuedConnection);
}
