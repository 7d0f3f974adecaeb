#pragma once
// What a widget paints, as text: the lines of text it hands the painter, each with the box of its glyphs,
// for a test that checks what a user reads rather than what the widget holds.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QWidget>

namespace gdvorn::test {

// The texts a widget paints: a paint device of the widget's size and dots per inch whose engine keeps each text
// the painter hands it (a line of a text, as laid out) with the box of its glyphs, in the widget's coordinates.
class TextosPintados : public QPaintDevice {
public:
    struct Texto {
        QString texto;
        QRectF caixa;
    };
    explicit TextosPintados(const QWidget &widget) : m_widget(widget) {}
    ~TextosPintados() override = default;
    QPaintEngine *paintEngine() const override { return &m_motor; }
    const QList<Texto> &textos() const { return m_motor.textos; }

protected:
    int metric(PaintDeviceMetric medida) const override
    {
        switch (medida) {
        case PdmWidth: return m_widget.width();
        case PdmHeight: return m_widget.height();
        case PdmWidthMM: return m_widget.widthMM();
        case PdmHeightMM: return m_widget.heightMM();
        case PdmNumColors: return m_widget.colorCount();
        case PdmDepth: return m_widget.depth();
        case PdmDpiX: return m_widget.logicalDpiX();
        case PdmDpiY: return m_widget.logicalDpiY();
        case PdmPhysicalDpiX: return m_widget.physicalDpiX();
        case PdmPhysicalDpiY: return m_widget.physicalDpiY();
        // The widget's own pixels: no scaling between them and the positions kept.
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return qRound(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Motor : public QPaintEngine {
    public:
        Motor() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState &estado) override
        {
            if (estado.state() & DirtyTransform)
                m_transformacao = estado.transform();
        }
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            const QRectF caixa(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
            textos << Texto{item.text(), m_transformacao.mapRect(caixa)};
        }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
        QList<Texto> textos;

    private:
        QTransform m_transformacao;
    };
    const QWidget &m_widget;
    mutable Motor m_motor;
};

} // namespace gdvorn::test
