/*
 * Hands a text to the system clipboard through Qt.
 */
#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

bool CopiaParaAreaDeTransferencia(const QString& text)
{
    // The clipboard belongs to the GUI application; the cast also gives null when no application
    // object exists.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text);
    return true;
}
