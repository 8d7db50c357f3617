#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class MessagePage;
class PageArea;
class QWidget;

// The one message page of the program (`LayMsg`). Every message to the member, error or
// success, goes through Mensagem. Created at start-up, before the main window; the main window
// attaches its page area to it.
class TfrmMsg : public QObject
{
    Q_OBJECT
public:
    TfrmMsg();
    ~TfrmMsg() override;

    void setPaginas(PageArea* paginas);

    // Sets the title and the text and shows the page; it stays until the member presses "X".
    // Line breaks may be CR, LF or CR LF. Shown as plain text, never as markup.
    void Mensagem(const QString& title, const QString& text);

    QWidget* LayMsg() const;
    QString titulo() const;
    QString texto() const;

private:
    void lbBackClick();

    std::unique_ptr<MessagePage> m_layMsg;
    QPointer<PageArea> m_paginas;
};
