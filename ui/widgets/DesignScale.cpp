#include "ui/widgets/DesignScale.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPainter>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QToolButton>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace zf::ui {

namespace {

constexpr const char* kRect = "zfDesignRect";
constexpr const char* kSize = "zfDesignSize";
constexpr const char* kFixedHeight = "zfDesignFixedHeight";
constexpr const char* kFont = "zfDesignFont";
constexpr const char* kScale = "zfScale";
constexpr const char* kIconSize = "zfDesignIconSize";
constexpr const char* kColumns = "zfDesignColumns";

int sc(int v, double f) { return static_cast<int>(std::lround(v * f)); }

// The arrows the style draws are 8 pixels wide at the design size.
constexpr double kArrowWidth = 8;
constexpr double kArrowHeight = 8.0 * 8 / 14;

// A solid arrow of kArrowWidth times `f` (as far as `r` allows), centred in `r`.
void paintArrow(QPainter* p, Qt::ArrowType type, const QRect& r, double f, const QColor& colour) {
    const bool across = type == Qt::LeftArrow || type == Qt::RightArrow;
    double w = kArrowWidth * f, h = kArrowHeight * f;
    const double room = across ? std::min(r.height() - 2.0, (r.width() - 2.0) * 14 / 8)
                               : std::min(r.width() - 2.0, (r.height() - 2.0) * 14 / 8);
    if (w > room) {
        h *= room / w;
        w = room;
    }
    if (w <= 0) return;
    const QPointF c = QRectF(r).center();
    QPolygonF tri;
    switch (type) {
    case Qt::UpArrow:
        tri << QPointF(c.x() - w / 2, c.y() + h / 2) << QPointF(c.x() + w / 2, c.y() + h / 2)
            << QPointF(c.x(), c.y() - h / 2);
        break;
    case Qt::DownArrow:
        tri << QPointF(c.x() - w / 2, c.y() - h / 2) << QPointF(c.x() + w / 2, c.y() - h / 2)
            << QPointF(c.x(), c.y() + h / 2);
        break;
    case Qt::LeftArrow:
        tri << QPointF(c.x() + h / 2, c.y() - w / 2) << QPointF(c.x() + h / 2, c.y() + w / 2)
            << QPointF(c.x() - h / 2, c.y());
        break;
    default:
        tri << QPointF(c.x() - h / 2, c.y() - w / 2) << QPointF(c.x() - h / 2, c.y() + w / 2)
            << QPointF(c.x() + h / 2, c.y());
        break;
    }
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(colour);
    p->drawPolygon(tri);
    p->restore();
}

QColor arrowColour(const QStyleOption* o, bool enabled) {
    return o->palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
}

// The application's style with check marks, spin box buttons and arrows as large as the scale of the
// widget's tree asks: in a large window they grow with the text beside them.
class IndicatorStyle : public QProxyStyle {
public:
    IndicatorStyle() : QProxyStyle(QApplication::style()->name()) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return widget ? sc(base, scaleOf(widget)) : base;
        default:
            return base;
        }
    }

    // The buttons of a spin box widen with the scale, by half as much as the text: the narrow fields
    // ("10" beside "Tipp darf noch keinen") keep room for their digits. A combo box's arrow field
    // has room enough for the larger arrow as it is.
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override {
        const QRect r = QProxyStyle::subControlRect(cc, option, sub, widget);
        const double f = widget ? scaleOf(widget) : 1.0;
        if (f <= 1.0 || cc != CC_SpinBox) return r;
        const QRect up = QProxyStyle::subControlRect(cc, option, SC_SpinBoxUp, widget);
        if (up.isEmpty()) return r;
        const int extra = sc(up.width(), 1 + (f - 1) / 2) - up.width();
        if (sub == SC_SpinBoxUp || sub == SC_SpinBoxDown) return r.adjusted(-extra, 0, 0, 0);
        if (sub == SC_SpinBoxEditField) return r.adjusted(0, 0, -extra, 0);
        return r;
    }

    // The style's own arrows keep their size; larger ones go over them.
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* option, QPainter* p,
                            const QWidget* widget) const override {
        QProxyStyle::drawComplexControl(cc, option, p, widget);
        const double f = widget ? scaleOf(widget) : 1.0;
        if (f < 1.1) return;
        if (cc == CC_SpinBox) {
            const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
            if (!spin || spin->buttonSymbols != QAbstractSpinBox::UpDownArrows) return;
            const bool on = spin->state & State_Enabled;
            paintArrow(p, Qt::UpArrow, subControlRect(cc, option, SC_SpinBoxUp, widget).adjusted(1, 1, -1, 0), f,
                       arrowColour(option, on && (spin->stepEnabled & QAbstractSpinBox::StepUpEnabled)));
            paintArrow(p, Qt::DownArrow, subControlRect(cc, option, SC_SpinBoxDown, widget).adjusted(1, 0, -1, -1), f,
                       arrowColour(option, on && (spin->stepEnabled & QAbstractSpinBox::StepDownEnabled)));
        } else if (cc == CC_ComboBox) {
            paintArrow(p, Qt::DownArrow, subControlRect(cc, option, SC_ComboBoxArrow, widget), f,
                       arrowColour(option, option->state & State_Enabled));
        }
    }

    void drawPrimitive(PrimitiveElement pe, const QStyleOption* option, QPainter* p,
                       const QWidget* widget) const override {
        const double f = widget ? scaleOf(widget) : 1.0;
        Qt::ArrowType type = Qt::NoArrow;
        switch (pe) {
        case PE_IndicatorArrowUp:
            type = Qt::UpArrow;
            break;
        case PE_IndicatorArrowDown:
            type = Qt::DownArrow;
            break;
        case PE_IndicatorArrowLeft:
            type = Qt::LeftArrow;
            break;
        case PE_IndicatorArrowRight:
            type = Qt::RightArrow;
            break;
        default:
            break;
        }
        if (type == Qt::NoArrow || f < 1.1) {
            QProxyStyle::drawPrimitive(pe, option, p, widget);
            return;
        }
        paintArrow(p, type, option->rect, f, arrowColour(option, option->state & State_Enabled));
    }
};

QStyle& indicatorStyle() {
    static IndicatorStyle* style = new IndicatorStyle; // lives as long as the program
    return *style;
}

void apply(QWidget* w, double f) {
    // Check marks, spin box and combo box buttons and the arrows of browse buttons grow with the text
    // beside them.
    const auto* tool = qobject_cast<QToolButton*>(w);
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
        qobject_cast<QComboBox*>(w) || (tool && tool->arrowType() != Qt::NoArrow)) {
        if (w->style() != &indicatorStyle()) w->setStyle(&indicatorStyle());
        w->updateGeometry();
    }
    const QVariant font = w->property(kFont);
    if (font.isValid()) {
        QFont ft = font.value<QFont>();
        ft.setPointSizeF(ft.pointSizeF() * f);
        ft.setResolveMask(QFont::AllPropertiesResolved);
        w->setFont(ft);
    }
    const QVariant rect = w->property(kRect);
    if (rect.isValid()) {
        const QRect r = rect.toRect();
        w->setGeometry(sc(r.x(), f), sc(r.y(), f), sc(r.width(), f), sc(r.height(), f));
    }
    const QVariant size = w->property(kSize);
    if (size.isValid()) {
        const QSize s = size.toSize();
        w->resize(sc(s.width(), f), sc(s.height(), f));
    }
    const QVariant fixed = w->property(kFixedHeight);
    if (fixed.isValid()) w->setFixedHeight(sc(fixed.toInt(), f));

    const QVariant columns = w->property(kColumns);
    if (columns.isValid())
        if (auto* table = qobject_cast<QTableView*>(w)) {
            const QList<int> widths = columns.value<QList<int>>();
            for (int c = 0; c < widths.size(); ++c) table->setColumnWidth(c, sc(widths[c], f));
        }

    // Icons grow with the text around them.
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->icon().isNull()) {
        if (!b->property(kIconSize).isValid()) b->setProperty(kIconSize, b->iconSize());
        const QSize s = b->property(kIconSize).toSize();
        b->setIconSize(QSize(sc(s.width(), f), sc(s.height(), f)));
    }
}

} // namespace

double scaleOf(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        const QVariant s = w->property(kScale);
        if (s.isValid()) return s.toDouble();
    }
    return 1.0;
}

void place(QWidget* w, int x, int y, int width, int height) {
    w->setProperty(kRect, QRect(x, y, width, height));
    apply(w, scaleOf(w));
}

void placeSize(QWidget* w, int width, int height) {
    w->setProperty(kSize, QSize(width, height));
    apply(w, scaleOf(w));
}

void placeFixedHeight(QWidget* w, int height) {
    w->setProperty(kFixedHeight, height);
    apply(w, scaleOf(w));
}

void placeColumns(QTableView* table, const QList<int>& widths) {
    table->setProperty(kColumns, QVariant::fromValue(widths));
    apply(table, scaleOf(table));
}

void setDesignFont(QWidget* w, QFont font) {
    font.setResolveMask(QFont::AllPropertiesResolved);
    w->setProperty(kFont, QVariant::fromValue(font));
    apply(w, scaleOf(w));
}

QFont designFont(const QWidget* w) {
    const QVariant v = w->property(kFont);
    return v.isValid() ? v.value<QFont>() : w->font();
}

void scaleTree(QWidget* root, double factor) {
    root->setProperty(kScale, factor);
    apply(root, factor);
    for (QWidget* w : root->findChildren<QWidget*>()) apply(w, factor);
}

} // namespace zf::ui
