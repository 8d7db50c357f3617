/*
 * Builds three lists for year, month and day, each paired with a hidden label, and makes the date
 * from the labels alone. What a list merely shows, such as 1901 while no year is held, is
 * therefore no choice. Picks reach the labels through the `activated` signal, which a selection
 * made by code does not emit, so mostra and the constructor must set labels and lists separately.
 * Picking a month or showing a date also refills the days through carregaDias.
 */
#include "birth_date_fields.h"

#include "ui/shell/controls.h"
#include "ui/shell/style.h"
#include "ui/widgets/day_list.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A holder's number, 0 when it holds none.
int numeroDe(const QLabel* holder)
{
    bool ok = false;
    const int n = holder->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

// findText gives -1 for a text that is not in the list; raised to 0, it selects the first entry
// instead of leaving the list blank.
void seleciona(QComboBox* lista, const QString& texto)
{
    lista->setCurrentIndex(std::max(0, lista->findText(texto)));
}

} // namespace

BirthDateFields::BirthDateFields(const Options& options, QWidget* parent)
    : QWidget(parent), m_anoDaLista(options.anoDaLista)
{
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(6);
    linha->addWidget(box(QStringLiteral("Anox"), QStringLiteral("Ano *"), &lbAno, &cbAno));
    linha->addWidget(box(QStringLiteral("Mes"), QStringLiteral("Mês"), &lbMes, &cbMes));
    linha->addWidget(box(QStringLiteral("Dia"), QStringLiteral("Dia"), &lbDia, &cbDia));
    linha->addStretch(1);
    lbAno->setText(options.ano);
    lbMes->setText(options.mes);
    lbDia->setText(options.dia);

    // The newest year is ten before the current one: in 2030 the list would end at 2020.
    for (int ano = 1901; ano <= QDate::currentDate().year() - 10; ++ano)
        cbAno->addItem(QString::number(ano));
    cbMes->addItem(options.semMes);
    // Two digits, as in "03", so that the month cut from an eight-digit date is found by its text.
    for (int mes = 1; mes <= 12; ++mes)
        cbMes->addItem(QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')));
    cbDia->addItem(QStringLiteral(" - "));
    // The day list must be filled before a day is selected below, since only an entry already
    // present can be found.
    if (numeroDe(lbMes) > 0)
        carregaDias();
    // Each list shows what its holder holds, its first entry when that is not among its own.
    seleciona(cbAno, lbAno->text());
    seleciona(cbMes, lbMes->text());
    seleciona(cbDia, lbDia->text());

    // A list emits `activated` for a pick from its open list and for a keyboard step; the
    // wheel never reaches it.
    connect(cbAno, &QComboBox::activated, this, &BirthDateFields::cbAnoClosePopup);
    connect(cbMes, &QComboBox::activated, this, &BirthDateFields::cbMesClosePopup);
    connect(cbDia, &QComboBox::activated, this, &BirthDateFields::cbDiaClosePopup);
}

QWidget* BirthDateFields::box(const QString& name, const QString& caption, QLabel** holder, QComboBox** list)
{
    auto* caixa = new QWidget(this);
    caixa->setObjectName(QStringLiteral("Rect") + name);
    caixa->setFixedWidth(90);
    auto* layout = new QVBoxLayout(caixa);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(Controls::label(caption, Style::Role::Text, 14, caixa));
    // The label and the list use the first three letters only: "Anox" gives `RectAnox` but `lbAno`
    // and `cbAno`.
    const QString nome = name.left(3);
    *holder = Controls::label(QString(), Style::Role::Text, 24, caixa);
    (*holder)->setObjectName(QStringLiteral("lb") + nome);
    (*holder)->setVisible(false);
    layout->addWidget(*holder);
    *list = new QComboBox(caixa);
    (*list)->setObjectName(QStringLiteral("cb") + nome);
    (*list)->setFont(Style::font(18));
    (*list)->setFixedHeight(45);
    (*list)->setAccessibleName(caption);
    // Neither takes the focus nor changes by the wheel: the page scrolls under the pointer.
    (*list)->setFocusPolicy(Qt::StrongFocus);
    (*list)->installEventFilter(this);
    layout->addWidget(*list);
    return caixa;
}

bool BirthDateFields::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && (watched == cbAno || watched == cbMes || watched == cbDia)) {
        // Ignored, the event goes on to the scroll box below the list.
        event->ignore();
        // True keeps the event from the list itself, which would otherwise step to another entry.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void BirthDateFields::mostra(const QString& nascimento)
{
    // "19870523" is cut into "1987", "05" and "23"; an empty string empties all three holders.
    lbAno->setText(nascimento.left(4));
    lbMes->setText(nascimento.mid(4, 2));
    lbDia->setText(nascimento.mid(6, 2));
    // Without a year in the string, the year list keeps the entry it shows.
    if (numeroDe(lbAno) > 0)
        seleciona(cbAno, lbAno->text());
    seleciona(cbMes, lbMes->text());
    if (numeroDe(lbMes) > 0)
        carregaDias();
    seleciona(cbDia, lbDia->text());
}

BirthDate BirthDateFields::data() const
{
    return ComposeNascimento(lbAno->text(), lbMes->text(), lbDia->text());
}

void BirthDateFields::carregaDias()
{
    // The list's year stands in only when the holder has none and the option is on; with the
    // option off, a missing year is passed on as 0.
    const int ano = numeroDe(lbAno) > 0 || !m_anoDaLista ? numeroDe(lbAno) : cbAno->currentText().toInt();
    CarregaDias(cbDia, ano, numeroDe(lbMes));
}

void BirthDateFields::cbAnoClosePopup()
{
    lbAno->setText(cbAno->currentText());
}

void BirthDateFields::cbMesClosePopup()
{
    lbMes->setText(cbMes->currentText());
    if (numeroDe(lbMes) > 0)
        carregaDias();
    // The new month starts with the first entry of the day list on show.
    cbDia->setCurrentIndex(0);
}

void BirthDateFields::cbDiaClosePopup()
{
    lbDia->setText(cbDia->currentText());
}
