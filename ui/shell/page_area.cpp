#include "page_area.h"

#include <QEvent>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// What the area keeps about one page: its offset, its slide and its pending removal.
// A child of the page, so it lives and dies with it.
class PageSlide : public QObject
{
public:
    explicit PageSlide(QWidget* page) : QObject(page), animacao(page, "pos")
    {
        setObjectName(QStringLiteral("PageSlide"));
        animacao.setDuration(PageArea::duracaoSlideMs);
        animacao.setEasingCurve(QEasingCurve::Linear);
        remocao.setSingleShot(true);
        remocao.setInterval(PageArea::atrasoRemocaoMs);
    }

    static PageSlide* de(QWidget* page)
    {
        if (auto* s = page->findChild<PageSlide*>(QStringLiteral("PageSlide"), Qt::FindDirectChildrenOnly))
            return s;
        return new PageSlide(page);
    }

    int posY = 0;
    QPropertyAnimation animacao;
    QTimer remocao;
};

} // namespace

PageArea::PageArea(QWidget* parent) : QWidget(parent), m_scrollBox(new QScrollArea(this)), m_layPrincipal(new QWidget)
{
    setObjectName(QStringLiteral("RecPrincipal"));
    m_scrollBox->setObjectName(QStringLiteral("ScrollBox"));
    m_scrollBox->setFrameShape(QFrame::NoFrame);
    m_scrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollBox->setWidgetResizable(true);
    // The box holds the pages and is no control: neither Tab nor a click on a page gives it the
    // focus (a click on a label would take the focus away from the entry being typed in).
    m_scrollBox->setFocusPolicy(Qt::NoFocus);
    m_layPrincipal->setObjectName(QStringLiteral("LayPrincipal"));
    m_scrollBox->setWidget(m_layPrincipal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollBox);
    m_layPrincipal->installEventFilter(this);
}

PageArea::~PageArea()
{
    const auto pages = m_layPrincipal->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* page : pages)
        remove(page);
}

bool PageArea::contem(const QWidget* page) const
{
    return page && page->parentWidget() == m_layPrincipal;
}

void PageArea::posiciona(QWidget* page, int x)
{
    const int posY = PageSlide::de(page)->posY;
    page->setGeometry(x, posY, m_layPrincipal->width(), std::max(0, m_layPrincipal->height() - posY));
}

void PageArea::ShowLayoutEfeito(QWidget* aLay, int PosY)
{
    if (!aLay)
        return;
    PageSlide* slide = PageSlide::de(aLay);
    // A page shown again before its delayed removal stays.
    slide->remocao.stop();
    slide->animacao.stop();
    slide->posY = std::max(0, PosY);

    if (aLay->parentWidget() != m_layPrincipal)
        aLay->setParent(m_layPrincipal);
    m_layoutAtual = aLay;
    posiciona(aLay, 0);
    aLay->setVisible(true);
    aLay->setFocus();
    aLay->raise();

    const int largura = aLay->width();
    aLay->move(-largura, slide->posY);
    slide->animacao.setStartValue(QPoint(-largura, slide->posY));
    slide->animacao.setEndValue(QPoint(0, slide->posY));
    slide->animacao.start();
}

void PageArea::HideLayoutEfeito(QWidget* aLay, bool Efeito)
{
    if (!aLay)
        return;
    PageSlide* slide = PageSlide::de(aLay);
    slide->animacao.stop();
    slide->remocao.stop();
    if (!Efeito) {
        remove(aLay);
        return;
    }
    if (!contem(aLay))
        return;
    slide->animacao.setStartValue(aLay->pos());
    slide->animacao.setEndValue(QPoint(-aLay->width(), aLay->y()));
    slide->animacao.start();
    slide->remocao.disconnect();
    connect(&slide->remocao, &QTimer::timeout, this, [this, aLay] { remove(aLay); });
    slide->remocao.start();
}

void PageArea::remove(QWidget* page)
{
    PageSlide* slide = PageSlide::de(page);
    slide->animacao.stop();
    slide->remocao.stop();
    if (page->parentWidget() == m_layPrincipal) {
        page->lower();
        page->setParent(nullptr);
    }
    page->setVisible(false);
}

bool PageArea::eventFilter(QObject* watched, QEvent* event)
{
    // Shown pages follow the size of the area; a page sliding keeps its horizontal position.
    if (watched == m_layPrincipal && event->type() == QEvent::Resize) {
        const auto pages = m_layPrincipal->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* page : pages)
            posiciona(page, page->x());
    }
    return QWidget::eventFilter(watched, event);
}
